#pragma once

#include <optional>
#include <string>
#include <vector>

namespace images {

// A responsive set of one picture: its files at several widths in several formats, and the
// <picture> markup that offers them to a browser.

enum class SetFormat { Avif, Webp, Jpeg, Png, Jxl };

// By the names `--formats` takes ("avif", "webp", "jpg", "jpeg", "png", "jxl"), lower case.
std::optional<SetFormat> SetFormatForName(const std::string& name);
const char* MediaType(SetFormat format);

// The widths a source `sourceWidth` wide is written at, ascending and each once: a set never
// upscales, so widths above the source are dropped, and then the source's own width stands in
// for them (once). Empty when no width is positive.
std::vector<int> SetWidths(const std::vector<int>& requested, int sourceWidth);

// The height that keeps the source's aspect ratio at `width`, rounded to the nearest pixel (at
// least 1).
int SetHeight(int width, int sourceWidth, int sourceHeight);

// libjpeg decodes at 1/2, 1/4 or 1/8 of the stored size (rounded up) for little more than the
// cost of reading the file: the largest of those shrinks whose picture still covers `needed`,
// so a set is resampled down from it, never up; 1 when none does.
int JpegDecodeShrink(int storedWidth, int storedHeight, int neededWidth, int neededHeight);

// `NAME-W.EXT` in `folder` ("" for the current one).
std::string SetFilePath(const std::string& folder, const std::string& name, int width, const std::string& extension);

// The name a source's set is named by: its file name without the last extension.
std::string SetName(const std::string& sourcePath);

struct SetFile {
    std::string Path;  // as written, and as the markup names it
    int Width = 0, Height = 0;
};

struct SetFormatFiles {
    SetFormat Format = SetFormat::Jpeg;
    std::vector<SetFile> Files;  // ascending widths
};

// A path as one URL of a srcset candidate: the src escape, and then every space, which would
// end the URL, and a comma at either end, which the candidate parser takes as a separator.
std::string SrcsetUrl(const std::string& path);

// What a set is made of when the user names nothing else: the command's and the screen's.
inline constexpr const char* kDefaultWidths = "480,800,1200,1600";
inline constexpr const char* kDefaultFormats = "avif,webp,jpg";
inline constexpr const char* kDefaultSizes = "100vw";

// The line srcset --progress writes for each file ("tintmill: srcset: 3 of 12 files\n").
std::string SetProgressLine(int done, int total);

// One <picture>: a <source type srcset sizes> for each format but the last, and an <img> in the
// last with its largest file as src, width and height, `alt`, lazy loading and async decoding.
// Every candidate has a w descriptor (its file's real width), so sizes is always given
// (`sizes`, or 100vw when empty). Lines end in "\n".
std::string PictureMarkup(const std::vector<SetFormatFiles>& formats, const std::string& sizes, const std::string& alt);

}  // namespace images
