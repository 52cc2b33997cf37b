#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "common/ScreenId.h"
#include "images/core/ScreenCopyGeometry.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

// The screen copy: two drags from its squares mark opposite corners of a desktop rectangle
// (or "Whole screen" marks all of it), which goes to the clipboard or a BMP file.
class Tfo9ScreenCopy : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ScreenCopy;

    Tfo9ScreenCopy();

    platform::Label* la9Left;
    platform::Label* la9Right;
    platform::Button* bu9WholeScreen;
    platform::PictureButton* bb9ClipboardCopy;
    platform::PictureButton* bb9CopyToFile;
    platform::Button* bu9MainMenu;
    platform::Button* bu9Quit;
    platform::SaveOptions sd9CopyBitmap;

    void DrawSquares();
    void GetImage();
    void bu9WholeScreenClick();
    void bb9ClipboardCopyClick();
    void bb9CopyToFileClick();
    void bu9MainMenuClick();
    void bu9QuitClick();

    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

protected:
    void FormCreate() override;
    void FormPaint() override;
    void FormClose() override;

private:
    // Grabs the corners' rectangle: from a live desktop with the screen hidden meanwhile, so the
    // windows beneath can redraw, or from the picture the corners were marked on.
    void GrabWhileHidden();
    enum class Corner { First, Second };
    void WriteCornerText(Corner corner, const std::string& text);
};

namespace ScreenGrab {

extern base::Point FirstCorner;
extern base::Point SecondCorner;
extern bool FirstCornerSet;
extern bool SecondCornerSet;
extern std::string FirstCornerText;
extern std::string SecondCornerText;
extern bool CornerDragging;
extern bool DragFirst;
extern images::CornerSquares Squares;
// The last grab; it lives only from the grab to the end of the copy that asked for it.
extern std::unique_ptr<platform::Bitmap> CapturedImage;

void ReleaseImage();
// Waits 1 to 999 milliseconds handling no events; other values return at once.
void PauseMilliseconds(int ms);

}  // namespace ScreenGrab
