/*
 * Picks the reader for a file from its extension and checks output names. The size screen passes
 * extensions without the dot and the viewer page with it; both fall back to one shared list of web
 * formats. Comparisons are exact, so extensions must already be lower-case.
 */
#include "images/core/ImageNames.h"

namespace images {
namespace {

SizeReader WebReaderForExtension(const std::string& ext) {
    if (ext == "webp") return SizeReader::Webp;
    if (ext == "avif" || ext == "heic" || ext == "heif") return SizeReader::Heif;
    if (ext == "jxl") return SizeReader::Jxl;
    if (ext == "svg") return SizeReader::Svg;
    if (ext == "apng") return SizeReader::Apng;
    return SizeReader::None;
}

}  // namespace

std::optional<std::string> SizeScreenExtension(const std::string& path) { return io::ExtensionAfterLastDot(path); }

SizeReader ReaderForExtension(const std::string& ext) {
    if (ext == "jpg" || ext == "jpeg") return SizeReader::Jpeg;
    if (ext == "gif") return SizeReader::Gif;
    if (ext == "png") return SizeReader::Png;
    if (ext == "bmp") return SizeReader::Bmp;
    if (ext == "ico") return SizeReader::Ico;
    if (ext == "emf" || ext == "wmf") return SizeReader::Metafile;
    return WebReaderForExtension(ext);
}

SizeReader ViewerReaderForExtension(const std::string& ext) {
    if (ext == ".jpg" || ext == ".jpeg") return SizeReader::Jpeg;
    if (ext == ".gif") return SizeReader::Gif;
    if (ext == ".png") return SizeReader::Png;
    // The list of web formats has no dots, so ".webp" is looked up as "webp". The empty case is
    // taken first because substr(1) throws on an empty string.
    return ext.empty() ? SizeReader::None : WebReaderForExtension(ext.substr(1));
}

std::string ViewerExtension(const std::string& name) {
    const auto extension = io::ExtensionAfterLastDot(name);
    return extension ? "." + *extension : std::string();
}

// Dots in folder names do not count: "v1.2/photo.png" passes, "photo.old.png" fails.
bool ConvertOutputNameValid(const std::string& path) { return CountDots(NamePart(path)) <= 1; }

}  // namespace images
