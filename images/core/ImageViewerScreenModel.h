#pragma once

#include <string>

namespace images {

// What the viewer screen keeps between its handlers. The screen owns one; tests read and set it.
struct ImageViewerScreenModel {
    // The page's own name, in the page folder.
    std::string TempFileName = "TmxImages.htm";
    // Where the page was written last, and whether it is there to offer for keeping.
    std::string TempFilePath;
    bool TempFileWritten = false;
};

}  // namespace images
