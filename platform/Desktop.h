#pragma once

#include <QImage>
#include <QSize>

namespace platform {

// The desktop as the screens see it: its size, and the current pixels of any part of it.
namespace Desktop {

// Width and height of the primary display in pixels, origin at its top-left.
QSize Size();
int Width();
int Height();

// The pixels the display shows now in the rectangle from (left, top), width by height, as an
// RGB32 image of exactly that size. Parts of the rectangle that lie off every display read
// black. Each call reads the server afresh; nothing is kept between calls. An empty rectangle
// gives a null image.
QImage Grab(int left, int top, int width, int height);

// Makes sure that every request this program has sent (a window hidden, say) has been carried
// out by the display server before it returns.
void Sync();

} // namespace Desktop

} // namespace platform
