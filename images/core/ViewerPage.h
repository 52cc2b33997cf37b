#pragma once

#include <cstdint>
#include <string>

namespace images {

// The viewer page is written piece by piece, so that a failure while images are measured
// leaves the page as far as it had come. Every line ends with CR LF.

// Lines 1 to 9: the head, with the image folder (trailing separator included) as its heading.
std::string PageHead(const std::string& folder);
// One image's two lines: the picture by its absolute path (base::PercentEncodeSrc, so that it
// names that very file), then its name, sizes and file size text (empty when the size is
// unknown). The page declares no encoding, so it keeps to ASCII (base::NonAscii::Escape): a
// browser that guessed Latin-1 would show other names and load no image of a non-ASCII name.
std::string PageImageBlock(const std::string& folder, const std::string& name, std::uint16_t width,
                           std::uint16_t height, const std::string& sizeText);
// The last two lines.
std::string PageEnd();

}  // namespace images
