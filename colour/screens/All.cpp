/*
 * Runs a screen that mixes a foreground and a background colour. Each way of changing a colour
 * (bar, edit, paste, swatch, dialog, browser colour, contrast fix) writes one side of Model,
 * brings that side's other controls in line and calls SetColours, which passes the pair to the
 * hand-off and refreshes the sample and the contrast. Showing the screen goes the other way:
 * TakeHandOff moves pending colours into Model, then fills the controls from it. An entry that is
 * refused returns before Model is touched.
 */
#include "colour/screens/All.h"

#include "colour/core/ColourHex.h"
#include "common/Screens.h"
#include "colour/core/Contrast.h"
#include "colour/core/PastedColour.h"
#include "colour/screens/CopyFormats.h"
#include "colour/core/Swatches.h"
#include "common/Common.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

#include <QTimer>

using namespace colour;
using platform::BrushStyle;

namespace {

// Gives a reference, so callers change the colour itself through it; an index other than 0 or 1
// means blue.
int& ComponentOf(ColourValue& value, int c) { return c == 0 ? value.Red : c == 1 ? value.Green : value.Blue; }

// Replaces one component's pair of a ColourHex: characters 1-2 red, 3-4 green, 5-6 blue.
void SetPair(std::string& hex, int c, const std::string& pair) {
    // Zeros fill a short text, so that replace has a place to write: "FF" with green "80" becomes
    // "FF0000" and then "FF8000".
    if (hex.size() < 6) hex.resize(6, '0');
    hex.replace(static_cast<std::size_t>(2 * c), 2, pair);
}

std::string PairOf(const std::string& hex, int c) {
    auto at = static_cast<std::size_t>(2 * c);
    // substr throws when its start lies past the end, so a text too short for the pair gives an
    // empty one.
    return at < hex.size() ? hex.substr(at, 2) : std::string();
}

}  // namespace

Tfo2all::Tfo2all() : platform::Form("fo2all", "24 bit Colours - 16,777,216 colours", 5, 0, 624, 452) {}

void Tfo2all::FormCreate() {
    SetColor(common::kScreenBackground);

    // Enter moves along a chain of edits, the last leading back to the first; leaving the edit
    // runs its entry check.
    auto chain = [](std::vector<platform::Edit*> edits) {
        for (std::size_t i = 0; i < edits.size(); ++i) {
            // The remainder closes the ring: in a chain of six, edit 5 leads to edit 0. The
            // handler captures next by value, as the variable is gone once the round ends.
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

    // A right click on a copy button offers its side's colour in every format.
    CopyFormats::AttachColourFormats(bb2ForeHexCopy, [this] { return Model.Fore.Hex; });
    // Both lambdas read Model when they are called, so they give the colour of that moment and not
    // the one at creation.
    CopyFormats::AttachColourFormats(bb2BackHexCopy, [this] { return Model.Back.Hex; });

    // A right click on the contrast offers the colours that make the pair pass.
    platform::SetPopupMenu(la2Contrast, [this] {
        std::vector<platform::MenuItem> items;
        // Each action keeps its own copy of the fix, because the loop's reference does not outlive
        // this lambda.
        for (const ContrastFix& fix : ContrastFixes(Model.Fore, Model.Back))
            items.push_back({ContrastFixCaption(fix), [this, fix] { ApplyFix(fix); }});
        return items;
    });
}

void Tfo2all::FormShow() {
    // A sender raises the pending flags after it has asked for this screen, in the same handler:
    // they are taken once that handler is done, before the user can act here.
    QTimer::singleShot(0, this, [this] { TakeHandOff(); });
}

void Tfo2all::TakeHandOff() {
    common::HandOff& handOff = common::TheHandOff();
    // Each flag is lowered as its colour is taken, so showing the screen again does not lay an old
    // hand-off over later changes. The sides are independent: with one pending, the other keeps
    // its colour.
    if (handOff.ForePending) {
        handOff.ForePending = false;
        Model.Fore = ColourValue::FromHex(handOff.HandOffFore);
    }
    if (handOff.BackPending) {
        handOff.BackPending = false;
        Model.Back = ColourValue::FromHex(handOff.HandOffBack);
    }
    // Runs with nothing pending too, so the controls and the hand-off match Model whenever the
    // screen has been shown.
    ShowModel();
    SetColours();
}

void Tfo2all::ShowModel() {
    // ComponentChange returns at once while this is set. Without it a bar moved here would run
    // SetColours in the middle of the refresh, and so paint again from inside FormPaint.
    showingModel_ = true;
    for (Side side : {Side::Fore, Side::Back}) {
        ShowComponents(side);
        PanelOf(side).HexValue->SetText(ColourOf(side).Hex);
    }
    showingModel_ = false;
    ShowContrast();
}

void Tfo2all::ShowContrast() {
    const double ratio = ContrastRatio(Model.Fore, Model.Back);
    la2Contrast->SetCaption("Contrast " + ContrastRatioText(ratio) + " " + std::string(ContrastVerdict(ratio)));
    // Each paint comes here: the hint is worked out again only for another pair, and given again
    // only when it changed, as each change costs an accessibility notice.
    const std::array<int, 6> pair = {Model.Fore.Red, Model.Fore.Green, Model.Fore.Blue,
                                     Model.Back.Red, Model.Back.Green, Model.Back.Blue};
    // hintPair_ starts empty, and an empty optional equals no array, so the first call goes on to
    // work out the hint.
    if (hintPair_ == pair) return;
    hintPair_ = pair;
    const std::string hint = ContrastFixHint(Model.Fore, Model.Back, ContrastFixes(Model.Fore, Model.Back));
    if (la2Contrast->toolTip().toStdString() != hint) platform::SetHint(la2Contrast, hint);
}

void Tfo2all::ApplyFix(const ContrastFix& fix) {
    // Turns the fix's own side type into this screen's and replaces that one colour; the other
    // side stays as it is.
    ColourOf(fix.Side == PairSide::Fore ? Side::Fore : Side::Back) = fix.Colour;
    ShowModel();
    SetColours();
}

void Tfo2all::SetColours() {
    // Writes the colours but raises no pending flag, so this screen does not hand its own pair
    // back to itself in TakeHandOff.
    common::TheHandOff().HandOffFore = Model.Fore.Hex;
    common::TheHandOff().HandOffBack = Model.Back.Hex;
    PaintSamples();
    ShowContrast();
}

void Tfo2all::FormPaint() {
    const BrushStyle brushStyle = Canvas.Brush.Style;

    // The controls show the colours as they are now.
    ShowModel();
    PaintSamples();

    // Set after PaintSamples, which leaves the pen white and 2 wide; the swatch outlines need it
    // black and 1 wide.
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Width = 1;
    for (int index = 0; index < kSwatchCount; ++index) {
        Canvas.Brush = {ColourHexToTColor(SwatchColour(index)), BrushStyle::Solid};
        base::Rect r = SwatchRect(index);
        Canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }

    Canvas.Brush = {common::kScreenBackground, BrushStyle::Solid};
    Canvas.Font.Color = clGreen;
    // The labels repeat the steps in SwatchColour and have to change with it: green 51 * i over
    // the columns, red left of the rows and blue right of them. The last row, 31, reads red 255
    // and blue 0.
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
    // Kept because the loop lowers the canvas font itself. The height stops at 8, and a text that
    // starts at 36 has to end by 235, 5 pixels short of the frame.
    const int defaultHeight = Canvas.Font.Height;
    while (Canvas.Font.Height > 8 && 36 + Canvas.TextWidth(backText) > 240 - 5) --Canvas.Font.Height;
    Canvas.TextOut(41, 260, foreText);
    Canvas.TextOut(36, 372, backText);
    Canvas.Font.Height = defaultHeight;

    Canvas.Font.Color = clBlack;
    Canvas.Brush = {Model.Fore.ToTColor(), BrushStyle::Solid};
    // The block lies between the two texts, inside the frame of 30 to 240 across and 254 to 392
    // down.
    Canvas.FillRect(60, 284, 210, 362);
}

void Tfo2all::FormMouseDown(platform::MouseButton button, int x, int y) {
    const Side side = button == platform::MouseButton::Left ? Side::Fore : Side::Back;
    std::optional<std::string> answer = SwatchAt(x, y);
    // A click beside the swatches, or in the gaps between them, changes nothing.
    if (!answer) return;
    SidePanel& p = PanelOf(side);
    p.HexValue->SetText(*answer);
    // Read back, so that the model takes what the edit now holds; a text that does not parse as a
    // number leaves the model alone.
    const std::string text = p.HexValue->Text();
    if (!ParseInteger("$" + text).Ok) return;
    ColourOf(side) = ColourValue::FromHex(text);
    ShowComponents(side);
    SetColours();
}

// For red, green and blue in turn: the bar, the hex edit and the decimal edit.
void Tfo2all::ShowComponents(Side side) {
    SidePanel& p = PanelOf(side);
    ColourValue& colour = ColourOf(side);
    for (int c = 0; c < 3; ++c) {
        // Outside ShowModel a moved bar may run ComponentChange from here. The model already holds
        // the new colour, so the handler writes back the value it was given.
        p.Bars[c]->SetPosition(ComponentOf(colour, c));
        p.Hexes[c]->SetText(PairOf(colour.Hex, c));
        p.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(colour, c)));
    }
}

void Tfo2all::ComponentChange(Side side, Component component) {
    if (showingModel_) return;
    const int c = static_cast<int>(component);
    SidePanel& p = PanelOf(side);
    ColourValue& colour = ColourOf(side);
    int& value = ComponentOf(colour, c);
    // value refers into the model, so this line changes the component there. The colour's Hex is a
    // separate text of the same colour and follows only through SetPair below.
    value = p.Bars[c]->Position();
    p.Decimals[c]->SetText(ComponentToDecimal(value));
    p.Hexes[c]->SetText(ComponentToHex(value));
    SetPair(colour.Hex, c, ComponentToHex(value));
    p.HexValue->SetText(colour.Hex);
    SetColours();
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
    // Written before the bar moves, so that the bar's change handler meets a model that already
    // agrees with it.
    ComponentOf(colour, c) = *value;
    p.Bars[c]->SetPosition(*value);
    p.Hexes[c]->SetText(ComponentToHex(*value));
    SetPair(colour.Hex, c, ComponentToHex(*value));
    p.HexValue->SetText(colour.Hex);
    SetColours();
}

void Tfo2all::HexEntry(Side side, Component component) {
    const int c = static_cast<int>(component);
    SidePanel& p = PanelOf(side);
    std::optional<int> value = CheckHexComponent(p.Hexes[c]->Text());
    if (!value) {
        p.Hexes[c]->Refuse("one or two hexadecimal digits 0-9, A-F");
        return;
    }
    // From here the text is known to be a component; a refusal above leaves the model, the bar and
    // the decimal edit as they were.
    ColourValue& colour = ColourOf(side);
    ComponentOf(colour, c) = *value;
    p.Bars[c]->SetPosition(*value);
    SetPair(colour.Hex, c, ComponentToHex(*value));
    p.HexValue->SetText(colour.Hex);
    p.Decimals[c]->SetText(ComponentToDecimal(*value));
    SetColours();
}

void Tfo2all::HexValueEntry(Side side) {
    SidePanel& p = PanelOf(side);
    std::optional<std::string> hex = NormaliseHexValue(p.HexValue->Text());
    if (!hex) {
        p.HexValue->Refuse("six hexadecimal digits 0-9, A-F (five get a leading 0)");
        return;
    }
    // Takes the normalised text and not the typed one: five digits such as F8000 arrive as 0F8000.
    ColourOf(side) = ColourValue::FromHex(*hex);
    ShowComponents(side);
    SetColours();
}

bool Tfo2all::PasteValue(Side side, const std::string& text) {
    SidePanel& p = PanelOf(side);
    const auto pasted = CopyFormats::ReadPaste(*p.HexValue, text);
    // False tells the caller that no colour was read; nothing on this side has been changed by
    // then.
    if (!pasted) return false;
    ColourOf(side) = pasted->Value;
    p.HexValue->SetText(pasted->Value.Hex);
    ShowComponents(side);
    SetColours();
    // Comes last, once the edit holds the mapped colour that the note speaks of.
    if (pasted->Mapped) p.HexValue->ShowNote(MappedNote(*pasted));
    return true;
}

void Tfo2all::BrowserColour(Side side) {
    ColourValue& colour = ColourOf(side);
    // Replaces components and Hex together, so the loop below can take its pairs from the
    // components.
    colour = NearestBrowserColour(colour.Hex);
    SidePanel& p = PanelOf(side);
    for (int c = 0; c < 3; ++c) {
        p.Bars[c]->SetPosition(ComponentOf(colour, c));
        p.Hexes[c]->SetText(ComponentToHex(ComponentOf(colour, c)));
        p.Decimals[c]->SetText(ComponentToDecimal(ComponentOf(colour, c)));
    }
    SetColours();
}

void Tfo2all::ColourDialog(Side side) {
    ColourValue& colour = ColourOf(side);
    ColourHexParts parts = SplitColourHex(colour.Hex);
    // A TColor holds blue in its high byte and red in its low one, so the pairs go in reversed:
    // FF8000 becomes $000080FF. TColorToColourHex turns the order back afterwards.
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
    SetColours();
}

void Tfo2all::Copy(Side side) {
    platform::Edit* edit = PanelOf(side).HexValue;
    // The copy works on the selection, so the whole text is selected first and stays selected.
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
    // Reached for MainMenu, and for a value that is none of the three.
    common::GoTo(*this, common::ScreenId::Start);
}

void Tfo2all::bu2QuitClick() { platform::App::Terminate(); }
void Tfo2all::bu2QuitKeyPress(char&) { platform::App::Terminate(); }
