#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace icons {

// What a site icon's SVG holds that matters before it is drawn or served: a browser shows an
// SVG favicon as an image, which loads nothing and runs nothing, so a reference outside the
// document or a script is a part that will be missing, and a drawing tool may follow it.
struct SvgScan {
    bool Parsed = false;  // well-formed, with an svg root and no refused DOCTYPE entity
    bool HasViewBox = false;
    bool HasScript = false;               // a script element or an on* event attribute
    std::optional<std::string> External;  // the first reference outside the document
};

// The document is parsed whole by expat, loading no external entity.
SvgScan ScanSvg(std::span<const std::uint8_t> file);

}  // namespace icons
