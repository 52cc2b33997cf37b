#pragma once

#include <string>

class QImage;

namespace platform {

class Bitmap;

// The clipboard: plain text, and pictures offered in every image format Qt writes
// (image/png and image/bmp among them) so that other programs can paste them.
namespace Clipboard {
void SetText(const std::string& text);
std::string AsText();
void SetImage(const QImage& image);
void Assign(const Bitmap& bitmap);
}  // namespace Clipboard

// The system beep; also counted, so that a screen test can tell it sounded.
void MessageBeep(unsigned type = 0);
int BeepCount();

// Blocks the user-interface thread for a while, as a pause before a screen grab does.
void Pause(int milliseconds);

}  // namespace platform
