#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

// "Display JPEG and GIF images": writes a page showing the chosen images with their sizes and
// opens it with the desktop's program for web pages.
class TfoCShowImages : public platform::Form {
public:
    TfoCShowImages();

    platform::Button* buCSelectFiles;
    platform::Button* buCMainMEnu;
    platform::Button* buCQuit;

    void buCSelectFilesClick();
    void buCMainMEnuClick();
    void buCQuitClick();
    // Offers to keep the page written last; No deletes it.
    void CheckDelete();

protected:
    void FormCreate() override;
    void FormClose() override;
};

namespace ImageDisplay {
extern std::string TempFileName;
extern std::string TempFilePath;
extern bool TempFileWritten;

// Where the page goes: the program's own folder, or the user's cache folder when the program's
// folder cannot be written (an installed program).
std::string PageFolder();
std::string PageFolderFor(const std::string& programFolder);
} // namespace ImageDisplay

extern TfoCShowImages* foCShowImages;
