/*
 * Lays out and wires the main menu as data: a control is a member whose initialiser holds a Row
 * with its place, text, parent and handler, as far as it has them. A click reaches its handler
 * through the row's member pointer, and the handler goes to another screen, quits, or opens a
 * colour or font dialog. The dialogs' results leave through two hidden edits that carry the text
 * to the clipboard, while cd1QuickColour and fd1Fonts keep the dialogs' values from one click to
 * the next.
 */
#pragma once

#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// The main menu: title, version, four tabs of navigation buttons, Quick Colour and Quick font.
class Tfo1Start : public platform::Form {
public:
    // Has the type that common::GoTo takes as its target, and can be read from the class without
    // an instance.
    static constexpr common::ScreenId kScreen = common::ScreenId::Start;

    // The Form base is built first, then the controls below through their default initialisers;
    // the constructor's own body is empty, so a new control needs only its member here.
    Tfo1Start();

    // Row is tied to Tfo1Start, so Tabs, Page and OnClick take pointers to this class's own
    // members. The rows use designated initialisers, which C++ accepts only in the order
    // ControlRow declares its fields: a Page written after OnClick would not compile.
    template <class W>
    using Control = platform::Control<W>;
    using Button = platform::Button;
    using Label = platform::Label;
    using TabPage = platform::TabPage;
    using Row = platform::ControlRow<Tfo1Start>;

    // The controls, one row each, in their creation and tab order: the title, the tabs and
    // their pages, then each page's buttons, each with the label that says what it does.
    Control<Label> la1Title{
        this,
        Row{.Name = "la1Title", .At = {67, 39, 388, 57}, .Text = "Tintmill", .Font = TitleFont(), .Centred = true}};
    // Gives only a position; the other two values of At are left at their defaults, as in the
    // other labels that hold a single line of text, the title aside.
    Control<Label> la1version{
        this, Row{.Name = "la1version", .At = {234, 100}, .Text = "Version 1.11", .FontColour = clNavy}};
    // Declared before its pages because members are built in declaration order: the tab control
    // already exists when a page's row names it through Tabs. The same holds for the pages and the
    // controls that name them through Page.
    Control<platform::TabControl> pa1Introduction{this, Row{.Name = "pa1Introduction", .At = {21, 123, 470, 263}}};
    // A page is attached through Tabs, not Page, and its row gives no position. As the first page
    // it has index 0, which FormCreate selects, so putting another page before it would change the
    // tab shown at the start.
    Control<TabPage> ts1About{this,
                              Row{.Name = "ts1About", .Text = " About Tintmill", .Tabs = &Tfo1Start::pa1Introduction}};
    // Holds Quick Colour, which works without leaving the menu, four buttons that go to other
    // screens, a Quit button and the hidden edit for the colour's text.
    Control<TabPage> ts1Colours{this,
                                Row{.Name = "ts1Colours", .Text = "Colours", .Tabs = &Tfo1Start::pa1Introduction}};
    // Its buttons, apart from Quit, all go to other screens; no dialog is opened from this page.
    Control<TabPage> ts1Images{this, Row{.Name = "ts1Images", .Text = "Images", .Tabs = &Tfo1Start::pa1Introduction}};
    // Holds Quick font, which stays on the menu, three buttons that go to other screens, a Quit
    // button and the hidden edit for the font's name.
    Control<TabPage> ts1Assorted{this,
                                 Row{.Name = "ts1Assorted", .Text = "Assorted", .Tabs = &Tfo1Start::pa1Introduction}};

    // The adjacent string literals join into one text, so only the \n characters break lines; the
    // splits in the source do not. FormCreate gives the memo the same background colour as the
    // form.
    Control<platform::Memo> mb1Warranty{
        this, Row{.Name = "mb1Warranty",
                  .At = {16, 12, 430, 150},
                  .Text = "Tintmill is free to use and to give away unchanged.\n"
                          "\n"
                          "It is provided as it is, without warranty of any kind, express or implied. "
                          "You use it at your own risk: the author accepts no liability for any loss or "
                          "damage that comes from using it.\n"
                          "\n"
                          "Every result is put on the clipboard or written to a file of your choice.",
                  .Page = &Tfo1Start::ts1About}};
    // Starts 10 below the memo, whose box ends at 12 + 150 = 162.
    Control<Label> laiComment{this, Row{.Name = "laiComment",
                                        .At = {16, 172},
                                        .Text = "Constructive comments welcome",
                                        .FontColour = clRed,
                                        .Page = &Tfo1Start::ts1About}};
    // Each page has its own Quit button, so one can be reached whichever tab is selected; all of
    // them share QuitClick. This one sits at 208 rather than the 190 of the other pages, clear of
    // the comment line at 172.
    Control<Button> bu1Quit{this, Row{.Name = "bu1Quit",
                                      .At = {360, 208, 75, 25},
                                      .Text = "Quit",
                                      .Page = &Tfo1Start::ts1About,
                                      .OnClick = &Tfo1Start::QuitClick}};

    // First row of a grid that the Colours, Images and Assorted pages share: buttons start at 18
    // and step by 43, giving 18, 61, 104, 147 and 190. Keep to these steps when adding a row.
    Control<Button> bu1QuickPick{this, Row{.Name = "bu1QuickPick",
                                           .At = {25, 18, 75, 25},
                                           .Text = "Quick Colour",
                                           .Page = &Tfo1Start::ts1Colours,
                                           .OnClick = &Tfo1Start::bu1QuickPickClick}};
    // Labels in the grid start at 120, which is 20 past the button's right edge of 25 + 75 = 100,
    // and 5 lower than their button, here 18 + 5 = 23.
    Control<Label> la1QuickPick{this, Row{.Name = "la1QuickPick",
                                          .At = {120, 23},
                                          .Text = "Select colour from dialog box and copy to clipboard",
                                          .Page = &Tfo1Start::ts1Colours}};
    // Goes to ScreenId::All.
    Control<Button> bu1AllColours{this, Row{.Name = "bu1AllColours",
                                            .At = {25, 61, 75, 25},
                                            .Text = "24 Bit Colours",
                                            .Page = &Tfo1Start::ts1Colours,
                                            .OnClick = &Tfo1Start::bu1AllColoursClick}};
    Control<Label> la1AllColours{this, Row{.Name = "la1AllColours",
                                           .At = {120, 66},
                                           .Text = "Display and select colours from the 24 bit colour palette",
                                           .Page = &Tfo1Start::ts1Colours}};
    // Goes to ScreenId::Names, the id for the named colours.
    Control<Button> bu1HTMLColours{this, Row{.Name = "bu1HTMLColours",
                                             .At = {25, 104, 75, 25},
                                             .Text = "HTML Colours",
                                             .Page = &Tfo1Start::ts1Colours,
                                             .OnClick = &Tfo1Start::bu1HTMLColoursClick}};
    Control<Label> la1HTMLColours{this, Row{.Name = "la1HTMLColours",
                                            .At = {120, 109},
                                            .Text = "Display and select colours from the HTML named colours",
                                            .Page = &Tfo1Start::ts1Colours}};
    // Goes to ScreenId::Netscape; the id and the caption use different words for the same screen.
    Control<Button> bu1Browsers{this, Row{.Name = "bu1Browsers",
                                          .At = {25, 147, 75, 25},
                                          .Text = "Browsers",
                                          .Page = &Tfo1Start::ts1Colours,
                                          .OnClick = &Tfo1Start::bu1BrowsersClick}};
    Control<Label> la1Browsers{this, Row{.Name = "la1Browsers",
                                         .At = {120, 152},
                                         .Text = "Display and select colours from the browser non-dithered colours",
                                         .Page = &Tfo1Start::ts1Colours}};
    // Fifth and last row of the grid, at 18 + 4 * 43 = 190. It shares that row with Quit, so the
    // page has no further free row.
    Control<Button> bu1Picker{this, Row{.Name = "bu1Picker",
                                        .At = {25, 190, 75, 25},
                                        .Text = "Screen picker",
                                        .Page = &Tfo1Start::ts1Colours,
                                        .OnClick = &Tfo1Start::bu1PickerClick}};
    Control<Label> la1Picker{this, Row{.Name = "la1Picker",
                                       .At = {120, 195},
                                       .Text = "Select colour of a pixel on the screen",
                                       .Page = &Tfo1Start::ts1Colours}};
    // Starts at 360 to leave room for the picker's label, which begins at 120 on the same row.
    Control<Button> bu1ColourQuit{this, Row{.Name = "bu1ColourQuit",
                                            .At = {360, 190, 75, 25},
                                            .Text = "Quit",
                                            .Page = &Tfo1Start::ts1Colours,
                                            .OnClick = &Tfo1Start::QuitClick}};

    // The same coordinates as bu1QuickPick do not collide, because the two buttons belong to
    // different pages.
    Control<Button> bu1Icons{this, Row{.Name = "bu1Icons",
                                       .At = {25, 18, 75, 25},
                                       .Text = "Icons",
                                       .Page = &Tfo1Start::ts1Images,
                                       .OnClick = &Tfo1Start::bu1IconsClick}};
    Control<Label> la1Icons{this, Row{.Name = "la1Icons",
                                      .At = {120, 23},
                                      .Text = "Extract icons from files. Create buttons using extracted icons",
                                      .Page = &Tfo1Start::ts1Images}};
    // Goes to ScreenId::ImageSize, which reports sizes and is separate from the conversion below.
    Control<Button> bu1ImageSize{this, Row{.Name = "bu1ImageSize",
                                           .At = {25, 61, 75, 25},
                                           .Text = "Image size",
                                           .Page = &Tfo1Start::ts1Images,
                                           .OnClick = &Tfo1Start::bu1ImageSizeClick}};
    Control<Label> la1ImageSize{this, Row{.Name = "la1ImageSize",
                                          .At = {120, 66},
                                          .Text = "Find image width and height for image files",
                                          .Page = &Tfo1Start::ts1Images}};
    // Goes to ScreenId::ConvertImage.
    Control<Button> bu1Convert{this, Row{.Name = "bu1Convert",
                                         .At = {25, 104, 75, 25},
                                         .Text = "File convert",
                                         .Page = &Tfo1Start::ts1Images,
                                         .OnClick = &Tfo1Start::bu1ConvertClick}};
    Control<Label> la1Convert{this, Row{.Name = "la1Convert",
                                        .At = {120, 109},
                                        .Text = "Convert bitmap BMP files to JPEG , and JPEG files to BMP",
                                        .Page = &Tfo1Start::ts1Images}};
    // Goes to ScreenId::ShowImages. This is the only row in the menu that sets a Hint, in addition
    // to the label beside it.
    Control<Button> bu1DisplayJPEG{this, Row{.Name = "bu1DisplayJPEG",
                                             .At = {25, 147, 75, 25},
                                             .Text = "View Images",
                                             .Hint = "Display JPEG and GIF files in HTML format",
                                             .Page = &Tfo1Start::ts1Images,
                                             .OnClick = &Tfo1Start::bu1DisplayJPEGClick}};
    Control<Label> la1DisplayJPEG{this, Row{.Name = "la1DisplayJPEG",
                                            .At = {120, 152},
                                            .Text = "View selected JPEG, GIF and PNG files ",
                                            .Page = &Tfo1Start::ts1Images}};
    // The grid's fourth row is the last one used on this page, so Quit has the fifth to itself.
    Control<Button> bu1ImageQuit{this, Row{.Name = "bu1ImageQuit",
                                           .At = {360, 190, 75, 25},
                                           .Text = "Quit",
                                           .Page = &Tfo1Start::ts1Images,
                                           .OnClick = &Tfo1Start::QuitClick}};

    // Opens the font dialog over the menu instead of going to another screen; the chosen name
    // passes through ed1QuickFont.
    Control<Button> bu1QuickFont{this, Row{.Name = "bu1QuickFont",
                                           .At = {25, 18, 75, 25},
                                           .Text = "Quick font",
                                           .Page = &Tfo1Start::ts1Assorted,
                                           .OnClick = &Tfo1Start::bu1QuickFontClick}};
    Control<Label> la1QuickFont{this, Row{.Name = "la1QuickFont",
                                          .At = {120, 23},
                                          .Text = "Select font name from dialog box and copy to clipboard",
                                          .Page = &Tfo1Start::ts1Assorted}};
    // Goes to ScreenId::Special.
    Control<Button> bu1SpecialChars{this, Row{.Name = "bu1SpecialChars",
                                              .At = {25, 61, 75, 25},
                                              .Text = "Special chars.",
                                              .Page = &Tfo1Start::ts1Assorted,
                                              .OnClick = &Tfo1Start::bu1SpecialCharsClick}};
    Control<Label> la1SpecialChars{this, Row{.Name = "la1SpecialChars",
                                             .At = {120, 66},
                                             .Text = "Display and select HTML special characters",
                                             .Page = &Tfo1Start::ts1Assorted}};
    // Goes to ScreenId::ScreenCopy.
    Control<Button> bu1CopyScreen{this, Row{.Name = "bu1CopyScreen",
                                            .At = {25, 104, 75, 25},
                                            .Text = "Screen copy",
                                            .Page = &Tfo1Start::ts1Assorted,
                                            .OnClick = &Tfo1Start::bu1CopyScreenClick}};
    Control<Label> la1CopyScreen{this, Row{.Name = "la1CopyScreen",
                                           .At = {120, 109},
                                           .Text = "Copy user selected portions of screen to clipboard or bitmap file",
                                           .Page = &Tfo1Start::ts1Assorted}};
    // Goes to ScreenId::Buttons, the screen that draws button images.
    Control<Button> bu1Buttons{this, Row{.Name = "bu1Buttons",
                                         .At = {25, 147, 75, 25},
                                         .Text = "Create buttons",
                                         .Page = &Tfo1Start::ts1Assorted,
                                         .OnClick = &Tfo1Start::bu1ButtonsClick}};
    // The text is too long for one line, so this label wraps and needs a full box. The box ends at
    // 152 + 32 = 184, just above Quit at 190, and at 120 + 330 = 450 across, within the tab
    // control's 470. A longer text would need both limits checked again.
    Control<Label> la1Buttons{this, Row{.Name = "la1Buttons",
                                        .At = {120, 152, 330, 32},
                                        .Text = "Create SIMPLE button images (ellipses, circles, rectangles, squares "
                                                "and rounded rectangles, with a line of text)",
                                        .WordWrap = true,
                                        .Page = &Tfo1Start::ts1Assorted}};
    // The wrapped label above ends at 184, so moving this button up would make the two overlap.
    Control<Button> bu1AssortedQuit{this, Row{.Name = "bu1AssortedQuit",
                                              .At = {360, 190, 75, 25},
                                              .Text = "Quit",
                                              .Page = &Tfo1Start::ts1Assorted,
                                              .OnClick = &Tfo1Start::QuitClick}};

    // They carry the quick pickers' texts to the clipboard and are never shown.
    Control<platform::Edit> ed1QuickHex{
        this, Row{.Name = "ed1QuickHex", .At = {360, 150, 75, 21}, .Hidden = true, .Page = &Tfo1Start::ts1Colours}};
    // Sits at the same place as ed1QuickHex but on the Assorted page, next to the button that uses
    // it. Hidden keeps it out of sight even when that page is selected.
    Control<platform::Edit> ed1QuickFont{
        this, Row{.Name = "ed1QuickFont", .At = {360, 150, 75, 21}, .Hidden = true, .Page = &Tfo1Start::ts1Assorted}};

    // The colour dialog's colour: the start of its next opening, and what a cancel copies.
    TColor cd1QuickColour = 0;
    // Passed to the font dialog and read again for its Name once the dialog is confirmed. As a
    // member it outlives the click.
    platform::TFont fd1Fonts;

    // Copies a colour whether the dialog is confirmed or cancelled, so a click replaces the copied
    // text either way. The handlers named in OnClick all take no arguments and return nothing, and
    // a new one must have the same shape to fit the row.
    void bu1QuickPickClick();
    void bu1AllColoursClick();
    void bu1HTMLColoursClick();
    void bu1BrowsersClick();
    void bu1PickerClick();
    void bu1IconsClick();
    void bu1ImageSizeClick();
    void bu1ConvertClick();
    void bu1DisplayJPEGClick();
    // Copies only after a confirmed dialog.
    void bu1QuickFontClick();
    void bu1SpecialCharsClick();
    void bu1CopyScreenClick();
    void bu1ButtonsClick();
    // Shared by the Quit buttons of all four pages, so a change here affects each of them.
    void QuitClick();

protected:
    // Uses mb1Warranty and pa1Introduction, so it must run after the members are built. A call
    // from the base class's constructor would be too early and, by the rules for virtual calls,
    // would not reach this override.
    void FormCreate() override;

private:
    // Static because la1Title's initialiser calls it while the object is still being built: it can
    // rely on no member and returns a complete font by value.
    static platform::TFont TitleFont();
};
