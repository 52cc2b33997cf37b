#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "colour/core/PickerGrab.h"
#include "common/ScreenId.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// The screen colour picker: press on its surface, move anywhere on the desktop, release; the
// 11 by 11 pixels round the cursor are shown 1:1 and enlarged, and the middle one becomes the
// foreground (left button) or the background (any other).
class Tfo6Picker : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Picker;

    Tfo6Picker();

    platform::Label* la6Fore;
    platform::Label* la6Back;
    platform::Edit* ed6Hexval;
    platform::Edit* ed6back;
    platform::PictureButton* bb6ForeCopy;
    platform::PictureButton* bb6BackCopy;
    platform::Label* la6Info;
    platform::Button* bu624bit;
    platform::Button* bu6Menu;
    platform::Button* bu6quit;

    void bb6ForeCopyClick();
    void bb6BackCopyClick();
    void bu624bitClick();
    void bu6MenuClick();
    void bu6quitClick();

    // The mouse handlers are public so that a benchmark can drive a sample directly.
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormClose() override;

private:
    void DrawSwatch(const base::Rect& swatch, TColor colour);
    // Reads the pixels around a desktop point into the views and picks the middle one.
    void Sample(int screenX, int screenY);
};

namespace Picker {

extern std::string PickerFore;
extern std::string PickerBack;
extern bool Picking;
// The screen's width and height, taken at creation: the rectangle from the origin.
extern base::Rect ScreenSize;
// The last screen square read and its enlargement; they exist from the first paint until the
// user leaves by "24 bit ", quits or closes.
extern std::unique_ptr<platform::Bitmap> GrabImage;
extern std::unique_ptr<platform::Bitmap> ZoomImage;
extern colour::SwatchLayout SwatchLayout;

}  // namespace Picker
