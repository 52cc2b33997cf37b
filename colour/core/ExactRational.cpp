/*
 * Does exact fraction arithmetic on 128-bit integers, with a double carried alongside as the
 * fallback. Decimal text or a pair of integers becomes a fraction in lowest terms, and each
 * arithmetic step checks for overflow and gives nullopt when its terms no longer fit. The
 * ExactNumber operators work out both forms and continue with the double alone once a fraction is
 * missing, so a long chain of sums degrades in precision but does not fail. Rounding to an integer
 * comes last and uses the fraction if it survived.
 */
#include "colour/core/ExactRational.h"

#include <cmath>

namespace colour {

namespace {

__int128 Abs(__int128 v) { return v < 0 ? -v : v; }

// Gives 1 for two zeros, so callers can divide by the result.
__int128 Gcd(__int128 a, __int128 b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a == 0 ? 1 : a;
}

// Keeps the sign on the numerator, which FloorDiv, Compare and RoundHalfUp rely on: 6/-4 becomes
// -3/2, and zero becomes 0/1.
Rational Reduced(__int128 num, __int128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 g = Gcd(num, den);
    return {num / g, den / g};
}

bool MulOverflows(__int128 a, __int128 b, __int128& out) { return __builtin_mul_overflow(a, b, &out); }

__int128 FloorDiv(__int128 a, __int128 b) {  // b > 0
    __int128 q = a / b;
    // Division truncates toward zero, so -7/2 gives -3 with remainder -1 and must step down to -4.
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

}  // namespace

namespace {
ExactNumber Combine(const ExactNumber& a, const ExactNumber& b, double d,
                    std::optional<Rational> (*op)(const Rational&, const Rational&)) {
    if (a.R && b.R) {
        if (auto r = op(*a.R, *b.R)) return ExactNumber(d, *r);
    }
    return ExactNumber(d);
}
}  // namespace

Rational Rational::Of(long long n, long long d) { return Reduced(n, d); }

// The whole text must be a number. "-1.25e1" reads as mantissa 125, scale 2 and exponent 1, so
// power is -1 and -125/10 reduces to -25/2.
std::optional<Rational> Rational::FromDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    __int128 mantissa = 0;
    int scale = 0;  // digits after the point
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        if (ch < '0' || ch > '9') break;
        digits = true;
        // Tested before multiplying, so the mantissa stays below 2^104.
        if (mantissa > (static_cast<__int128>(1) << 100)) return std::nullopt;
        mantissa = mantissa * 10 + (ch - '0');
        if (point) ++scale;
    }
    if (!digits) return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            // Stops the int from overflowing on a long run of exponent digits.
            if (exponent > 1000) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    const int power = exponent - scale;
    // 10^36 still fits in a signed 128-bit integer, so the loop below cannot overflow.
    if (power > 36 || power < -36) return std::nullopt;
    __int128 ten = 1;
    for (int k = 0; k < (power < 0 ? -power : power); ++k) ten *= 10;
    __int128 num = negative ? -mantissa : mantissa;
    if (power >= 0) {
        if (MulOverflows(num, ten, num)) return std::nullopt;
        return Reduced(num, 1);
    }
    return Reduced(num, ten);
}

std::optional<Rational> Add(const Rational& a, const Rational& b) {
    __int128 x, y, d;
    if (MulOverflows(a.Num, b.Den, x) || MulOverflows(b.Num, a.Den, y) || MulOverflows(a.Den, b.Den, d)) {
        return std::nullopt;
    }
    __int128 n;
    if (__builtin_add_overflow(x, y, &n)) return std::nullopt;
    return Reduced(n, d);
}

std::optional<Rational> Sub(const Rational& a, const Rational& b) { return Add(a, Rational{-b.Num, b.Den}); }

// For 2/3 * 3/4, g1 is 2 and g2 is 3, leaving 1/1 * 1/2.
std::optional<Rational> Mul(const Rational& a, const Rational& b) {
    // Cross-reduce first to keep the terms small.
    const __int128 g1 = Gcd(a.Num, b.Den), g2 = Gcd(b.Num, a.Den);
    __int128 n, d;
    if (MulOverflows(a.Num / g1, b.Num / g2, n) || MulOverflows(a.Den / g2, b.Den / g1, d)) return std::nullopt;
    return Reduced(n, d);
}

std::optional<Rational> Div(const Rational& a, const Rational& b) {
    if (b.Num == 0) return std::nullopt;
    return Mul(a, Reduced(b.Den, b.Num));
}

// Cross-multiplying keeps the order because denominators are positive. On overflow the doubles
// decide, and very close values may then compare equal.
int Compare(const Rational& a, const Rational& b) {
    __int128 x, y;
    if (MulOverflows(a.Num, b.Den, x) || MulOverflows(b.Num, a.Den, y)) {
        const double da = a.ToDouble(), db = b.ToDouble();
        return da < db ? -1 : da > db ? 1 : 0;
    }
    return x < y ? -1 : x > y ? 1 : 0;
}

// Computes a - m * floor(a / m), so -30 modulo 360 has quotient -1/12, floor -1 and result 330.
std::optional<Rational> Mod(const Rational& a, const Rational& m) {
    const auto q = Div(a, m);
    if (!q) return std::nullopt;
    const __int128 whole = FloorDiv(q->Num, q->Den);
    if (whole > (static_cast<__int128>(1) << 90) || whole < -(static_cast<__int128>(1) << 90)) return std::nullopt;
    const auto times = Mul(m, Rational{whole, 1});
    if (!times) return std::nullopt;
    return Sub(a, *times);
}

// Halves go toward positive infinity: 5/2 gives 3 and -5/2 gives -2.
__int128 RoundHalfUp(const Rational& r) {
    const __int128 whole = FloorDiv(r.Num, r.Den);
    const __int128 rest = r.Num - whole * r.Den;  // 0 <= rest < Den
    // Comparing with Den - rest avoids doubling rest, which could overflow.
    return rest >= r.Den - rest ? whole + 1 : whole;
}

ExactNumber operator+(const ExactNumber& a, const ExactNumber& b) { return Combine(a, b, a.D + b.D, Add); }
ExactNumber operator-(const ExactNumber& a, const ExactNumber& b) { return Combine(a, b, a.D - b.D, Sub); }
ExactNumber operator*(const ExactNumber& a, const ExactNumber& b) { return Combine(a, b, a.D * b.D, Mul); }
ExactNumber operator/(const ExactNumber& a, const ExactNumber& b) { return Combine(a, b, a.D / b.D, Div); }

// A tie returns a. Unless both sides have fractions, the result is built from the double alone,
// even if the chosen side had one.
ExactNumber Min(const ExactNumber& a, const ExactNumber& b) {
    if (a.R && b.R) return Compare(*a.R, *b.R) <= 0 ? a : b;
    return a.D <= b.D ? ExactNumber(a.D) : ExactNumber(b.D);
}
ExactNumber Max(const ExactNumber& a, const ExactNumber& b) {
    if (a.R && b.R) return Compare(*a.R, *b.R) >= 0 ? a : b;
    return a.D >= b.D ? ExactNumber(a.D) : ExactNumber(b.D);
}
ExactNumber Modulo(const ExactNumber& a, const ExactNumber& m) {
    // fmod keeps the sign of a, so -30 by 360 gives -30 and the next line lifts it to 330.
    double d = std::fmod(a.D, m.D);
    if (d < 0) d += m.D;
    if (a.R && m.R) {
        // The double is taken from the exact result, so the two forms agree.
        if (auto r = Mod(*a.R, *m.R)) return ExactNumber(r->ToDouble(), *r);
    }
    return ExactNumber(d);
}

long long RoundToInteger(const ExactNumber& n, long long low, long long high) {
    if (n.R) {
        const __int128 v = RoundHalfUp(*n.R);
        return static_cast<long long>(v < low ? low : v > high ? high : v);
    }
    if (!(n.D == n.D)) return low;  // NaN
    const double v = std::floor(n.D + 0.5);
    // Clamping precedes the cast because converting an out-of-range double to an integer is
    // undefined; infinities end at the bounds.
    return v < static_cast<double>(low) ? low : v > static_cast<double>(high) ? high : static_cast<long long>(v);
}

}  // namespace colour
