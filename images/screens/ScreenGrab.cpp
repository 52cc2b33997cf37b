#include "images/screens/ScreenGrab.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/Common.h"
#include "images/core/ScreenCopyMarkup.h"
#include "io/AtomicFile.h"
#include "io/RegularFile.h"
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

constexpr const char* kCaption = "Copy Screen";
constexpr const char* kClampedCaption = "Copy Screen (clamped to the screen)";
// The chooser's entries after "Free size": the fixed sizes, then the typed one.
constexpr int kTypedSizeIndex = 1 + static_cast<int>(std::size(images::kExactSizes));

std::optional<std::string> LastRectFile() {
    return images::LastRectPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

// A missing or unreadable file, or one that holds no rectangle, is no last rectangle.
std::optional<base::Rect> LoadLastRect() {
    const std::optional<std::string> path = LastRectFile();
    if (!path) return std::nullopt;
    // The file is one short line: anything much longer is no rectangle of ours.
    const auto bytes = io::ReadRegularFile(*path, 100);
    if (!bytes) return std::nullopt;
    return images::ReadLastRect(std::string(bytes->begin(), bytes->end()));
}

// The state folders the base directory rules ask for: made where missing, private to the user.
void MakePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        ::mkdir(made.c_str(), 0700);
    }
}

base::Size ScreenSize() { return {platform::Desktop::Width(), platform::Desktop::Height()}; }

}  // namespace

}  // namespace ScreenGrab

Tfo9ScreenCopy::Tfo9ScreenCopy() : platform::Form("fo9ScreenCopy", "Copy Screen", 189, 129, 217, 224) {
    la9Right->Resize(la9Right->Width(), 50);  // its fourth line, in the room above the buttons
    // Both stand at the window's left edge: their text keeps 3 px clear of it.
    la9Left->FitWrapped(3);
    la9Right->FitWrapped(3);

    sd9CopyBitmap.DefaultExt = "bmp";
    sd9CopyBitmap.Filter = "Bitmap file (*.bmp)|*.bmp|PNG image (*.png)|*.png";
    sd9CopyBitmap.OverwritePrompt = false;
    SetCursor(platform::Cursor::Cross);
}

// A creation starts the screen afresh: no corners, no drag, no grab.
void Tfo9ScreenCopy::FormCreate() {
    Model = {};
    Model.LastRect = ScreenGrab::LoadLastRect();
    ReleaseImage();
    SetCaption(ScreenGrab::kCaption);
    cb9Size->SetItemIndex(0);
    ed9Size->SetText("");
    ed9Size->hide();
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
    SetCaption(ScreenGrab::kCaption);
    SetCapture();
    Model.CornerDragging = true;
}

void Tfo9ScreenCopy::FormMouseMove(int x, int y) {
    if (!Model.CornerDragging) return;
    const QPoint p = ClientToScreen(QPoint(x, y));
    if (Model.ExactSize) {
        // Both corners follow the pointer: the rectangle of the chosen size it places.
        const base::Rect r = images::PlaceExact({p.x(), p.y()}, *Model.ExactSize, Model.DragFirst,
                                                ScreenGrab::ScreenSize());
        Model.FirstCornerText = images::CornerText(r.Left, r.Top);
        Model.SecondCornerText = images::CornerText(r.Right, r.Bottom);
        WriteCornerText(Corner::First, Model.FirstCornerText);
        WriteCornerText(Corner::Second, Model.SecondCornerText);
        return;
    }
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
        if (Model.ExactSize) {
            MarkRect(images::PlaceExact({p.x(), p.y()}, *Model.ExactSize, first, ScreenGrab::ScreenSize()));
            return;
        }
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
    SetCaption(ScreenGrab::kCaption);
}

void Tfo9ScreenCopy::MarkRect(const base::Rect& rect) {
    Model.FirstCorner = {rect.Left, rect.Top};
    Model.SecondCorner = {rect.Right, rect.Bottom};
    Model.FirstCornerSet = true;
    Model.SecondCornerSet = true;
    Model.FirstCornerText = images::CornerText(rect.Left, rect.Top);
    Model.SecondCornerText = images::CornerText(rect.Right, rect.Bottom);
    DrawSquares();
    WriteCornerText(Corner::First, Model.FirstCornerText);
    WriteCornerText(Corner::Second, Model.SecondCornerText);
}

void Tfo9ScreenCopy::KeepLastRect() {
    const base::Rect r = images::GrabRectOf(Model.FirstCorner.X, Model.FirstCorner.Y, Model.SecondCorner.X,
                                            Model.SecondCorner.Y);
    Model.LastRect = r;
    const std::optional<std::string> path = ScreenGrab::LastRectFile();
    if (!path) return;
    // The copy itself is done: a state folder that cannot be written only loses "Again" in
    // later runs, which is no reason to trouble the user.
    ScreenGrab::MakePrivateFolders(std::filesystem::path(*path).parent_path());
    const std::string text = images::LastRectText(r);
    (void)io::WriteFileAtomically(*path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void Tfo9ScreenCopy::cb9SizeChange() {
    const int index = cb9Size->ItemIndex();
    const bool typed = index == ScreenGrab::kTypedSizeIndex;
    ed9Size->setVisible(typed);
    Model.ExactSize.reset();
    if (index >= 1 && index < ScreenGrab::kTypedSizeIndex) {
        Model.ExactSize = images::kExactSizes[index - 1];
    } else if (typed) {
        // A size typed before is taken again; an empty entry waits for one.
        if (!ed9Size->Text().empty()) ed9SizeExit();
        ed9Size->SetFocus();
    }
}

void Tfo9ScreenCopy::ed9SizeExit() {
    if (cb9Size->ItemIndex() != ScreenGrab::kTypedSizeIndex) return;
    Model.ExactSize.reset();
    if (ed9Size->Text().empty()) return;
    const base::Size screen = ScreenGrab::ScreenSize();
    const auto size = images::ReadTypedSize(ed9Size->Text(), screen);
    if (size) {
        Model.ExactSize = *size;
    } else if (size.Error() == images::TypedSizeError::LargerThanScreen) {
        ed9Size->Refuse("At most the screen's " + images::SizeText(screen));
    } else {
        ed9Size->Refuse("A width \u00d7 height in pixels, such as 800 \u00d7 600");
    }
}

void Tfo9ScreenCopy::ed9SizeKeyPress(char& key) {
    if (key != 13) return;
    key = 0;
    ed9SizeExit();
}

void Tfo9ScreenCopy::bu9AgainClick() {
    if (!Model.CornerDragging) platform::Desktop::EndDrag();
    if (!Model.LastRect) return;
    if (HasCapture()) ReleaseCapture();
    if (Model.CornerDragging) platform::Desktop::EndDrag();
    Model.CornerDragging = false;
    if (!platform::Desktop::Live()) {
        // Where the pixels come from one screenshot, a new one is taken with this screen out of it.
        Hide();
        platform::Desktop::Sync();
        ScreenGrab::PauseMilliseconds(500);
        const bool held = platform::Desktop::Hold(this);
        Show();
        if (!held) return;
    }
    // The screen may have changed since: the rectangle is fitted to the one there is now.
    const images::Clamped fitted = images::ClampToScreen(*Model.LastRect, ScreenGrab::ScreenSize());
    MarkRect(fitted.Rect);
    SetCaption(fitted.Changed ? ScreenGrab::kClampedCaption : ScreenGrab::kCaption);
    ScreenGrab::ImageReleaser release{*this};
    GrabWhileHidden();
    if (!CapturedImage) return;
    platform::Clipboard::Assign(*CapturedImage);
    KeepLastRect();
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
    KeepLastRect();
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
    // The rectangle is kept once grabbed, whatever becomes of the file.
    KeepLastRect();
    if (io::NameExtension(*path) == "png") {
        SavePng(*path);
        return;
    }
    CapturedImage->SaveToFile(*path);
    ShowWritten(*path);
}

void Tfo9ScreenCopy::SavePng(const std::string& path) {
    // The grab holds device pixels: at a ratio of 2 they are the @2x picture, and NAME.png is
    // the same at half size, for the page's CSS pixels.
    const bool doubleDensity = devicePixelRatioF() == 2.0;
    const images::PngSave save = images::PngSaveFor(path, doubleDensity);
    const int width = CapturedImage->Width();
    const int height = CapturedImage->Height();
    if (doubleDensity) {
        CapturedImage->SavePngToFile(save.TwoX);
        const platform::Bitmap half(CapturedImage->Image().scaled(images::CssLength(width, true),
                                                                  images::CssLength(height, true),
                                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        half.SavePngToFile(save.OneX);
    } else {
        CapturedImage->SavePngToFile(save.OneX);
    }
    platform::Clipboard::SetText(images::PngMarkup(save, width, height));
    ShowWritten(save.OneX);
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
