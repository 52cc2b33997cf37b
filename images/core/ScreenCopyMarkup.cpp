#include "images/core/ScreenCopyMarkup.h"

#include <string_view>

#include "base/TextEscape.h"

namespace images {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = text[text.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Src(const std::string& path) { return base::HtmlEscape(base::PercentEncodeSrc(FileName(path))); }

// A srcset entry's address ends at its first space, and commas at its end are dropped.
std::string SrcsetUrl(const std::string& path) {
    std::string out;
    for (const char c : base::PercentEncodeSrc(FileName(path))) {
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
    if (EndsWithNoCase(stem, ".png")) stem.resize(stem.size() - 4);
    // A name that is only "@2x" keeps it, so that the pair has a name.
    if (EndsWithNoCase(stem, "@2x") && FileName(stem).size() > 3) stem.resize(stem.size() - 3);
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
