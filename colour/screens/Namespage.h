/*
 * Declares a form whose layout and event wiring both stand in its member initialisers: each
 * control is built from a row giving its place, text and handlers. The short handlers pass a side,
 * or an edit, to a few shared methods, so foreground and background follow the same code. Those
 * methods meet in Model, which holds the current selection of both sides and from which lists,
 * edits, sample and frames are filled. The drawing methods read Model when called, so their order
 * around a change of it matters.
 */
#pragma once

#include <string>
#include <vector>

#include "colour/core/NamesScreenModel.h"
#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// The HTML colour names screen: 140 names in two lists and as a grid of patches ordered by hue.
class Tfo3Names : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Names;

    Tfo3Names();

    // Chooses the half of Model and the matching list and edits that a shared method works on. In
    // the grid the left button means Fore and any other button Back.
    enum class Side { Fore, Back };
    // The selection frames are drawn in their colours, or erased in the screen's colour.
    enum class Frames { Shown, Erased };

    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Edit = platform::Edit;
    using Button = platform::Button;
    using PictureButton = platform::PictureButton;
    using Row = platform::ControlRow<Tfo3Names>;

    // The controls, one row each, in their creation and tab order.
    Control<platform::ListBox> li3names{this, Row{.Name = "li3names",
                                                  .At = {20, 7, 121, 70},
                                                  .Items = ColourNames(),
                                                  .OnMouseUp = &Tfo3Names::li3namesMouseUp,
                                                  .OnKeyUp = &Tfo3Names::li3namesKeyUp}};
    // Filled by the same function as li3names, so one index means the same colour in both lists.
    Control<platform::ListBox> li3Back{this, Row{.Name = "li3Back",
                                                 .At = {20, 102, 121, 70},
                                                 .Items = ColourNames(),
                                                 .OnMouseUp = &Tfo3Names::li3BackMouseUp,
                                                 .OnKeyUp = &Tfo3Names::li3BackKeyUp}};
    Control<Label> la3colour{this, Row{.Name = "la3colour", .At = {33, 83}, .Text = "HTML colour name"}};

    // Must stay declared above the controls that name it in In, since members are built in
    // declaration order. Their positions count from the panel's corner: ed3ForeHex at (78, 18) in
    // a panel at (155, 7) lies at (233, 25) on the form.
    Control<platform::Panel> pa3Fore{
        this, Row{.Name = "pa3Fore", .At = {155, 7, 145, 80}, .Color = common::kScreenBackground}};
    Control<Label> la3Fore{this,
                           Row{.Name = "la3Fore", .At = {10, 4}, .Text = "Foreground", .In = &Tfo3Names::pa3Fore}};
    Control<Label> la3ForeHex{
        this, Row{.Name = "la3ForeHex", .At = {85, 4}, .Text = "Hex. value", .In = &Tfo3Names::pa3Fore}};
    Control<Label> la3ForeName{
        this, Row{.Name = "la3ForeName", .At = {78, 40}, .Text = "Colour name", .In = &Tfo3Names::pa3Fore}};
    // Closed to typing, yet a paste reaches PasteValue through OnPaste. Afterwards the edit shows
    // the hex value of the named colour chosen, which can differ from the value pasted.
    Control<Edit> ed3ForeHex{this, Row{.Name = "ed3ForeHex",
                                       .At = {78, 18, 60, 21},
                                       .ReadOnly = true,
                                       .In = &Tfo3Names::pa3Fore,
                                       .OnPaste = &Tfo3Names::ed3ForeHexPaste}};
    Control<Edit> ed3ForeName{
        this, Row{.Name = "ed3ForeName", .At = {8, 54, 130, 21}, .ReadOnly = true, .In = &Tfo3Names::pa3Fore}};
    // OnClick copies the edit's text as it stands; the right click menu is not part of the row but
    // is attached in FormCreate.
    Control<PictureButton> bb3ForeHexCopy{this, Row{.Name = "bb3ForeHexCopy",
                                                    .At = {51, 18, 22, 22},
                                                    .Hint = "Copy foreground hex. value to clipboard",
                                                    .Picture = "edit-copy",
                                                    .In = &Tfo3Names::pa3Fore,
                                                    .OnClick = &Tfo3Names::bb3ForeHexCopyClick}};
    Control<PictureButton> bb3ForeNameCopy{this, Row{.Name = "bb3ForeNameCopy",
                                                     .At = {9, 28, 22, 22},
                                                     .Hint = "Copy foreground name to clipboard",
                                                     .Picture = "edit-copy",
                                                     .In = &Tfo3Names::pa3Fore,
                                                     .OnClick = &Tfo3Names::bb3ForeNameCopyClick}};

    // Holds the same arrangement as pa3Fore, 86 lower on the form, so a change to one panel's
    // layout usually belongs in the other as well.
    Control<platform::Panel> pa3Back{
        this, Row{.Name = "pa3Back", .At = {155, 93, 145, 80}, .Color = common::kScreenBackground}};
    Control<Label> la3Back{this,
                           Row{.Name = "la3Back", .At = {10, 4}, .Text = "Background", .In = &Tfo3Names::pa3Back}};
    Control<Label> la3BackHex{
        this, Row{.Name = "la3BackHex", .At = {85, 4}, .Text = "Hex. value", .In = &Tfo3Names::pa3Back}};
    Control<Label> la3BackName{
        this, Row{.Name = "la3BackName", .At = {78, 40}, .Text = "Colour name", .In = &Tfo3Names::pa3Back}};
    Control<Edit> ed3BackHex{this, Row{.Name = "ed3BackHex",
                                       .At = {78, 18, 60, 21},
                                       .ReadOnly = true,
                                       .In = &Tfo3Names::pa3Back,
                                       .OnPaste = &Tfo3Names::ed3BackHexPaste}};
    // The one of the four that takes typing.
    Control<Edit> ed3BackName{this, Row{.Name = "ed3BackName", .At = {8, 54, 130, 21}, .In = &Tfo3Names::pa3Back}};
    Control<PictureButton> bb3BackHexCopy{this, Row{.Name = "bb3BackHexCopy",
                                                    .At = {51, 18, 22, 22},
                                                    .Hint = "Copy background hex. value to clipboard",
                                                    .Picture = "edit-copy",
                                                    .In = &Tfo3Names::pa3Back,
                                                    .OnClick = &Tfo3Names::bb3BackHexCopyClick}};
    // Copies the text in ed3BackName at that moment, which after typing may be no colour name and
    // differ from the name in Model.
    Control<PictureButton> bb3BackNameCopy{this, Row{.Name = "bb3BackNameCopy",
                                                     .At = {10, 28, 22, 22},
                                                     .Hint = "Copy background name to clipboard",
                                                     .Picture = "edit-copy",
                                                     .In = &Tfo3Names::pa3Back,
                                                     .OnClick = &Tfo3Names::bb3BackNameCopyClick}};

    // States the rule that FormMouseUp applies, so the two have to change together.
    Control<Label> Label1{this, Row{.Name = "Label1",
                                    .At = {16, 176},
                                    .Text = "Left click colour patch for foreground, right click background"}};
    // The red frames mentioned here are drawn by FormPaint around the cells for which
    // IsSpecNamedCell holds.
    Control<Label> la3information{
        this, Row{.Name = "la3information",
                  .At = {24, 358, 256, 65},
                  .Text = "These 140 colour names are recognized by Netscape Navigator  and  MS Internet Explorer "
                          "versions 3.0 and higher. They may be used instead of the RGB values for HTML colour codes. "
                          "Only those enclosed in red are  named in the HTML specifications.",
                  .WordWrap = true}};
    // Of the buttons that lead to another screen, the one that takes the two chosen colours along;
    // the others only change screen.
    Control<Button> bu3ToColours{this, Row{.Name = "bu3ToColours",
                                           .At = {11, 320, 70, 25},
                                           .Text = "24 bit colours",
                                           .Hint = "To 24 bit colour selection screen",
                                           .OnClick = &Tfo3Names::bu3ToColoursClick}};
    Control<Button> bu3Netscape{this, Row{.Name = "bu3Netscape",
                                          .At = {92, 320, 48, 25},
                                          .Text = "Browsers",
                                          .Hint = "Browsers colour palettes",
                                          .OnClick = &Tfo3Names::bu3NetscapeClick}};
    Control<Button> bu3Picker{this, Row{.Name = "bu3Picker",
                                        .At = {151, 320, 42, 25},
                                        .Text = "Screen",
                                        .Hint = "Select colour directly from screen",
                                        .OnClick = &Tfo3Names::bu3PickerClick}};
    Control<Button> bb3MainMenu{this, Row{.Name = "bb3MainMenu",
                                          .At = {204, 320, 35, 25},
                                          .Text = "Menu",
                                          .Hint = "Return to main menu",
                                          .Cancel = true,
                                          .OnClick = &Tfo3Names::bb3MainMenuClick}};
    Control<Button> bu3Quit{
        this, Row{.Name = "bu3Quit", .At = {252, 320, 45, 25}, .Text = "Quit", .OnClick = &Tfo3Names::bu3QuitClick}};

    // Each side's selection is replaced whole by what SelectionOf returns, so that its hex value,
    // name, number and cell agree; setting one field alone would let the list, the edits and the
    // frame show different colours. Number and Cell both count from 1 but in different orders:
    // Number follows the lists, where number 1 is index 0, and Cell follows the patch grid.
    colour::NamesScreenModel Model;

    // Mouse and keyboard both end in the same call, which reads the list's index afresh. A release
    // that changed nothing just stores and draws the same selection again.
    void li3namesMouseUp() { ChooseInList(Side::Fore); }
    void li3namesKeyUp() { ChooseInList(Side::Fore); }
    void li3BackMouseUp() { ChooseInList(Side::Back); }
    void li3BackKeyUp() { ChooseInList(Side::Back); }
    // The result tells whether the paste was taken. False means that ReadPaste has already shown
    // the reason on the edit.
    bool ed3ForeHexPaste(const std::string& text) { return PasteValue(Side::Fore, text); }
    bool ed3BackHexPaste(const std::string& text) { return PasteValue(Side::Back, text); }
    void bb3ForeHexCopyClick() { CopyEdit(ed3ForeHex); }
    void bb3ForeNameCopyClick() { CopyEdit(ed3ForeName); }
    void bb3BackHexCopyClick() { CopyEdit(ed3BackHex); }
    void bb3BackNameCopyClick() { CopyEdit(ed3BackName); }
    void bu3ToColoursClick();
    void bu3NetscapeClick();
    void bu3PickerClick();
    void bb3MainMenuClick();
    void bu3QuitClick();

    // Paints both colours from Model, so it has to follow any change of a selection.
    void DrawNamesSample();
    // Call with Erased before a change of Model and with Shown after it, on every path. Both sides
    // are handled together because they may share a cell: erasing just one frame there would wipe
    // out the other side's as well.
    void DrawSelectionFrames(Frames frames);

protected:
    void FormCreate() override;
    void FormPaint() override;
    // The point is looked up in the patch grid; one that hits no patch changes no selection.
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    // The 140 names, as both lists show them.
    static std::vector<std::string> ColourNames();
    // Takes the list's current item as the side's colour. It does not set the list's index, which
    // is where the choice came from.
    void ChooseInList(Side side);
    // Any CSS colour pasted into a hex value edit: the nearest of the 140 becomes that side's.
    bool PasteValue(Side side, const std::string& text);
    // Brings one side's list and edits into line with Model after a patch click or a paste. It
    // draws nothing on the canvas, so the caller still has to renew the sample and the frames.
    void ShowSelection(Side side);
    // The two distances run from the patch's origin, up and left for before, down and right for
    // after. Selection frames use 2 and 22, the red ones 4 and 23, which puts the red lines
    // further out.
    void DrawFrame(int cell, int before, int after, int width, TColor colour);
    // Selects the whole text first, so that the copy does not depend on what was marked in the
    // edit before.
    static void CopyEdit(platform::Edit* edit);
};
