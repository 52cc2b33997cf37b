/*
 * Declares a form whose controls are data members, each built from a row that gives its place,
 * text and handlers as pointers to members of this class. Clicks and pastes arrive through those
 * pointers, while creation, painting and mouse releases arrive through the overridden Form
 * methods. Both routes meet in Model, which holds the colour pair, and in DrawPaletteSample, which
 * shows it.
 */
#pragma once

#include "colour/core/NetscapeScreenModel.h"
#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// The browser palettes screen: the 216 undithered browser colours and 40 further Macintosh ones.
class Tfo5Netscape : public platform::Form {
public:
    // Names this screen among the ScreenId values, the same type that GoTo takes to choose a
    // destination.
    static constexpr common::ScreenId kScreen = common::ScreenId::Netscape;

    Tfo5Netscape();

    // A control is used like a pointer: handlers call through it with ->, and PasteValue converts
    // one to a plain platform::Edit*.
    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Button = platform::Button;
    using Row = platform::ControlRow<Tfo5Netscape>;

    // The controls, one row each, in their creation and tab order.
    Control<Label> la5PCandMac{this, Row{.Name = "la5PCandMac", .At = {364, 5}, .Text = "PC and Macintosh"}};
    Control<Label> la5Mac{this, Row{.Name = "la5Mac", .At = {555, 5}, .Text = "Macintosh"}};

    // Members are constructed in declaration order, so the panel stays above the controls that
    // name it in .In. Their positions count from the panel's corner: ed5Fore at 20, 55 inside a
    // panel at 10, 20 lies about 30, 75 on the form.
    Control<platform::Panel> pa5Fore{
        this, Row{.Name = "pa5Fore", .At = {10, 20, 135, 81}, .Color = common::kScreenBackground}};
    Control<Label> la5Fore{
        this, Row{.Name = "la5Fore", .At = {14, 8}, .Text = "Foreground - left click", .In = &Tfo5Netscape::pa5Fore}};
    Control<Label> la5ForeHex{
        this, Row{.Name = "la5ForeHex", .At = {20, 40}, .Text = "Hex. value", .In = &Tfo5Netscape::pa5Fore}};
    // Read-only to typing, yet it takes a paste through its handler, which accepts only text that
    // can be read as a colour. Clicks on the palettes and repaints also set its text.
    Control<platform::Edit> ed5Fore{this, Row{.Name = "ed5Fore",
                                              .At = {20, 55, 52, 21},
                                              .ReadOnly = true,
                                              .In = &Tfo5Netscape::pa5Fore,
                                              .OnPaste = &Tfo5Netscape::ed5ForePaste}};
    // A click copies the plain hex text; FormCreate also attaches the other colour formats to this
    // button.
    Control<platform::PictureButton> bb5ForeCopy{this, Row{.Name = "bb5ForeCopy",
                                                           .At = {96, 55, 22, 22},
                                                           .Hint = "Copy foreground value to clipboard",
                                                           .Picture = "edit-copy",
                                                           .In = &Tfo5Netscape::pa5Fore,
                                                           .OnClick = &Tfo5Netscape::bb5ForeCopyClick}};

    // Mirrors the foreground panel: the edit and copy button have the same inner positions, so a
    // layout change in one usually belongs in the other.
    Control<platform::Panel> pa5Back{
        this, Row{.Name = "pa5Back", .At = {155, 20, 130, 81}, .Color = common::kScreenBackground}};
    Control<Label> la5Back{
        this, Row{.Name = "la5Back", .At = {9, 8}, .Text = "Background - right click", .In = &Tfo5Netscape::pa5Back}};
    Control<Label> la5BackHex{
        this, Row{.Name = "la5BackHex", .At = {20, 40}, .Text = "Hex. value", .In = &Tfo5Netscape::pa5Back}};
    Control<platform::Edit> ed5Back{this, Row{.Name = "ed5Back",
                                              .At = {20, 55, 52, 21},
                                              .ReadOnly = true,
                                              .In = &Tfo5Netscape::pa5Back,
                                              .OnPaste = &Tfo5Netscape::ed5BackPaste}};
    // The background's counterpart of bb5ForeCopy, with the same two ways to copy.
    Control<platform::PictureButton> BitBtn1{this, Row{.Name = "BitBtn1",
                                                       .At = {96, 55, 22, 22},
                                                       .Hint = "Copy background value to clipboard",
                                                       .Picture = "edit-copy",
                                                       .In = &Tfo5Netscape::pa5Back,
                                                       .OnClick = &Tfo5Netscape::BitBtn1Click}};

    Control<Label> la5Text1{this,
                            Row{.Name = "la5Text1",
                                .At = {16, 287, 276, 39},
                                .Text = "Browsers use the Netscape Navigator standard and display the 216 colours in "
                                        "the left panel without dithering on both PCs and Macs when configured for "
                                        "256 colours.",
                                .WordWrap = true}};
    // The two wrapped texts are stacked closely: the first ends at 287 + 39 = 326, this one runs
    // from 330 to 382, and the buttons start at 392. Longer wording needs the rows below moved.
    Control<Label> la5Text2{this,
                            Row{.Name = "la5Text2",
                                .At = {15, 330, 265, 52},
                                .Text = "However, colours in the right panel will only display undithered on Macs "
                                        "and X-windows displays, as the 256 colour SVGA colour map on a PC reserves "
                                        "some colours for the system itself.",
                                .WordWrap = true}};
    // The five bottom buttons are 75 wide and start 106 apart, at 31, 137, 243, 349 and 455, which
    // leaves gaps of 31.
    Control<Button> bu5All{this, Row{.Name = "bu5All",
                                     .At = {31, 392, 75, 25},
                                     .Text = "24 bit Colours",
                                     .Hint = "To 24 bit colours selection screen",
                                     .OnClick = &Tfo5Netscape::bu5AllClick}};
    Control<Button> bu5HTML{this, Row{.Name = "bu5HTML",
                                      .At = {137, 392, 75, 25},
                                      .Text = "HTML colours",
                                      .Hint = "To HTML colours names  screen",
                                      .OnClick = &Tfo5Netscape::bu5HTMLClick}};
    Control<Button> bu5Screen{this, Row{.Name = "bu5Screen",
                                        .At = {243, 392, 75, 25},
                                        .Text = "Screen",
                                        .Hint = "Select colour directly from screen",
                                        .OnClick = &Tfo5Netscape::bu5ScreenClick}};
    // Goes back to the start screen and leaves the program running, unlike Button1, which
    // terminates it.
    Control<Button> bb5MainMenu{this, Row{.Name = "bb5MainMenu",
                                          .At = {349, 392, 75, 25},
                                          .Text = "Main menu",
                                          .Hint = "Return to main menu",
                                          .Cancel = true,
                                          .OnClick = &Tfo5Netscape::bb5MainMenuClick}};
    Control<Button> Button1{
        this, Row{.Name = "Button1", .At = {455, 392, 75, 25}, .Text = "Quit", .OnClick = &Tfo5Netscape::Button1Click}};

    // Holds the palette and the current pair. It is declared after the controls, so it is
    // constructed after them and their initialisers must not read it. FormCreate gives it white on
    // black as the starting pair.
    colour::NetscapeScreenModel Model;

    // The result tells the edit whether the paste was taken; false means that the colour and the
    // sample were left alone.
    bool ed5ForePaste(const std::string& text) { return PasteValue(true, text); }
    bool ed5BackPaste(const std::string& text) { return PasteValue(false, text); }
    void bb5ForeCopyClick();
    void BitBtn1Click();
    void bu5AllClick();
    void bu5HTMLClick();
    void bu5ScreenClick();
    void bb5MainMenuClick();
    void Button1Click();

    // Draws straight onto the canvas from Model, so callers store the new colour before they call
    // it.
    void DrawPaletteSample();

protected:
    // Must run before the first paint, because FormPaint indexes the browser palette that is
    // loaded here.
    void FormCreate() override;
    void FormPaint() override;
    // Acts on the release alone, so the cell under the pointer when the button comes up decides
    // the colour, wherever it was pressed. Left sets the foreground and any other button the
    // background.
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    // Any CSS colour pasted into a hex value edit becomes that side's colour.
    bool PasteValue(bool fore, const std::string& text);
};
