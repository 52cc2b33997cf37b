#pragma once

#include <optional>
#include <string>

#include "io/FileNames.h"

namespace images {

using io::CountDots;
using io::FolderPart;
using io::LowerAscii;
using io::NamePart;

// The size screen's extension: everything after the last "." of the whole path (the search
// does not stop at a folder separator), ASCII letters lower-cased; none when there is no ".".
std::optional<std::string> SizeScreenExtension(const std::string& path);

// Which reader measures a file. Png is the size screen's own PNG reader; Apng reads a PNG
// whole, chunk by chunk, for the .apng extension.
enum class SizeReader { None, Jpeg, Gif, Png, Bmp, Ico, Metafile, Webp, Heif, Jxl, Svg, Apng };
// The size screen's choice by a lower-case extension ("jpg", "bmp", "webp", ...).
SizeReader ReaderForExtension(const std::string& lowerExtension);
// The viewer page's choice by its extension (".jpg", ".gif", ...): the kinds a browser shows,
// JPEG, GIF, PNG and the web formats, but no BMP, ICO or metafile.
SizeReader ViewerReaderForExtension(const std::string& viewerExtension);

// The viewer page's extension of a file name: from its last "." on, dot included, lower-cased;
// empty when the name has no ".".
std::string ViewerExtension(const std::string& name);

// The converter's output-name check: at most one "." in the file's own name. A failing name
// is told as "Invalid file name" with the path.
bool ConvertOutputNameValid(const std::string& path);
inline constexpr const char* kInvalidFileName = "Invalid file name";

}  // namespace images
