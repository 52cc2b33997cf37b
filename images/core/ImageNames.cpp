#include "images/core/ImageNames.h"

#include <algorithm>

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

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<std::string> SizeScreenExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return LowerAscii(path.substr(dot + 1));
}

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
    return ext.empty() ? SizeReader::None : WebReaderForExtension(ext.substr(1));
}

std::string ViewerExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    return LowerAscii(name.substr(dot));
}

int CountDots(const std::string& path) { return static_cast<int>(std::count(path.begin(), path.end(), '.')); }

std::string NamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace images
