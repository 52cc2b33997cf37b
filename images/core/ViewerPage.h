#pragma once

#include <cstdint>
#include <string>

namespace images {

// The viewer page is written piece by piece, so that a failure while images are measured
// leaves the page as far as it had come. Every line ends with CR LF.

// Lines 1 to 9: the head, with the image folder (trailing separator included) as its heading.
std::string PageHead(const std::string& folder);
// One image's two lines: the picture by its absolute path, then its name, sizes and file size
// text (empty when the size is unknown).
std::string PageImageBlock(const std::string& folder, const std::string& name, std::uint16_t width,
                           std::uint16_t height, const std::string& sizeText);
// The last two lines.
std::string PageEnd();

// & < > and " as character references, so a name cannot end an attribute or open a tag.
std::string HtmlEscape(const std::string& text);
// %, # and ? as %25, %23 and %3F: in a SRC they would otherwise start an escape, a fragment or
// a query instead of standing for themselves in the file name.
std::string PercentEncodeSrc(const std::string& path);

}  // namespace images
