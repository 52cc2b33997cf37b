#pragma once

#include <vector>

#include "chars/core/Entities.h"

namespace chars {

// What the special characters map keeps between its handlers. The screen owns one; tests read
// and set it.
struct SpecialScreenModel {
    // The cell of the current selection, 1 to 128.
    int SelectedCell = 1;
    // What the search list shows, item by item.
    std::vector<FoundCharacter> Found;
};

}  // namespace chars
