#pragma once

#include <optional>

#include "base/Geometry.h"
#include "gfx/Surface.h"

namespace gfx {

// Where picture appears in shot, pixel for pixel with alpha ignored: the place of picture's
// top-left in shot's pixels. Meant for finding a window in a screenshot of the display, so it
// answers only when it is sure. A few of picture's pixels may differ (a pressed button, a
// blinking caret). The picture may hang off shot's edges as long as at least half of it, and
// half of its detail, lies within; only that part is compared, and the place may be negative.
// No answer when the picture is not there, is there more than once, is too plain to tell one
// place from another, or differs in more than a small share of its pixels.
std::optional<base::Point> FindPicture(ConstSurface shot, ConstSurface picture);

}  // namespace gfx
