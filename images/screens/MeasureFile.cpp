#include "images/screens/MeasureFile.h"

#include "images/core/NamedFileSize.h"
#include "platform/Error.h"

namespace images {

base::Size MeasureFile(SizeReader reader, const std::string& path) {
    auto size = MeasureNamedFile(reader, path);
    if (size) return *size;
    if (size.Error().Kind == ImageErrorKind::CannotOpen && reader == SizeReader::Gif) return {};
    if (size.Error().SizeUndetermined()) return {};
    throw platform::Error(images::UserText(size.Error()));
}

}  // namespace images
