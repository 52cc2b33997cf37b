/*
 * Finds replacement colours for a pair that falls short of a normal text level, and words them for
 * a tooltip and a menu. ContrastFixes does the searching; the two text functions only format its
 * results, so the hint needs the list computed for the same pair.
 */
#include "colour/core/ContrastAdvice.h"

#include "colour/core/Contrast.h"
#include "colour/core/ContrastTools.h"
#include "colour/core/CssColour.h"

namespace colour {

namespace {

Triple Unit(const ColourValue& c) { return ToUnit({c.Red, c.Green, c.Blue}); }

// The pointer refers into the caller's vector, so it holds only while that vector lives unchanged.
const ContrastFix* FixFor(const std::vector<ContrastFix>& fixes, PairSide side, std::string_view level) {
    for (const ContrastFix& f : fixes)
        if (f.Side == side && f.Level == level) return &f;
    return nullptr;
}

}  // namespace

std::vector<ContrastFix> ContrastFixes(const ColourValue& fore, const ColourValue& back) {
    std::vector<ContrastFix> fixes;
    const double ratio = ContrastRatio(fore, back);
    for (const PairSide side : {PairSide::Fore, PairSide::Back}) {
        const ColourValue& changed = side == PairSide::Fore ? fore : back;
        const ColourValue& kept = side == PairSide::Fore ? back : fore;
        for (const ContrastCheck& level : kNormalTextChecks) {
            // At a ratio of 5, AA (4.5) is skipped and only AAA (7) is searched.
            if (ratio >= level.Limit) continue;
            const auto s = NearestPassing8(Unit(changed), Unit(kept), level.Limit);
            if (!s) continue;
            const ColourValue colour = ColourValue::FromComponents(s->Rgb[0], s->Rgb[1], s->Rgb[2]);
            // Measured again on the final bytes, because NearestPassing8 still returns a colour
            // when none of its steps passes.
            const double fixed = ContrastRatio(colour, kept);
            // The rounding to 8 bits could not keep the level: no fix to offer.
            if (fixed < level.Limit) continue;
            fixes.push_back({side, level.Name, colour, fixed});
        }
    }
    return fixes;
}

std::string ContrastFixHint(const ColourValue& fore, const ColourValue& back, const std::vector<ContrastFix>& fixes) {
    const double ratio = ContrastRatio(fore, back);
    std::string hint;
    for (const ContrastCheck& level : kNormalTextChecks) {
        if (!hint.empty()) hint += "\n";
        hint += std::string(level.Name) + ": ";
        // Tested before the lookup, since a level already reached has no fix either and would read
        // as unreachable.
        if (ratio >= level.Limit) {
            hint += "passes";
        } else if (const ContrastFix* f = FixFor(fixes, PairSide::Fore, level.Name)) {
            hint += "foreground " + LowerHex(f->Colour) + " gives " + ContrastRatioText(f->Ratio);
        } else {
            hint += "no foreground of this hue reaches it";
        }
    }
    // Fixes for either side count here, so this line can appear when only the background has one.
    if (!fixes.empty()) hint += "\nRight click to apply a foreground or a background";
    return hint;
}

std::string ContrastFixCaption(const ContrastFix& fix) {
    return std::string(fix.Side == PairSide::Fore ? "Foreground " : "Background ") + LowerHex(fix.Colour) + " for " +
           std::string(fix.Level) + " (" + ContrastRatioText(fix.Ratio) + ")";
}

}  // namespace colour
