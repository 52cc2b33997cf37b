#include "images/screens/ScreenGrab.h"

#include "common/Common.h"
#include "platform/App.h"
#include "platform/Desktop.h"
#include "platform/Services.h"

namespace ScreenGrab {

base::Point FirstCorner;
base::Point SecondCorner;
bool FirstCornerSet = false;
bool SecondCornerSet = false;
std::string FirstCornerText;
std::string SecondCornerText;
bool CornerDragging = false;
bool DragFirst = false;
images::CornerSquares Squares;
std::unique_ptr<platform::Bitmap> CapturedImage;

void ReleaseImage() { CapturedImage.reset(); }

void PauseMilliseconds(int ms) {
    if (ms < 1 || ms > 999) return;
    platform::Pause(ms);
}

namespace {

// Releases the grab however the copy ends, an error passing through included.
struct ImageReleaser {
    ~ImageReleaser() { ReleaseImage(); }
};

}  // namespace

}  // namespace ScreenGrab

Tfo9ScreenCopy::Tfo9ScreenCopy() : platform::Form("fo9ScreenCopy", "Copy Screen", 189, 129, 217, 191) {
    la9Left = new platform::Label(
        this, "la9Left", "Left click in top square, drag cursor to top left corner of required section and release", 1,
        0, 134, 39, true);
    la9Right = new platform::Label(
        this, "la9Right", "Left click in bottom square, drag cursor to bottom right of required section and release ",
        0, 45, 136, 39, true);
    la9Right->Resize(la9Right->Width(), 50);  // its fourth line, in the room above the buttons
    // Both stand at the window's left edge: their text keeps 3 px clear of it.
    la9Left->FitWrapped(3);
    la9Right->FitWrapped(3);
    bu9WholeScreen = new platform::Button(this, "bu9WholeScreen", "Whole screen", 7, 96, 75, 25);
    platform::SetHint(bu9WholeScreen, "Select whole screen for copy");
    bb9ClipboardCopy = new platform::PictureButton(this, "bb9ClipboardCopy", 95, 96, 25, 25, "edit-copy",
                                                   "Copy selected area to Clipboard");
    bb9CopyToFile = new platform::PictureButton(this, "bb9CopyToFile", 135, 96, 25, 25, "document-save",
                                                "Copy image to file");
    bu9MainMenu = new platform::Button(this, "bu9MainMenu", "Main menu", 11, 130, 66, 25);
    SetCancelButton(bu9MainMenu);
    bu9Quit = new platform::Button(this, "bu9Quit", "Quit", 93, 130, 66, 25);

    sd9CopyBitmap.DefaultExt = "bmp";
    sd9CopyBitmap.Filter = "Bitmap file (*.bmp)|*.bmp";
    sd9CopyBitmap.OverwritePrompt = false;
    SetCursor(platform::Cursor::Cross);
}

void Tfo9ScreenCopy::FormCreate() {
    using namespace ScreenGrab;
    FirstCornerSet = false;
    SecondCornerSet = false;
    CornerDragging = false;
    DragFirst = false;
    FirstCornerText.clear();
    SecondCornerText.clear();
    ReleaseImage();
    SetColor(common::kScreenBackground);

    bu9WholeScreen->OnClick = [this] { bu9WholeScreenClick(); };
    bb9ClipboardCopy->OnClick = [this] { bb9ClipboardCopyClick(); };
    bb9CopyToFile->OnClick = [this] { bb9CopyToFileClick(); };
    bu9MainMenu->OnClick = [this] { bu9MainMenuClick(); };
    bu9Quit->OnClick = [this] { bu9QuitClick(); };
}

void Tfo9ScreenCopy::DrawSquares() {
    using namespace ScreenGrab;
    Squares = images::MakeCornerSquares(la9Left->x(), la9Left->Width(), la9Left->y(), la9Right->y());
    const int left = Squares.SquareLeft;
    const int right = left + images::SquareWidth;
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    Canvas.FillRect(left, Squares.TopSquareTop, right, Squares.BottomSquareTop + images::SquareHeight);
    Canvas.Pen = platform::TPen{};
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Width = 2;
    Canvas.Rectangle(left, Squares.TopSquareTop, right, Squares.TopSquareTop + images::SquareHeight);
    Canvas.Rectangle(left, Squares.BottomSquareTop, right, Squares.BottomSquareTop + images::SquareHeight);
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
}

void Tfo9ScreenCopy::WriteCornerText(Corner corner, const std::string& text) {
    using namespace ScreenGrab;
    // The default font on the screen's colour, so the padding wipes a longer text beneath.
    Canvas.Font = platform::TFont{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    // The stand-in font runs wider: a long pair such as 1280,1024 is set smaller, so that it
    // stays clear of the square's frame.
    while (Canvas.Font.Height > 8 && Canvas.TextWidth(text) > images::SquareWidth - 9) --Canvas.Font.Height;
    const int top = corner == Corner::First ? Squares.TopSquareTop : Squares.BottomSquareTop;
    // A text set smaller does not cover all of a larger one before it: the inside of the frame
    // is wiped first.
    Canvas.FillRect(Squares.SquareLeft + 2, top + 2, Squares.SquareLeft + images::SquareWidth - 2,
                    top + images::SquareHeight - 2);
    Canvas.TextOut(Squares.SquareLeft + 5, top + 5, text);
}

void Tfo9ScreenCopy::FormPaint() {
    using namespace ScreenGrab;
    DrawSquares();
    if (FirstCornerSet) WriteCornerText(Corner::First, FirstCornerText);
    if (SecondCornerSet) WriteCornerText(Corner::Second, SecondCornerText);
}

void Tfo9ScreenCopy::FormMouseDown(platform::MouseButton button, int x, int y) {
    using namespace ScreenGrab;
    if (button == platform::MouseButton::Right) return;
    // A second button pressed during a drag ends it; the mouse goes back with it, as no
    // release will give it back once no drag is under way.
    if (CornerDragging && HasCapture()) ReleaseCapture();
    if (CornerDragging) platform::Desktop::EndDrag();
    CornerDragging = false;
    if (!images::SquareAt(Squares, x, y)) return;
    // Where the desktop's pixels come from one screenshot, the corner is marked on it.
    if (!platform::Desktop::BeginDrag(this)) return;
    DragFirst = y < Squares.BottomSquareTop;
    SetCapture();
    CornerDragging = true;
}

void Tfo9ScreenCopy::FormMouseMove(int x, int y) {
    using namespace ScreenGrab;
    if (!CornerDragging) return;
    const QPoint p = ClientToScreen(QPoint(x, y));
    const std::string text = images::CornerText(p.x(), p.y());
    (DragFirst ? FirstCornerText : SecondCornerText) = text;
    WriteCornerText(DragFirst ? Corner::First : Corner::Second, text);
}

void Tfo9ScreenCopy::FormMouseUp(platform::MouseButton, int x, int y) {
    using namespace ScreenGrab;
    if (!CornerDragging) return;
    ReleaseCapture();
    CornerDragging = false;
    const bool first = DragFirst;
    // Where the window only guesses its place, the corner is where the pointer really was let go.
    platform::Desktop::EndDrag(ClientToScreen(QPoint(x, y)), [this, first](QPoint p) {
        const std::string text = images::CornerText(p.x(), p.y());
        if (first) {
            FirstCorner = {p.x(), p.y()};
            FirstCornerSet = true;
            FirstCornerText = text;
        } else {
            SecondCorner = {p.x(), p.y()};
            SecondCornerSet = true;
            SecondCornerText = text;
        }
        WriteCornerText(first ? Corner::First : Corner::Second, text);
    });
}

void Tfo9ScreenCopy::bu9WholeScreenClick() {
    using namespace ScreenGrab;
    // Where the pixels come from one screenshot, the whole screen is a fresh one; a desktop that
    // gives none leaves the corners as they were. A corner still on its way from a drag's end
    // lands first, so that it cannot land on the whole screen's.
    if (!CornerDragging) platform::Desktop::EndDrag();
    if (!platform::Desktop::Hold(this)) return;
    if (HasCapture()) ReleaseCapture();
    if (CornerDragging) platform::Desktop::EndDrag();
    CornerDragging = false;
    const int width = platform::Desktop::Width();
    const int height = platform::Desktop::Height();
    FirstCorner = {0, 0};
    SecondCorner = {width, height};
    FirstCornerSet = true;
    SecondCornerSet = true;
    DrawSquares();
    FirstCornerText = "0,0      ";
    SecondCornerText = images::CornerText(width, height);
    WriteCornerText(Corner::First, FirstCornerText);
    WriteCornerText(Corner::Second, SecondCornerText);
}

void Tfo9ScreenCopy::GetImage() {
    using namespace ScreenGrab;
    const base::Rect r = images::GrabRectOf(FirstCorner.X, FirstCorner.Y, SecondCorner.X, SecondCorner.Y);
    // The desktop's pixels of the rectangle, 1:1, become the bitmap.
    // A desktop that gave no picture leaves none: the copy then does nothing.
    const QImage pixels = platform::Desktop::Grab(r.Left, r.Top, r.Width(), r.Height());
    if (!pixels.isNull()) CapturedImage = std::make_unique<platform::Bitmap>(pixels);
}

void Tfo9ScreenCopy::GrabWhileHidden() {
    // A picture taken before (the corners were marked on it) has nothing of this screen in it.
    if (!platform::Desktop::Live()) {
        GetImage();
        return;
    }
    Hide();
    // The unmap has to be carried out by the server before the pause starts, so that the
    // windows beneath get the whole pause to redraw and the grab never holds this screen.
    platform::Desktop::Sync();
    ScreenGrab::PauseMilliseconds(500);
    GetImage();
    Show();
}

namespace {

// Both corners set and a rectangle with something in it: a copy of no pixels would put an
// empty picture on the clipboard or write an empty bitmap, so such a copy does nothing. A corner
// still on its way from a drag's end lands first, so that the copy is of the corners shown.
bool CopyPossible() {
    using namespace ScreenGrab;
    if (!CornerDragging) platform::Desktop::EndDrag();
    if (!FirstCornerSet || !SecondCornerSet) return false;
    return !images::GrabRectOf(FirstCorner.X, FirstCorner.Y, SecondCorner.X, SecondCorner.Y).Empty();
}

}  // namespace

void Tfo9ScreenCopy::bb9ClipboardCopyClick() {
    if (!CopyPossible()) return;
    ScreenGrab::ImageReleaser release;
    GrabWhileHidden();
    if (!ScreenGrab::CapturedImage) return;
    platform::Clipboard::Assign(*ScreenGrab::CapturedImage);
}

void Tfo9ScreenCopy::bb9CopyToFileClick() {
    if (!CopyPossible()) return;
    ScreenGrab::ImageReleaser release;
    // The grab comes before the file is chosen, so the dialog is never in it.
    GrabWhileHidden();
    if (!ScreenGrab::CapturedImage) return;
    const std::optional<std::string> path = platform::CurrentDialogs().ExecuteSave(this, sd9CopyBitmap);
    if (!path) return;
    if (!common::CheckFileExtension(*path, this)) return;
    ScreenGrab::CapturedImage->SaveToFile(*path);
    ShowWritten(*path);
}

void Tfo9ScreenCopy::bu9MainMenuClick() {
    ScreenGrab::ReleaseImage();
    common::GoTo(*this, common::ScreenId::Start);
}

void Tfo9ScreenCopy::bu9QuitClick() {
    ScreenGrab::ReleaseImage();
    platform::App::Terminate();
}

void Tfo9ScreenCopy::FormClose() {
    ScreenGrab::ReleaseImage();
    platform::App::Terminate();
}
