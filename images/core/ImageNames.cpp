#include "images/core/ImageNames.h"

namespace images {

std::optional<std::string> SizeScreenExtension(const std::string& path) { return io::ExtensionAfterLastDot(path); }

SizeReader ReaderForExtension(const std::string& ext) {
    if (ext == "jpg" || ext == "jpeg") return SizeReader::Jpeg;
    if (ext == "gif") return SizeReader::Gif;
    if (ext == "png") return SizeReader::Png;
    if (ext == "bmp") return SizeReader::Bmp;
    if (ext == "ico") return SizeReader::Ico;
    if (ext == "emf" || ext == "wmf") return SizeReader::Metafile;
    return SizeReader::None;
}

SizeReader ViewerReaderForExtension(const std::string& ext) {
    if (ext == ".jpg" || ext == ".jpeg") return SizeReader::Jpeg;
    if (ext == ".gif") return SizeReader::Gif;
    if (ext == ".png") return SizeReader::Png;
    return SizeReader::None;
}

std::string ViewerExtension(const std::string& name) {
    const auto extension = io::ExtensionAfterLastDot(name);
    return extension ? "." + *extension : std::string();
}

bool ConvertOutputNameValid(const std::string& path) { return CountDots(NamePart(path)) <= 1; }

}  // namespace images
