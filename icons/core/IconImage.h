#pragma once

#include "base/Image.h"

namespace icons {

using base::ArgbImage;

// Every icon the reader hands out has this side.
inline constexpr int kIconSide = 32;

// Nearest-neighbour scaling to kIconSide × kIconSide, for groups that hold no 32 × 32 image.
ArgbImage ScaleToIconSide(const ArgbImage& source);

}  // namespace icons
