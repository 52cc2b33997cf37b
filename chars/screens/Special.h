/*
 * Shows the character map on the left and a character search on the right, with the handlers that
 * join the controls to Model. A click on the map moves the selection: FormMouseUp finds the cell,
 * paints over the old frame, stores the new cell and calls SelectCell, which fills the two
 * read-only fields that the copy buttons read. Typing in the search field refills Model.Found and
 * the list together, and a click in the list copies the preferred reference of that item.
 */
#pragma once

#include "chars/core/SpecialScreenModel.h"
#include "common/ScreenId.h"
#include "platform/ControlTable.h"

// The special characters map: 128 signs and Latin-1 characters with their numeric references
// and entity names.
class Tfo7Special : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Special;

    Tfo7Special();

    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Edit = platform::Edit;
    using Button = platform::Button;
    using PictureButton = platform::PictureButton;
    using Row = platform::ControlRow<Tfo7Special>;

    // The controls, one row each, in their creation and tab order.
    Control<Label> la7Value{this, Row{.Name = "la7Value", .At = {7, 28}, .Text = "Character value"}};
    // SelectCell writes this text without a closing semicolon, for example "&#233", and
    // BitBtn1Click copies it as it stands.
    Control<Edit> ed7Decimal{this, Row{.Name = "ed7Decimal", .At = {20, 50, 40, 21}, .ReadOnly = true}};
    Control<PictureButton> BitBtn1{this, Row{.Name = "BitBtn1",
                                             .At = {80, 50, 25, 25},
                                             .Hint = "Copy character value to clipboard",
                                             .Picture = "edit-copy",
                                             .OnClick = &Tfo7Special::BitBtn1Click}};
    Control<Label> la7Name{this, Row{.Name = "la7Name", .At = {7, 90}, .Text = "Character name"}};
    // Stays empty for a cell whose character has no name in kEntityNames.
    Control<Edit> ed7Name{this, Row{.Name = "ed7Name", .At = {20, 110, 52, 21}, .ReadOnly = true}};
    Control<PictureButton> BitBtn2{this, Row{.Name = "BitBtn2",
                                             .At = {80, 110, 25, 25},
                                             .Hint = "Copy character name to clipboard",
                                             .Picture = "edit-copy",
                                             .OnClick = &Tfo7Special::BitBtn2Click}};
    Control<Label> la7Info{this, Row{.Name = "la7Info",
                                     .At = {8, 160, 82, 65},
                                     .Text = "Click on required character to display decimal value and HTML name",
                                     .WordWrap = true}};
    Control<Button> bu724bit{this, Row{.Name = "bu724bit",
                                       .At = {27, 256, 66, 25},
                                       .Text = "Main menu",
                                       .Hint = "Return to main menu",
                                       .Cancel = true,
                                       .OnClick = &Tfo7Special::bu7main}};
    Control<Button> bu7Quit{this, Row{.Name = "bu7Quit",
                                      .At = {27, 304, 66, 25},
                                      .Text = "Quit",
                                      .Hint = "Quit program",
                                      .OnClick = &Tfo7Special::bu7QuitClick}};
    // Every HTML named character, searched as the command line's `entity` searches.
    Control<Label> la7Find{this, Row{.Name = "la7Find", .At = {292, 6}, .Text = "Find character"}};
    // Each change of the text runs a new search. A query that fails leaves the list empty, and its
    // error is not shown.
    Control<Edit> ed7Find{this, Row{.Name = "ed7Find",
                                    .At = {292, 22, 256, 21},
                                    .Hint = "Entity name, character, U+XXXX, &#n; or words of its Unicode name",
                                    .AccessibleName = "Find character",
                                    .OnChange = &Tfo7Special::ed7FindChange}};
    // Item i shows Model.Found[i], so the items and Found must be replaced together. The handlers
    // test the index against the size of Found before they use it.
    Control<platform::ListBox> lb7Found{this, Row{.Name = "lb7Found",
                                                  .At = {292, 48, 256, 285},
                                                  .Hint = "Click to copy the entity name; right click for more",
                                                  .AccessibleName = "Found characters",
                                                  .OnClick = &Tfo7Special::lb7FoundClick}};

    chars::SpecialScreenModel Model;

    void BitBtn1Click();
    void BitBtn2Click();
    void bu7main();
    void bu7QuitClick();
    void ed7FindChange();
    void lb7FoundClick();

protected:
    void FormCreate() override;
    // Draws all the cells and the outer frame, then sets the selection back to cell 1.
    void FormPaint() override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    // Draws in the pen colour the caller has set: the background colour to wipe a frame, red to
    // show one. The old frame must be wiped before SelectedCell changes, since the position comes
    // from it.
    void DrawCellFrame();
    // Expects Model.SelectedCell to be set already, within 1 to 128.
    void SelectCell();
};
