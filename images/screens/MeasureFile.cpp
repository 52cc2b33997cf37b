#include "images/screens/MeasureFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

namespace images {

ImageSize MeasureFile(SizeReader reader, const std::string& path) {
    // Only what the reader needs is read: a size never decodes or holds the picture.
    auto file = platform::RegularFileSource::Open(path);
    if (!file) {
        if (reader == SizeReader::Gif) return {};
        throw platform::Error(platform::CannotOpenFileText(path));
    }
    auto size = MeasureSize(reader, *file.Value());
    if (size) return *size;
    if (size.Error().Kind == ImageErrorKind::CannotOpen) throw platform::Error(platform::CannotOpenFileText(path));
    if (size.Error().SizeUndetermined()) return {};
    throw platform::Error(size.Error().Text());
}

}  // namespace images
