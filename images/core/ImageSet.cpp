/*
 * Plans a set of resized copies of one image and writes the HTML that offers them to a browser.
 * SetWidths and SetHeight settle the sizes, JpegDecodeShrink how far a JPEG source may be reduced
 * while decoding, and SetFilePath the file names. PictureMarkup then turns the finished files into
 * a picture element, and relies on the files of its last format being in ascending width.
 */
#include "images/core/ImageSet.h"

#include <algorithm>
#include <cmath>

#include "base/TextEscape.h"
#include "images/core/ImageNames.h"
#include "io/FileNames.h"

namespace images {

std::optional<SetFormat> SetFormatForName(const std::string& name) {
    if (name == "avif") return SetFormat::Avif;
    if (name == "webp") return SetFormat::Webp;
    if (name == "jpg" || name == "jpeg") return SetFormat::Jpeg;
    if (name == "png") return SetFormat::Png;
    if (name == "jxl") return SetFormat::Jxl;
    return std::nullopt;
}

const char* MediaType(SetFormat format) {
    switch (format) {
    case SetFormat::Avif: return "image/avif";
    case SetFormat::Webp: return "image/webp";
    case SetFormat::Jpeg: return "image/jpeg";
    case SetFormat::Png: return "image/png";
    case SetFormat::Jxl: return "image/jxl";
    }
    return "image/jpeg";
}

// Never enlarges: widths above the source's are replaced by one copy at the source width. Requests
// of 1600, 400, 800 and 400 for a source 1000 wide give 400, 800, 1000.
std::vector<int> SetWidths(const std::vector<int>& requested, int sourceWidth) {
    std::vector<int> widths;
    bool dropped = false;
    for (const int w : requested) {
        if (w <= 0) continue;
        if (w > sourceWidth) {
            dropped = true;
        } else {
            widths.push_back(w);
        }
    }
    if (dropped && sourceWidth > 0) widths.push_back(sourceWidth);
    std::sort(widths.begin(), widths.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    return widths;
}

int SetHeight(int width, int sourceWidth, int sourceHeight) {
    if (sourceWidth <= 0) return 1;
    // The cast comes before the multiplication, so large sides do not overflow int. Width 800 from
    // 4000 x 3000 gives 600; width 10 from 4000 x 10 rounds to 0 and is raised to 1.
    const double exact = static_cast<double>(width) * sourceHeight / sourceWidth;
    return std::max(1, static_cast<int>(std::lround(exact)));
}

// Finds the largest of 8, 4, 2 and 1 that leaves both sides, rounded up, at least as large as
// needed. For 4000 x 3000 needing 800 x 600, 8 gives 500 x 375, too small, and 4 gives 1000 x 750,
// so the result is 4. It is 1 even when the source itself is too small.
int JpegDecodeShrink(int storedWidth, int storedHeight, int neededWidth, int neededHeight) {
    int shrink = 8;
    while (shrink > 1 &&
           ((storedWidth + shrink - 1) / shrink < neededWidth || (storedHeight + shrink - 1) / shrink < neededHeight))
        shrink /= 2;
    return shrink;
}

std::string SetFilePath(const std::string& folder, const std::string& name, int width, const std::string& extension) {
    return io::JoinPath(folder, name + "-" + std::to_string(width) + "." + extension);
}

std::string SetName(const std::string& sourcePath) { return io::NameStem(sourcePath); }

std::string SetProgressLine(int done, int total) {
    return "tintmill: srcset: " + std::to_string(done) + " of " + std::to_string(total) + " files\n";
}

std::string SrcsetUrl(const std::string& path) {
    const std::string src = base::PercentEncodeSrc(path);
    std::string out;
    out.reserve(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        // In a srcset a space ends the URL and a comma at its end separates candidates, so these
        // are encoded. A comma inside the URL is harmless and stays.
        if (c == ' ') {
            out += "%20";
        } else if (c == ',' && (i == 0 || i + 1 == src.size())) {
            out += "%2C";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

std::string Srcset(const SetFormatFiles& format) {
    std::string out;
    for (const SetFile& file : format.Files) {
        if (!out.empty()) out += ", ";
        out += SrcsetUrl(file.Path) + " " + std::to_string(file.Width) + "w";
    }
    // Escaped once, after joining, because the whole list becomes one attribute value.
    return base::HtmlEscape(out);
}

}  // namespace

std::string PictureMarkup(const std::vector<SetFormatFiles>& formats, const std::string& sizes,
                          const std::string& alt) {
    // Only the last format is checked, since the img element that every picture needs is made from
    // it.
    if (formats.empty() || formats.back().Files.empty()) return {};
    const std::string sizesAttr = " sizes=\"" + base::HtmlEscape(sizes.empty() ? kDefaultSizes : sizes) + "\"";
    std::string out = "<picture>\n";
    // A browser takes the first source whose type it supports, so the order of `formats` is the
    // order of preference.
    for (std::size_t i = 0; i + 1 < formats.size(); ++i) {
        out += "  <source type=\"" + std::string(MediaType(formats[i].Format)) + "\" srcset=\"" + Srcset(formats[i]) +
               "\"" + sizesAttr + ">\n";
    }
    const SetFormatFiles& last = formats.back();
    // Supplies the plain src and the width and height, from which a browser knows the proportions
    // before loading.
    const SetFile& largest = last.Files.back();
    out += "  <img src=\"" + base::HtmlEscape(base::PercentEncodeSrc(largest.Path)) + "\" srcset=\"" + Srcset(last) +
           "\"" + sizesAttr + " width=\"" + std::to_string(largest.Width) + "\" height=\"" +
           std::to_string(largest.Height) + "\" alt=\"" + base::HtmlEscape(alt) +
           "\" loading=\"lazy\" decoding=\"async\">\n";
    out += "</picture>\n";
    return out;
}

}  // namespace images
