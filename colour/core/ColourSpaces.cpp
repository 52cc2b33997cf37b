/*
 * Converts colours between the CSS colour spaces, with XYZ at the D65 white as the common meeting
 * point, and fits colours into an RGB gamut. Convert takes short cuts between closely related
 * spaces and otherwise goes through ToXyzD65 and FromXyzD65, which mirror each other case by case.
 * Components may lie outside their usual range throughout, so that a wide colour survives the
 * trip; GamutMapToRgb is where they are brought inside. A new space needs its case in both
 * switches, and in HueIndex if it has a hue.
 */
#include "colour/core/ColourSpaces.h"

#include <algorithm>
#include <cmath>

#include "colour/core/LegacyRgb.h"

namespace colour {

namespace {

using Matrix = std::array<Triple, 3>;

// The matrix is a list of rows and the colour a column, so nested calls apply the inner matrix
// first.
Triple Multiply(const Matrix& m, const Triple& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr double kPi = 3.14159265358979323846;

// The matrices of CSS Color 4's sample conversion code.
constexpr Matrix kLinSrgbToXyz = {{{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                   {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                   {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
// The inverse of kLinSrgbToXyz. Each such pair must change together, or a colour would not return
// to itself after a round trip.
constexpr Matrix kXyzToLinSrgb = {{{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                   {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                   {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}}};
constexpr Matrix kLinP3ToXyz = {{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                                 {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                                 {0.0, 0.04511338185890264, 1.043944368900976}}};
constexpr Matrix kXyzToLinP3 = {{{2.493496911941425, -0.9313836179191239, -0.40271078445071684},
                                 {-0.8294889695615747, 1.7626640603183463, 0.023624685841943577},
                                 {0.03584583024378447, -0.07617238926804182, 0.9568845240076872}}};
constexpr Matrix kLinProphotoToXyzD50 = {{{0.7977604896723027, 0.13518583717574031, 0.0313493495815248},
                                          {0.2880711282292934, 0.7118432178101014, 0.00008565396060525902},
                                          {0.0, 0.0, 0.8251046025104601}}};
constexpr Matrix kXyzD50ToLinProphoto = {{{1.3457989731028281, -0.25558010007997534, -0.05110628506753401},
                                          {-0.5446224939028347, 1.5082327413132781, 0.02053603239147973},
                                          {0.0, 0.0, 1.2119675456389454}}};
constexpr Matrix kLinA98ToXyz = {{{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
                                  {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
                                  {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}}};
constexpr Matrix kXyzToLinA98 = {{{2.0415879038107465, -0.5650069742788596, -0.34473135077832956},
                                  {-0.9692436362808795, 1.8759675015077202, 0.04155505740717557},
                                  {0.013444280632031142, -0.11836239223101838, 1.0151749943912054}}};
constexpr Matrix kLin2020ToXyz = {{{0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
                                   {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
                                   {0.0, 0.028072693049087428, 1.060985057710791}}};
constexpr Matrix kXyzToLin2020 = {{{1.7166511879712674, -0.35567078377639233, -0.25336628137365974},
                                   {-0.6666843518324892, 1.6164812366349395, 0.01576854581391113},
                                   {0.017639857445310783, -0.042770613257808524, 0.9421031212354738}}};
// Bradford chromatic adaptation between the D65 and D50 whites.
constexpr Matrix kD65ToD50 = {{{1.0479298208405488, 0.022946793341019088, -0.05019222954313557},
                               {0.029627815688159344, 0.990434484573249, -0.01707382502938514},
                               {-0.009243058152591178, 0.015055144896577895, 0.7518742899580008}}};
constexpr Matrix kD50ToD65 = {{{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                               {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                               {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}}};
// Oklab lies two matrices away from XYZ with a cube root between them, so they cannot be
// multiplied into one.
constexpr Matrix kXyzToLms = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                               {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                               {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr Matrix kLmsToOklab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                 {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                 {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr Matrix kLmsToXyz = {{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                               {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                               {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
// The column of ones means that a colour with a and b at 0 gets three equal values, each its
// lightness.
constexpr Matrix kOklabToLms = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                                 {1.0, -0.1055613458156586, -0.0638541728258133},
                                 {1.0, -0.0894841775298119, -1.2914855480194092}}};
// The white's X and Z from its chromaticity x 0.3457, y 0.3585, scaled so that Y is 1: x / y and
// (1 - x - y) / y.
constexpr Triple kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// The transfer functions, extended to negative values by reflection.
double LinSrgb(double v) {
    const double a = std::abs(v);
    // The straight piece near black. Above it the curve applies: 0.5 gives (0.555 / 1.055) ^ 2.4,
    // about 0.214, and -0.5 gives about -0.214.
    if (a <= 0.04045) return v / 12.92;
    return std::copysign(std::pow((a + 0.055) / 1.055, 2.4), v);
}
// The inverse of LinSrgb. The limits correspond: 0.0031308 * 12.92 is about 0.04045.
double GamSrgb(double v) {
    const double a = std::abs(v);
    if (a > 0.0031308) return std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, v);
    return 12.92 * v;
}
double LinProphoto(double v) {
    const double a = std::abs(v);
    // The encoded side of the limit in GamProphoto: 1/512 * 16 is 16/512.
    if (a <= 16.0 / 512) return v / 16;
    return std::copysign(std::pow(a, 1.8), v);
}
double GamProphoto(double v) {
    const double a = std::abs(v);
    if (a >= 1.0 / 512) return std::copysign(std::pow(a, 1 / 1.8), v);
    return 16 * v;
}
// A pure power with no straight piece. The power is taken of the absolute value, because std::pow
// of a negative number with a fractional exponent is NaN.
double LinA98(double v) { return std::copysign(std::pow(std::abs(v), 563.0 / 256), v); }
double GamA98(double v) { return std::copysign(std::pow(std::abs(v), 256.0 / 563), v); }
constexpr double kAlpha2020 = 1.09929682680944, kBeta2020 = 0.018053968510807;
double Lin2020(double v) {
    const double a = std::abs(v);
    // kBeta2020 is a limit in linear light, so the encoded value is compared with 4.5 times it.
    if (a < kBeta2020 * 4.5) return v / 4.5;
    return std::copysign(std::pow((a + kAlpha2020 - 1) / kAlpha2020, 1 / 0.45), v);
}
double Gam2020(double v) {
    const double a = std::abs(v);
    if (a > kBeta2020) return std::copysign(kAlpha2020 * std::pow(a, 0.45) - (kAlpha2020 - 1), v);
    return 4.5 * v;
}

Triple Map(const Triple& c, double (*f)(double)) { return {f(c[0]), f(c[1]), f(c[2])}; }

// CIE's exact constants of the L* curve.
constexpr double kLabKappa = 24389.0 / 27, kLabEpsilon = 216.0 / 24389;

// Undoes XyzD50ToLab: f1 comes from the lightness alone, f0 and f2 are offset from it by a and b.
// Each is cubed above the limit and taken along the straight piece below it. For lightness 50, f1
// is 66 / 116, about 0.569, and Y about 0.184.
Triple LabToXyzD50(const Triple& lab) {
    const double f1 = (lab[0] + 16) / 116, f0 = lab[1] / 500 + f1, f2 = f1 - lab[2] / 200;
    const Triple xyz = {f0 * f0 * f0 > kLabEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kLabKappa,
                        lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa,
                        f2 * f2 * f2 > kLabEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kLabKappa};
    return {xyz[0] * kD50White[0], xyz[1] * kD50White[1], xyz[2] * kD50White[2]};
}
Triple XyzD50ToLab(const Triple& xyz) {
    Triple f;
    for (int i = 0; i < 3; ++i) {
        // Relative to the white, so the white itself gives 1 three times and comes out as
        // lightness 100 with a and b at 0.
        const double v = xyz[i] / kD50White[i];
        f[i] = v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Triple ToPolar(const Triple& lab) {
    // atan2 gives -180 to 180 degrees; the negative half is moved up so that a hue of -90 reads
    // 270. With a and b both 0 the chroma is 0 and the hue says nothing about the colour.
    double hue = std::atan2(lab[2], lab[1]) * 180 / kPi;
    if (hue < 0) hue += 360;
    return {lab[0], std::hypot(lab[1], lab[2]), hue};
}
// Cosine and sine repeat, so a hue outside 0 to 360 needs no reduction first: 400 means 40.
Triple FromPolar(const Triple& lch) {
    const double h = lch[2] * kPi / 180;
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

Triple XyzToOklab(const Triple& xyz) {
    const Triple lms = Multiply(kXyzToLms, xyz);
    // std::cbrt takes negative numbers, which colours far outside the visible range can give here.
    return Multiply(kLmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}
Triple OklabToXyz(const Triple& lab) {
    const Triple lms = Multiply(kOklabToLms, lab);
    // Cubing keeps the sign, so this undoes the cube root for negative values too.
    return Multiply(kLmsToXyz, {lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2]});
}

Triple SrgbToHsl(const Triple& rgb) {
    const double max = std::max({rgb[0], rgb[1], rgb[2]}), min = std::min({rgb[0], rgb[1], rgb[2]});
    const double l = (min + max) / 2, d = max - min;
    double h = 0, s = 0;
    if (d != 0) {
        // The divisor is 0 at lightness 0 or 1. Black and white do not get this far, but an
        // out-of-range colour can: -0.5, 0, 0.5 has lightness 0 and a difference of 1.
        s = (l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
        // The hue is counted in sixths of the circle from the largest component. 1, 0.5, 0 gives
        // 0.5, so 30 degrees; 1, 0, 0.5 gives -0.5 + 6 = 5.5, so 330.
        if (max == rgb[0]) h = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
        else if (max == rgb[1]) h = (rgb[2] - rgb[0]) / d + 2;
        else h = (rgb[0] - rgb[1]) / d + 4;
        h *= 60;
    }
    // A negative saturation (out of gamut) is the same colour with the hue turned half round.
    if (s < 0) {
        h += 180;
        s = -s;
    }
    // The half turn can bring the hue to just under 540, so one subtraction is enough.
    if (h >= 360) h -= 360;
    return {h, s, l};
}
Triple HslToSrgb(const Triple& hsl) {
    const auto rgb = HslToRgb(ExactNumber(hsl[0]), ExactNumber(hsl[1]), ExactNumber(hsl[2]));
    return {rgb[0].D, rgb[1].D, rgb[2].D};
}
Triple SrgbToHwb(const Triple& rgb) {
    const Triple hsl = SrgbToHsl(rgb);
    // White and black add up to 1 for a grey and to less for a colour, since the smallest
    // component is never above the largest.
    const double white = std::min({rgb[0], rgb[1], rgb[2]}), black = 1 - std::max({rgb[0], rgb[1], rgb[2]});
    return {hsl[0], white, black};
}
Triple HwbToSrgb(const Triple& hwb) {
    const auto rgb = HwbToRgb(ExactNumber(hwb[0]), ExactNumber(hwb[1]), ExactNumber(hwb[2]));
    return {rgb[0].D, rgb[1].D, rgb[2].D};
}

// Cuts each component on its own, which can shift hue and lightness. GamutMapToRgb therefore
// measures how far a cut moved the colour before accepting it.
Triple ClipRgb(const Triple& c) {
    return {std::clamp(c[0], 0.0, 1.0), std::clamp(c[1], 0.0, 1.0), std::clamp(c[2], 0.0, 1.0)};
}

}  // namespace

// Undoes the space's own encoding first, then applies its matrix to linear light; the other order
// would mix encoded values and give a wrong colour.
Triple ToXyzD65(ColourSpace space, const Triple& c) {
    switch (space) {
    case ColourSpace::Srgb: return Multiply(kLinSrgbToXyz, Map(c, LinSrgb));
    case ColourSpace::SrgbLinear: return Multiply(kLinSrgbToXyz, c);
    // Display P3 has the transfer curve of sRGB and differs in its primaries, hence LinSrgb with
    // another matrix.
    case ColourSpace::DisplayP3: return Multiply(kLinP3ToXyz, Map(c, LinSrgb));
    case ColourSpace::DisplayP3Linear: return Multiply(kLinP3ToXyz, c);
    case ColourSpace::A98Rgb: return Multiply(kLinA98ToXyz, Map(c, LinA98));
    // ProPhoto is defined against the D50 white, so its XYZ is adapted to D65 as the last step.
    // Lab and LCH below need the same.
    case ColourSpace::ProphotoRgb: return Multiply(kD50ToD65, Multiply(kLinProphotoToXyzD50, Map(c, LinProphoto)));
    case ColourSpace::Rec2020: return Multiply(kLin2020ToXyz, Map(c, Lin2020));
    case ColourSpace::XyzD50: return Multiply(kD50ToD65, c);
    case ColourSpace::XyzD65: return c;
    case ColourSpace::Lab: return Multiply(kD50ToD65, LabToXyzD50(c));
    case ColourSpace::Lch: return Multiply(kD50ToD65, LabToXyzD50(FromPolar(c)));
    case ColourSpace::Oklab: return OklabToXyz(c);
    case ColourSpace::Oklch: return OklabToXyz(FromPolar(c));
    // HSL and HWB are other ways of writing sRGB, so they are turned into it and sent through its
    // case.
    case ColourSpace::Hsl: return ToXyzD65(ColourSpace::Srgb, HslToSrgb(c));
    case ColourSpace::Hwb: return ToXyzD65(ColourSpace::Srgb, HwbToSrgb(c));
    }
    // Reached for a value outside the enumeration, which is treated as XYZ already.
    return c;
}

// Each case runs the steps of its partner in ToXyzD65 backwards: matrix first, then the encoding
// curve.
Triple FromXyzD65(ColourSpace space, const Triple& xyz) {
    switch (space) {
    case ColourSpace::Srgb: return Map(Multiply(kXyzToLinSrgb, xyz), GamSrgb);
    case ColourSpace::SrgbLinear: return Multiply(kXyzToLinSrgb, xyz);
    case ColourSpace::DisplayP3: return Map(Multiply(kXyzToLinP3, xyz), GamSrgb);
    case ColourSpace::DisplayP3Linear: return Multiply(kXyzToLinP3, xyz);
    case ColourSpace::A98Rgb: return Map(Multiply(kXyzToLinA98, xyz), GamA98);
    // Adapted to D50 before the matrix, which expects XYZ relative to that white.
    case ColourSpace::ProphotoRgb: return Map(Multiply(kXyzD50ToLinProphoto, Multiply(kD65ToD50, xyz)), GamProphoto);
    case ColourSpace::Rec2020: return Map(Multiply(kXyzToLin2020, xyz), Gam2020);
    case ColourSpace::XyzD50: return Multiply(kD65ToD50, xyz);
    case ColourSpace::XyzD65: return xyz;
    case ColourSpace::Lab: return XyzD50ToLab(Multiply(kD65ToD50, xyz));
    case ColourSpace::Lch: return ToPolar(XyzD50ToLab(Multiply(kD65ToD50, xyz)));
    case ColourSpace::Oklab: return XyzToOklab(xyz);
    case ColourSpace::Oklch: return ToPolar(XyzToOklab(xyz));
    case ColourSpace::Hsl: return SrgbToHsl(FromXyzD65(ColourSpace::Srgb, xyz));
    case ColourSpace::Hwb: return SrgbToHwb(FromXyzD65(ColourSpace::Srgb, xyz));
    }
    return xyz;
}

Triple Convert(ColourSpace from, ColourSpace to, const Triple& c) {
    // Returned untouched, so asking for the same space adds no rounding.
    if (from == to) return c;
    // The sRGB family converts among itself without the round trip through XYZ.
    if (from == ColourSpace::Srgb && to == ColourSpace::Hsl) return SrgbToHsl(c);
    if (from == ColourSpace::Srgb && to == ColourSpace::Hwb) return SrgbToHwb(c);
    if (from == ColourSpace::Hsl && to == ColourSpace::Srgb) return HslToSrgb(c);
    if (from == ColourSpace::Hwb && to == ColourSpace::Srgb) return HwbToSrgb(c);
    // The inner call is caught by one of the short cuts above, so the recursion ends. HSL to HWB
    // goes from HSL to sRGB, then from sRGB to HWB, with no matrix involved.
    if (from == ColourSpace::Hsl || from == ColourSpace::Hwb)
        return Convert(ColourSpace::Srgb, to, Convert(from, ColourSpace::Srgb, c));
    if (to == ColourSpace::Hsl || to == ColourSpace::Hwb)
        return Convert(ColourSpace::Srgb, to, Convert(from, ColourSpace::Srgb, c));
    // A polar form and its rectangular one share their lightness, so turning the axes is enough
    // and the lightness is passed on exactly.
    if (from == ColourSpace::Lab && to == ColourSpace::Lch) return ToPolar(c);
    if (from == ColourSpace::Lch && to == ColourSpace::Lab) return FromPolar(c);
    if (from == ColourSpace::Oklab && to == ColourSpace::Oklch) return ToPolar(c);
    if (from == ColourSpace::Oklch && to == ColourSpace::Oklab) return FromPolar(c);
    return FromXyzD65(to, ToXyzD65(from, c));
}

// The names taken by the CSS color() function. Lab, LCH, Oklab, OkLCh, HSL and HWB are written
// with functions of their own and give the empty text.
std::string_view ColorFunctionName(ColourSpace space) {
    switch (space) {
    case ColourSpace::Srgb: return "srgb";
    case ColourSpace::SrgbLinear: return "srgb-linear";
    case ColourSpace::DisplayP3: return "display-p3";
    case ColourSpace::DisplayP3Linear: return "display-p3-linear";
    case ColourSpace::A98Rgb: return "a98-rgb";
    case ColourSpace::ProphotoRgb: return "prophoto-rgb";
    case ColourSpace::Rec2020: return "rec2020";
    case ColourSpace::XyzD50: return "xyz-d50";
    case ColourSpace::XyzD65: return "xyz-d65";
    default: return {};
    }
}

bool IsPolar(ColourSpace space) { return HueIndex(space) >= 0; }

// The hue comes last in the LCH forms and first in HSL and HWB; -1 means the space has none, which
// is what IsPolar tests.
int HueIndex(ColourSpace space) {
    switch (space) {
    case ColourSpace::Lch:
    case ColourSpace::Oklch: return 2;
    case ColourSpace::Hsl:
    case ColourSpace::Hwb: return 0;
    default: return -1;
    }
}

bool InRgbGamut(const Triple& rgb, double epsilon) {
    // The margin absorbs rounding in the matrices, which can leave a white at slightly more than
    // 1. A NaN component fails both comparisons and counts as outside.
    return std::all_of(rgb.begin(), rgb.end(), [&](double v) { return v >= -epsilon && v <= 1 + epsilon; });
}

// Plain distance, so both colours must be in rectangular Oklab; with polar values the hue in
// degrees would swamp the rest.
double DeltaEOk(const Triple& a, const Triple& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Keeps lightness and hue in OkLCh and searches by halving for a lower chroma at which cutting to
// the gamut moves the colour by just under kJnd. This follows the method of CSS Color 4 and keeps
// more colour than reducing the chroma until everything fits.
Triple GamutMapToRgb(ColourSpace rgbSpace, ColourSpace from, const Triple& c) {
    constexpr double kJnd = 0.02, kEpsilon = 0.0001;
    const Triple direct = Convert(from, rgbSpace, c);
    // A colour that already fits is not altered beyond removing the small excess the margin let
    // through.
    if (InRgbGamut(direct)) return ClipRgb(direct);
    Triple current = Convert(from, ColourSpace::Oklch, c);
    // At full or no lightness the result is plain white or black, whatever the chroma and hue.
    if (current[0] >= 1) return {1, 1, 1};
    if (current[0] <= 0) return {0, 0, 0};
    auto toOklab = [&](const Triple& rgb) { return Convert(rgbSpace, ColourSpace::Oklab, rgb); };
    Triple clipped = ClipRgb(Convert(ColourSpace::Oklch, rgbSpace, current));
    // If a simple cut makes no noticeable difference, the search is not needed.
    if (DeltaEOk(toOklab(clipped), FromPolar(current)) < kJnd) return clipped;
    // The chroma sought lies between grey and the chroma given. The span halves each turn, so from
    // 0.4 it falls below kEpsilon after at most 12 turns.
    double low = 0, high = current[1];
    bool lowInGamut = true;
    while (high - low > kEpsilon) {
        current[1] = (low + high) / 2;
        const Triple candidate = Convert(ColourSpace::Oklch, rgbSpace, current);
        // While the lower end is inside the gamut, a candidate that fits can raise it without
        // measuring a cut.
        if (lowInGamut && InRgbGamut(candidate)) {
            low = current[1];
            continue;
        }
        clipped = ClipRgb(candidate);
        const double e = DeltaEOk(toOklab(clipped), FromPolar(current));
        if (e < kJnd) {
            // Between 0.0199 and 0.02 the distance is as near the limit as the search needs, so it
            // stops early.
            if (kJnd - e < kEpsilon) return clipped;
            // The lower end now lies outside the gamut, so from here on the distance of the cut
            // alone decides.
            lowInGamut = false;
            low = current[1];
        } else {
            // The cut moved the colour too far, so the answer has less chroma than this.
            high = current[1];
        }
    }
    return clipped;
}

std::string_view SmallestGamut(ColourSpace from, const Triple& c) {
    // Four decimals of tolerance: a colour written to the 8-bit grid or to four places fits.
    constexpr double kTolerance = 1e-4;
    // Asked from the narrowest to the widest, and the first that fits wins. In the reverse order
    // an ordinary sRGB colour would be reported as rec2020.
    if (InRgbGamut(Convert(from, ColourSpace::Srgb, c), kTolerance)) return "srgb";
    if (InRgbGamut(Convert(from, ColourSpace::DisplayP3, c), kTolerance)) return "p3";
    if (InRgbGamut(Convert(from, ColourSpace::Rec2020, c), kTolerance)) return "rec2020";
    return "none";
}

}  // namespace colour
