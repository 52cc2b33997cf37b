#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "images/core/ImageViewerScreenModel.h"
#include "platform/ControlTable.h"

// "Display JPEG and GIF images": writes a page showing the chosen images with their sizes and
// opens it with the desktop's program for web pages.
class TfoCShowImages : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ShowImages;

    TfoCShowImages();

    template <class W>
    using Control = platform::Control<W>;
    using Row = platform::ControlRow<TfoCShowImages>;

    // The controls, one row each, in their creation and tab order.
    Control<platform::Button> buCSelectFiles{this, Row{.Name = "buCSelectFiles",
                                                       .At = {8, 32, 75, 25},
                                                       .Text = "Select files",
                                                       .Hint = "Select image files to display",
                                                       .OnClick = &TfoCShowImages::buCSelectFilesClick}};
    Control<platform::Button> buCMainMEnu{this, Row{.Name = "buCMainMEnu",
                                                    .At = {96, 32, 75, 25},
                                                    .Text = "Main menu",
                                                    .Cancel = true,
                                                    .OnClick = &TfoCShowImages::buCMainMEnuClick}};
    Control<platform::Button> buCQuit{
        this,
        Row{.Name = "buCQuit", .At = {184, 32, 75, 25}, .Text = "Quit", .OnClick = &TfoCShowImages::buCQuitClick}};

    images::ImageViewerScreenModel Model;

    void buCSelectFilesClick();
    // Writes and opens the page of these images, chosen in the dialog or dropped.
    void ShowFiles(const std::vector<std::string>& files);
    void buCMainMEnuClick();
    void buCQuitClick();
    // Offers to keep the page written last; No deletes it.
    void CheckDelete();

protected:
    void FormCreate() override;
    void FormClose() override;
    void FormDropFiles(const std::vector<std::string>& files) override;
};

namespace ImageDisplay {

// Where the page goes (io::ProgramScratchFolder): the user's cache folder, else
// $XDG_RUNTIME_DIR, else a private temporary folder; never beside the program, which an
// installed program cannot write to. Empty when none can be written.
std::string PageFolder();
}  // namespace ImageDisplay
