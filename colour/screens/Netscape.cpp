/*
 * Paints two palettes of colour cells and turns a click on one into the foreground or background
 * colour. The chosen pair lives in Model: a click or an accepted paste updates it first, then the
 * matching hex edit and the sample, without repainting the form. FormPaint fills the edits and the
 * sample from Model again, so a change made only on the canvas or in an edit is lost at the next
 * paint.
 */
#include "colour/screens/Netscape.h"

#include "colour/core/ColourHex.h"
#include "colour/core/PastedColour.h"
#include "common/Screens.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"

using namespace colour;
using platform::BrushStyle;

Tfo5Netscape::Tfo5Netscape() : platform::Form("fo5Netscape", "Browsers colour palettes", 5, 0, 624, 452) {}

void Tfo5Netscape::FormCreate() {
    Model.BrowserPalette = colour::BrowserPalette();
    Model.PaletteFore = ColourValue::FromHex("FFFFFF");
    Model.PaletteBack = ColourValue::FromHex("000000");
    SetColor(common::kScreenBackground);

    // The menus get a function rather than a string, so the text can be read from the edit when it
    // is needed, after later clicks and pastes.
    CopyFormats::AttachColourFormats(bb5ForeCopy, [this] { return ed5Fore->Text(); });
    CopyFormats::AttachColourFormats(BitBtn1, [this] { return ed5Back->Text(); });
}

void Tfo5Netscape::FormPaint() {
    // DrawPaletteSample leaves the pen white and 2 wide, so each paint must set it back before
    // outlining the cells.
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    auto cell = [this](PaletteCell c, std::string_view hex) {
        Canvas.Brush = {ColourHexToTColor(hex), BrushStyle::Solid};
        base::Rect r = PaletteCellRect(c);
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    };
    for (int i = 0; i < kBrowserPaletteCount; ++i)
        cell({PalettePanel::Browser, i}, Model.BrowserPalette[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMacExtraCount; ++i)
        cell({PalettePanel::Mac, i}, MacExtraColours()[static_cast<std::size_t>(i)]);

    ed5Fore->SetText(Model.PaletteFore.Hex);
    ed5Back->SetText(Model.PaletteBack.Hex);
    DrawPaletteSample();
}

void Tfo5Netscape::DrawPaletteSample() {
    Canvas.Pen.Color = RGB(255, 255, 255);
    Canvas.Pen.Width = 2;
    Canvas.Brush = {Model.PaletteBack.ToTColor(), BrushStyle::Solid};
    // The background block is 200 by 150; the foreground block sits 30 inside it on every side,
    // from 80 to 220 across and 154 to 244 down.
    Canvas.Rectangle(50, 124, 250, 274);
    Canvas.Brush = {Model.PaletteFore.ToTColor(), BrushStyle::Solid};
    Canvas.FillRect(80, 154, 220, 244);
}

void Tfo5Netscape::FormMouseUp(platform::MouseButton button, int x, int y) {
    std::string hex = PaletteAt(x, y);
    // No colour under the pointer: both colours stay as they are.
    if (hex.empty()) return;
    if (button == platform::MouseButton::Left) {
        Model.PaletteFore = ColourValue::FromHex(hex);
        ed5Fore->SetText(hex);
    } else {
        Model.PaletteBack = ColourValue::FromHex(hex);
        ed5Back->SetText(hex);
    }
    DrawPaletteSample();
}

bool Tfo5Netscape::PasteValue(bool fore, const std::string& text) {
    platform::Edit* edit = fore ? ed5Fore : ed5Back;
    const auto pasted = CopyFormats::ReadPaste(*edit, text);
    if (!pasted) return false;
    (fore ? Model.PaletteFore : Model.PaletteBack) = pasted->Value;
    edit->SetText(pasted->Value.Hex);
    DrawPaletteSample();
    if (pasted->Mapped) edit->ShowNote(MappedNote(*pasted));
    return true;
}

void Tfo5Netscape::bb5ForeCopyClick() {
    ed5Fore->SelectAll();
    ed5Fore->CopyToClipboard();
}

void Tfo5Netscape::BitBtn1Click() {
    ed5Back->SelectAll();
    ed5Back->CopyToClipboard();
}

void Tfo5Netscape::bu5AllClick() {
    // The hand-off is filled only after GoTo returns, so code run inside that call still finds the
    // earlier values there.
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().HandOffFore = Model.PaletteFore.Hex;
    common::TheHandOff().BackPending = true;
    common::TheHandOff().HandOffBack = Model.PaletteBack.Hex;
}

void Tfo5Netscape::bu5HTMLClick() { common::GoTo(*this, common::ScreenId::Names); }
void Tfo5Netscape::bu5ScreenClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo5Netscape::bb5MainMenuClick() { common::GoTo(*this, common::ScreenId::Start); }
void Tfo5Netscape::Button1Click() { platform::App::Terminate(); }
