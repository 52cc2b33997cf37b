#pragma once

#include <string>
#include <vector>

#include "common/ScreenId.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// "Display JPEG and GIF images": writes a page showing the chosen images with their sizes and
// opens it with the desktop's program for web pages.
class TfoCShowImages : public platform::Form {
public:
    static constexpr common::ScreenId kScreen = common::ScreenId::ShowImages;

    TfoCShowImages();

    platform::Button* buCSelectFiles;
    platform::Button* buCMainMEnu;
    platform::Button* buCQuit;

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
extern std::string TempFilePath;
extern bool TempFileWritten;

// Where the page goes: the user's cache folder, since an installed program cannot write beside
// itself; the program's own folder only when there is no cache folder to be had.
std::string PageFolder();
}  // namespace ImageDisplay
