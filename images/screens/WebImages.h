/*
 * Lays out a form whose controls are members built from table rows, which give position, texts
 * and, for the buttons, the method a click runs. The handlers share Model, which holds the image
 * list, the running flag, the progress counts and the finished markup, while the typed settings
 * stay in the edit fields until Make reads them. Make hands the work to child_, and Finished takes
 * the result back into Model, where Copy markup finds it.
 */
#pragma once

#include <string>
#include <vector>

#include "common/Screens.h"
#include "images/core/WebImagesModel.h"
#include "platform/ControlTable.h"
#include "platform/Shell.h"

// "Web images": responsive sets of images opened or dropped, at the widths, in the formats and
// with the sizes chosen; Make writes them through tintmill srcset, a program of its own, so the
// desktop never loads its image library, and Copy markup gives their <picture> markup.
class TfoFWebImages : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::WebImages;

    TfoFWebImages();

    // Row is bound to this class, so OnClick takes pointers to its own methods. The members below
    // are initialised in the order they are declared, so moving a row changes the creation and tab
    // order with it.
    template <class W>
    using Control = platform::Control<W>;
    using Button = platform::Button;
    using Edit = platform::Edit;
    using Label = platform::Label;
    using Row = platform::ControlRow<TfoFWebImages>;

    // The controls, one row each, in their creation and tab order.
    Control<Button> buFOpen{this, Row{.Name = "buFOpen",
                                      .At = {8, 8, 100, 25},
                                      .Text = "Open images",
                                      .Hint = "Choose the images to make sets of",
                                      .OnClick = &TfoFWebImages::buFOpenClick}};
    Control<Button> buFClear{this, Row{.Name = "buFClear",
                                       .At = {116, 8, 75, 25},
                                       .Text = "Clear",
                                       .Hint = "Take every image off the list",
                                       .OnClick = &TfoFWebImages::buFClearClick}};
    // Shows Model.Images and holds nothing of its own: code that changes the model's list must
    // call SetItems afterwards, as AddImages and Clear do.
    Control<platform::ListBox> lbFImages{this, Row{.Name = "lbFImages",
                                                   .At = {8, 40, 352, 84},
                                                   .Hint = "The images; open or drop more",
                                                   .AccessibleName = "Images"}};
    // A label's top lies 3 pixels below its field's, here 135 against 132, and the rows follow 28
    // pixels apart. The fields start at 70 and are 290 wide, so they end at 360, level with the
    // list box, which is 352 wide from 8.
    Control<Label> laFWidths{this, Row{.Name = "laFWidths", .At = {8, 135, 0, 0}, .Text = "Widths"}};
    Control<Edit> edFWidths{this, Row{.Name = "edFWidths",
                                      .At = {70, 132, 290, 21},
                                      .Hint = "Widths in pixels, split by commas",
                                      .AccessibleName = "Widths"}};
    Control<Label> laFFormats{this, Row{.Name = "laFFormats", .At = {8, 163, 0, 0}, .Text = "Formats"}};
    // Order matters here, since the last format is the one the plain img gets. FormCreate fills in
    // the default list, and the text goes to the child program as typed.
    Control<Edit> edFFormats{this, Row{.Name = "edFFormats",
                                       .At = {70, 160, 290, 21},
                                       .Hint = "avif, webp, jpg, png or jxl, split by commas; the last is the img's",
                                       .AccessibleName = "Formats"}};
    Control<Label> laFSizes{this, Row{.Name = "laFSizes", .At = {8, 191, 0, 0}, .Text = "Sizes"}};
    Control<Edit> edFSizes{this, Row{.Name = "edFSizes",
                                     .At = {70, 188, 290, 21},
                                     .Hint = "The sizes attribute, as the page's layout gives the image's width",
                                     .AccessibleName = "Sizes"}};
    Control<Label> laFFolder{this, Row{.Name = "laFFolder", .At = {8, 219, 0, 0}, .Text = "Folder"}};
    // Read twice: by Make for the child's arguments, and by Finished to show where the files went.
    // Empty is a valid value both times.
    Control<Edit> edFFolder{this, Row{.Name = "edFFolder",
                                      .At = {70, 216, 290, 21},
                                      .Hint = "The folder the files go to; empty: beside the first image",
                                      .ShowsEnd = true,
                                      .AccessibleName = "Folder"}};
    // The total comes from the child's own progress lines, so until the first one arrives the bar
    // stands at 0 of 1. Success sets it to 1 of 1, full whatever was counted.
    Control<platform::ProgressBar> pbFProgress{this, Row{.Name = "pbFProgress",
                                                         .At = {8, 246, 352, 12},
                                                         .Hint = "Files written of the set",
                                                         .AccessibleName = "Progress"}};
    Control<Button> buFMake{this, Row{.Name = "buFMake",
                                      .At = {8, 266, 75, 25},
                                      .Text = "Make",
                                      .Hint = "Write every image's set of files",
                                      .OnClick = &TfoFWebImages::buFMakeClick}};
    // Works whenever there is markup, also after a run that failed part way; with none, a message
    // asks for the sets to be made first.
    Control<Button> buFCopy{this, Row{.Name = "buFCopy",
                                      .At = {91, 266, 100, 25},
                                      .Text = "Copy markup",
                                      .Hint = "Copy the sets' <picture> markup to the clipboard",
                                      .OnClick = &TfoFWebImages::buFCopyClick}};
    Control<Button> buFMenu{this, Row{.Name = "buFMenu",
                                      .At = {199, 266, 75, 25},
                                      .Text = "Menu",
                                      .Hint = "Return to main menu",
                                      .Cancel = true,
                                      .OnClick = &TfoFWebImages::buFMenuClick}};
    Control<Button> buFQuit{
        this,
        Row{.Name = "buFQuit", .At = {285, 266, 75, 25}, .Text = "Quit", .OnClick = &TfoFWebImages::buFQuitClick}};

    // Running is true from Make until Finished, and Images must not be emptied in that time, as
    // Finished may read its first entry.
    images::WebImagesModel Model;

    void buFOpenClick();
    void buFClearClick();
    // Does nothing during a run, and asks for images when the list is empty. The outcome comes
    // later, through Finished.
    void buFMakeClick();
    void buFCopyClick();
    void buFMenuClick();
    void buFQuitClick();
    // Adds images to the list, as the dialog and a drop do.
    void AddImages(const std::vector<std::string>& paths);

protected:
    void FormCreate() override;
    // Called for files dropped on the form, which the constructor turns on with AcceptFileDrops.
    // They are added with no check here of their extensions, unlike the dialog, which has a
    // filter.
    void FormDropFiles(const std::vector<std::string>& files) override;

private:
    // Ends a run: status 0 is success, below 0 means the program could not be started, and above 0
    // is a failure explained by the text in err. out is kept as the markup in all three cases.
    void Finished(int status, const std::string& out, const std::string& err);
    // Declared last, so it is destroyed first, while Model and the controls that its callbacks use
    // through this still exist. Keep it below them.
    platform::ChildProcess child_;
};
