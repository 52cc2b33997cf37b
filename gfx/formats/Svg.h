#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "gfx/formats/ImageInfo.h"

namespace gfx {

// A length of the root element's width or height in CSS pixels: px (or no unit), pt, pc, mm,
// cm, in, and em at 16 px. None for a percentage, "auto", a length of no size or anything that
// is not a length, all of which leave the size to the viewBox as browsers do.
std::optional<double> SvgLength(std::string_view text);

// The size of an SVG document as an <img> shows it: the root svg element's width and height;
// where one is missing the viewBox's aspect gives it from the other; where both are, the
// viewBox's own width and height. Rounded to whole pixels. The document is parsed whole by
// expat, so a cut file is refused; it loads no external entity, and a DOCTYPE declaring an
// external entity or an entity that refers to others is refused before anything is expanded.
InfoResult ReadSvgInfo(std::span<const std::uint8_t> file);

}  // namespace gfx
