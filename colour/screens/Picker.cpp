#include "colour/screens/Picker.h"

#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "colour/core/RainbowStrip.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Desktop.h"

namespace Picker {

std::string PickerFore = "FFFFFF";
std::string PickerBack = "FFFFFF";
enum class Side { Fore, Back };
Side PickSide = Side::Fore;
bool Picking = false;
base::Rect ScreenSize;
std::unique_ptr<platform::Bitmap> GrabImage;
std::unique_ptr<platform::Bitmap> ZoomImage;
colour::SwatchLayout SwatchLayout;

namespace {

// The enlargement frame and the actual-size frame; the views go just inside them.
constexpr base::Rect kZoomFrame{8, 10, 65, 67};
constexpr base::Rect kGrabFrame{8, 75, 21, 88};
constexpr int kStripTop = 125;
constexpr int kStripHeight = 20;

void ReleaseImages() {
    GrabImage.reset();
    ZoomImage.reset();
}

base::Rect PlaceOf(const QWidget* edit) {
    return base::Rect::FromSize(edit->x(), edit->y(), edit->width(), edit->height());
}

std::string HexOf(TColor c) {
    return colour::ComponentToHex(GetRValue(c)) + colour::ComponentToHex(GetGValue(c)) +
           colour::ComponentToHex(GetBValue(c));
}

}  // namespace

}  // namespace Picker

Tfo6Picker::Tfo6Picker() : platform::Form("fo6Picker", "Screen colour picker", 200, 108, 218, 173) {
    // Sized to its text: this desktop's stand-in font is a little wider than the designed one.
    la6Fore = new platform::Label(this, "la6Fore", "Foreground", 75, 0);
    la6Back = new platform::Label(this, "la6Back", "Background", 143, 1, 58, 13);
    ed6Hexval = new platform::Edit(this, "ed6Hexval", 75, 14, 55, 21);
    ed6Hexval->SetReadOnly(true);
    ed6back = new platform::Edit(this, "ed6back", 144, 14, 55, 21);
    ed6back->SetReadOnly(true);
    bb6ForeCopy = new platform::PictureButton(this, "bb6ForeCopy", 105, 39, 25, 25, "edit-copy",
                                              "Copy foreground value to clipboard");
    bb6BackCopy = new platform::PictureButton(this, "bb6BackCopy", 174, 39, 25, 25, "edit-copy",
                                              "Copy background value to clipboard");
    la6Info = new platform::Label(this, "la6Info",
                                  "Left click in top left square for foreground, right click background - move "
                                  "cursor to wanted pixel and release",
                                  76, 68, 129, 52, true);
    // Four lines in the designed font take five in this desktop's wider stand-in: taller, above
    // the strip, and set smaller where needed to stay clear of the window's right edge.
    la6Info->SetPlace(76, 68, 129, 56);
    la6Info->FitWrapped();
    bu624bit = new platform::Button(this, "bu624bit", "24 bit ", 39, 75, 34, 20);
    platform::SetHint(bu624bit, "24 bit colour selection");
    bu6Menu = new platform::Button(this, "bu6Menu", "Menu", 39, 99, 34, 20);
    SetCancelButton(bu6Menu);
    platform::SetHint(bu6Menu, "Return to main menu");
    bu6quit = new platform::Button(this, "bu6quit", "Quit", 4, 99, 28, 20);
}

void Tfo6Picker::FormCreate() {
    const QSize screen = platform::Desktop::Size();
    Picker::ScreenSize = base::Rect::FromSize(0, 0, screen.width(), screen.height());
    common::TheHandOff().ForePending = false;
    common::TheHandOff().HandOffFore = "FFFFFF";
    Picker::PickerFore = "FFFFFF";
    common::TheHandOff().BackPending = false;
    common::TheHandOff().HandOffBack = "FFFFFF";
    Picker::PickerBack = "FFFFFF";
    Picker::PickSide = Picker::Side::Fore;
    Picker::Picking = false;
    Picker::ReleaseImages();
    Picker::SwatchLayout = colour::MakeSwatchLayout(Picker::PlaceOf(ed6Hexval), Picker::PlaceOf(ed6back));
    SetColor(common::kScreenBackground);

    bb6ForeCopy->OnClick = [this] { bb6ForeCopyClick(); };
    bb6BackCopy->OnClick = [this] { bb6BackCopyClick(); };
    CopyFormats::AttachColourFormats(bb6ForeCopy, [this] { return ed6Hexval->Text(); });
    CopyFormats::AttachColourFormats(bb6BackCopy, [this] { return ed6back->Text(); });
    bu624bit->OnClick = [this] { bu624bitClick(); };
    bu6Menu->OnClick = [this] { bu6MenuClick(); };
    bu6quit->OnClick = [this] { bu6quitClick(); };
}

void Tfo6Picker::DrawSwatch(const base::Rect& swatch, TColor colour) {
    Canvas.Pen = platform::TPen{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = colour;
    Canvas.Rectangle(swatch.Left, swatch.Top, swatch.Right, swatch.Bottom);
    Canvas.Brush.Color = common::kScreenBackground;
}

void Tfo6Picker::FormPaint() {
    using namespace Picker;
    if (!GrabImage) GrabImage = std::make_unique<platform::Bitmap>(colour::GrabSize, colour::GrabSize);
    if (!ZoomImage) ZoomImage = std::make_unique<platform::Bitmap>(colour::ZoomSize, colour::ZoomSize);
    common::TheHandOff().HandOffFore = PickerFore;
    common::TheHandOff().HandOffBack = PickerBack;

    // Both frames stay empty: the views come back only with the next sample.
    Canvas.Pen = platform::TPen{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    Canvas.Rectangle(kZoomFrame.Left, kZoomFrame.Top, kZoomFrame.Right, kZoomFrame.Bottom);
    Canvas.Rectangle(kGrabFrame.Left, kGrabFrame.Top, kGrabFrame.Right, kGrabFrame.Bottom);

    DrawSwatch(SwatchLayout.Fore, colour::ColourHexToTColor(PickerFore));
    ed6Hexval->SetText(PickerFore);
    DrawSwatch(SwatchLayout.Back, colour::ColourHexToTColor(PickerBack));
    ed6back->SetText(PickerBack);

    Canvas.Brush.Color = common::kScreenBackground;
    colour::DrawSpectrumStrip(Canvas, kStripTop, ClientWidth(), kStripHeight);
}

void Tfo6Picker::FormMouseDown(platform::MouseButton button, int, int) {
    // Where the desktop's pixels come from one screenshot, the press takes it and the drag runs
    // over it; a desktop that gives none starts no pick.
    if (!platform::Desktop::BeginDrag(this)) return;
    // Any place on the picker's own surface starts a pick, not only the enlargement frame.
    Picker::PickSide = button == platform::MouseButton::Left ? Picker::Side::Fore : Picker::Side::Back;
    SetCapture();
    Picker::Picking = true;
}

void Tfo6Picker::FormMouseUp(platform::MouseButton, int x, int y) {
    ReleaseCapture();
    const bool picking = Picker::Picking;
    Picker::Picking = false;
    const QPoint released = ClientToScreen(QPoint(x, y));
    platform::Desktop::EndDrag(released, [this, picking, released](QPoint at) {
        // Where the window only guessed its place, the pick is taken where the pointer really was.
        if (picking && at != released) Sample(at.x(), at.y());
    });
}

void Tfo6Picker::FormMouseMove(int x, int y) {
    if (!Picker::Picking) return;
    const QPoint p = ClientToScreen(QPoint(x, y));
    Sample(p.x(), p.y());
}

void Tfo6Picker::Sample(int screenX, int screenY) {
    using namespace Picker;
    // A paint makes the images; a move can only come after one, but a hidden picker that is
    // still being driven must not fail.
    if (!GrabImage) GrabImage = std::make_unique<platform::Bitmap>(colour::GrabSize, colour::GrabSize);
    if (!ZoomImage) ZoomImage = std::make_unique<platform::Bitmap>(colour::ZoomSize, colour::ZoomSize);

    const base::Rect r = colour::PickerGrabRect(screenX, screenY, ScreenSize.Width(), ScreenSize.Height());
    const QImage screen = platform::Desktop::Grab(r.Left, r.Top, colour::GrabSize, colour::GrabSize);
    if (screen.isNull()) return;
    GrabImage->Canvas.CopyRect(0, 0, colour::GrabSize, colour::GrabSize, screen, 0, 0, colour::GrabSize,
                               colour::GrabSize);
    Canvas.Draw(kGrabFrame.Left + 1, kGrabFrame.Top + 1, GrabImage->Image());

    // The enlargement is one scaled copy: each destination pixel takes the source pixel under
    // its centre, so every grabbed pixel becomes a ZoomFactor square.
    ZoomImage->Canvas.CopyRect(0, 0, colour::ZoomSize, colour::ZoomSize, GrabImage->Image(), 0, 0, colour::GrabSize,
                               colour::GrabSize);
    // A plus sign 9 pixels each way through the middle of the enlarged middle pixel.
    for (int i = 23; i <= 31; ++i) {
        ZoomImage->Canvas.SetPixel(27, i, clBlack);
        ZoomImage->Canvas.SetPixel(i, 27, clBlack);
    }
    Canvas.Draw(kZoomFrame.Left + 1, kZoomFrame.Top + 1, ZoomImage->Image());

    const TColor picked = GrabImage->Canvas.Pixel(colour::GrabSize / 2, colour::GrabSize / 2);
    const std::string hex = HexOf(picked);
    if (PickSide == Side::Fore) {
        DrawSwatch(SwatchLayout.Fore, picked);
        PickerFore = hex;
        common::TheHandOff().HandOffFore = hex;
        ed6Hexval->SetText(hex);
    } else {
        DrawSwatch(SwatchLayout.Back, picked);
        PickerBack = hex;
        common::TheHandOff().HandOffBack = hex;
        ed6back->SetText(hex);
    }
}

void Tfo6Picker::bb6ForeCopyClick() {
    ed6Hexval->SelectAll();
    ed6Hexval->CopyToClipboard();
}

void Tfo6Picker::bb6BackCopyClick() {
    ed6back->SelectAll();
    ed6back->CopyToClipboard();
}

void Tfo6Picker::bu624bitClick() {
    // The hand-off already holds the pair; raising the flags is all that is left.
    Picker::ReleaseImages();
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().BackPending = true;
}

void Tfo6Picker::bu6MenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void Tfo6Picker::bu6quitClick() {
    Picker::ReleaseImages();
    platform::App::Terminate();
}

void Tfo6Picker::FormClose() {
    Picker::ReleaseImages();
    platform::App::Terminate();
}
