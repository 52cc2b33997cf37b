#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "images/core/ImageSizeScreenModel.h"
#include "platform/ControlTable.h"

// "Find image size": the pixel size, as shown, of one JPEG, GIF, PNG, BMP, icon, metafile or
// web image (WebP, AVIF, HEIC, JPEG XL, SVG, APNG).
class TfoAImageSize : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ImageSize;

    TfoAImageSize();

    template <class W>
    using Control = platform::Control<W>;
    using Label = platform::Label;
    using Edit = platform::Edit;
    using Button = platform::Button;
    using Row = platform::ControlRow<TfoAImageSize>;

    // The controls, one row each, in their creation and tab order.
    // One pixel lower than designed: the stand-in font's capitals reach the top of the cell.
    Control<Label> laAWidth{
        this, Row{.Name = "laAWidth", .At = {91, 2, 35, 26}, .Text = " Width (pixels) ", .WordWrap = true}};
    // The stand-in font is wider than the designed one: "(pixels)" needs a few more pixels.
    Control<Label> laAHeight{
        this, Row{.Name = "laAHeight", .At = {152, 2, 40, 26}, .Text = "Height (pixels)", .WordWrap = true}};
    Control<Button> buASelectFile{this, Row{.Name = "buASelectFile",
                                            .At = {10, 22, 57, 25},
                                            .Text = "Select file",
                                            .OnClick = &TfoAImageSize::buASelectFileClick}};
    Control<Edit> edAWidth{this, Row{.Name = "edAWidth", .At = {87, 29, 40, 21}, .ReadOnly = true}};
    Control<Edit> edAHeight{this, Row{.Name = "edAHeight", .At = {148, 29, 41, 21}, .ReadOnly = true}};
    // Sized to its text.
    Control<Label> laAFileName{this, Row{.Name = "laAFileName", .At = {80, 55}, .Text = "File name"}};
    Control<Edit> edAFilename{this,
                              Row{.Name = "edAFilename", .At = {16, 71, 177, 21}, .ReadOnly = true, .ShowsEnd = true}};
    Control<Button> buAMenu{this, Row{.Name = "buAMenu",
                                      .At = {12, 104, 75, 25},
                                      .Text = "Main menu",
                                      .Hint = "Return to main menu",
                                      .Cancel = true,
                                      .OnClick = &TfoAImageSize::buAMenuClick}};
    Control<Button> Button1{
        this,
        Row{.Name = "Button1", .At = {118, 104, 75, 25}, .Text = "Quit", .OnClick = &TfoAImageSize::Button1Click}};
    // Copies the measured file's <img> markup; in the free space below "Select file", left of
    // the "File name" label.
    Control<Button> buACopyImg{this, Row{.Name = "buACopyImg",
                                         .At = {10, 49, 57, 20},
                                         .Text = "Copy img",
                                         .Hint = "Copy the <img> markup of the measured file to clipboard",
                                         .OnClick = &TfoAImageSize::buACopyImgClick}};

    // Says how the size shown differs from the stored one (a turn, a crop); hidden, and the
    // screen at its designed size, while it does not. Shown, it takes the row below the file
    // name, and the screen grows by it.
    Control<Label> laASizeNote{this,
                               Row{.Name = "laASizeNote", .At = {16, 96, 177, 26}, .Hidden = true, .WordWrap = true}};

    images::ImageSizeScreenModel Model;

    void buASelectFileClick();
    // Measures one file, chosen in the dialog or dropped on the screen.
    void MeasureFile(const std::string& path);
    void buAMenuClick();
    void Button1Click();
    void buACopyImgClick();
    // Shows the note, or with an empty one hides it.
    void ShowSizeNote(const std::string& note);

protected:
    void FormCreate() override;
    void FormDropFiles(const std::vector<std::string>& files) override;
};
