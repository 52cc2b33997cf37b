#pragma once

#include <memory>

#include "base/Geometry.h"
#include "colour/core/PickerScreenModel.h"
#include "common/ScreenId.h"
#include "platform/Bitmap.h"
#include "platform/ControlTable.h"

// The screen colour picker: press on its surface, move anywhere on the desktop, release; the
// 11 by 11 pixels round the cursor are shown 1:1 and enlarged, and the middle one becomes the
// foreground (left button) or the background (any other).
class Tfo6Picker : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::Picker;

    Tfo6Picker();

    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Edit = platform::Edit;
    using Button = platform::Button;
    using PictureButton = platform::PictureButton;
    using Row = platform::ControlRow<Tfo6Picker>;

    // The controls, one row each, in their creation and tab order.
    // Sized to its text: this desktop's stand-in font is a little wider than the designed one.
    Control<Label> la6Fore{this, Row{.Name = "la6Fore", .At = {75, 0}, .Text = "Foreground"}};
    Control<Label> la6Back{this, Row{.Name = "la6Back", .At = {143, 1, 58, 13}, .Text = "Background"}};
    Control<Edit> ed6Hexval{
        this,
        Row{.Name = "ed6Hexval", .At = {75, 14, 55, 21}, .ReadOnly = true, .OnPaste = &Tfo6Picker::ed6HexvalPaste}};
    Control<Edit> ed6back{
        this, Row{.Name = "ed6back", .At = {144, 14, 55, 21}, .ReadOnly = true, .OnPaste = &Tfo6Picker::ed6backPaste}};
    Control<PictureButton> bb6ForeCopy{this, Row{.Name = "bb6ForeCopy",
                                                 .At = {105, 39, 25, 25},
                                                 .Hint = "Copy foreground value to clipboard",
                                                 .Picture = "edit-copy",
                                                 .OnClick = &Tfo6Picker::bb6ForeCopyClick}};
    Control<PictureButton> bb6BackCopy{this, Row{.Name = "bb6BackCopy",
                                                 .At = {174, 39, 25, 25},
                                                 .Hint = "Copy background value to clipboard",
                                                 .Picture = "edit-copy",
                                                 .OnClick = &Tfo6Picker::bb6BackCopyClick}};
    // Four lines in the designed font (129 x 52) take five in this desktop's wider stand-in:
    // taller, above the strip, and set smaller where needed (the constructor fits it) to stay
    // clear of the window's right edge.
    Control<Label> la6Info{this, Row{.Name = "la6Info",
                                     .At = {76, 68, 129, 56},
                                     .Text = "Left click in top left square for foreground, right click background - "
                                             "move cursor to wanted pixel and release",
                                     .WordWrap = true}};
    Control<Button> bu624bit{this, Row{.Name = "bu624bit",
                                       .At = {39, 75, 34, 20},
                                       .Text = "24 bit ",
                                       .Hint = "24 bit colour selection",
                                       .OnClick = &Tfo6Picker::bu624bitClick}};
    Control<Button> bu6Menu{this, Row{.Name = "bu6Menu",
                                      .At = {39, 99, 34, 20},
                                      .Text = "Menu",
                                      .Hint = "Return to main menu",
                                      .Cancel = true,
                                      .OnClick = &Tfo6Picker::bu6MenuClick}};
    Control<Button> bu6quit{
        this, Row{.Name = "bu6quit", .At = {4, 99, 28, 20}, .Text = "Quit", .OnClick = &Tfo6Picker::bu6quitClick}};
    // The sample chooser beside the actual-size view: a click moves to the next size, a right
    // click lists them all.
    Control<Button> bu6Sample{this, Row{.Name = "bu6Sample",
                                        .At = {22, 75, 16, 20},
                                        .Text = "1",
                                        .Hint = "Sample: the pixel, or the average of 3 × 3, 5 × 5 or 9 × 9 pixels",
                                        .AccessibleName = "Sample 1 pixel",
                                        .OnClick = &Tfo6Picker::bu6SampleClick}};

    colour::PickerScreenModel Model;
    // The last screen square read and its enlargement; they exist from when the screen is shown
    // until the user leaves by "24 bit ", quits or closes.
    std::unique_ptr<platform::Bitmap> GrabImage;
    std::unique_ptr<platform::Bitmap> ZoomImage;

    bool ed6HexvalPaste(const std::string& text) { return PasteValue(colour::PickSide::Fore, text); }
    bool ed6backPaste(const std::string& text) { return PasteValue(colour::PickSide::Back, text); }
    void bb6ForeCopyClick();
    void bb6BackCopyClick();
    void bu624bitClick();
    void bu6MenuClick();
    void bu6quitClick();
    void bu6SampleClick();
    // Sets the sample size, one of colour::kSampleSizes, and shows it on the chooser.
    void SetSampleSize(int size);

    // The mouse handlers are public so that a benchmark can drive a sample directly.
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormMouseMove(int x, int y) override;
    void FormMouseUp(platform::MouseButton button, int x, int y) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormPaint() override;
    void FormClose() override;

private:
    void DrawSwatch(const base::Rect& swatch, TColor colour);
    // Reads the pixels around a desktop point into the views and picks the middle one.
    void Sample(int screenX, int screenY);
    void MakeImages();
    // The pick just made joins the kept picks, and the file is written again.
    void RememberPick();
    void LoadPicks();
    // A sample was read since the press: the release makes it a pick.
    bool sampledSincePress_ = false;
    // Any CSS colour pasted into a hex value edit becomes that side's colour; it is no pick.
    bool PasteValue(colour::PickSide side, const std::string& text);
    void ReleaseImages();
};
