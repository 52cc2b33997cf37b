#pragma once

#include <optional>
#include <string_view>

namespace colour {

// A fraction of two 128-bit integers, always reduced, denominator positive. Decimal texts are
// exact in it, so conversions that end in rounding to 8 bits round the true value and not a
// binary approximation of it: 127.5 stays 127.5 and rounds up. Every operation reports overflow
// by an empty result, and the caller falls back to floating point.
struct Rational {
    __int128 Num = 0;
    __int128 Den = 1;

    static Rational Of(long long n, long long d = 1);
    // A CSS number's text: sign, digits, a fraction and an exponent. Empty when it does not fit.
    static std::optional<Rational> FromDecimal(std::string_view text);
    double ToDouble() const { return static_cast<double>(Num) / static_cast<double>(Den); }
};

std::optional<Rational> Add(const Rational& a, const Rational& b);
std::optional<Rational> Sub(const Rational& a, const Rational& b);
std::optional<Rational> Mul(const Rational& a, const Rational& b);
std::optional<Rational> Div(const Rational& a, const Rational& b);
int Compare(const Rational& a, const Rational& b);
// a - m * floor(a / m), for m > 0.
std::optional<Rational> Mod(const Rational& a, const Rational& m);
// The nearest integer, halves rounded up (towards positive infinity).
__int128 RoundHalfUp(const Rational& r);

// A number carried both in floating point and, while it stays representable, as an exact
// fraction: the same formula serves both, and the rounding at its end uses the exact value when
// there is one.
struct ExactNumber {
    double D = 0;
    std::optional<Rational> R;
    ExactNumber() = default;
    explicit ExactNumber(double d) : D(d) {}
    ExactNumber(double d, const Rational& r) : D(d), R(r) {}
    static ExactNumber Of(long long n, long long d = 1) {
        const Rational r = Rational::Of(n, d);
        return {r.ToDouble(), r};
    }
};
ExactNumber operator+(const ExactNumber& a, const ExactNumber& b);
ExactNumber operator-(const ExactNumber& a, const ExactNumber& b);
ExactNumber operator*(const ExactNumber& a, const ExactNumber& b);
ExactNumber operator/(const ExactNumber& a, const ExactNumber& b);
ExactNumber Min(const ExactNumber& a, const ExactNumber& b);
ExactNumber Max(const ExactNumber& a, const ExactNumber& b);
ExactNumber Modulo(const ExactNumber& a, const ExactNumber& m);  // m > 0; result in [0, m)
// Rounded half up, then clamped to low..high; NaN gives low.
long long RoundToInteger(const ExactNumber& n, long long low, long long high);

}  // namespace colour
