/*
 * Declares the icon screen as a form whose controls are rows of data: each row ties a control's
 * place, texts and starting visibility to the member functions that answer its events. The
 * handlers pass little to each other directly; they share Model, the image list il8Icons and the
 * proposed path od8FileName. The grid, the system list and the folder search use the same area, so
 * a handler hides or covers one group before it shows the next. The favicon set is written by a
 * child process that reports back through FaviconFinished while the screen stays in use.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Image.h"
#include "common/Screens.h"
#include "gfx/Glyphs.h"
#include "icons/core/IconScreenModel.h"
#include "icons/core/WinePaths.h"
#include "platform/Bitmap.h"
#include "platform/ControlTable.h"
#include "platform/ImageList.h"
#include "platform/Shell.h"

// The icon screen: the icons of a program file, library or icon file in a one-row grid,
// copied as a picture, turned into a bevelled button image, or saved as an icon file.
class Tfo8Icons : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Icons;

    Tfo8Icons();

    // Row is typed on this class so that its fields can hold pointers to members, both for the
    // handlers and for sibling controls such as a parent panel or a linked drive list.
    template <class W>
    using Control = platform::Control<W>;
    using Button = platform::Button;
    using PictureButton = platform::PictureButton;
    using ListBox = platform::ListBox;
    using Row = platform::ControlRow<Tfo8Icons>;

    // The controls, one row each, in their creation and tab order.
    Control<Button> bu8Find{this, Row{.Name = "bu8Find",
                                      .At = {8, 8, 75, 25},
                                      .Text = "Extract Icons",
                                      .Hint = "Click to extract icons from files",
                                      .OnClick = &Tfo8Icons::bu8FindClick}};
    Control<PictureButton> bb8List{this, Row{.Name = "bb8List",
                                             .At = {94, 8, 25, 25},
                                             .Hint = "List some system icon files - click file to process",
                                             .Picture = "view-list",
                                             .Glyph = gfx::DrawGlyph(gfx::Glyph::List),
                                             .OnClick = &Tfo8Icons::bb8ListClick}};
    Control<PictureButton> bb8Directory{this, Row{.Name = "bb8Directory",
                                                  .At = {124, 8, 25, 25},
                                                  .Hint = "Find files containing icons in a folder",
                                                  .Picture = "folder-open",
                                                  .Glyph = gfx::DrawGlyph(gfx::Glyph::Folder),
                                                  .OnClick = &Tfo8Icons::bb8DirectoryClick}};
    // Starts hidden. Together with bb8CopyToFile and bu8Favicon it appears once ShowIconControls
    // has an icon to act on, and goes again with HideIconActions.
    Control<PictureButton> bb8copy{this, Row{.Name = "bb8copy",
                                             .At = {153, 8, 25, 25},
                                             .Hint = "Copy image to clipboard",
                                             .Picture = "edit-copy",
                                             .Hidden = true,
                                             .OnClick = &Tfo8Icons::bb8copyClick}};
    Control<PictureButton> bb8CopyToFile{this, Row{.Name = "bb8CopyToFile",
                                                   .At = {178, 8, 25, 25},
                                                   .Hint = "Copy icon to a file",
                                                   .Picture = "document-save",
                                                   .Hidden = true,
                                                   .OnClick = &Tfo8Icons::bb8CopyToFileClick}};
    // The starting size is replaced for each listed file, to suit the number of icons. The cell of
    // 32 has to match the image size of il8Icons, since sg8Icons32DrawCell passes on just the
    // cell's corner and no size.
    Control<platform::StringGrid> sg8Icons32{this, Row{.Name = "sg8Icons32",
                                                       .At = {24, 43, 32, 52},
                                                       .Hidden = true,
                                                       .Cell = 32,
                                                       .OnEnter = &Tfo8Icons::sg8Icons32Enter,
                                                       .OnExit = &Tfo8Icons::sg8Icons32Exit,
                                                       .OnDrawCell = &Tfo8Icons::sg8Icons32DrawCell}};
    // ListIcons writes the path here. Being read-only, the text cannot come to differ from the
    // file whose icons are listed.
    Control<platform::Edit> ed8FileName{
        this, Row{.Name = "ed8FileName", .At = {6, 102, 201, 21}, .ReadOnly = true, .ShowsEnd = true}};

    // Has to stay ahead of the buttons that name it in .In: members are constructed in declaration
    // order, and the parent must exist before its children. Their places count from the panel's
    // corner, so bb8FileButton at 168 with width 25 ends at 193 of the panel's 200. Hiding the
    // panel hides them all.
    Control<platform::Panel> pa8Options{this, Row{.Name = "pa8Options", .At = {7, 128, 200, 30}}};
    // Leaves for the colour screen. The picked colour does not come back as a result of the click;
    // FormShow fetches it when this screen is shown again.
    Control<PictureButton> bb8GetColour{this, Row{.Name = "bb8GetColour",
                                                  .At = {5, 5, 20, 20},
                                                  .Hint = "Select colour from 24 bit colours",
                                                  .Picture = "color-select",
                                                  .Glyph = gfx::DrawGlyph(gfx::Glyph::Colour),
                                                  .In = &Tfo8Icons::pa8Options,
                                                  .OnClick = &Tfo8Icons::bb8GetColourClick}};
    Control<PictureButton> bb8Border{this, Row{.Name = "bb8Border",
                                               .At = {30, 5, 20, 20},
                                               .Hint = "Select border width",
                                               .Picture = "format-border",
                                               .Glyph = gfx::DrawGlyph(gfx::Glyph::Border),
                                               .In = &Tfo8Icons::pa8Options,
                                               .OnClick = &Tfo8Icons::bb8BorderClick}};
    Control<PictureButton> bb8BevelWidth{this, Row{.Name = "bb8BevelWidth",
                                                   .At = {55, 5, 20, 20},
                                                   .Hint = "Select bevel width",
                                                   .Picture = "format-bevel",
                                                   .Glyph = gfx::DrawGlyph(gfx::Glyph::BevelWidth),
                                                   .In = &Tfo8Icons::pa8Options,
                                                   .OnClick = &Tfo8Icons::bb8BevelWidthClick}};
    // Shares lb8Bevels with bb8OuterBevel. Each opens the list on its own remembered row, so the
    // two choices do not overwrite each other.
    Control<PictureButton> bb8InnerBevel{this, Row{.Name = "bb8InnerBevel",
                                                   .At = {80, 5, 20, 20},
                                                   .Hint = "Select inner bevel style",
                                                   .Picture = "format-inner",
                                                   .Glyph = gfx::DrawGlyph(gfx::Glyph::InnerBevel),
                                                   .In = &Tfo8Icons::pa8Options,
                                                   .OnClick = &Tfo8Icons::bb8InnerBevelClick}};
    Control<PictureButton> bb8OuterBevel{this, Row{.Name = "bb8OuterBevel",
                                                   .At = {105, 5, 20, 20},
                                                   .Hint = "Select outer bevel style",
                                                   .Picture = "format-outer",
                                                   .Glyph = gfx::DrawGlyph(gfx::Glyph::OuterBevel),
                                                   .In = &Tfo8Icons::pa8Options,
                                                   .OnClick = &Tfo8Icons::bb8OuterBevelClick}};
    Control<PictureButton> bb8ClipboardButton{this, Row{.Name = "bb8ClipboardButton",
                                                        .At = {143, 3, 25, 25},
                                                        .Hint = "Copy icon button to clipboard",
                                                        .Picture = "edit-copy",
                                                        .In = &Tfo8Icons::pa8Options,
                                                        .OnClick = &Tfo8Icons::bb8ClipboardButtonClick}};
    Control<PictureButton> bb8FileButton{this, Row{.Name = "bb8FileButton",
                                                   .At = {168, 3, 25, 25},
                                                   .Hint = "Copy icon button to bitmap file",
                                                   .Picture = "document-save",
                                                   .In = &Tfo8Icons::pa8Options,
                                                   .OnClick = &Tfo8Icons::bb8FileButtonClick}};

    // Stands for the button being designed and is resized in place as the options change. At a
    // side of 54 pixels it would end at x 66, still clear of the composed image, which starts at x
    // 72.
    Control<platform::Panel> pa8IconButton{this, Row{.Name = "pa8IconButton",
                                                     .At = {12, 165, 36, 36},
                                                     .Hint = "Click to display complete button image",
                                                     .OnClick = &Tfo8Icons::pa8IconButtonClick}};
    // The row number is used as the border width itself, so the rows have to count up from 0
    // without a gap.
    Control<ListBox> lb8Border{this, Row{.Name = "lb8Border",
                                         .At = {125, 163, 17, 57},
                                         .Items = {"0", "1", "2", "3"},
                                         .OnClick = &Tfo8Icons::lb8BorderClick}};
    // Starts at 1, and lb8SizeClick adds 1 to the row number to get the width: row 3 is width 4. A
    // new first row would shift every width.
    Control<ListBox> lb8Size{this, Row{.Name = "lb8Size",
                                       .At = {143, 163, 17, 57},
                                       .Items = {"1", "2", "3", "4"},
                                       .OnClick = &Tfo8Icons::lb8SizeClick}};
    // The order of the rows is relied on in two places: BevelOfIndex turns the number into a
    // bevel, and bu8MakeButtonClick starts both choices at 1 for Raised.
    Control<ListBox> lb8Bevels{this, Row{.Name = "lb8Bevels",
                                         .At = {161, 163, 49, 43},
                                         .Items = {"None", "Raised", "Lowered"},
                                         .Font = NarrowerFont(),
                                         .OnClick = &Tfo8Icons::lb8BevelsClick}};

    Control<Button> bu8MainMenu{this, Row{.Name = "bu8MainMenu",
                                          .At = {8, 235, 65, 25},
                                          .Text = "Main menu",
                                          .Hint = "Return to main menu",
                                          .Cancel = true,
                                          .OnClick = &Tfo8Icons::bu8MainMenuClick}};
    // This row is not marked Hidden, and neither are those of the two panels and the three option
    // lists. The clearbuttons call in FormCreate takes them off the screen at the start.
    Control<Button> bu8MakeButton{this, Row{.Name = "bu8MakeButton",
                                            .At = {87, 235, 68, 25},
                                            .Text = "Make button",
                                            .Hint = "Create a button image from the icon",
                                            .OnClick = &Tfo8Icons::bu8MakeButtonClick}};
    // Takes x 128 to 203 at the same height as bu8Cancel, which takes 138 to 203. The two must not
    // be visible together, so bb8DirectoryClick hides the icon actions before it shows the search
    // buttons.
    Control<Button> bu8Favicon{this, Row{.Name = "bu8Favicon",
                                         .At = {128, 200, 75, 25},
                                         .Text = "Favicon set…",
                                         .Hint = "Write a site's favicon set of the icon into a folder",
                                         .Hidden = true,
                                         .OnClick = &Tfo8Icons::bu8FaviconClick}};
    Control<Button> bu8quit{
        this, Row{.Name = "bu8quit", .At = {168, 235, 35, 25}, .Text = "Quit", .OnClick = &Tfo8Icons::bu8quitClick}};

    // The row texts are also the paths: the click handler appends the text to the drive prefix.
    // Rewording a row for display would therefore break its lookup.
    Control<ListBox> lb8FileList{this, Row{.Name = "lb8FileList",
                                           .At = {6, 43, 200, 125},
                                           .Items = icons::SystemIconFiles(),
                                           .Font = NarrowerFont(),
                                           .Hidden = true,
                                           .OnClick = &Tfo8Icons::lb8FileListClick}};
    Control<platform::DriveComboBox> dc8Drive{this, Row{.Name = "dc8Drive", .At = {5, 40, 202}, .Hidden = true}};
    // Declared after dc8Drive because its row points at that control, which has to be constructed
    // first.
    Control<platform::DirectoryListBox> dl8Folders{
        this, Row{.Name = "dl8Folders", .At = {5, 65, 202, 130}, .Hidden = true, .Drive = &Tfo8Icons::dc8Drive}};
    Control<Button> bu8Search{this, Row{.Name = "bu8Search",
                                        .At = {8, 200, 65, 25},
                                        .Text = "Find files",
                                        .Hint = "Find files containing icons in selected folder",
                                        .Hidden = true,
                                        .OnClick = &Tfo8Icons::bu8SearchClick}};
    // Serves both stages of a search, the choice of a folder and the list of results. ClearSearch
    // hides it in between, so bu8SearchClick shows it again when there are results.
    Control<Button> bu8Cancel{this, Row{.Name = "bu8Cancel",
                                        .At = {138, 200, 65, 25},
                                        .Text = "Cancel",
                                        .Hint = "Cancel file search and display",
                                        .Hidden = true,
                                        .OnClick = &Tfo8Icons::bu8CancelClick}};
    // Lies over the drive and folder choosers, from y 40 to 190, which are hidden before it
    // appears. It ends above bu8Cancel at y 200, so the results can still be dismissed.
    Control<ListBox> lb8Found{this, Row{.Name = "lb8Found",
                                        .At = {5, 40, 202, 150},
                                        .Font = CourierFont(),
                                        .Hidden = true,
                                        .OnClick = &Tfo8Icons::lb8FoundClick}};

    // An image's number is its grid column. The button's starting side of 36 and the grid's cells
    // both assume 32 pixel images, so another size here would need those changed too.
    platform::ImageList il8Icons{32, 32};
    // The open dialog's file name: preset by the system list and the search, else the last file.
    std::string od8FileName;

    // Holds what has to outlast a single event: the listed file and its choice, the search
    // results, the button options and the favicon run. The fields about the listed file belong
    // together, so a new way of listing has to go through ClearForAnotherFile first.
    icons::IconScreenModel Model;

    void GetIcons();
    // Lists the icons of one file, chosen in the dialog or dropped on the screen.
    void ListIcons(const std::string& path);
    // Before another file's icons are listed: no search, grid, name, choice or buttons.
    void ClearForAnotherFile();
    void ClearSearch();
    // Wipes the composed button image from the form; the icons in il8Icons are not touched.
    void clearimage();
    void ClearMenues();
    void clearbuttons();
    void paintpanel();
    // The caller owns the bitmap, which is freed once the clipboard or file handler is done with
    // it.
    std::unique_ptr<platform::Bitmap> MakeBitmapImage();

    // The click handlers take no arguments and find what they act on in Model and the controls, so
    // a row can bind any of them by a plain member pointer.
    void bu8FindClick();
    void bb8ListClick();
    void lb8FileListClick();
    void bb8DirectoryClick();
    void bu8SearchClick();
    void lb8FoundClick();
    void bu8CancelClick();
    void sg8Icons32DrawCell(platform::Canvas& canvas, int col, int row, const base::Rect& rect);
    // Works as a pair with sg8Icons32Exit: leaving the grid records the selected column, and
    // entering it drops a button composed from the earlier choice.
    void sg8Icons32Enter();
    void sg8Icons32Exit();
    void bb8copyClick();
    void bu8MainMenuClick();
    void bu8quitClick();
    void bu8MakeButtonClick();
    void pa8IconButtonClick();
    void bb8BorderClick();
    void bb8BevelWidthClick();
    void bb8InnerBevelClick();
    void bb8OuterBevelClick();
    void lb8SizeClick();
    void lb8BorderClick();
    void lb8BevelsClick();
    void bb8GetColourClick();
    void bb8ClipboardButtonClick();
    void bb8FileButtonClick();
    void bb8CopyToFileClick();
    // Writes the favicon set of the chosen icon, or of the picture shown, through the favicon
    // program into a folder chosen in a dialog; the caption says what it wrote.
    void bu8FaviconClick();

    // A path as the open dialog is given it: a drive-letter path goes through the Wine prefix.
    std::string NativePath(const std::string& path) const;

protected:
    // Sets up the state that the rows above do not cover, such as the drives in the chooser and
    // the flags in Model.
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormDropFiles(const std::vector<std::string>& files) override;

private:
    // The stand-in for the designed font runs a little wider: one pixel smaller, "Lowered" and
    // the longest system path fit their lists whole.
    static platform::TFont NarrowerFont();
    // Static, like NarrowerFont, because both are called from the initialisers of the lists above,
    // while the object is still being built.
    static platform::TFont CourierFont();
    // Whether the Windows drive holds a system-list entry's file.
    bool SystemFileExists(const std::string& entry) const;
    // Shows an SVG or PNG file as the grid's one icon; false when it is no such picture.
    bool ShowPicture(const std::vector<std::uint8_t>& bytes);
    // Not the exact opposite of HideIconActions: this also shows the grid and bu8MakeButton. To
    // undo it fully, the grid has to be hidden and clearbuttons called as well, as
    // ClearForAnotherFile does.
    void ShowIconControls();
    void HideIconActions();
    // Expects one of the three option lists. ClearMenues closes just those, so another list opened
    // this way would stay on the screen.
    void ShowMenu(platform::ListBox* list);
    // The longer side of the favicon set's source: the largest image of file icon `icon`, or
    // the picture's; 0 when that is unknown or an SVG.
    int FaviconSourceSide(std::optional<int> icon) const;
    // Called back when the favicon program has ended, possibly after another file has been listed.
    // It therefore uses the folder saved in Model at the start and nothing about the current
    // icons.
    void FaviconFinished(int status, const std::string& out, const std::string& err);
    // Declared last, so it is destroyed first, while Model and the controls that its callback uses
    // through the captured this pointer still exist. As a member it also outlives the click that
    // starts the program.
    platform::ChildProcess favicon_;
};
