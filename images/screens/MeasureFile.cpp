#include "images/screens/MeasureFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

namespace images {

ImageSize MeasureFile(SizeReader reader, const std::string& path) {
    auto bytes = platform::ReadRegularFile(path);
    if (!bytes) {
        if (reader == SizeReader::Gif) return {};
        throw platform::Error(platform::CannotOpenFileText(path));
    }
    auto size = MeasureSize(reader, *bytes);
    if (size) return *size;
    if (size.Error().SizeUndetermined()) return {};
    throw platform::Error(size.Error().Text());
}

}  // namespace images
