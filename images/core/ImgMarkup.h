#pragma once

#include <string>

namespace images {

// `<img src="SRC" width="W" height="H" alt="">` with SRC percent-encoded so that a browser finds
// that very file (base::PercentEncodeSrc) and HTML-escaped, as the viewer page writes its sources.
std::string ImgMarkup(const std::string& src, int width, int height);

}  // namespace images
