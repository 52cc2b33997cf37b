#include "colour/screens/Netscape.h"

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "colour/screens/CopyFormats.h"
#include "common/Common.h"
#include "platform/App.h"

using namespace colour;
using platform::BrushStyle;

namespace Netscape {

std::array<std::string, kBrowserPaletteCount> BrowserPalette;
ColourValue PaletteFore{"FFFFFF", 255, 255, 255};
ColourValue PaletteBack{"000000", 0, 0, 0};

}  // namespace Netscape

using namespace Netscape;

Tfo5Netscape::Tfo5Netscape() : platform::Form("fo5Netscape", "Browsers colour palettes", 5, 0, 624, 452) {
    la5PCandMac = new platform::Label(this, "la5PCandMac", "PC and Macintosh", 364, 5);
    la5Mac = new platform::Label(this, "la5Mac", "Macintosh", 555, 5);

    pa5Fore = new platform::Panel(this, "pa5Fore", 10, 20, 135, 81);
    pa5Fore->SetColor(common::kScreenBackground);
    la5Fore = new platform::Label(pa5Fore, "la5Fore", "Foreground - left click", 14, 8);
    la5ForeHex = new platform::Label(pa5Fore, "la5ForeHex", "Hex. value", 20, 40);
    ed5Fore = new platform::Edit(pa5Fore, "ed5Fore", 20, 55, 52, 21);
    ed5Fore->SetReadOnly(true);
    bb5ForeCopy = new platform::PictureButton(pa5Fore, "bb5ForeCopy", 96, 55, 22, 22, "edit-copy",
                                              "Copy foreground value to clipboard");

    pa5Back = new platform::Panel(this, "pa5Back", 155, 20, 130, 81);
    pa5Back->SetColor(common::kScreenBackground);
    la5Back = new platform::Label(pa5Back, "la5Back", "Background - right click", 9, 8);
    la5BackHex = new platform::Label(pa5Back, "la5BackHex", "Hex. value", 20, 40);
    ed5Back = new platform::Edit(pa5Back, "ed5Back", 20, 55, 52, 21);
    ed5Back->SetReadOnly(true);
    BitBtn1 = new platform::PictureButton(pa5Back, "BitBtn1", 96, 55, 22, 22, "edit-copy",
                                          "Copy background value to clipboard");

    la5Text1 = new platform::Label(this, "la5Text1",
                                   "Browsers use the Netscape Navigator standard and display the 216 colours in the "
                                   "left panel without dithering on both PCs and Macs when configured for 256 colours.",
                                   16, 287, 276, 39, true);
    la5Text2 = new platform::Label(this, "la5Text2",
                                   "However, colours in the right panel will only display undithered on Macs and "
                                   "X-windows displays, as the 256 colour SVGA colour map on a PC reserves some "
                                   "colours for the system itself.",
                                   15, 330, 265, 52, true);
    bu5All = new platform::Button(this, "bu5All", "24 bit Colours", 31, 392, 75, 25);
    platform::SetHint(bu5All, "To 24 bit colours selection screen");
    bu5HTML = new platform::Button(this, "bu5HTML", "HTML colours", 137, 392, 75, 25);
    platform::SetHint(bu5HTML, "To HTML colours names  screen");
    bu5Screen = new platform::Button(this, "bu5Screen", "Screen", 243, 392, 75, 25);
    platform::SetHint(bu5Screen, "Select colour directly from screen");
    bb5MainMenu = new platform::Button(this, "bb5MainMenu", "Main menu", 349, 392, 75, 25);
    SetCancelButton(bb5MainMenu);
    platform::SetHint(bb5MainMenu, "Return to main menu");
    Button1 = new platform::Button(this, "Button1", "Quit", 455, 392, 75, 25);
}

void Tfo5Netscape::FormCreate() {
    Netscape::BrowserPalette = colour::BrowserPalette();
    PaletteFore = ColourValue::FromHex("FFFFFF");
    PaletteBack = ColourValue::FromHex("000000");
    SetColor(common::kScreenBackground);

    bb5ForeCopy->OnClick = [this] { bb5ForeCopyClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    CopyFormats::AttachColourFormats(bb5ForeCopy, [this] { return ed5Fore->Text(); });
    CopyFormats::AttachColourFormats(BitBtn1, [this] { return ed5Back->Text(); });
    bu5All->OnClick = [this] { bu5AllClick(); };
    bu5HTML->OnClick = [this] { bu5HTMLClick(); };
    bu5Screen->OnClick = [this] { bu5ScreenClick(); };
    bb5MainMenu->OnClick = [this] { bb5MainMenuClick(); };
    Button1->OnClick = [this] { Button1Click(); };
}

void Tfo5Netscape::FormPaint() {
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    auto cell = [this](PaletteCell c, std::string_view hex) {
        Canvas.Brush = {ColourHexToTColor(hex), BrushStyle::Solid};
        base::Rect r = PaletteCellRect(c);
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    };
    for (int i = 0; i < kBrowserPaletteCount; ++i)
        cell({PalettePanel::Browser, i}, Netscape::BrowserPalette[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMacExtraCount; ++i) cell({PalettePanel::Mac, i}, MacExtraColours[static_cast<std::size_t>(i)]);

    ed5Fore->SetText(PaletteFore.Hex);
    ed5Back->SetText(PaletteBack.Hex);
    DrawPaletteSample();
}

void Tfo5Netscape::DrawPaletteSample() {
    Canvas.Pen.Color = RGB(255, 255, 255);
    Canvas.Pen.Width = 2;
    Canvas.Brush = {PaletteBack.ToTColor(), BrushStyle::Solid};
    Canvas.Rectangle(50, 124, 250, 274);
    Canvas.Brush = {PaletteFore.ToTColor(), BrushStyle::Solid};
    Canvas.FillRect(80, 154, 220, 244);
}

void Tfo5Netscape::FormMouseUp(platform::MouseButton button, int x, int y) {
    std::string hex = PaletteAt(x, y);
    if (hex.empty()) return;
    if (button == platform::MouseButton::Left) {
        PaletteFore = ColourValue::FromHex(hex);
        ed5Fore->SetText(hex);
    } else {
        PaletteBack = ColourValue::FromHex(hex);
        ed5Back->SetText(hex);
    }
    DrawPaletteSample();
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
    common::GoTo(*this, common::ScreenId::All);
    common::TheHandOff().ForePending = true;
    common::TheHandOff().HandOffFore = PaletteFore.Hex;
    common::TheHandOff().BackPending = true;
    common::TheHandOff().HandOffBack = PaletteBack.Hex;
}

void Tfo5Netscape::bu5HTMLClick() { common::GoTo(*this, common::ScreenId::Names); }
void Tfo5Netscape::bu5ScreenClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo5Netscape::bb5MainMenuClick() { common::GoTo(*this, common::ScreenId::Start); }
void Tfo5Netscape::Button1Click() { platform::App::Terminate(); }
