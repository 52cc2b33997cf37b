#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "colour/core/CssParser.h"

using namespace colour;

namespace {

struct WptRow {
    std::string Source, Value, Expected;
};

std::vector<WptRow> ReadTable() {
    std::ifstream in(std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/colour/wpt-css-color-parsing.tsv");
    std::vector<WptRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        WptRow row;
        std::getline(fields, row.Source, '\t');
        std::getline(fields, row.Value, '\t');
        std::getline(fields, row.Expected, '\t');
        for (std::size_t at; (at = row.Value.find("\\n")) != std::string::npos;) row.Value.replace(at, 2, "\n");
        rows.push_back(row);
    }
    return rows;
}

// The numbers of two serializations within a tolerance (5e-4, and 2e-4 of the size of a larger
// number, as for Lab's hundreds), and the text between them equal.
bool FuzzyEqual(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    auto isNum = [](const std::string& s, std::size_t k) {
        return k < s.size() &&
               (std::isdigit(static_cast<unsigned char>(s[k])) || ((s[k] == '-' || s[k] == '.') && k + 1 < s.size() &&
                                                                   std::isdigit(static_cast<unsigned char>(s[k + 1]))));
    };
    while (i < a.size() && j < b.size()) {
        if (isNum(a, i) && isNum(b, j)) {
            std::size_t ea = 0, eb = 0;
            const double x = std::stod(a.substr(i), &ea), y = std::stod(b.substr(j), &eb);
            if (std::abs(x - y) > 5e-4 + 2e-4 * std::abs(y)) return false;
            i += ea;
            j += eb;
        } else if (a[i++] != b[j++]) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

// The cases this parser answers differently, each for its reason.
const std::map<std::string, std::string> kDepartures = {
    {"hsl(0 0% 49.999999%)", "exact arithmetic: 127.4999997 rounds to 127; browsers keep single precision"},
    {"currentColor", "no element to take the colour from"},
    {"CURRENTcolor", "no element to take the colour from"},
    {"light-dark(rgb(from rebeccapurple r g b), rgb(from rebeccapurple r g b))", "light-dark() needs a colour scheme"},
    {"color(from color(rec2020 0.25 0.5 0.75) srgb r g b)",
     "rec2020's transfer: the sample code read (csswg-drafts 47759f20) has BT.2020's curve, this file a 2.4 gamma"},
    {"color(from color(srgb 0.25 0.5 0.75) rec2020 r g b)",
     "rec2020's transfer: the sample code read (csswg-drafts 47759f20) has BT.2020's curve, this file a 2.4 gamma"},
    {"color(xyz 0% 0 0)", "an older revision, from before color() took percentages for xyz"},
    {"color(xyz-d50 0% 0 0)", "an older revision, from before color() took percentages for xyz"},
    {"color(xyz-d65 0% 0 0)", "an older revision, from before color() took percentages for xyz"},
    {"color(xyz 0 calc(Infinity) 0)", "the same file writes plain xyz as xyz-d65 everywhere else"},
    {"color(xyz 0 calc(-Infinity) 0)", "the same file writes plain xyz as xyz-d65 everywhere else"},
};

// An older revision of the invalid relative cases, from before hsl() and hwb() took numbers
// beside percentages; the computed cases of a later revision mix them.
bool MixesNumberAndPercentageInOldRevision(const WptRow& row) {
    return row.Source.starts_with("color-invalid-relative-color.html@67dc2b1b") &&
           (row.Value.starts_with("hsl(from") || row.Value.starts_with("hwb(from")) &&
           (row.Value.ends_with("h 10% 10)") || row.Value.ends_with("h 10 10%)"));
}

// A mix whose shares add up to 0% is fully transparent, and its channels are never seen: the
// suite gives them as 0 0 0 for the RGB spaces and OKLab, and as the half-and-half mix for the
// others and for three colours. This reader gives the mix throughout.
bool TransparentChannelsDiffer(const std::string& got, const std::string& expected) {
    // The function, and for color() its space.
    auto head = [](const std::string& s) { return s.substr(0, s.starts_with("color(") ? s.find(' ') : s.find('(')); };
    return expected.ends_with(" / 0)") && got.ends_with(" / 0)") && head(got) == head(expected);
}

// The relative cases pass an origin's "none" on for rgb(), hsl(), hwb(), lab() and oklab(), but
// give 0 for lch(), oklch() and color() (marked FIXME there). This reader passes it on throughout.
bool NonePassedOnWhereTheFileGivesZero(const WptRow& row, std::string got) {
    if (row.Source.find("relative") == std::string::npos || got.find("none") == std::string::npos) return false;
    for (std::size_t at; (at = got.find("none")) != std::string::npos;) got.replace(at, 4, "0");
    return FuzzyEqual(got, row.Expected);
}

bool UsesRelativeLengths(const std::string& v) {
    return v.find("em") != std::string::npos && v.find("px") != std::string::npos;
}

TEST(CssParser, WebPlatformTestsParsingCases) {
    const auto rows = ReadTable();
    ASSERT_GT(rows.size(), 700u) << "fixture missing";
    int held = 0, departed = 0;
    std::map<std::string, int> reasons;
    for (const auto& row : rows) {
        const bool fuzzy = row.Source.find("computed-color-mix") != std::string::npos ||
                           row.Source.find("computed-relative") != std::string::npos;
        const auto parsed = ParseCss(row.Value);
        const std::string got = parsed ? SerializeCss(*parsed) : "invalid";
        const bool ok = fuzzy ? FuzzyEqual(got, row.Expected) : got == row.Expected;
        if (ok) {
            ++held;
            continue;
        }
        const char* reason = kDepartures.contains(row.Value)                ? "named one by one"
                             : UsesRelativeLengths(row.Value)               ? "lengths relative to a font"
                             : MixesNumberAndPercentageInOldRevision(row)   ? "older revision's hsl()/hwb() rule"
                             : TransparentChannelsDiffer(got, row.Expected) ? "channels of a transparent mix"
                             : NonePassedOnWhereTheFileGivesZero(row, got)  ? "an origin's none passed on"
                                                                            : nullptr;
        if (reason) {
            ++departed;
            ++reasons[reason];
            continue;
        }
        ADD_FAILURE() << row.Source << ": " << row.Value << "\n  expected " << row.Expected << "\n  got      " << got
                      << (parsed ? "" : " (" + parsed.Error().Expected + ")");
    }
    std::printf("web-platform-tests parsing cases: %d of %zu hold, %d departures\n", held, rows.size(), departed);
    for (const auto& [reason, count] : reasons) std::printf("  %3d %s\n", count, reason.c_str());
}

}  // namespace
