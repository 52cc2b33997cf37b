#include "images/screens/MeasureFile.h"

#include "images/core/NamedFileSize.h"
#include "platform/Error.h"

namespace images {

ImageSize MeasureFile(SizeReader reader, const std::string& path) {
    auto size = MeasureNamedFile(reader, path);
    if (size) return *size;
    if (size.Error().Kind == ImageErrorKind::CannotOpen && reader == SizeReader::Gif) return {};
    if (size.Error().SizeUndetermined()) return {};
    throw platform::Error(size.Error().Text());
}

}  // namespace images
