/*
 * Finds a picture file's pixel size by picking a format reader from the extension. Failures in the
 * readers come back as error values and are raised here as Error with the format's own text.
 */
#include "platform/Picture.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/formats/Bmp.h"
#include "platform/formats/Ico.h"
#include "platform/formats/Metafile.h"

namespace platform {

namespace {
std::string LowerExtension(const std::string& path) {
    // The search covers the whole path: "a.b/file" yields "b/file", which matches no format.
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}
} // namespace

formats::PixelSize LoadPictureSize(const std::string& path) {
    const std::string ext = LowerExtension(path);
    // Checked before reading, so an unsupported extension is reported even if the file does not
    // exist.
    if (ext != "bmp" && ext != "ico" && ext != "emf" && ext != "wmf") throw Error("Bitmap image is not valid");
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    if (ext == "bmp") {
        // The loader loads the whole bitmap, so a file with missing pixels is refused too.
        auto image = formats::DecodeBmp(bytes);
        if (!image) throw Error(formats::FormatErrorText(image.Error()));
        return {image->width, image->height};
    }
    auto size = ext == "ico" ? formats::ReadIcoSize(bytes) : formats::ReadMetafileSize(bytes);
    if (!size) throw Error(formats::FormatErrorText(size.Error()));
    return *size;
}

} // namespace platform
