#include "images/screens/ScreenGrab.h"

#include "common/Common.h"
#include "platform/App.h"
#include "platform/Desktop.h"
#include "platform/Services.h"

namespace ScreenGrab {

void PauseMilliseconds(int ms) {
    if (ms < 1 || ms > 999) return;
    platform::Pause(ms);
}

namespace {

// Releases the grab however the copy ends, an error passing through included.
struct ImageReleaser {
    Tfo9ScreenCopy& Screen;
    ~ImageReleaser() { Screen.ReleaseImage(); }
};

}  // namespace

}  // namespace ScreenGrab

Tfo9ScreenCopy::Tfo9ScreenCopy() : platform::Form("fo9ScreenCopy", "Copy Screen", 189, 129, 217, 191) {
    la9Right->Resize(la9Right->Width(), 50);  // its fourth line, in the room above the buttons
    // Both stand at the window's left edge: their text keeps 3 px clear of it.
    la9Left->FitWrapped(3);
    la9Right->FitWrapped(3);

    sd9CopyBitmap.DefaultExt = "bmp";
    sd9CopyBitmap.Filter = "Bitmap file (*.bmp)|*.bmp";
    sd9CopyBitmap.OverwritePrompt = false;
    SetCursor(platform::Cursor::Cross);
}

// A creation starts the screen afresh: no corners, no drag, no grab.
void Tfo9ScreenCopy::FormCreate() {
    Model = {};
    ReleaseImage();
    SetColor(common::kScreenBackground);
}

images::CornerSquares Tfo9ScreenCopy::Squares() const {
    return images::MakeCornerSquares(la9Left->x(), la9Left->Width(), la9Left->y(), la9Right->y());
}

void Tfo9ScreenCopy::DrawSquares() {
    const images::CornerSquares squares = Squares();
    const int left = squares.SquareLeft;
    const int right = left + images::kSquareWidth;
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    Canvas.FillRect(left, squares.TopSquareTop, right, squares.BottomSquareTop + images::kSquareHeight);
    Canvas.Pen = platform::TPen{};
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Width = 2;
    Canvas.Rectangle(left, squares.TopSquareTop, right, squares.TopSquareTop + images::kSquareHeight);
    Canvas.Rectangle(left, squares.BottomSquareTop, right, squares.BottomSquareTop + images::kSquareHeight);
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
}

void Tfo9ScreenCopy::WriteCornerText(Corner corner, const std::string& text) {
    const images::CornerSquares squares = Squares();
    // The default font on the screen's colour, so the padding wipes a longer text beneath.
    Canvas.Font = platform::TFont{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    // The stand-in font runs wider: a long pair such as 1280,1024 is set smaller, so that it
    // stays clear of the square's frame.
    while (Canvas.Font.Height > 8 && Canvas.TextWidth(text) > images::kSquareWidth - 9) --Canvas.Font.Height;
    const int top = corner == Corner::First ? squares.TopSquareTop : squares.BottomSquareTop;
    // A text set smaller does not cover all of a larger one before it: the inside of the frame
    // is wiped first.
    Canvas.FillRect(squares.SquareLeft + 2, top + 2, squares.SquareLeft + images::kSquareWidth - 2,
                    top + images::kSquareHeight - 2);
    Canvas.TextOut(squares.SquareLeft + 5, top + 5, text);
}

void Tfo9ScreenCopy::FormPaint() {
    DrawSquares();
    if (Model.FirstCornerSet) WriteCornerText(Corner::First, Model.FirstCornerText);
    if (Model.SecondCornerSet) WriteCornerText(Corner::Second, Model.SecondCornerText);
}

void Tfo9ScreenCopy::FormMouseDown(platform::MouseButton button, int x, int y) {
    if (button == platform::MouseButton::Right) return;
    // A second button pressed during a drag ends it; the mouse goes back with it, as no
    // release will give it back once no drag is under way.
    if (Model.CornerDragging && HasCapture()) ReleaseCapture();
    if (Model.CornerDragging) platform::Desktop::EndDrag();
    Model.CornerDragging = false;
    if (!images::SquareAt(Squares(), x, y)) return;
    // Where the desktop's pixels come from one screenshot, the corner is marked on it.
    if (!platform::Desktop::BeginDrag(this)) return;
    Model.DragFirst = y < Squares().BottomSquareTop;
    SetCapture();
    Model.CornerDragging = true;
}

void Tfo9ScreenCopy::FormMouseMove(int x, int y) {
    if (!Model.CornerDragging) return;
    const QPoint p = ClientToScreen(QPoint(x, y));
    const std::string text = images::CornerText(p.x(), p.y());
    (Model.DragFirst ? Model.FirstCornerText : Model.SecondCornerText) = text;
    WriteCornerText(Model.DragFirst ? Corner::First : Corner::Second, text);
}

void Tfo9ScreenCopy::FormMouseUp(platform::MouseButton, int x, int y) {
    if (!Model.CornerDragging) return;
    ReleaseCapture();
    Model.CornerDragging = false;
    const bool first = Model.DragFirst;
    // Where the window only guesses its place, the corner is where the pointer really was let go.
    platform::Desktop::EndDrag(ClientToScreen(QPoint(x, y)), [this, first](QPoint p) {
        const std::string text = images::CornerText(p.x(), p.y());
        if (first) {
            Model.FirstCorner = {p.x(), p.y()};
            Model.FirstCornerSet = true;
            Model.FirstCornerText = text;
        } else {
            Model.SecondCorner = {p.x(), p.y()};
            Model.SecondCornerSet = true;
            Model.SecondCornerText = text;
        }
        WriteCornerText(first ? Corner::First : Corner::Second, text);
    });
}

void Tfo9ScreenCopy::bu9WholeScreenClick() {
    // Where the pixels come from one screenshot, the whole screen is a fresh one; a desktop that
    // gives none leaves the corners as they were. A corner still on its way from a drag's end
    // lands first, so that it cannot land on the whole screen's.
    if (!Model.CornerDragging) platform::Desktop::EndDrag();
    if (!platform::Desktop::Hold(this)) return;
    if (HasCapture()) ReleaseCapture();
    if (Model.CornerDragging) platform::Desktop::EndDrag();
    Model.CornerDragging = false;
    const int width = platform::Desktop::Width();
    const int height = platform::Desktop::Height();
    Model.FirstCorner = {0, 0};
    Model.SecondCorner = {width, height};
    Model.FirstCornerSet = true;
    Model.SecondCornerSet = true;
    DrawSquares();
    Model.FirstCornerText = "0,0      ";
    Model.SecondCornerText = images::CornerText(width, height);
    WriteCornerText(Corner::First, Model.FirstCornerText);
    WriteCornerText(Corner::Second, Model.SecondCornerText);
}

void Tfo9ScreenCopy::GetImage() {
    const base::Rect r = images::GrabRectOf(Model.FirstCorner.X, Model.FirstCorner.Y, Model.SecondCorner.X,
                                            Model.SecondCorner.Y);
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

// A copy of no pixels would put an empty picture on the clipboard or write an empty bitmap, so
// such a copy does nothing. A corner still on its way from a drag's end lands first, so that the
// copy is of the corners shown.
bool Tfo9ScreenCopy::CopyPossible() {
    if (!Model.CornerDragging) platform::Desktop::EndDrag();
    if (!Model.FirstCornerSet || !Model.SecondCornerSet) return false;
    return !images::GrabRectOf(Model.FirstCorner.X, Model.FirstCorner.Y, Model.SecondCorner.X, Model.SecondCorner.Y)
                .Empty();
}

void Tfo9ScreenCopy::bb9ClipboardCopyClick() {
    if (!CopyPossible()) return;
    ScreenGrab::ImageReleaser release{*this};
    GrabWhileHidden();
    if (!CapturedImage) return;
    platform::Clipboard::Assign(*CapturedImage);
}

void Tfo9ScreenCopy::bb9CopyToFileClick() {
    if (!CopyPossible()) return;
    ScreenGrab::ImageReleaser release{*this};
    // The grab comes before the file is chosen, so the dialog is never in it.
    GrabWhileHidden();
    if (!CapturedImage) return;
    const std::optional<std::string> path = platform::CurrentDialogs().ExecuteSave(this, sd9CopyBitmap);
    if (!path) return;
    if (!common::CheckFileExtension(*path, this)) return;
    CapturedImage->SaveToFile(*path);
    ShowWritten(*path);
}

void Tfo9ScreenCopy::bu9MainMenuClick() {
    ReleaseImage();
    common::GoTo(*this, common::ScreenId::Start);
}

void Tfo9ScreenCopy::bu9QuitClick() {
    ReleaseImage();
    platform::App::Terminate();
}

void Tfo9ScreenCopy::FormClose() {
    ReleaseImage();
    platform::App::Terminate();
}
