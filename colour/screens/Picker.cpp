#include "colour/screens/Picker.h"

#include <algorithm>

#include "common/Screens.h"
#include "colour/core/ColourHex.h"
#include "colour/core/PastedColour.h"
#include "colour/core/Picks.h"
#include "colour/core/RainbowStrip.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Desktop.h"
#include "platform/PopupMenu.h"

namespace {

// The enlargement frame and the actual-size frame; the views go just inside them.
constexpr base::Rect kZoomFrame{8, 10, 65, 67};
constexpr base::Rect kGrabFrame{8, 75, 21, 88};
constexpr int kStripTop = 125;
constexpr int kStripHeight = 20;

base::Rect PlaceOf(const QWidget* edit) {
    return base::Rect::FromSize(edit->x(), edit->y(), edit->width(), edit->height());
}

// The chooser's words for a sample size.
std::string SampleCaption(int size) {
    if (size == 1) return "1 pixel";
    const std::string n = std::to_string(size);
    return n + " × " + n + " pixels";
}

std::string HexOf(TColor c) {
    return colour::ComponentToHex(GetRValue(c)) + colour::ComponentToHex(GetGValue(c)) +
           colour::ComponentToHex(GetBValue(c));
}

}  // namespace

Tfo6Picker::Tfo6Picker() : platform::Form("fo6Picker", "Screen colour picker", 200, 108, 218, 173) {
    la6Info->FitWrapped();
}

void Tfo6Picker::MakeImages() {
    if (!GrabImage) GrabImage = std::make_unique<platform::Bitmap>(colour::kGrabSize, colour::kGrabSize);
    if (!ZoomImage) ZoomImage = std::make_unique<platform::Bitmap>(colour::kZoomSize, colour::kZoomSize);
}

void Tfo6Picker::ReleaseImages() {
    GrabImage.reset();
    ZoomImage.reset();
}

void Tfo6Picker::FormCreate() {
    const QSize screen = platform::Desktop::Size();
    Model.ScreenSize = base::Rect::FromSize(0, 0, screen.width(), screen.height());
    common::TheHandOff().ForePending = false;
    common::TheHandOff().HandOffFore = "FFFFFF";
    Model.PickerFore = "FFFFFF";
    common::TheHandOff().BackPending = false;
    common::TheHandOff().HandOffBack = "FFFFFF";
    Model.PickerBack = "FFFFFF";
    Model.Side = colour::PickSide::Fore;
    Model.Picking = false;
    SetSampleSize(1);
    ReleaseImages();
    Model.Swatches = colour::MakeSwatchLayout(PlaceOf(ed6Hexval), PlaceOf(ed6back));
    SetColor(common::kScreenBackground);

    LoadPicks();
    // A right click on a copy button offers its colour in every format, and the kept picks.
    const auto newestFirst = [this] { return std::vector<std::string>(Model.Picks.rbegin(), Model.Picks.rend()); };
    CopyFormats::AttachColourFormats(
        bb6ForeCopy, [this] { return ed6Hexval->Text(); }, newestFirst);
    CopyFormats::AttachColourFormats(
        bb6BackCopy, [this] { return ed6back->Text(); }, newestFirst);
    platform::SetPopupMenu(bu6Sample, [this] {
        std::vector<platform::MenuItem> items;
        for (const int size : colour::kSampleSizes)
            items.push_back({SampleCaption(size), [this, size] { SetSampleSize(size); }});
        return items;
    });
}

void Tfo6Picker::DrawSwatch(const base::Rect& swatch, TColor colour) {
    Canvas.Pen = platform::TPen{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = colour;
    Canvas.Rectangle(swatch.Left, swatch.Top, swatch.Right, swatch.Bottom);
    Canvas.Brush.Color = common::kScreenBackground;
}

// Each visit writes the pair into the hand-off again, over what another screen left there, so
// "24 bit " carries the pair this screen shows.
void Tfo6Picker::FormShow() {
    MakeImages();
    common::TheHandOff().HandOffFore = Model.PickerFore;
    common::TheHandOff().HandOffBack = Model.PickerBack;
}

void Tfo6Picker::FormPaint() {

    // Both frames stay empty: the views come back only with the next sample.
    Canvas.Pen = platform::TPen{};
    Canvas.Brush.Style = platform::BrushStyle::Solid;
    Canvas.Brush.Color = common::kScreenBackground;
    Canvas.Rectangle(kZoomFrame.Left, kZoomFrame.Top, kZoomFrame.Right, kZoomFrame.Bottom);
    Canvas.Rectangle(kGrabFrame.Left, kGrabFrame.Top, kGrabFrame.Right, kGrabFrame.Bottom);

    DrawSwatch(Model.Swatches.Fore, colour::ColourHexToTColor(Model.PickerFore));
    ed6Hexval->SetText(Model.PickerFore);
    DrawSwatch(Model.Swatches.Back, colour::ColourHexToTColor(Model.PickerBack));
    ed6back->SetText(Model.PickerBack);

    Canvas.Brush.Color = common::kScreenBackground;
    colour::DrawSpectrumStrip(Canvas, kStripTop, ClientWidth(), kStripHeight);
}

void Tfo6Picker::FormMouseDown(platform::MouseButton button, int, int) {
    // Where the desktop's pixels come from one screenshot, the press takes it and the drag runs
    // over it; a desktop that gives none starts no pick.
    if (!platform::Desktop::BeginDrag(this)) return;
    // Any place on the picker's own surface starts a pick, not only the enlargement frame.
    Model.Side = button == platform::MouseButton::Left ? colour::PickSide::Fore : colour::PickSide::Back;
    SetCapture();
    Model.Picking = true;
    sampledSincePress_ = false;
}

void Tfo6Picker::FormMouseUp(platform::MouseButton, int x, int y) {
    ReleaseCapture();
    const bool picking = Model.Picking;
    Model.Picking = false;
    const QPoint released = ClientToScreen(QPoint(x, y));
    platform::Desktop::EndDrag(released, [this, picking, released](QPoint at) {
        // Where the window only guessed its place, the pick is taken where the pointer really was.
        if (picking && at != released) Sample(at.x(), at.y());
        if (picking && sampledSincePress_) RememberPick();
    });
}

void Tfo6Picker::FormMouseMove(int x, int y) {
    if (!Model.Picking) return;
    const QPoint p = ClientToScreen(QPoint(x, y));
    Sample(p.x(), p.y());
}

void Tfo6Picker::Sample(int screenX, int screenY) {
    // Showing the screen makes the images; a move can only come after that, but a hidden picker
    // that is still being driven must not fail.
    MakeImages();

    const base::Rect r = colour::PickerGrabRect(screenX, screenY, Model.ScreenSize.Width(), Model.ScreenSize.Height());
    const QImage screen = platform::Desktop::Grab(r.Left, r.Top, colour::kGrabSize, colour::kGrabSize);
    if (screen.isNull()) return;
    GrabImage->Canvas.CopyRect(0, 0, colour::kGrabSize, colour::kGrabSize, screen, 0, 0, colour::kGrabSize,
                               colour::kGrabSize);
    Canvas.Draw(kGrabFrame.Left + 1, kGrabFrame.Top + 1, GrabImage->Image());

    // The enlargement is one scaled copy: each destination pixel takes the source pixel under
    // its centre, so every grabbed pixel becomes a kZoomFactor square.
    ZoomImage->Canvas.CopyRect(0, 0, colour::kZoomSize, colour::kZoomSize, GrabImage->Image(), 0, 0, colour::kGrabSize,
                               colour::kGrabSize);
    // A plus sign 9 pixels each way through the middle of the enlarged middle pixel.
    for (int i = 23; i <= 31; ++i) {
        ZoomImage->Canvas.SetPixel(27, i, clBlack);
        ZoomImage->Canvas.SetPixel(i, 27, clBlack);
    }
    const int middle = colour::kGrabSize / 2;
    const base::Rect sample = colour::SampleRect(middle, middle, Model.SampleSize, colour::kGrabSize,
                                                 colour::kGrabSize);
    if (Model.SampleSize > 1) {
        // The averaged square, outlined just outside its enlarged pixels.
        const int l = sample.Left * colour::kZoomFactor - 1, t = sample.Top * colour::kZoomFactor - 1;
        const int r = sample.Right * colour::kZoomFactor, b = sample.Bottom * colour::kZoomFactor;
        for (int i = l; i <= r; ++i) {
            ZoomImage->Canvas.SetPixel(i, t, clBlack);
            ZoomImage->Canvas.SetPixel(i, b, clBlack);
            ZoomImage->Canvas.SetPixel(l, i, clBlack);
            ZoomImage->Canvas.SetPixel(r, i, clBlack);
        }
    }
    Canvas.Draw(kZoomFrame.Left + 1, kZoomFrame.Top + 1, ZoomImage->Image());

    // One pixel is the grabbed one as it is; a larger sample is its square's mean in linear light.
    const TColor picked = Model.SampleSize == 1 ? GrabImage->Canvas.Pixel(middle, middle)
                                                : platform::FromPixel(colour::AverageInLinearLight(
                                                      platform::PixelsOf(GrabImage->Image()), sample));
    const std::string hex = HexOf(picked);
    if (Model.Side == colour::PickSide::Fore) {
        DrawSwatch(Model.Swatches.Fore, picked);
        Model.PickerFore = hex;
        common::TheHandOff().HandOffFore = hex;
        ed6Hexval->SetText(hex);
    } else {
        DrawSwatch(Model.Swatches.Back, picked);
        Model.PickerBack = hex;
        common::TheHandOff().HandOffBack = hex;
        ed6back->SetText(hex);
    }
    sampledSincePress_ = true;
}

void Tfo6Picker::LoadPicks() { Model.Picks = colour::LoadPicks(colour::PicksFilePath()); }

void Tfo6Picker::RememberPick() {
    colour::AddPick(Model.Picks, Model.Side == colour::PickSide::Fore ? Model.PickerFore : Model.PickerBack);
    // The picks are a convenience: where the file cannot be written they stay for this run, and
    // the pick itself goes on undisturbed.
    (void)colour::SavePicks(colour::PicksFilePath(), Model.Picks);
}

bool Tfo6Picker::PasteValue(colour::PickSide side, const std::string& text) {
    const bool fore = side == colour::PickSide::Fore;
    platform::Edit* edit = fore ? ed6Hexval : ed6back;
    const auto pasted = CopyFormats::ReadPaste(*edit, text);
    if (!pasted) return false;
    const std::string& hex = pasted->Value.Hex;
    (fore ? Model.PickerFore : Model.PickerBack) = hex;
    (fore ? common::TheHandOff().HandOffFore : common::TheHandOff().HandOffBack) = hex;
    DrawSwatch(fore ? Model.Swatches.Fore : Model.Swatches.Back, pasted->Value.ToTColor());
    edit->SetText(hex);
    if (pasted->Mapped) edit->ShowNote(colour::MappedNote(*pasted));
    return true;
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
    ReleaseImages();
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().BackPending = true;
}

void Tfo6Picker::bu6MenuClick() { common::GoTo(*this, common::ScreenId::Start); }

void Tfo6Picker::bu6quitClick() {
    ReleaseImages();
    platform::App::Terminate();
}

void Tfo6Picker::bu6SampleClick() {
    const auto at = std::find(colour::kSampleSizes.begin(), colour::kSampleSizes.end(), Model.SampleSize);
    const auto next = at == colour::kSampleSizes.end() || at + 1 == colour::kSampleSizes.end()
                          ? colour::kSampleSizes.begin()
                          : at + 1;
    SetSampleSize(*next);
}

void Tfo6Picker::SetSampleSize(int size) {
    if (!colour::IsSampleSize(size)) return;
    Model.SampleSize = size;
    bu6Sample->SetCaption(std::to_string(size));
    platform::SetAccessibleName(bu6Sample, "Sample " + SampleCaption(size));
}

void Tfo6Picker::FormClose() {
    ReleaseImages();
    platform::App::Terminate();
}
