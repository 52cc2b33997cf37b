#include "images/screens/MeasureFile.h"

#include "images/core/NamedFileSize.h"
#include "platform/Error.h"

namespace images {
namespace {

// A failure that is no size found is shown as 0 x 0; every other is raised.
void RaiseUnlessNoSize(SizeReader reader, const ImageError& error) {
    if (error.Kind == ImageErrorKind::CannotOpen && reader == SizeReader::Gif) return;
    if (error.SizeUndetermined()) return;
    throw platform::Error(images::UserText(error));
}

}  // namespace

base::Size MeasureFile(SizeReader reader, const std::string& path) {
    auto size = MeasureNamedFile(reader, path);
    if (size) return *size;
    RaiseUnlessNoSize(reader, size.Error());
    return {};
}

std::optional<MeasuredImage> MeasureShownImage(SizeReader reader, const std::string& path) {
    auto image = MeasureNamedImage(reader, path);
    if (!image) {
        RaiseUnlessNoSize(reader, image.Error());
        return std::nullopt;
    }
    // As MeasureNamedFile: a side the screens' 16 bits cannot hold is no size.
    const base::Size shown = image->Info.Displayed;
    if (shown.Width <= 0 || shown.Height <= 0 || !images::FitsScreens(shown)) return std::nullopt;
    return *image;
}

}  // namespace images
