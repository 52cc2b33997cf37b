#pragma once

#include <optional>
#include <string>

#include "images/core/HeaderReaders.h"
#include "images/core/ImageMeasure.h"

namespace images {

// The size of a file the user named, by the reader its extension chose. A GIF that cannot be
// read, and a GIF or PNG whose size cannot be found, give 0 x 0; every other failure raises
// its error for the standard report ("Cannot open file %s" for a file that is not a regular
// one).
base::Size MeasureFile(SizeReader reader, const std::string& path);

// The same with what the header tells beyond the size shown (the kind, the stored size, the
// turn), for a screen that says how the two differ; none where MeasureFile gives 0 x 0.
std::optional<MeasuredImage> MeasureShownImage(SizeReader reader, const std::string& path);

}  // namespace images
