#pragma once

#include <string>

namespace images {

// What the size screen keeps between its handlers. The screen owns one; tests read and set it.
struct ImageSizeScreenModel {
    // The markup of the last file measured, empty when the last choice gave no size.
    std::string ImgText;
    // The note under the edits when the size shown is not the stored one, empty when it is.
    std::string SizeNote;
};

}  // namespace images
