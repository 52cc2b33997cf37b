/*
 * Lays out the button creator as one form class: a toolbar of controls, the model they edit, and
 * the handlers between them. Each control is built in place from a row that gives its position,
 * parent, glyph and handler, so adding one means adding a member and the method it names. Clicks
 * and mouse events change the model, and the paint handler reads it back. A child process kept as
 * a private member makes the favicon set and reports to a private method.
 */
#pragma once

#include "base/Image.h"
#include "common/ScreenId.h"
#include "icons/core/ButtonsScreenModel.h"
#include "gfx/Glyphs.h"
#include "platform/ControlTable.h"
#include "platform/Shell.h"

// The button creator: bevelled button images dragged out on the screen's own surface, for the
// clipboard or a BMP file.
class TfoEButtons : public platform::Form {
public:
    // The value that stands for this screen in the enumeration common::GoTo takes.
    static constexpr common::ScreenId kScreen = common::ScreenId::Buttons;

    TfoEButtons();
    ~TfoEButtons() override;

    template <class W>
    using Control = platform::Control<W>;
    using PictureButton = platform::PictureButton;
    using SpeedButton = platform::SpeedButton;
    using Row = platform::ControlRow<TfoEButtons>;

    // The controls, one row each, in their creation and tab order.
    Control<platform::Panel> paESelections{this, Row{.Name = "paESelections", .At = {0, 0, 360, 51}}};
    // Alone in its group with AllUp set, it works as a toggle: one click arms drawing, and
    // FormMouseUp lifts it when the button is done. The panel named by In is declared earlier, as
    // members are constructed in order of declaration.
    Control<SpeedButton> sbEDraw{
        this, Row{.Name = "sbEDraw",
                  .At = {4, 3, 20, 20},
                  .Hint = "Click to draw a button - move cursor to drawing surface below, click and drag mouse to "
                          "form shape",
                  .Glyph = Picture(gfx::Glyph::Pencil),
                  .In = &TfoEButtons::paESelections,
                  .Group = 1,
                  .AllUp = true,
                  .OnClick = &TfoEButtons::sbEDrawClick}};
    // Changes the form's own background, on which the buttons are drawn. The button face has its
    // own control, bbEColour.
    Control<PictureButton> bbEPaintForm{this, Row{.Name = "bbEPaintForm",
                                                  .At = {26, 3, 20, 20},
                                                  .Hint = "Paint background form",
                                                  .Glyph = Picture(gfx::Glyph::PaintForm),
                                                  .In = &TfoEButtons::paESelections,
                                                  .OnClick = &TfoEButtons::bbEPaintFormClick}};
    // Display only: its text is set from the shape names at creation and after each step of
    // udEShapes.
    Control<platform::Edit> ebEShape{this, Row{.Name = "ebEShape",
                                               .At = {50, 3, 104, 21},
                                               .Hint = "Button shape",
                                               .ReadOnly = true,
                                               .In = &TfoEButtons::paESelections}};
    // The position is the value of icons::Shape, so Max is one below the count. Wrap joins the two
    // ends: a step of -1 from 0 goes on at Max, and the position stays a valid index.
    Control<platform::UpDown> udEShapes{this, Row{.Name = "udEShapes",
                                                  .At = {152, 1, 16, 24},
                                                  .Hint = "Change button shape",
                                                  .Min = 0,
                                                  .Max = icons::kShapeCount - 1,
                                                  .In = &TfoEButtons::paESelections,
                                                  .Increment = -1,
                                                  .Wrap = true,
                                                  .OnStep = &TfoEButtons::udEShapesClick}};
    // Shows the width chosen with udEBevel. It is read-only so that typing cannot put in a width
    // outside the range.
    Control<platform::Edit> edEBevel{this, Row{.Name = "edEBevel",
                                               .At = {182, 3, 15, 21},
                                               .Hint = "Bevel width",
                                               .ReadOnly = true,
                                               .In = &TfoEButtons::paESelections}};
    // Here Max is kMaxBevel itself and not one less, because 0 is a width too. Raising the limit
    // needs another entry in the table of bevel texts.
    Control<platform::UpDown> udEBevel{this, Row{.Name = "udEBevel",
                                                 .At = {196, 1, 16, 24},
                                                 .Hint = "Select bevel width",
                                                 .Min = 0,
                                                 .Max = icons::kMaxBevel,
                                                 .In = &TfoEButtons::paESelections,
                                                 .Increment = -1,
                                                 .Wrap = true,
                                                 .OnStep = &TfoEButtons::udEBevelClick}};
    // Every change goes into the model and repaints, so text typed after the drag shows on the
    // finished button as well.
    Control<platform::Edit> edEText{this, Row{.Name = "edEText",
                                              .At = {223, 2, 50, 21},
                                              .Hint = "Text to display on button",
                                              .In = &TfoEButtons::paESelections,
                                              .OnChange = &TfoEButtons::edETextChange}};
    // The dialog works on Model.DialogFont, which is kept between openings and copied to the
    // button's text afterwards.
    Control<PictureButton> bbEFont{this, Row{.Name = "bbEFont",
                                             .At = {278, 3, 20, 20},
                                             .Hint = "Select font",
                                             .Glyph = Picture(gfx::Glyph::Font),
                                             .In = &TfoEButtons::paESelections,
                                             .OnClick = &TfoEButtons::bbEFontClick}};
    Control<PictureButton> bbEClipboard{this, Row{.Name = "bbEClipboard",
                                                  .At = {310, 3, 20, 20},
                                                  .Hint = "Copy image to clipboard",
                                                  .Glyph = Picture(gfx::Glyph::Clipboard),
                                                  .In = &TfoEButtons::paESelections,
                                                  .OnClick = &TfoEButtons::bbEClipboardClick}};
    // Leads to more than the bitmap its hint speaks of: the save dialog also offers the favicon
    // set as an extra action.
    Control<PictureButton> bbEToFile{this, Row{.Name = "bbEToFile",
                                               .At = {335, 3, 20, 20},
                                               .Hint = "Copy image to file",
                                               .Glyph = Picture(gfx::Glyph::ToFile),
                                               .In = &TfoEButtons::paESelections,
                                               .OnClick = &TfoEButtons::bbEToFileClick}};
    // A swatch without a handler. Its background is the face colour, set at creation and again
    // when FormShow brings a new one.
    Control<platform::Panel> paEColour{this, Row{.Name = "paEColour",
                                                 .At = {5, 27, 20, 20},
                                                 .Hint = "Current button colour",
                                                 .In = &TfoEButtons::paESelections}};
    // Leaves this screen for the colour screen. The face changes when the form is shown again, not
    // during the click.
    Control<PictureButton> bbEColour{this, Row{.Name = "bbEColour",
                                               .At = {25, 27, 20, 20},
                                               .Hint = "Select button colour",
                                               .Glyph = Picture(gfx::Glyph::Colours),
                                               .In = &TfoEButtons::paESelections,
                                               .OnClick = &TfoEButtons::bbEColourClick}};
    // Steps the width of the rectangle already drawn by -1 and repaints, with no new drag needed.
    Control<PictureButton> bbEIn{this, Row{.Name = "bbEIn",
                                           .At = {55, 27, 20, 20},
                                           .Hint = "Reduce button image width",
                                           .Glyph = Picture(gfx::Glyph::Narrower),
                                           .In = &TfoEButtons::paESelections,
                                           .OnClick = &TfoEButtons::bbEInClick}};
    // The opposite of bbEIn, a width step of +1.
    Control<PictureButton> bbEOut{this, Row{.Name = "bbEOut",
                                            .At = {75, 27, 20, 20},
                                            .Hint = "Increase button image width",
                                            .Glyph = Picture(gfx::Glyph::Wider),
                                            .In = &TfoEButtons::paESelections,
                                            .OnClick = &TfoEButtons::bbEOutClick}};
    // Down refers to the height, which takes a step of -1; it is not a command to move the button
    // down the surface.
    Control<PictureButton> bbEDown{this, Row{.Name = "bbEDown",
                                             .At = {95, 27, 20, 20},
                                             .Hint = "Decrease button image height",
                                             .Glyph = Picture(gfx::Glyph::Lower),
                                             .In = &TfoEButtons::paESelections,
                                             .OnClick = &TfoEButtons::bbEDownClick}};
    // The opposite of bbEDown, a height step of +1.
    Control<PictureButton> bbEUp{this, Row{.Name = "bbEUp",
                                           .At = {115, 27, 20, 20},
                                           .Hint = "Increase button image height",
                                           .Glyph = Picture(gfx::Glyph::Higher),
                                           .In = &TfoEButtons::paESelections,
                                           .OnClick = &TfoEButtons::bbEUpClick}};
    // A toggle in a group of its own, so its state does not affect the draw or shade toggles. Up
    // means raised, down means pressed in.
    Control<SpeedButton> sbEUpDown{this, Row{.Name = "sbEUpDown",
                                             .At = {183, 27, 20, 20},
                                             .Hint = "Show button as raised/pressed",
                                             .Glyph = icons::RaisedButtonGlyph(),
                                             .In = &TfoEButtons::paESelections,
                                             .Group = 2,
                                             .AllUp = true,
                                             .OnClick = &TfoEButtons::sbEUpDownClick}};
    // Also a toggle by itself: up selects the light bevel, down the dark one.
    Control<SpeedButton> sbEShade{this, Row{.Name = "sbEShade",
                                            .At = {207, 27, 20, 20},
                                            .Hint = "Select light/dark bevel",
                                            .Glyph = Picture(gfx::Glyph::Shade),
                                            .In = &TfoEButtons::paESelections,
                                            .Group = 3,
                                            .AllUp = true,
                                            .OnClick = &TfoEButtons::sbEShadeClick}};

    // A line of advice and not a command, whatever its name suggests: it has no handler. Its row
    // names no parent panel, as it belongs below the toolbar.
    Control<platform::Label> Convert{this, Row{.Name = "Convert",
                                               .At = {97, 208, 180, 41},
                                               .Text = "For a transparent background, use a conversion program to "
                                                       "convert image to a .png or .gif format",
                                               .WordWrap = true}};
    // Cancel is set here and not on Quit, so cancelling goes back to the menu and does not end the
    // program.
    Control<platform::Button> foEMenu{this, Row{.Name = "foEMenu",
                                                .At = {13, 208, 60, 25},
                                                .Text = "Main menu",
                                                .Cancel = true,
                                                .OnClick = &TfoEButtons::foEMenuClick}};
    // Ends the whole program, just as closing the window does.
    Control<platform::Button> foEQuit{
        this, Row{.Name = "foEQuit", .At = {302, 208, 45, 25}, .Text = "Quit", .OnClick = &TfoEButtons::foEQuitClick}};

    // The state behind the controls: the button's design, the progress of a drag, pending colour
    // requests and the favicon run. It is declared after the controls and so constructed after
    // them, which means that no control row may read it. FormCreate copies its start values into
    // them instead.
    icons::ButtonsScreenModel Model;

    void sbEDrawClick();
    // The argument saying which arrow was pressed is not used; the new position is read from the
    // control. The same holds for udEBevelClick.
    void udEShapesClick(platform::UDBtnType button);
    void udEBevelClick(platform::UDBtnType button);
    void sbEUpDownClick();
    void sbEShadeClick();
    void bbEFontClick();
    void edETextChange();
    void bbEColourClick();
    void bbEPaintFormClick();
    void bbEInClick();
    void bbEOutClick();
    void bbEDownClick();
    void bbEUpClick();
    void bbEClipboardClick();
    // Writes a bitmap or passes on to SaveFaviconSet, depending on what the dialog returns. A
    // cancelled dialog does nothing.
    void bbEToFileClick();
    void foEMenuClick();
    void foEQuitClick();

protected:
    void FormCreate() override;
    // Also the way back from the colour screen, where a requested colour is applied.
    void FormShow() override;
    void FormPaint() override;
    void FormClose() override;
    // The three mouse handlers form one sequence. A press is ignored unless drawing is armed, and
    // moves and releases are ignored unless a drag is under way, so stray clicks on the surface do
    // nothing.
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

private:
    // A glyph drawn with the desktop's letters.
    static base::ArgbImage Picture(gfx::Glyph glyph);
    // The favicon set of the button, offered by the save dialog: into a folder chosen next.
    void SaveFaviconSet();
    // Called with the exit status and both output texts when the run ends. This is where the
    // running flag is cleared, and until then another set is refused.
    void FaviconFinished(int status, const std::string& out, const std::string& err);
    // Declared after Model and so destroyed before it. That order matters because the callback
    // given to Start captures this form and writes to Model.
    platform::ChildProcess favicon_;
    // Calls must come in pairs around an unchanged rectangle, the first to show the outline and
    // the second to remove it. It relies on the pen mode and brush that FormMouseDown sets.
    void DrawOutline();
};
