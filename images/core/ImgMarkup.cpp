/*
 * Builds an img tag for one file, percent-encoding the path first and escaping the result for HTML
 * second.
 */
#include "images/core/ImgMarkup.h"

#include "base/TextEscape.h"

namespace images {

std::string ImgMarkup(const std::string& src, int width, int height) {
    return "<img src=\"" + base::HtmlEscape(base::PercentEncodeSrc(src)) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" alt=\"\">";
}

}  // namespace images
