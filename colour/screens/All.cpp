#include "colour/screens/All.h"

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "colour/core/Contrast.h"
#include "colour/screens/CopyFormats.h"
#include "colour/core/Swatches.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

using namespace colour;
using platform::BrushStyle;

namespace {

int& ComponentOf(ColourValue& value, int c) { return c == 0 ? value.Red : c == 1 ? value.Green : value.Blue; }

// Replaces one component's pair of a ColourHex: characters 1-2 red, 3-4 green, 5-6 blue.
void SetPair(std::string& hex, int c, const std::string& pair) {
    if (hex.size() < 6) hex.resize(6, '0');
    hex.replace(static_cast<std::size_t>(2 * c), 2, pair);
}

std::string PairOf(const std::string& hex, int c) {
    auto at = static_cast<std::size_t>(2 * c);
    return at < hex.size() ? hex.substr(at, 2) : std::string();
}

}  // namespace

Tfo2all::Tfo2all() : platform::Form("fo2all", "24 bit Colours - 16,777,216 colours", 5, 0, 624, 452) {
    BuildPanel(Fore, Side::Fore, 12);
    BuildPanel(Back, Side::Back, 132);

    bu2ToNames = new platform::Button(this, "bu2ToNames", "HTML ", 260, 253, 50, 20);
    platform::SetHint(bu2ToNames, "To HTML colour names screen");
    bu2Navigator = new platform::Button(this, "bu2Navigator", "Browsers", 260, 281, 50, 20);
    platform::SetHint(bu2Navigator, "Browsers colour palettes");
    bu2Picker = new platform::Button(this, "bu2Picker", "Screen", 260, 309, 50, 20);
    platform::SetHint(bu2Picker, "Select colours directly from screen");
    bu2Special = new platform::Button(this, "bu2Special", "Menu", 260, 337, 50, 20);
    SetCancelButton(bu2Special);
    platform::SetHint(bu2Special, "Return to main menu");
    bu2Icons = new platform::Button(this, "bu2Icons", "Return", 260, 365, 50, 20);
    platform::SetHint(bu2Icons, "Return to working option");
    bu2Quit = new platform::Button(this, "bu2Quit", "Quit", 260, 393, 50, 20);
    la2warning = new platform::Label(
        this, "la2warning", "These colours may be dithered if the video display palette is configured for 256 colours",
        30, 398, 228, 26, true);
    // The one strip free of every designed control that holds the longest text: above the
    // foreground panel, in a font a little smaller than the screen's.
    la2Contrast = new platform::Label(this, "la2Contrast", "", 16, 0, 300, 12);
    la2Contrast->SetFont({.Name = "MS Sans Serif", .Height = 10});
}

void Tfo2all::BuildPanel(SidePanel& p, Side side, int top) {
    const bool fore = side == Side::Fore;
    const std::string s = fore ? "Fore" : "Back";
    p.Panel = new platform::Panel(this, fore ? "pa2fore" : "pa2back", 16, top, 300, 112);
    p.Panel->SetColor(common::kScreenBackground);
    p.Title = new platform::Label(p.Panel, fore ? "la2fore" : "la2back", fore ? "Foreground" : "Background", 64, 4);
    p.DecimalHead = new platform::Label(p.Panel, "la2" + s + "RedDecimal", "Decimal", 153, 4);
    p.HexHead = new platform::Label(p.Panel, "la2" + s + "Hex", "Hex.", 203, 4);

    static const char* names[3] = {"Red", "Green", "Blue"};
    const int labelTops[3] = {fore ? 24 : 22, 53, 80};
    const int barTops[3] = {fore ? 24 : 22, 52, 80};
    const int editTops[3] = {22, 50, 79};
    for (int c = 0; c < 3; ++c) {
        const std::string n = names[c];
        p.Names[c] = new platform::Label(p.Panel, "la2" + s + n, n, 5, labelTops[c]);
        p.Bars[c] = new platform::ScrollBar(p.Panel, "sc2" + s + n, 40, barTops[c], 105, 16, 0, 255);
        p.Bars[c]->SetLargeChange(16);
        p.Decimals[c] = new platform::Edit(p.Panel, "ed2" + s + n + "Decimal", 156, editTops[c], 30, 21);
        p.Decimals[c]->SetMaxLength(3);
        p.Hexes[c] = new platform::Edit(p.Panel, "ed2" + s + n + "Hex", 200, editTops[c], 24, 21);
        p.Hexes[c]->SetMaxLength(2);
        p.Hexes[c]->SetCharCase(platform::CharCase::Upper);
    }
    p.ValueHead = new platform::Label(p.Panel, "la2" + s + "Value", "Hex. value", 237, 66);
    p.HexValue = new platform::Edit(p.Panel, "ed2" + s + "HexValue", 236, 79, 55, 21);
    p.HexValue->SetMaxLength(6);
    p.HexValue->SetCharCase(platform::CharCase::Upper);
    p.Navigator = new platform::Button(p.Panel, fore ? "bu2ForeNavigator" : "bu2BackNavgator", "Browser", 232, 8, 60,
                                       25);
    platform::SetHint(p.Navigator, fore ? "Convert to nearest undithered Netscape Navigator colour"
                                        : "Convert to nearest undithered  Netscape Navigator colour");
    p.Hue = new platform::Button(p.Panel, "bu2" + s + "Hue", "HSL", 232, 39, 30, 25);
    platform::SetHint(p.Hue, "Alter hue, saturation and luminosity");
    p.HexCopy = new platform::PictureButton(p.Panel, "bb2" + s + "HexCopy", 270, 39, 25, 25, "edit-copy",
                                            fore ? "Copy foreground value to clipboard"
                                                 : "Copy background value to clipboard");
}

void Tfo2all::FormCreate() {
    SetColor(common::kScreenBackground);
    BindPanel(Fore, Side::Fore);
    BindPanel(Back, Side::Back);

    // Enter moves along a chain of edits, the last leading back to the first; leaving the edit
    // runs its entry check.
    auto chain = [](std::vector<platform::Edit*> edits) {
        for (std::size_t i = 0; i < edits.size(); ++i) {
            platform::Edit* next = edits[(i + 1) % edits.size()];
            edits[i]->OnKeyPress = [next](char& key) {
                if (key != 13) return;
                key = 0;
                next->SetFocus();
            };
        }
    };
    chain({ed2ForeRedDecimal, ed2ForeGreenDecimal, ed2ForeBlueDecimal, ed2BackRedDecimal, ed2BackGreenDecimal,
           ed2BackBlueDecimal});
    chain({ed2ForeRedHex, ed2ForeGreenHex, ed2ForeBlueHex, ed2BackRedHex, ed2BackGreenHex, ed2BackBlueHex});
    chain({ed2ForeHexValue, ed2BackHexValue});

    bu2ToNames->OnClick = [this] { bu2ToNamesClick(); };
    bu2Navigator->OnClick = [this] { bu2NavigatorClick(); };
    bu2Picker->OnClick = [this] { bu2PickerClick(); };
    bu2Special->OnClick = [this] { bu2MainMenu(); };
    bu2Icons->OnClick = [this] { bu2IconsClick(); };
    bu2Quit->OnClick = [this] { bu2QuitClick(); };
    bu2Quit->OnKeyPress = [this](char& key) { bu2QuitKeyPress(key); };
}

void Tfo2all::BindPanel(SidePanel& p, Side side) {
    for (int c = 0; c < 3; ++c) {
        auto component = static_cast<Component>(c);
        p.Bars[c]->OnChange = [this, side, component] { ComponentChange(side, component); };
        p.Decimals[c]->OnExit = [this, side, component] { DecimalEntry(side, component); };
        p.Hexes[c]->OnExit = [this, side, component] { HexEntry(side, component); };
    }
    p.HexValue->OnExit = [this, side] { HexValueEntry(side); };
    p.Navigator->OnClick = [this, side] { BrowserColour(side); };
    p.Hue->OnClick = [this, side] { ColourDialog(side); };
    p.HexCopy->OnClick = [this, side] { Copy(side); };
    CopyFormats::AttachColourFormats(p.HexCopy, [this, side] { return ColourOf(side).Hex; });
}

void Tfo2all::FormPaint() {
    // A sender's colours are taken once, at the first paint after it raised the flags.
    if (common::TheHandOff().ForePending) {
        common::TheHandOff().ForePending = false;
        Model.Fore = ColourValue::FromHex(common::TheHandOff().HandOffFore);
    }
    if (common::TheHandOff().BackPending) {
        common::TheHandOff().BackPending = false;
        Model.Back = ColourValue::FromHex(common::TheHandOff().HandOffBack);
    }
    const BrushStyle brushStyle = Canvas.Brush.Style;

    // Setting a bar may run its change handler, which writes the same values.
    for (int c = 0; c < 3; ++c) Fore.Bars[c]->SetPosition(ComponentOf(Model.Fore, c));
    for (int c = 0; c < 3; ++c) Fore.Hexes[c]->SetText(PairOf(Model.Fore.Hex, c));
    Fore.HexValue->SetText(Model.Fore.Hex);
    for (int c = 0; c < 3; ++c) Fore.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(Model.Fore, c)));

    for (int c = 0; c < 3; ++c) Back.Bars[c]->SetPosition(ComponentOf(Model.Back, c));
    Back.HexValue->SetText(Model.Back.Hex);
    for (int c = 0; c < 3; ++c) Back.Hexes[c]->SetText(PairOf(Model.Back.Hex, c));
    for (int c = 0; c < 3; ++c) Back.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(Model.Back, c)));

    PaintSamples();

    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    for (int index = 0; index < kSwatchCount; ++index) {
        Canvas.Brush = {ColourHexToTColor(SwatchColour(index)), BrushStyle::Solid};
        base::Rect r = SwatchRect(index);
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }

    Canvas.Brush = {common::kScreenBackground, BrushStyle::Solid};
    Canvas.Font.Color = clGreen;
    for (int i = 0; i < kSwatchColumns; ++i) Canvas.TextOut(363 + 40 * i, -1, ComponentToHex(51 * i));
    Canvas.Font.Color = clRed;
    for (int k = 0; k < kSwatchRows; ++k) Canvas.TextOut(336, 10 + 13 * k, ComponentToHex(17 * (k % 16)));
    Canvas.Font.Color = clBlue;
    for (int k = 0; k < kSwatchRows; ++k)
        Canvas.TextOut(593, 10 + 13 * k, ComponentToHex(k < 16 ? 17 * k : 17 * (31 - k)));

    Canvas.Font.Color = clBlack;
    Canvas.Brush.Style = brushStyle;
}

void Tfo2all::PaintSamples() {
    Canvas.Pen.Color = clWhite;
    Canvas.Pen.Width = 2;
    Canvas.Brush = {Model.Back.ToTColor(), BrushStyle::Solid};
    Canvas.Rectangle(30, 254, 240, 392);

    // The texts stand directly on the background colour.
    Canvas.Font.Color = Model.Fore.ToTColor();
    Canvas.SetBkTransparent(true);
    // The stand-in font runs wider: both texts are set smaller until the longer stays clear of
    // the frame's right side.
    const char* foreText = "Left click samples for foreground colour";
    const char* backText = "Right click samples for background colour";
    const int defaultHeight = Canvas.Font.Height;
    while (Canvas.Font.Height > 8 && 36 + Canvas.TextWidth(backText) > 240 - 5) --Canvas.Font.Height;
    Canvas.TextOut(41, 260, foreText);
    Canvas.TextOut(36, 372, backText);
    Canvas.Font.Height = defaultHeight;

    Canvas.Font.Color = clBlack;
    Canvas.Brush = {Model.Fore.ToTColor(), BrushStyle::Solid};
    Canvas.FillRect(60, 284, 210, 362);

    common::TheHandOff().HandOffFore = Model.Fore.Hex;
    common::TheHandOff().HandOffBack = Model.Back.Hex;

    const double ratio = ContrastRatio(Model.Fore, Model.Back);
    la2Contrast->SetCaption("Contrast " + ContrastRatioText(ratio) + " " + std::string(ContrastVerdict(ratio)));
}

void Tfo2all::FormMouseDown(platform::MouseButton button, int x, int y) {
    const Side side = button == platform::MouseButton::Left ? Side::Fore : Side::Back;
    std::optional<std::string> answer = SwatchAt(x, y);
    if (!answer) return;
    SidePanel& p = PanelOf(side);
    p.HexValue->SetText(*answer);
    const std::string text = p.HexValue->Text();
    if (!ParseInteger("$" + text).Ok) return;
    ColourOf(side) = ColourValue::FromHex(text);
    ShowComponents(side);
    PaintSamples();
}

// For red, green and blue in turn: the bar, the hex edit and the decimal edit.
void Tfo2all::ShowComponents(Side side) {
    SidePanel& p = PanelOf(side);
    ColourValue& colour = ColourOf(side);
    for (int c = 0; c < 3; ++c) {
        p.Bars[c]->SetPosition(ComponentOf(colour, c));
        p.Hexes[c]->SetText(PairOf(colour.Hex, c));
        p.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(colour, c)));
    }
}

void Tfo2all::ComponentChange(Side side, Component component) {
    const int c = static_cast<int>(component);
    SidePanel& p = PanelOf(side);
    ColourValue& colour = ColourOf(side);
    int& value = ComponentOf(colour, c);
    value = p.Bars[c]->Position();
    p.Decimals[c]->SetText(ComponentToDecimal(value));
    p.Hexes[c]->SetText(ComponentToHex(value));
    SetPair(colour.Hex, c, ComponentToHex(value));
    p.HexValue->SetText(colour.Hex);
    PaintSamples();
}

void Tfo2all::DecimalEntry(Side side, Component component) {
    const int c = static_cast<int>(component);
    SidePanel& p = PanelOf(side);
    std::optional<int> value = CheckDecimalComponent(p.Decimals[c]->Text());
    if (!value) {
        p.Decimals[c]->Refuse("0 to 255");
        return;
    }
    ColourValue& colour = ColourOf(side);
    ComponentOf(colour, c) = *value;
    p.Bars[c]->SetPosition(*value);
    p.Hexes[c]->SetText(ComponentToHex(*value));
    SetPair(colour.Hex, c, ComponentToHex(*value));
    p.HexValue->SetText(colour.Hex);
    PaintSamples();
}

void Tfo2all::HexEntry(Side side, Component component) {
    const int c = static_cast<int>(component);
    SidePanel& p = PanelOf(side);
    std::optional<int> value = CheckHexComponent(p.Hexes[c]->Text());
    if (!value) {
        p.Hexes[c]->Refuse("one or two hexadecimal digits 0-9, A-F");
        return;
    }
    ColourValue& colour = ColourOf(side);
    ComponentOf(colour, c) = *value;
    p.Bars[c]->SetPosition(*value);
    SetPair(colour.Hex, c, ComponentToHex(*value));
    p.HexValue->SetText(colour.Hex);
    p.Decimals[c]->SetText(ComponentToDecimal(*value));
    PaintSamples();
}

void Tfo2all::HexValueEntry(Side side) {
    SidePanel& p = PanelOf(side);
    std::optional<std::string> hex = NormaliseHexValue(p.HexValue->Text());
    if (!hex) {
        p.HexValue->Refuse("six hexadecimal digits 0-9, A-F (five get a leading 0)");
        return;
    }
    ColourOf(side) = ColourValue::FromHex(*hex);
    ShowComponents(side);
    PaintSamples();
}

void Tfo2all::BrowserColour(Side side) {
    ColourValue& colour = ColourOf(side);
    colour = NearestBrowserColour(colour.Hex);
    SidePanel& p = PanelOf(side);
    for (int c = 0; c < 3; ++c) {
        p.Bars[c]->SetPosition(ComponentOf(colour, c));
        p.Hexes[c]->SetText(ComponentToHex(ComponentOf(colour, c)));
        p.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(colour, c)));
    }
    PaintSamples();
}

void Tfo2all::ColourDialog(Side side) {
    ColourValue& colour = ColourOf(side);
    ColourHexParts parts = SplitColourHex(colour.Hex);
    TColor chosen = static_cast<TColor>(ParseInteger("$00" + parts.BluePair + parts.GreenPair + parts.RedPair).Value);
    // After a cancel the dialog still holds the preset, so the colour stays as it was.
    platform::CurrentDialogs().ExecuteColour(this, chosen, true);
    colour = ColourValue::FromHex(TColorToColourHex(chosen));
    SidePanel& p = PanelOf(side);
    p.HexValue->SetText(colour.Hex);
    for (int c = 0; c < 3; ++c) {
        p.Hexes[c]->SetText(PairOf(colour.Hex, c));
        p.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(colour, c)));
        p.Bars[c]->SetPosition(ComponentOf(colour, c));
    }
    PaintSamples();
}

void Tfo2all::Copy(Side side) {
    platform::Edit* edit = PanelOf(side).HexValue;
    edit->SelectAll();
    edit->CopyToClipboard();
}

void Tfo2all::bu2ToNamesClick() { common::GoTo(*this, common::ScreenId::Names); }
void Tfo2all::bu2NavigatorClick() { common::GoTo(*this, common::ScreenId::Netscape); }
void Tfo2all::bu2PickerClick() { common::GoTo(*this, common::ScreenId::Picker); }
void Tfo2all::bu2MainMenu() { common::GoTo(*this, common::ScreenId::Start); }

void Tfo2all::bu2IconsClick() {
    switch (common::TheHandOff().ReturnTo) {
    case common::ReturnTarget::IconScreen: common::GoTo(*this, common::ScreenId::Icons); return;
    case common::ReturnTarget::ButtonCreator: common::GoTo(*this, common::ScreenId::Buttons); return;
    case common::ReturnTarget::MainMenu: break;
    }
    common::GoTo(*this, common::ScreenId::Start);
}

void Tfo2all::bu2QuitClick() { platform::App::Terminate(); }
void Tfo2all::bu2QuitKeyPress(char&) { platform::App::Terminate(); }
