#include "colour/core/ContrastTools.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

double Luminance(const Triple& srgb) {
    const Triple lin = Convert(ColourSpace::Srgb, ColourSpace::SrgbLinear, srgb);
    return (2126 * lin[0] + 7152 * lin[1] + 722 * lin[2]) / 10000;
}

using Matrix = std::array<Triple, 3>;
Triple Multiply(const Matrix& m, const Triple& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Machado et al. 2009, table for severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// Brettel et al. 1997 for tritanopia, as two projections on linear sRGB, one on each side of the
// plane through the neutral axis and the S cone axis; the normal picks the side. These are the
// values libDaltonLens publishes for sRGB (Smith and Pokorny cones, white as the neutral axis,
// anchors at 485 and 660 nm).
constexpr Matrix kTritanA = {{{1.01277, 0.13548, -0.14826}, {-0.01243, 0.86812, 0.14431}, {0.07589, 0.80500, 0.11911}}};
constexpr Matrix kTritanB = {{{0.93678, 0.18979, -0.12657}, {0.06154, 0.81526, 0.12320}, {-0.37562, 1.12767, 0.24796}}};
constexpr Triple kTritanNormal = {0.03901, -0.02788, -0.01113};

Triple Clip(const Triple& c) {
    return {std::clamp(c[0], 0.0, 1.0), std::clamp(c[1], 0.0, 1.0), std::clamp(c[2], 0.0, 1.0)};
}

}  // namespace

Triple ToUnit(const Rgb8& rgb) { return {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0}; }

Rgb8 ToBytes(const Triple& channels) {
    Rgb8 out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = static_cast<int>(std::floor(std::clamp(channels[i], 0.0, 1.0) * 255 + 0.5));
    return out;
}

double ContrastOfSrgb(const Triple& a, const Triple& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Triple Composite(const Triple& over, double alpha, const Triple& backdrop) {
    return {over[0] * alpha + backdrop[0] * (1 - alpha), over[1] * alpha + backdrop[1] * (1 - alpha),
            over[2] * alpha + backdrop[2] * (1 - alpha)};
}

ContrastRange ContrastWithAlpha(const Triple& fg, double fgAlpha, const Triple& bg, double bgAlpha) {
    auto onBackdrop = [&](const Triple& page) {
        const Triple back = Composite(bg, bgAlpha, page);
        return ContrastOfSrgb(Composite(fg, fgAlpha, back), back);
    };
    if (bgAlpha >= 1) {
        const double r = onBackdrop({0, 0, 0});
        return {r, r};
    }
    const double black = onBackdrop({0, 0, 0}), white = onBackdrop({1, 1, 1});
    return {std::min(black, white), std::max(black, white)};
}

Triple AtLightness(const Triple& oklch, double lightness) {
    Triple c = {lightness, oklch[1], oklch[2]};
    if (InRgbGamut(Convert(ColourSpace::Oklch, ColourSpace::Srgb, c), 0))
        return Convert(ColourSpace::Oklch, ColourSpace::Srgb, c);
    // The largest chroma at or under the original that fits.
    double low = 0, high = oklch[1];
    for (int i = 0; i < 40; ++i) {
        c[1] = (low + high) / 2;
        if (InRgbGamut(Convert(ColourSpace::Oklch, ColourSpace::Srgb, c), 0)) low = c[1];
        else high = c[1];
    }
    c[1] = low;
    return Clip(Convert(ColourSpace::Oklch, ColourSpace::Srgb, c));
}

std::optional<Suggestion> NearestPassing(const Triple& colour, const Triple& other, double limit) {
    return NearestPassing(colour, std::span<const Triple>(&other, 1), limit);
}

std::optional<Suggestion> NearestPassing(const Triple& colour, std::span<const Triple> others, double limit) {
    const Triple lch = Convert(ColourSpace::Srgb, ColourSpace::Oklch, colour);
    const Triple lab = Convert(ColourSpace::Srgb, ColourSpace::Oklab, colour);
    auto passesOne = [&](double l, const Triple& other) { return ContrastOfSrgb(AtLightness(lch, l), other) >= limit; };
    std::optional<Suggestion> best;
    auto consider = [&](double l) {
        const Triple rgb = AtLightness(lch, l);
        for (const Triple& other : others)
            if (ContrastOfSrgb(rgb, other) < limit) return;
        const double d = DeltaEOk(Convert(ColourSpace::Srgb, ColourSpace::Oklab, rgb), lab);
        if (!best || d < best->DeltaEOk) best = Suggestion{rgb, d};
    };
    consider(lch[0]);
    // Against one colour, contrast grows steadily as lightness moves away from where the
    // luminance equals that colour's, so the passing lightnesses form a stretch at each end,
    // black and white: find where each starts. Against several, the lightnesses that pass them
    // all start and end at those same places, so the nearest is one of them.
    for (const Triple& other : others) {
        const double y = Luminance(other);
        double darker = 0, lighter = 1;  // the lightness where the luminance meets the other's
        for (int i = 0; i < 60; ++i) {
            const double mid = (darker + lighter) / 2;
            (Luminance(AtLightness(lch, mid)) < y ? darker : lighter) = mid;
        }
        for (const double end : {0.0, 1.0}) {
            if (!passesOne(end, other)) continue;
            double near = darker, far = end;
            for (int i = 0; i < 60; ++i) {
                const double mid = (near + far) / 2;
                (passesOne(mid, other) ? far : near) = mid;
            }
            consider(far);
        }
    }
    return best;
}

std::optional<Suggestion8> NearestPassing8(const Triple& colour, const Triple& other, double limit) {
    return NearestPassing8(colour, std::span<const Triple>(&other, 1), limit);
}

std::optional<Suggestion8> NearestPassing8(const Triple& colour, std::span<const Triple> others, double limit) {
    const auto s = NearestPassing(colour, others, limit);
    if (!s) return std::nullopt;
    auto passes = [&](const Rgb8& rgb) {
        for (const Triple& other : others)
            if (ContrastOfSrgb(ToUnit(rgb), other) < limit) return false;
        return true;
    };
    // The rounding may lose the level: a step at a time darker or lighter, whichever regains it
    // first. Darker is tried first where black passes and the suggestion lies below the colours
    // it is against, as it then lies in the dark stretch.
    const double lightness = Convert(ColourSpace::Srgb, ColourSpace::Oklab, s->Srgb)[0];
    bool darkerFirst = true;
    for (const Triple& other : others)
        darkerFirst = darkerFirst && ContrastOfSrgb({0, 0, 0}, other) >= limit &&
                      lightness < Convert(ColourSpace::Srgb, ColourSpace::Oklab, other)[0];
    const Rgb8 rounded = ToBytes(s->Srgb);
    std::optional<Rgb8> found;
    Rgb8 first = rounded;
    for (int step = 0; step <= 8 && !found; ++step) {
        for (const int way : {darkerFirst ? -1 : 1, darkerFirst ? 1 : -1}) {
            Rgb8 rgb = rounded;
            for (int& v : rgb) v = std::clamp(v + way * step, 0, 255);
            if (way == (darkerFirst ? -1 : 1)) first = rgb;
            if (passes(rgb)) {
                found = rgb;
                break;
            }
        }
    }
    return Suggestion8{found ? *found : first, s->DeltaEOk};
}

std::string_view DeficiencyName(Deficiency d) {
    switch (d) {
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
    case Deficiency::Achromatopsia: return "achromatopsia";
    }
    return {};
}

Triple SimulateLinear(Deficiency d, const Triple& rgb) {
    switch (d) {
    case Deficiency::Protanopia: return Multiply(kProtanopia, rgb);
    case Deficiency::Deuteranopia: return Multiply(kDeuteranopia, rgb);
    case Deficiency::Tritanopia: {
        const double side = kTritanNormal[0] * rgb[0] + kTritanNormal[1] * rgb[1] + kTritanNormal[2] * rgb[2];
        return Multiply(side >= 0 ? kTritanA : kTritanB, rgb);
    }
    case Deficiency::Achromatopsia: {
        const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        return {y, y, y};
    }
    }
    return rgb;
}

Triple Simulate(Deficiency d, const Triple& srgb) {
    const Triple lin = Convert(ColourSpace::Srgb, ColourSpace::SrgbLinear, srgb);
    return Clip(Convert(ColourSpace::SrgbLinear, ColourSpace::Srgb, Clip(SimulateLinear(d, lin))));
}

}  // namespace colour
