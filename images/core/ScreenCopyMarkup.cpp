#include "images/core/ScreenCopyMarkup.h"

#include "base/TextEscape.h"
#include "io/FileNames.h"

namespace images {

namespace {

std::string Src(const std::string& path) { return base::HtmlEscape(base::PercentEncodeSrc(io::NamePart(path))); }

// A srcset entry's address ends at its first space, and commas at its end are dropped.
std::string SrcsetUrl(const std::string& path) {
    std::string out;
    for (const char c : base::PercentEncodeSrc(io::NamePart(path))) {
        if (c == ' ') {
            out += "%20";
        } else if (c == ',') {
            out += "%2C";
        } else {
            out += c;
        }
    }
    return base::HtmlEscape(out);
}

}  // namespace

PngSave PngSaveFor(const std::string& chosenPath, bool doubleDensity) {
    std::string stem = chosenPath;
    if (io::LowerAscii(stem).ends_with(".png")) stem.resize(stem.size() - 4);
    // A name that is only "@2x" keeps it, so that the pair has a name.
    if (io::LowerAscii(stem).ends_with("@2x") && io::NamePart(stem).size() > 3) stem.resize(stem.size() - 3);
    if (!doubleDensity) return {stem + ".png", ""};
    return {stem + ".png", stem + "@2x.png"};
}

int CssLength(int devicePixels, bool doubleDensity) {
    return doubleDensity ? devicePixels / 2 + devicePixels % 2 : devicePixels;
}

std::string PngMarkup(const PngSave& save, int deviceWidth, int deviceHeight) {
    const bool both = !save.TwoX.empty();
    std::string markup = "<img src=\"" + Src(save.OneX) + "\"";
    if (both) markup += " srcset=\"" + SrcsetUrl(save.OneX) + " 1x, " + SrcsetUrl(save.TwoX) + " 2x\"";
    markup += " width=\"" + std::to_string(CssLength(deviceWidth, both)) + "\" height=\"" +
              std::to_string(CssLength(deviceHeight, both)) + "\" alt=\"\">";
    return markup;
}

}  // namespace images
