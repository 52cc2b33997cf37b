/*
 * Declares a form whose members are its own control table: each Control is built from this and a
 * Row that gives its place, its parent and its handlers. The short named handlers fill in a Side
 * and a Component and pass on to one routine that serves both panels, which finds its controls
 * through SidePanel and its colour in Model. Model is the state and the controls show it. The
 * protected overrides answer the form's own events: creation, showing, painting and mouse presses.
 */
#pragma once

#include <array>
#include <optional>

#include "colour/core/AllScreenModel.h"
#include "colour/core/ColourHex.h"
#include "colour/core/ContrastAdvice.h"
#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// The 24-bit colour screen: a foreground and a background colour mixed with scroll bars, typed
// as decimal, hex pairs or one ColourHex, picked from a swatch grid, rounded to the nearest
// browser colour or chosen in the colour dialog, and shown as a sample.
class Tfo2all : public platform::Form {
public:
    // The screen's id as a compile-time constant, readable without an instance.
    static constexpr common::ScreenId kScreen = common::ScreenId::All;

    // The member initialisers below run after the Form base is built and before the constructor's
    // body, so the controls exist by the time the constructor returns.
    Tfo2all();

    // Picks both the panel and the colour: PanelOf and ColourOf take anything that is not Fore as
    // the background.
    enum class Side { Fore, Back };
    // The order counts: the handlers cast a Component to 0, 1 or 2 and use it as the index into
    // SidePanel's arrays and as the number of the pair in the hex value. It has to stay red,
    // green, blue.
    enum class Component { Red, Green, Blue };

    // Short names for the table below, so that a row reads as data.
    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Edit = platform::Edit;
    using Button = platform::Button;
    using PictureButton = platform::PictureButton;
    using Row = platform::ControlRow<Tfo2all>;

    // The controls, one row each, in their creation and tab order: the foreground panel, the
    // background panel, then the navigation.
    Control<platform::Panel> pa2fore{
        this, Row{.Name = "pa2fore", .At = {16, 12, 300, 112}, .Color = common::kScreenBackground}};
    // In names the parent as a pointer to member, and At counts from that parent's corner. This is
    // why the rows of the background panel repeat nearly the same places.
    Control<Label> la2fore{this, Row{.Name = "la2fore", .At = {64, 4}, .Text = "Foreground", .In = &Tfo2all::pa2fore}};
    // Two numbers in At give a place and leave the size at its default. This heading and the next
    // stand over the decimal and the hex edits.
    Control<Label> la2ForeRedDecimal{
        this, Row{.Name = "la2ForeRedDecimal", .At = {153, 4}, .Text = "Decimal", .In = &Tfo2all::pa2fore}};
    Control<Label> la2ForeHex{this, Row{.Name = "la2ForeHex", .At = {203, 4}, .Text = "Hex.", .In = &Tfo2all::pa2fore}};
    Control<Label> la2ForeRed{this, Row{.Name = "la2ForeRed", .At = {5, 24}, .Text = "Red", .In = &Tfo2all::pa2fore}};
    // The range is that of one byte, so ComponentChange can take the position without a check. A
    // large step of 16 moves the first hex digit by one and keeps the second: 40 (28) becomes 56
    // (38).
    Control<platform::ScrollBar> sc2ForeRed{this, Row{.Name = "sc2ForeRed",
                                                      .At = {40, 24, 105, 16},
                                                      .Min = 0,
                                                      .Max = 255,
                                                      .LargeChange = 16,
                                                      .In = &Tfo2all::pa2fore,
                                                      .OnChange = &Tfo2all::sc2ForeRedChange}};
    // Three characters hold 255 but also 256 to 999, so the length limit is not enough and
    // DecimalEntry checks the range when the edit is left.
    Control<Edit> ed2ForeRedDecimal{this, Row{.Name = "ed2ForeRedDecimal",
                                              .At = {156, 22, 30, 21},
                                              .MaxLength = 3,
                                              .In = &Tfo2all::pa2fore,
                                              .OnExit = &Tfo2all::ed2ForeRedDecimalExit}};
    // Two hex digits cannot pass FF, so here the entry check is about the characters and about an
    // empty text, not about the range.
    Control<Edit> ed2ForeRedHex{this, Row{.Name = "ed2ForeRedHex",
                                          .At = {200, 22, 24, 21},
                                          .MaxLength = 2,
                                          .Case = platform::CharCase::Upper,
                                          .In = &Tfo2all::pa2fore,
                                          .OnExit = &Tfo2all::ed2ForeRedHexExit}};
    Control<Label> la2ForeGreen{this,
                                Row{.Name = "la2ForeGreen", .At = {5, 53}, .Text = "Green", .In = &Tfo2all::pa2fore}};
    // The component comes from the handler and not from the control: a row copied from another one
    // needs its own OnChange, or its bar would set the other's component.
    Control<platform::ScrollBar> sc2ForeGreen{this, Row{.Name = "sc2ForeGreen",
                                                        .At = {40, 52, 105, 16},
                                                        .Min = 0,
                                                        .Max = 255,
                                                        .LargeChange = 16,
                                                        .In = &Tfo2all::pa2fore,
                                                        .OnChange = &Tfo2all::sc2ForeGreenChange}};
    // Enter leads from here to ed2ForeBlueDecimal by the chain made in FormCreate, passing over
    // the hex edit that comes next in the table.
    Control<Edit> ed2ForeGreenDecimal{this, Row{.Name = "ed2ForeGreenDecimal",
                                                .At = {156, 50, 30, 21},
                                                .MaxLength = 3,
                                                .In = &Tfo2all::pa2fore,
                                                .OnExit = &Tfo2all::ed2ForeGreenDecimalExit}};
    // Enter stays in the hex column and leads to ed2ForeBlueHex. The text is also rewritten from
    // the model when the bar or the decimal edit changes green.
    Control<Edit> ed2ForeGreenHex{this, Row{.Name = "ed2ForeGreenHex",
                                            .At = {200, 50, 24, 21},
                                            .MaxLength = 2,
                                            .Case = platform::CharCase::Upper,
                                            .In = &Tfo2all::pa2fore,
                                            .OnExit = &Tfo2all::ed2ForeGreenHexExit}};
    Control<Label> la2ForeBlue{this,
                               Row{.Name = "la2ForeBlue", .At = {5, 80}, .Text = "Blue", .In = &Tfo2all::pa2fore}};
    // Third in Fore.Bars, the place that Component::Blue stands for.
    Control<platform::ScrollBar> sc2ForeBlue{this, Row{.Name = "sc2ForeBlue",
                                                       .At = {40, 80, 105, 16},
                                                       .Min = 0,
                                                       .Max = 255,
                                                       .LargeChange = 16,
                                                       .In = &Tfo2all::pa2fore,
                                                       .OnChange = &Tfo2all::sc2ForeBlueChange}};
    // Last foreground edit of the decimal chain: Enter goes on to ed2BackRedDecimal in the other
    // panel.
    Control<Edit> ed2ForeBlueDecimal{this, Row{.Name = "ed2ForeBlueDecimal",
                                               .At = {156, 79, 30, 21},
                                               .MaxLength = 3,
                                               .In = &Tfo2all::pa2fore,
                                               .OnExit = &Tfo2all::ed2ForeBlueDecimalExit}};
    // Shows characters 5 and 6 of the side's hex value: 40 when that is FF8040.
    Control<Edit> ed2ForeBlueHex{this, Row{.Name = "ed2ForeBlueHex",
                                           .At = {200, 79, 24, 21},
                                           .MaxLength = 2,
                                           .Case = platform::CharCase::Upper,
                                           .In = &Tfo2all::pa2fore,
                                           .OnExit = &Tfo2all::ed2ForeBlueHexExit}};
    Control<Label> la2ForeValue{
        this, Row{.Name = "la2ForeValue", .At = {237, 66}, .Text = "Hex. value", .In = &Tfo2all::pa2fore}};
    // Six characters limit what is typed. A paste reaches its handler as a text of its own, so a
    // longer CSS form such as rgb(255, 128, 0) can be read there although it would not fit the
    // edit.
    Control<Edit> ed2ForeHexValue{this, Row{.Name = "ed2ForeHexValue",
                                            .At = {236, 79, 55, 21},
                                            .MaxLength = 6,
                                            .Case = platform::CharCase::Upper,
                                            .In = &Tfo2all::pa2fore,
                                            .OnExit = &Tfo2all::ed2ForeHexValueExit,
                                            .OnPaste = &Tfo2all::ed2ForeHexValuePaste}};
    // Rounds the foreground through BrowserColour, starting from the hex value in the model and
    // not from a text still being typed.
    Control<Button> bu2ForeNavigator{this, Row{.Name = "bu2ForeNavigator",
                                               .At = {232, 8, 60, 25},
                                               .Text = "Browser",
                                               .Hint = "Convert to nearest undithered Netscape Navigator colour",
                                               .In = &Tfo2all::pa2fore,
                                               .OnClick = &Tfo2all::bu2ForeNavigatorClick}};
    // Opens the colour dialog through ColourDialog, with the present foreground colour preset.
    Control<Button> bu2ForeHue{this, Row{.Name = "bu2ForeHue",
                                         .At = {232, 39, 30, 25},
                                         .Text = "HSL",
                                         .Hint = "Alter hue, saturation and luminosity",
                                         .In = &Tfo2all::pa2fore,
                                         .OnClick = &Tfo2all::bu2ForeHueClick}};
    // The click copies the hex value as shown; FormCreate hangs a menu with the other formats on
    // the same button for the right click.
    Control<PictureButton> bb2ForeHexCopy{this, Row{.Name = "bb2ForeHexCopy",
                                                    .At = {270, 39, 25, 25},
                                                    .Hint = "Copy foreground value to clipboard",
                                                    .Picture = "edit-copy",
                                                    .In = &Tfo2all::pa2fore,
                                                    .OnClick = &Tfo2all::bb2ForeHexCopyClick}};

    // The twin of the foreground panel, 120 pixels lower (132 against 12). The rows are written
    // out again, so a change of layout, limits or range has to be made in both.
    Control<platform::Panel> pa2back{
        this, Row{.Name = "pa2back", .At = {16, 132, 300, 112}, .Color = common::kScreenBackground}};
    Control<Label> la2back{this, Row{.Name = "la2back", .At = {64, 4}, .Text = "Background", .In = &Tfo2all::pa2back}};
    Control<Label> la2BackRedDecimal{
        this, Row{.Name = "la2BackRedDecimal", .At = {153, 4}, .Text = "Decimal", .In = &Tfo2all::pa2back}};
    Control<Label> la2BackHex{this, Row{.Name = "la2BackHex", .At = {203, 4}, .Text = "Hex.", .In = &Tfo2all::pa2back}};
    Control<Label> la2BackRed{this, Row{.Name = "la2BackRed", .At = {5, 22}, .Text = "Red", .In = &Tfo2all::pa2back}};
    // Its handler passes Side::Back, which alone decides that the value goes to Model.Back.
    Control<platform::ScrollBar> sc2BackRed{this, Row{.Name = "sc2BackRed",
                                                      .At = {40, 22, 105, 16},
                                                      .Min = 0,
                                                      .Max = 255,
                                                      .LargeChange = 16,
                                                      .In = &Tfo2all::pa2back,
                                                      .OnChange = &Tfo2all::sc2BackRedChange}};
    // Fourth in the decimal chain: Enter in ed2ForeBlueDecimal arrives here.
    Control<Edit> ed2BackRedDecimal{this, Row{.Name = "ed2BackRedDecimal",
                                              .At = {156, 22, 30, 21},
                                              .MaxLength = 3,
                                              .In = &Tfo2all::pa2back,
                                              .OnExit = &Tfo2all::ed2BackRedDecimalExit}};
    // Fourth in the hex chain, reached by Enter from ed2ForeBlueHex. The edits of one chain cross
    // the panels, while their values stay with their own side.
    Control<Edit> ed2BackRedHex{this, Row{.Name = "ed2BackRedHex",
                                          .At = {200, 22, 24, 21},
                                          .MaxLength = 2,
                                          .Case = platform::CharCase::Upper,
                                          .In = &Tfo2all::pa2back,
                                          .OnExit = &Tfo2all::ed2BackRedHexExit}};
    Control<Label> la2BackGreen{this,
                                Row{.Name = "la2BackGreen", .At = {5, 53}, .Text = "Green", .In = &Tfo2all::pa2back}};
    // One move by the user runs ComponentChange, which rewrites the decimal edit, the hex edit and
    // the hex value, and then the sample and the contrast.
    Control<platform::ScrollBar> sc2BackGreen{this, Row{.Name = "sc2BackGreen",
                                                        .At = {40, 52, 105, 16},
                                                        .Min = 0,
                                                        .Max = 255,
                                                        .LargeChange = 16,
                                                        .In = &Tfo2all::pa2back,
                                                        .OnChange = &Tfo2all::sc2BackGreenChange}};
    // An entry such as 300 is refused with the allowed range, and Model.Back keeps its green.
    Control<Edit> ed2BackGreenDecimal{this, Row{.Name = "ed2BackGreenDecimal",
                                                .At = {156, 50, 30, 21},
                                                .MaxLength = 3,
                                                .In = &Tfo2all::pa2back,
                                                .OnExit = &Tfo2all::ed2BackGreenDecimalExit}};
    // An accepted pair replaces characters 3 and 4 of the background's hex value and leaves the
    // other four as they were.
    Control<Edit> ed2BackGreenHex{this, Row{.Name = "ed2BackGreenHex",
                                            .At = {200, 50, 24, 21},
                                            .MaxLength = 2,
                                            .Case = platform::CharCase::Upper,
                                            .In = &Tfo2all::pa2back,
                                            .OnExit = &Tfo2all::ed2BackGreenHexExit}};
    Control<Label> la2BackBlue{this,
                               Row{.Name = "la2BackBlue", .At = {5, 80}, .Text = "Blue", .In = &Tfo2all::pa2back}};
    // ShowModel moves this bar with showingModel_ set, so that a refresh does not count as a
    // change by the user.
    Control<platform::ScrollBar> sc2BackBlue{this, Row{.Name = "sc2BackBlue",
                                                       .At = {40, 80, 105, 16},
                                                       .Min = 0,
                                                       .Max = 255,
                                                       .LargeChange = 16,
                                                       .In = &Tfo2all::pa2back,
                                                       .OnChange = &Tfo2all::sc2BackBlueChange}};
    // End of the decimal chain: Enter goes back to ed2ForeRedDecimal.
    Control<Edit> ed2BackBlueDecimal{this, Row{.Name = "ed2BackBlueDecimal",
                                               .At = {156, 79, 30, 21},
                                               .MaxLength = 3,
                                               .In = &Tfo2all::pa2back,
                                               .OnExit = &Tfo2all::ed2BackBlueDecimalExit}};
    // End of the hex chain: Enter goes back to ed2ForeRedHex.
    Control<Edit> ed2BackBlueHex{this, Row{.Name = "ed2BackBlueHex",
                                           .At = {200, 79, 24, 21},
                                           .MaxLength = 2,
                                           .Case = platform::CharCase::Upper,
                                           .In = &Tfo2all::pa2back,
                                           .OnExit = &Tfo2all::ed2BackBlueHexExit}};
    Control<Label> la2BackValue{
        this, Row{.Name = "la2BackValue", .At = {237, 66}, .Text = "Hex. value", .In = &Tfo2all::pa2back}};
    // Makes a chain of two with ed2ForeHexValue, so Enter goes back and forth between them, and
    // the edit that is left has its text checked.
    Control<Edit> ed2BackHexValue{this, Row{.Name = "ed2BackHexValue",
                                            .At = {236, 79, 55, 21},
                                            .MaxLength = 6,
                                            .Case = platform::CharCase::Upper,
                                            .In = &Tfo2all::pa2back,
                                            .OnExit = &Tfo2all::ed2BackHexValueExit,
                                            .OnPaste = &Tfo2all::ed2BackHexValuePaste}};
    // Works on Model.Back alone; the foreground keeps its colour, but the contrast is worked out
    // again for the new pair.
    Control<Button> bu2BackNavgator{this, Row{.Name = "bu2BackNavgator",
                                              .At = {232, 8, 60, 25},
                                              .Text = "Browser",
                                              .Hint = "Convert to nearest undithered  Netscape Navigator colour",
                                              .In = &Tfo2all::pa2back,
                                              .OnClick = &Tfo2all::bu2BackNavgatorClick}};
    // The same dialog routine as for the foreground, preset with Model.Back and writing its result
    // there.
    Control<Button> bu2BackHue{this, Row{.Name = "bu2BackHue",
                                         .At = {232, 39, 30, 25},
                                         .Text = "HSL",
                                         .Hint = "Alter hue, saturation and luminosity",
                                         .In = &Tfo2all::pa2back,
                                         .OnClick = &Tfo2all::bu2BackHueClick}};
    // The click takes the text of ed2BackHexValue, while the menu from FormCreate reads
    // Model.Back.Hex.
    Control<PictureButton> bb2BackHexCopy{this, Row{.Name = "bb2BackHexCopy",
                                                    .At = {270, 39, 25, 25},
                                                    .Hint = "Copy background value to clipboard",
                                                    .Picture = "edit-copy",
                                                    .In = &Tfo2all::pa2back,
                                                    .OnClick = &Tfo2all::bb2BackHexCopyClick}};

    // This row and the ones after it have no In: they stand on the form itself, so At counts from
    // the form's corner. The six buttons make one column with a pitch of 28 pixels, from 253 down
    // to 393.
    Control<Button> bu2ToNames{this, Row{.Name = "bu2ToNames",
                                         .At = {260, 253, 50, 20},
                                         .Text = "HTML ",
                                         .Hint = "To HTML colour names screen",
                                         .OnClick = &Tfo2all::bu2ToNamesClick}};
    // Its screen goes by the id Netscape, not by the word on the button.
    Control<Button> bu2Navigator{this, Row{.Name = "bu2Navigator",
                                           .At = {260, 281, 50, 20},
                                           .Text = "Browsers",
                                           .Hint = "Browsers colour palettes",
                                           .OnClick = &Tfo2all::bu2NavigatorClick}};
    Control<Button> bu2Picker{this, Row{.Name = "bu2Picker",
                                        .At = {260, 309, 50, 20},
                                        .Text = "Screen",
                                        .Hint = "Select colours directly from screen",
                                        .OnClick = &Tfo2all::bu2PickerClick}};
    // The one row with Cancel set. Its handler goes to the start screen whatever the hand-off's
    // ReturnTo says.
    Control<Button> bu2Special{this, Row{.Name = "bu2Special",
                                         .At = {260, 337, 50, 20},
                                         .Text = "Menu",
                                         .Hint = "Return to main menu",
                                         .Cancel = true,
                                         .OnClick = &Tfo2all::bu2MainMenu}};
    // Goes where the hand-off's ReturnTo points: the icon screen, the button creator or else the
    // start screen.
    Control<Button> bu2Icons{this, Row{.Name = "bu2Icons",
                                       .At = {260, 365, 50, 20},
                                       .Text = "Return",
                                       .Hint = "Return to working option",
                                       .OnClick = &Tfo2all::bu2IconsClick}};
    // The one row with a key handler beside its click; both end the application.
    Control<Button> bu2Quit{this, Row{.Name = "bu2Quit",
                                      .At = {260, 393, 50, 20},
                                      .Text = "Quit",
                                      .OnClick = &Tfo2all::bu2QuitClick,
                                      .OnKeyPress = &Tfo2all::bu2QuitKeyPress}};
    // The text wraps inside the 228 by 26 pixels given here. That ends it at 258, just left of the
    // Quit button at 260, and starts it 6 pixels below the sample's frame, which ends at 392.
    Control<Label> la2warning{
        this, Row{.Name = "la2warning",
                  .At = {30, 398, 228, 26},
                  .Text = "These colours may be dithered if the video display palette is configured for 256 colours",
                  .WordWrap = true}};
    // The live pair's WCAG contrast ratio and the level it reaches, e.g. "Contrast 4.53:1 AA".
    // The one strip free of every designed control that holds the longest text: above the
    // foreground panel, in a font a little smaller than the screen's.
    Control<Label> la2Contrast{this, Row{.Name = "la2Contrast",
                                         .At = {16, 0, 300, 12},
                                         .Font = platform::TFont{.Name = "MS Sans Serif", .Height = 10}}};

    // Each panel's bars and edits by component, for the handlers that serve both panels.
    struct SidePanel {
        // Index 0 is red, 1 green and 2 blue, as in Component. The pointers own nothing: they
        // point at the form's own controls and hold as long as the form does.
        std::array<platform::ScrollBar*, 3> Bars{};
        std::array<platform::Edit*, 3> Decimals{};
        std::array<platform::Edit*, 3> Hexes{};
        // The edit with the whole six digits, the one control here that belongs to no single
        // component.
        platform::Edit* HexValue = nullptr;
    };
    // Has to stay below the controls: members are initialised in the order of declaration, and
    // these pointers are taken from controls that must exist by then.
    SidePanel Fore{{sc2ForeRed, sc2ForeGreen, sc2ForeBlue},
                   {ed2ForeRedDecimal, ed2ForeGreenDecimal, ed2ForeBlueDecimal},
                   {ed2ForeRedHex, ed2ForeGreenHex, ed2ForeBlueHex},
                   ed2ForeHexValue};
    // Order matters here and the compiler cannot check it: two bars swapped would still have the
    // right type, but each would set the other's component.
    SidePanel Back{{sc2BackRed, sc2BackGreen, sc2BackBlue},
                   {ed2BackRedDecimal, ed2BackGreenDecimal, ed2BackBlueDecimal},
                   {ed2BackRedHex, ed2BackGreenHex, ed2BackBlueHex},
                   ed2BackHexValue};

    // Each of its two colours keeps the three components and the hex text side by side, so code
    // that changes one form has to change the other as well.
    colour::AllScreenModel Model;

    // Draws the sample: the background colour framed, the foreground block inside it.
    void PaintSamples();
    // After any change of either colour in the model: the hand-off holds the pair, the sample
    // and the contrast show it. Every handler that changes a colour ends here.
    void SetColours();

    // The table binds handlers that take no side or component, so each of these small functions
    // supplies the two and leaves the work to a shared routine.
    void sc2ForeRedChange() { ComponentChange(Side::Fore, Component::Red); }
    void ed2ForeRedDecimalExit() { DecimalEntry(Side::Fore, Component::Red); }
    void ed2ForeRedHexExit() { HexEntry(Side::Fore, Component::Red); }
    void sc2ForeGreenChange() { ComponentChange(Side::Fore, Component::Green); }
    void ed2ForeGreenDecimalExit() { DecimalEntry(Side::Fore, Component::Green); }
    void ed2ForeGreenHexExit() { HexEntry(Side::Fore, Component::Green); }
    void sc2ForeBlueChange() { ComponentChange(Side::Fore, Component::Blue); }
    void ed2ForeBlueDecimalExit() { DecimalEntry(Side::Fore, Component::Blue); }
    void ed2ForeBlueHexExit() { HexEntry(Side::Fore, Component::Blue); }
    void ed2ForeHexValueExit() { HexValueEntry(Side::Fore); }
    // Passes on PasteValue's answer: true when the text was read as a colour, false when it was
    // not and the side is unchanged.
    bool ed2ForeHexValuePaste(const std::string& text) { return PasteValue(Side::Fore, text); }
    void bu2ForeNavigatorClick() { BrowserColour(Side::Fore); }
    void bu2ForeHueClick() { ColourDialog(Side::Fore); }
    void bb2ForeHexCopyClick() { Copy(Side::Fore); }
    // From here the same set again with Side::Back; a handler added for one panel needs its twin
    // for the other.
    void sc2BackRedChange() { ComponentChange(Side::Back, Component::Red); }
    void ed2BackRedDecimalExit() { DecimalEntry(Side::Back, Component::Red); }
    void ed2BackRedHexExit() { HexEntry(Side::Back, Component::Red); }
    void sc2BackGreenChange() { ComponentChange(Side::Back, Component::Green); }
    void ed2BackGreenDecimalExit() { DecimalEntry(Side::Back, Component::Green); }
    void ed2BackGreenHexExit() { HexEntry(Side::Back, Component::Green); }
    void sc2BackBlueChange() { ComponentChange(Side::Back, Component::Blue); }
    void ed2BackBlueDecimalExit() { DecimalEntry(Side::Back, Component::Blue); }
    void ed2BackBlueHexExit() { HexEntry(Side::Back, Component::Blue); }
    void ed2BackHexValueExit() { HexValueEntry(Side::Back); }
    bool ed2BackHexValuePaste(const std::string& text) { return PasteValue(Side::Back, text); }
    void bu2BackNavgatorClick() { BrowserColour(Side::Back); }
    void bu2BackHueClick() { ColourDialog(Side::Back); }
    void bb2BackHexCopyClick() { Copy(Side::Back); }
    // The navigation handlers work for the screen as a whole and take no side. They change no
    // colour: the hand-off already holds the pair from the last SetColours.
    void bu2ToNamesClick();
    void bu2NavigatorClick();
    void bu2PickerClick();
    void bu2MainMenu();
    void bu2IconsClick();
    void bu2QuitClick();
    // The key comes by reference, as the handler type asks; which key it was plays no part.
    void bu2QuitKeyPress(char& key);

protected:
    // Adds what the rows do not state: the Enter chains, the right-click menus of the copy buttons
    // and the one on the contrast label.
    void FormCreate() override;
    // Only queues the work and returns, so directly after this call Model may still hold the
    // colours from before the hand-off.
    void FormShow() override;
    // The sample, the swatch grid and its labels are drawn on the form and are not controls, which
    // is why a click on a swatch arrives in FormMouseDown.
    void FormPaint() override;
    // The point is compared with the swatches in the same coordinates that FormPaint draws them
    // in.
    void FormMouseDown(platform::MouseButton button, int x, int y) override;

private:
    SidePanel& PanelOf(Side side) { return side == Side::Fore ? Fore : Back; }
    // A reference into Model and not a copy: the handlers change the colour by assigning through
    // it.
    colour::ColourValue& ColourOf(Side side) { return side == Side::Fore ? Model.Fore : Model.Back; }
    // Takes the colours a sender left pending, once.
    void TakeHandOff();
    // Every control of both panels and the contrast show the model; the bars run no handler.
    void ShowModel();
    // Fills one side's bars, decimal edits and hex pairs, but not its whole hex value; callers
    // that need that edit changed set it themselves.
    void ShowComponents(Side side);
    // Takes no side, since the ratio depends on both colours. ShowModel and SetColours both end
    // with it.
    void ShowContrast();
    // The one entry routine without a refusal, as a bar cannot leave its range; the typed entries
    // below can turn a text down.
    void ComponentChange(Side side, Component component);
    void DecimalEntry(Side side, Component component);
    void HexEntry(Side side, Component component);
    // Replaces all three components at once, where the entries above change one and keep the other
    // two.
    void HexValueEntry(Side side);
    // Any CSS colour pasted into a side's hex value edit.
    bool PasteValue(Side side, const std::string& text);
    // The contrast label's right click: the fixes that make the pair pass.
    void ApplyFix(const colour::ContrastFix& fix);
    void BrowserColour(Side side);
    // Writes the colour back after a cancel too, which changes nothing because the preset is what
    // comes back.
    void ColourDialog(Side side);
    // Changes no colour, so it has no need of SetColours.
    void Copy(Side side);

    // Set while ShowModel moves the bars, whose change handler would write the same values.
    bool showingModel_ = false;
    // The pair the contrast hint was worked out for: each paint shows the contrast, and the
    // fixes' search is only worth running again for another pair.
    std::optional<std::array<int, 6>> hintPair_;
};
