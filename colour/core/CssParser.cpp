/*
 * Reads CSS colour text into a CssColour, mixes colours, and turns the result into bytes or text.
 * ParseCss takes the bare six-digit notations itself and hands everything else to Tokenize and
 * then Parser, a recursive descent over the token list with one cursor that moves forward. Colour
 * picks a reader by function name; the reader takes its components from Channel, which passes math
 * functions on to the calc methods, and most readers finish with Alpha. Nested colours share the
 * parser's function name, channel keywords and depth count, so these are saved and put back around
 * them. Where a colour carries Exact8, ToSrgb8 returns those bytes; otherwise it maps the channels
 * into sRGB.
 */
#include "colour/core/CssParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "colour/core/CssNames.h"

namespace colour {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Tokens, as CSS Syntax reads them; blanks and comments separate tokens and are then dropped.

enum class Tok { Ident, Function, Number, Percent, Dimension, Hash, Comma, Slash, Delim, Open, Close, End, Bad };

// A default-built token is End, which Tokenize uses for its closing entry. Hash characters keep
// their case, unlike the other text. Delim is filled for Delim and Bad tokens.
struct Token {
    Tok Kind = Tok::End;
    std::string Text;     // ident, function name or unit, lower-cased; a hash's characters
    std::string Numeral;  // a number's own text, for exact arithmetic
    double Value = 0;
    char Delim = 0;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Takes an unsigned char so that the bytes of non-ASCII UTF-8 characters compare as 0x80 and
// above; as a plain char they may be negative. Callers cast for this reason.
bool IsNameStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
bool IsName(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A leading "-" needs a name character or a second "-" after it. This makes "-infinity" a single
// identifier, which CalcTerm looks for, while a "-" followed by a blank stays an operator.
bool StartsIdent(std::string_view s, std::size_t i) {
    if (i >= s.size()) return false;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '-') return i + 1 < s.size() && (IsNameStart(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '-');
    return IsNameStart(c);
}
// A sign belongs to the number when a digit or a point with a digit follows. So "1 - 2" has an
// operator, but "1 -2" and "1-2" are two numbers side by side, and calc() refuses them for want of
// an operator.
bool StartsNumber(std::string_view s, std::size_t i) {
    if (i >= s.size()) return false;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && IsDigit(s[i])) return true;
    return i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1]);
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    auto name = [&] {
        std::string n;
        while (i < s.size() && IsName(static_cast<unsigned char>(s[i]))) n += Lower(s[i++]);
        return n;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const auto end = s.find("*/", i + 2);
            // A comment that is never closed swallows the rest of the text.
            i = end == std::string_view::npos ? s.size() : end + 2;
            continue;
        }
        Token t;
        if (StartsNumber(s, i)) {
            const std::size_t start = i;
            if (s[i] == '+' || s[i] == '-') ++i;
            while (i < s.size() && IsDigit(s[i])) ++i;
            // The point is taken only with a digit after it; in "1." it is left behind and becomes
            // a Bad token.
            if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
                ++i;
                while (i < s.size() && IsDigit(s[i])) ++i;
            }
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                // Looks ahead with j before moving i, because "e" may begin a unit: "1e3" is the
                // number 1000, while "2em" is the number 2 with the unit "em".
                std::size_t j = i + 1;
                if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < s.size() && IsDigit(s[j])) {
                    i = j;
                    while (i < s.size() && IsDigit(s[i])) ++i;
                }
            }
            // The written digits are kept beside the double so that Channel can build an exact
            // fraction from them.
            t.Numeral = std::string(s.substr(start, i - start));
            t.Value = std::strtod(t.Numeral.c_str(), nullptr);
            // "%" or a unit must touch the number. With a blank between, "50 %" gives a Number and
            // then a Bad token.
            if (i < s.size() && s[i] == '%') {
                ++i;
                t.Kind = Tok::Percent;
            } else if (StartsIdent(s, i)) {
                t.Kind = Tok::Dimension;
                t.Text = name();
            } else {
                t.Kind = Tok::Number;
            }
        } else if (StartsIdent(s, i)) {
            t.Text = name();
            // The "(" must follow the name directly. "rgb (" gives an identifier and an Open
            // token, so it is not read as a function.
            if (i < s.size() && s[i] == '(') {
                ++i;
                t.Kind = Tok::Function;
            } else {
                t.Kind = Tok::Ident;
            }
        } else if (c == '#') {
            ++i;
            t.Kind = Tok::Hash;
            while (i < s.size() && IsName(static_cast<unsigned char>(s[i]))) t.Text += s[i++];
        } else {
            ++i;
            switch (c) {
            case ',': t.Kind = Tok::Comma; break;
            case '/': t.Kind = Tok::Slash; break;
            case '(': t.Kind = Tok::Open; break;
            case ')': t.Kind = Tok::Close; break;
            case '+':
            case '-':
            case '*':
                t.Kind = Tok::Delim;
                t.Delim = c;
                break;
            // An unknown character does not stop the tokenizer. It becomes a Bad token, which no
            // reader accepts, so the error arises where the parser meets it.
            default: t.Kind = Tok::Bad; t.Delim = c;
            }
        }
        out.push_back(std::move(t));
    }
    // The closing End token keeps the list from being empty. Parser's Peek and Next rely on this,
    // since they compute the last index as size() - 1.
    out.push_back(Token{});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Values of one channel: what was written, and its type.

enum class Kind { Number, Percent, Angle, None };

// V holds the number as written, so 50% is 50 and not 0.5; each reader scales it for its own
// channel. Exact is filled for numerals written directly, and is empty for calc() results and
// channel keywords.
struct Value {
    Kind K = Kind::Number;
    double V = 0;  // angles in degrees
    std::optional<Rational> Exact;
    bool FromCalc = false;
};

// Which value types a channel takes; every channel also takes calc() and, in modern syntax, none.
struct Slot {
    const char* Name;
    bool Number, Percent, Angle, None;
};

// V is in the units the function's channels are written in, such as 0..255 for rgb(), so that it
// can stand wherever a plain number can.
struct Keyword {
    std::string_view Name;
    double V;
    bool Missing = false;  // the origin's channel was "none", in the same space
};

// Builds the list for an error message. Number and percentage give "a number or percentage"; with
// none allowed too, "or" moves to the end: "a number, percentage or 'none'".
std::string Describe(const Slot& s) {
    std::vector<std::string> kinds;
    if (s.Number) kinds.push_back("a number");
    if (s.Percent) kinds.push_back(s.Number ? "percentage" : "a percentage");
    if (s.Angle) kinds.push_back("angle");
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) text += (i + 1 == kinds.size() && !s.None) ? " or " : ", ";
        text += kinds[i];
    }
    if (s.None) text += " or 'none'";
    return text;
}

struct HueSpace {
    std::string_view Name;
    ColourSpace Space;
};
// Serves both color-mix() and color(); the latter passes over the polar, Lab and OKLab entries.
// "xyz" and "xyz-d65" name the same space.
constexpr HueSpace kMixSpaces[] = {
    {"srgb", ColourSpace::Srgb},
    {"srgb-linear", ColourSpace::SrgbLinear},
    {"display-p3", ColourSpace::DisplayP3},
    {"display-p3-linear", ColourSpace::DisplayP3Linear},
    {"a98-rgb", ColourSpace::A98Rgb},
    {"prophoto-rgb", ColourSpace::ProphotoRgb},
    {"rec2020", ColourSpace::Rec2020},
    {"xyz", ColourSpace::XyzD65},
    {"xyz-d50", ColourSpace::XyzD50},
    {"xyz-d65", ColourSpace::XyzD65},
    {"lab", ColourSpace::Lab},
    {"lch", ColourSpace::Lch},
    {"oklab", ColourSpace::Oklab},
    {"oklch", ColourSpace::Oklch},
    {"hsl", ColourSpace::Hsl},
    {"hwb", ColourSpace::Hwb},
};

enum class HueMethod { Shorter, Longer, Increasing, Decreasing };

// Where a hue is powerless: greys, to within conversion noise, have none to carry.
bool HuePowerless(ColourSpace space, const Triple& c) {
    // The limits follow each space's scale: HSL and HWB hold fractions, LCH chroma runs into the
    // hundreds and OKLCH chroma stays well below 1. In HWB a colour is grey once whiteness and
    // blackness together fill the whole.
    switch (space) {
    case ColourSpace::Hsl: return std::abs(c[1]) < 1e-9;
    case ColourSpace::Hwb: return c[1] + c[2] >= 1 - 1e-9;
    case ColourSpace::Lch: return c[1] < 0.0015;
    case ColourSpace::Oklch: return c[1] < 0.000004;
    default: return false;
    }
}

// Brings a hue into 0 up to but not including 360: -30 becomes 330 and 720 becomes 0. NaN and
// infinity become 0, since fmod would give NaN for them. The last test is needed because a tiny
// negative hue plus 360 can round to exactly 360.
double NormaliseHue(double h) {
    if (!std::isfinite(h)) return 0;
    h = std::fmod(h, 360);
    if (h < 0) h += 360;
    return h == 360 ? 0 : h;
}

// Reads one colour from one token list. The cursor is not moved back, so each method decides by
// looking at the next token before taking it. Failure travels up as an empty optional or false,
// and the message is already in error_ by then.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::optional<CssColour> Top() {
        auto c = Colour();
        if (!c) return std::nullopt;
        // Without this check "red blue" would pass as red.
        if (Peek().Kind != Tok::End) return Fail("unexpected text after the colour");
        return c;
    }
    const std::string& Error() const { return error_; }

private:
    std::vector<Token> t_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::string error_;
    std::string function_;           // the function being read, for messages
    std::vector<Keyword> keywords_;  // a relative colour's channel keywords

    // Both accessors stop at the last token, End, however far the cursor runs. The references they
    // return stay valid for the parser's life because t_ is not changed after construction;
    // CalcTerm relies on this when it uses a token after calling Next().
    const Token& Peek(std::size_t ahead = 0) const { return t_[std::min(at_ + ahead, t_.size() - 1)]; }
    const Token& Next() { return t_[std::min(at_++, t_.size() - 1)]; }

    std::nullopt_t Fail(std::string what) {
        // The first message stays, so callers further up can fail again without hiding the cause.
        // An empty message given outside any function leaves error_ empty, and the parse then
        // fails without an explanation.
        if (error_.empty()) error_ = function_.empty() ? what : function_ + "(): " + what;
        return std::nullopt;
    }

    // Limits recursion, so that long runs of "(" cannot use up the stack. A successful call must
    // be matched by --depth_. A math function in a channel takes two levels, one in Channel and
    // one in MathFunction. After a failure the count no longer matters, as the whole parse ends.
    bool Enter() {
        if (++depth_ > kCssNestingLimit) {
            Fail("nested too deeply");
            return false;
        }
        return true;
    }

    bool IsIdent(std::string_view name) const { return Peek().Kind == Tok::Ident && Peek().Text == name; }
    bool AtArgumentEnd() const {
        const Tok k = Peek().Kind;
        return k == Tok::Close || k == Tok::End || k == Tok::Slash || k == Tok::Comma;
    }

    // calc() and the other math functions ---------------------------------------------------

    std::optional<Value> CalcSum() {
        // Products are read first, which gives "*" and "/" their precedence, and the loop works
        // from the left: 10 - 4 - 3 is 3. Both sides must share a type, so 50% + 10 is refused.
        auto left = CalcProduct();
        if (!left) return std::nullopt;
        while (Peek().Kind == Tok::Delim && (Peek().Delim == '+' || Peek().Delim == '-')) {
            const char op = Next().Delim;
            auto right = CalcProduct();
            if (!right) return std::nullopt;
            if (left->K != right->K) return Fail("calc(): cannot add values of different types");
            left->V = op == '+' ? left->V + right->V : left->V - right->V;
        }
        return left;
    }

    std::optional<Value> CalcProduct() {
        auto left = CalcTerm();
        if (!left) return std::nullopt;
        // The slash that divides here is the same token that introduces alpha. The two do not
        // clash because this method runs inside a math function's parentheses, and the alpha slash
        // comes after them.
        while ((Peek().Kind == Tok::Delim && Peek().Delim == '*') || Peek().Kind == Tok::Slash) {
            const bool divide = Next().Kind == Tok::Slash;
            auto right = CalcTerm();
            if (!right) return std::nullopt;
            if (divide) {
                // A value divided by one of its own type is a plain number.
                if (right->K != Kind::Number && right->K != left->K) {
                    return Fail("calc(): can only divide by a number or a value of the same type");
                }
                // Types cancel: 50% / 10% is the number 5, whereas 90deg / 2 keeps its type and is
                // 45 degrees. A number divided by a percentage has been refused above.
                if (right->K != Kind::Number) left->K = Kind::Number;
                // Division by zero is not an error. It gives infinity or NaN, and the channel
                // readers settle what these mean.
                left->V /= right->V;
            } else {
                if (left->K != Kind::Number && right->K != Kind::Number) {
                    return Fail("calc(): cannot multiply two values with units");
                }
                // The product takes the type of whichever side has one, so 2 * 30deg is an angle
                // just as 30deg * 2 is.
                if (left->K == Kind::Number) left->K = right->K;
                left->V *= right->V;
            }
        }
        return left;
    }

    std::optional<Value> CalcTerm() {
        const Token& tok = Peek();
        switch (tok.Kind) {
        case Tok::Number: Next(); return Value{Kind::Number, tok.Value, {}, true};
        case Tok::Percent: Next(); return Value{Kind::Percent, tok.Value, {}, true};
        case Tok::Dimension: {
            auto angle = Angle(tok);
            if (!angle) return Fail("calc(): '" + tok.Text + "' is not a unit a colour takes");
            Next();
            return Value{Kind::Angle, *angle, {}, true};
        }
        case Tok::Ident: {
            Next();
            const std::string& n = tok.Text;
            // Tokenize has lower-cased the names, so "NaN" and "Infinity" match here. These
            // constants are tried before the channel keywords.
            if (n == "e") return Value{Kind::Number, std::exp(1.0), {}, true};
            if (n == "pi") return Value{Kind::Number, kPi, {}, true};
            if (n == "infinity") return Value{Kind::Number, kInf, {}, true};
            if (n == "-infinity") return Value{Kind::Number, -kInf, {}, true};
            if (n == "nan") return Value{Kind::Number, kNaN, {}, true};
            // Inside a calculation a keyword counts by its value, even where the origin's channel
            // was missing. Used alone in a channel, the same keyword carries the none on instead.
            for (const Keyword& k : keywords_) {
                if (k.Name == n) return Value{Kind::Number, k.V, {}, true};
            }
            return Fail("calc(): unknown name '" + n + "'");
        }
        case Tok::Open: {
            Next();
            if (!Enter()) return std::nullopt;
            auto v = CalcSum();
            // Undoes Enter before the result is tested, so both outcomes leave the count as it
            // was.
            --depth_;
            if (!v) return std::nullopt;
            if (Next().Kind != Tok::Close) return Fail("calc(): expected ')'");
            return v;
        }
        case Tok::Function: return MathFunction();
        default: return Fail("calc(): expected a number");
        }
    }

    // Converts to degrees: 100grad is 90 and 0.25turn is 90. Other units, such as px, give an
    // empty result, which the callers turn into an error.
    static std::optional<double> Angle(const Token& tok) {
        if (tok.Text == "deg") return tok.Value;
        if (tok.Text == "grad") return tok.Value * 0.9;
        if (tok.Text == "rad") return tok.Value * 180 / kPi;
        if (tok.Text == "turn") return tok.Value * 360;
        return std::nullopt;
    }

    std::optional<std::vector<Value>> MathArguments() {
        std::vector<Value> args;
        // Empty parentheses are let through as an empty list; the count and type tests in
        // MathFunction then reject them.
        if (Peek().Kind == Tok::Close) return args;
        while (true) {
            auto v = CalcSum();
            if (!v) return std::nullopt;
            args.push_back(*v);
            if (Peek().Kind == Tok::Comma) {
                Next();
                continue;
            }
            break;
        }
        return args;
    }

    std::optional<Value> MathFunction() {
        const std::string name = Next().Text;
        if (!Enter()) return std::nullopt;
        auto args = MathArguments();
        --depth_;
        if (!args) return std::nullopt;
        if (Next().Kind != Tok::Close) return Fail(name + "(): expected ')'");
        auto& a = *args;
        auto sameKind = [&] {
            // The test for an empty list must come first, because a[0] is read in the comparison.
            return !a.empty() && std::all_of(a.begin(), a.end(), [&](const Value& v) { return v.K == a[0].K; });
        };
        auto count = [&](std::size_t n) { return a.size() == n; };
        auto radians = [](const Value& v) { return v.K == Kind::Angle ? v.V * kPi / 180 : v.V; };
        auto number = [](double v) { return Value{Kind::Number, v, {}, true}; };
        auto angle = [](double rad) { return Value{Kind::Angle, rad * 180 / kPi, {}, true}; };
        // Each branch tests the name together with the number and types of arguments. A known name
        // with unsuitable arguments therefore falls through to the same error as an unknown name.
        if (name == "calc" && count(1)) return a[0];
        if ((name == "min" || name == "max") && sameKind()) {
            Value r = a[0];
            // NaN is carried by hand because the result of std::min and std::max depends on which
            // side it is on. Once r is NaN, later arguments leave it so.
            for (const Value& v : a) {
                if (std::isnan(v.V)) r.V = kNaN;
                else if (!std::isnan(r.V)) r.V = name == "min" ? std::min(r.V, v.V) : std::max(r.V, v.V);
            }
            return r;
        }
        if (name == "clamp" && count(3) && sameKind()) {
            Value r = a[1];
            // The lower bound is applied last and so wins when the bounds cross: clamp(10, 5, 3)
            // takes min(5, 3) = 3 and then max(10, 3) = 10.
            r.V = std::max(a[0].V, std::min(a[1].V, a[2].V));
            return r;
        }
        if (name == "abs" && count(1)) return Value{a[0].K, std::abs(a[0].V), {}, true};
        // Zero and NaN are returned as they came in, which keeps a negative zero and lets NaN
        // through.
        if (name == "sign" && count(1)) return number(a[0].V > 0 ? 1 : a[0].V < 0 ? -1 : a[0].V);
        if ((name == "mod" || name == "rem") && count(2) && sameKind()) {
            double r = std::fmod(a[0].V, a[1].V);
            // fmod takes the sign of the dividend, which is what rem wants. For mod the sign must
            // be the divisor's: fmod(-7, 3) is -1, the signs differ, and adding 3 gives 2.
            if (name == "mod" && r != 0 && ((r < 0) != (a[1].V < 0))) r += a[1].V;
            return Value{a[0].K, r, {}, true};
        }
        if (name == "round" && (count(1) || count(2)) && sameKind()) {
            const double step = count(2) ? a[1].V : 1;
            // Halves go upwards, so round(25, 10) is 30 and round(-2.5) is -2. A step of 0 ends as
            // NaN.
            return Value{a[0].K, std::floor(a[0].V / step + 0.5) * step, {}, true};
        }
        if ((name == "sin" || name == "cos" || name == "tan") && count(1) && a[0].K != Kind::Percent) {
            // A plain number is taken as radians and an angle is converted from degrees. In the
            // other direction asin, acos, atan and atan2 return an angle.
            const double x = radians(a[0]);
            return number(name == "sin" ? std::sin(x) : name == "cos" ? std::cos(x) : std::tan(x));
        }
        if ((name == "asin" || name == "acos" || name == "atan") && count(1) && a[0].K == Kind::Number) {
            return angle(name == "asin" ? std::asin(a[0].V) : name == "acos" ? std::acos(a[0].V) : std::atan(a[0].V));
        }
        if (name == "atan2" && count(2) && sameKind()) return angle(std::atan2(a[0].V, a[1].V));
        if (name == "pow" && count(2) && a[0].K == Kind::Number && a[1].K == Kind::Number) {
            return number(std::pow(a[0].V, a[1].V));
        }
        if (name == "sqrt" && count(1) && a[0].K == Kind::Number) return number(std::sqrt(a[0].V));
        if (name == "exp" && count(1) && a[0].K == Kind::Number) return number(std::exp(a[0].V));
        if (name == "log" && (count(1) || count(2)) && a[0].K == Kind::Number) {
            return number(count(2) ? std::log(a[0].V) / std::log(a[1].V) : std::log(a[0].V));
        }
        if (name == "hypot" && sameKind()) {
            double s = 0;
            for (const Value& v : a) s += v.V * v.V;
            return Value{a[0].K, std::sqrt(s), {}, true};
        }
        return Fail(name + "(): not a calculation a colour can take");
    }

    // One channel ---------------------------------------------------------------------------

    std::optional<Value> Channel(const Slot& slot) {
        // Reads one component, checks it against what the slot allows, and leaves scaling to the
        // caller. On success the cursor stands after the value.
        const Token& tok = Peek();
        auto expected = [&] { return Fail("expected " + Describe(slot) + " for " + slot.Name); };
        Value v;
        switch (tok.Kind) {
        case Tok::Number:
            // A bare number also fits a slot that takes angles, and is then read as degrees.
            if (!slot.Number && !slot.Angle) return expected();
            v = {Kind::Number, tok.Value, Rational::FromDecimal(tok.Numeral), false};
            break;
        case Tok::Percent:
            if (!slot.Percent) return expected();
            v = {Kind::Percent, tok.Value, Rational::FromDecimal(tok.Numeral), false};
            break;
        case Tok::Dimension: {
            const auto a = Angle(tok);
            if (!slot.Angle || !a) return expected();
            // Only "deg" keeps an exact fraction, since its numeral already is the value in
            // degrees; the other units have been multiplied by a factor.
            v = {Kind::Angle, *a, tok.Text == "deg" ? Rational::FromDecimal(tok.Numeral) : std::nullopt, false};
            break;
        }
        case Tok::Ident: {
            if (tok.Text == "none") {
                if (!slot.None) return expected();
                v.K = Kind::None;
                break;
            }
            const auto k = std::find_if(keywords_.begin(), keywords_.end(),
                                        [&](const Keyword& w) { return w.Name == tok.Text; });
            if (k == keywords_.end()) return expected();
            // A missing channel of the origin stays missing when named: in rgb(from color(srgb
            // none 0 0) r g b) the new red is none as well.
            v = {k->Missing ? Kind::None : Kind::Number, k->V, {}, false};
            break;
        }
        case Tok::Function: {
            if (!Enter()) return std::nullopt;
            auto r = MathFunction();
            --depth_;
            if (!r) return std::nullopt;
            // NaN escapes no top-level calculation as such; the channel decides what it means.
            r->FromCalc = true;
            // The type of a calculation is known only once it has been read, so the slot is
            // checked afterwards: calc(50%) is refused for a hue.
            if ((r->K == Kind::Number && !slot.Number && !slot.Angle) || (r->K == Kind::Percent && !slot.Percent) ||
                (r->K == Kind::Angle && !slot.Angle)) {
                return expected();
            }
            // Returns here because MathFunction has already taken the ")"; the Next() below would
            // skip a further token.
            return r;
        }
        default: return expected();
        }
        Next();
        return v;
    }

    // Optional "/ alpha" (modern) or ", alpha" (legacy) before the ")".
    // A relative colour keeps its origin's alpha unless it gives its own.
    bool Alpha(CssColour& c, bool legacy, const CssColour* origin = nullptr) {
        // The origin's alpha is put in first, so that a relative colour without a "/" part keeps
        // it and one with such a part overwrites it.
        if (origin) {
            c.Alpha = origin->AlphaNone ? 0 : origin->Alpha;
            c.AlphaNone = origin->AlphaNone;
        }
        const Tok separator = legacy ? Tok::Comma : Tok::Slash;
        if (Peek().Kind == separator) {
            Next();
            auto a = Channel({"alpha", true, true, false, !legacy});
            if (!a) return false;
            if (a->K == Kind::None) {
                c.AlphaNone = true;
                c.Alpha = 0;
            } else {
                const double v = a->K == Kind::Percent ? a->V / 100 : a->V;
                // NaN is kept at this point. Rgb leaves it in the colour, so SerializeCss can
                // write calc(NaN), while the other readers that call Alpha set it to 0 afterwards.
                c.Alpha = std::isnan(v) ? kNaN : std::clamp(v, 0.0, 1.0);
            }
        }
        // Takes the function's ")" as well, so the readers that call Alpha must not look for it
        // themselves.
        if (Peek().Kind != Tok::Close) return (Fail(legacy ? "expected ',' or ')'" : "expected '/' or ')'"), false);
        Next();
        return true;
    }

    // A comma at this level, before the function's ")", marks the legacy syntax.
    bool HasCommaAhead() const {
        // Starts inside the function's parentheses, so the first ")" met at level 0 is the
        // function's own. Commas in nested calls do not count: rgb(min(1, 2) 0 0) is still modern
        // syntax. The cursor is not moved.
        int level = 0;
        for (std::size_t i = at_; i < t_.size(); ++i) {
            const Tok k = t_[i].Kind;
            if (k == Tok::Function || k == Tok::Open) ++level;
            else if (k == Tok::Close && level-- == 0) return false;
            else if (k == Tok::Comma && level == 0) return true;
            else if (k == Tok::End) return false;
        }
        return false;
    }

    // Colours -------------------------------------------------------------------------------

    std::optional<CssColour> Colour() {
        const Token tok = Peek();
        if (tok.Kind == Tok::Hash) {
            Next();
            return Hex(tok.Text);
        }
        if (tok.Kind == Tok::Ident) {
            Next();
            if (tok.Text == "transparent") {
                // Transparent is black with alpha 0, written in the legacy form.
                CssColour c;
                c.Legacy = true;
                c.Alpha = 0;
                c.Exact8 = Rgb8{0, 0, 0};
                return c;
            }
            // A keyword goes through Hex as its six digits, so it comes out the same as the colour
            // written with "#".
            if (const auto hex = CssNamedColour(tok.Text)) return Hex(std::string(*hex));
            return Fail(function_.empty() ? "" : "expected a colour");
        }
        if (tok.Kind != Tok::Function)
            return Fail(function_.empty() && tok.Kind != Tok::End ? "" : "expected a colour");
        Next();
        if (!Enter()) return std::nullopt;
        const std::string saved = function_;
        // The colour about to be read may be relative and bind its own channel keywords. The
        // present ones are kept here and put back below.
        const std::vector<Keyword> savedKeywords = keywords_;
        function_ = tok.Text;
        std::optional<CssColour> c;
        const std::string& f = tok.Text;
        if (f == "rgb" || f == "rgba") c = Rgb();
        else if (f == "hsl" || f == "hsla") c = HslHwb(ColourSpace::Hsl);
        else if (f == "hwb") c = HslHwb(ColourSpace::Hwb);
        else if (f == "lab") c = LabLike(ColourSpace::Lab);
        else if (f == "lch") c = LabLike(ColourSpace::Lch);
        else if (f == "oklab") c = LabLike(ColourSpace::Oklab);
        else if (f == "oklch") c = LabLike(ColourSpace::Oklch);
        else if (f == "color") c = ColorFunction();
        else if (f == "color-mix") c = Mix();
        else {
            function_ = saved;
            return Fail(function_.empty() ? "" : "expected a colour");
        }
        if (c) function_ = saved;
        keywords_ = savedKeywords;
        --depth_;
        return c;
    }

    std::optional<CssColour> Hex(const std::string& digits) {
        const std::size_t n = digits.size();
        const bool allHex = std::all_of(digits.begin(), digits.end(),
                                        [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
        if (!allHex || (n != 3 && n != 4 && n != 6 && n != 8))
            return Fail("#: expected 3, 4, 6 or 8 hexadecimal digits");
        auto digit = [&](std::size_t i) { return std::stoi(std::string(1, digits[i]), nullptr, 16); };
        // The fourth entry stays 255, opaque, when three or six digits are given.
        int v[4] = {0, 0, 0, 255};
        const bool shortForm = n <= 4;
        for (std::size_t i = 0; i < (n == 3 || n == 6 ? 3u : 4u); ++i) {
            // One digit stands for a doubled pair, hence 17: "f80" gives 255, 136 and 0. In the
            // long form each pair is read as 16 times the first digit plus the second.
            v[i] = shortForm ? digit(i) * 17 : digit(2 * i) * 16 + digit(2 * i + 1);
        }
        CssColour c;
        c.Legacy = true;
        c.C = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
        c.Alpha = v[3] / 255.0;
        c.Exact8 = Rgb8{v[0], v[1], v[2]};
        return c;
    }

    // "from <colour>": the origin in the given space, its channels bound to their keywords.
    bool Relative(ColourSpace space, const std::array<std::string_view, 3>& names, CssColour& origin) {
        // Callers test for "from" before calling, so for them a false result means an error.
        if (!IsIdent("from")) return false;
        if (function_ == "rgba" || function_ == "hsla") {
            return (Fail("'from' goes with " + function_.substr(0, 3) + "(), not " + function_ + "()"), false);
        }
        Next();
        const std::string saved = function_;
        auto o = Colour();
        function_ = saved;
        if (!o) return false;
        origin = *o;
        const Triple c = Convert(o->Space, space, ResolvedChannels(*o));
        // Cleared only after the origin has been read, since the origin may be a relative colour
        // that needed keywords of its own.
        keywords_.clear();
        // HSL and HWB hold their last two channels as fractions but write them as 0..100. A
        // saturation of 0.5 is bound as 50, and HslHwb divides by 100 again. The hue is left in
        // degrees.
        const double scale = space == ColourSpace::Hsl || space == ColourSpace::Hwb ? 100 : 1;
        for (int i = 0; i < 3; ++i) {
            double v = c[static_cast<std::size_t>(i)];
            if (HueIndex(space) != i) v *= scale;
            // A missing channel stays missing in its own space; a grey brought into a polar
            // space has no hue.
            const bool missing = o->Space == space ? o->None[static_cast<std::size_t>(i)]
                                                   : HueIndex(space) == i && HuePowerless(space, c);
            keywords_.push_back({names[static_cast<std::size_t>(i)], v, missing});
        }
        // Alpha is bound too, so that "/ alpha" and calculations on it work.
        keywords_.push_back({"alpha", o->AlphaNone ? 0 : o->Alpha, o->AlphaNone});
        return true;
    }

    std::optional<CssColour> Rgb() {
        CssColour origin;
        const bool relative = IsIdent("from");
        if (relative) {
            if (!Relative(ColourSpace::Srgb, {"r", "g", "b"}, origin)) return std::nullopt;
            // Channel keywords hold 0..255 here.
            for (int i = 0; i < 3; ++i) keywords_[static_cast<std::size_t>(i)].V *= 255;
        }
        // A relative colour has no comma form, so the search is skipped and a comma in one leads
        // to an error.
        const bool legacy = !relative && HasCommaAhead();
        const char* names[] = {"red", "green", "blue"};
        CssColour c;
        c.Legacy = !relative;
        Rgb8 exact{};
        std::optional<Kind> legacyKind;
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && legacy) {
                if (Peek().Kind != Tok::Comma) return Fail("expected ','");
                Next();
            }
            auto v = Channel({names[i], true, true, false, !legacy});
            if (!v) return std::nullopt;
            if (legacy) {
                // In the comma form all three channels must be of one type: rgb(10%, 20, 30)
                // fails, although the same mixture is accepted with blanks.
                if (legacyKind && *legacyKind != v->K) return Fail("expected all numbers or all percentages");
                legacyKind = v->K;
            }
            const auto idx = static_cast<std::size_t>(i);
            if (v->K == Kind::None) {
                c.None[idx] = true;
                continue;
            }
            const double unit = v->K == Kind::Percent ? v->V / 100 : v->V / 255;
            // Channels of a relative colour are not clamped, so they may lie outside sRGB. Such a
            // colour gets no Exact8 and goes through gamut mapping in ToSrgb8.
            if (relative) {
                c.C[idx] = unit;
                continue;
            }
            c.C[idx] = std::isnan(unit) ? kNaN : std::clamp(unit, 0.0, 1.0);
            // The byte comes from the decimal as written where there is one, so that the error of
            // a binary double need not decide between two neighbouring bytes. A calc() result has
            // only its double. NaN gives 0.
            const ExactNumber n = v->Exact ? ExactNumber(v->V, *v->Exact) : ExactNumber(v->V);
            exact[idx] = std::isnan(v->V)        ? 0
                         : v->K == Kind::Percent ? UnitToByte(n / ExactNumber::Of(100))
                                                 : static_cast<int>(RoundToInteger(n, 0, 255));
        }
        if (!Alpha(c, legacy, relative ? &origin : nullptr)) return std::nullopt;
        // Missing channels were skipped in the loop and so are 0 in these bytes.
        if (!relative) c.Exact8 = exact;
        return c;
    }

    std::optional<CssColour> HslHwb(ColourSpace space) {
        const bool hsl = space == ColourSpace::Hsl;
        CssColour origin;
        const bool relative = IsIdent("from");
        if (relative && !Relative(space,
                                  hsl ? std::array<std::string_view, 3>{"h", "s", "l"}
                                      : std::array<std::string_view, 3>{"h", "w", "b"},
                                  origin)) {
            return std::nullopt;
        }
        const bool legacy = !relative && HasCommaAhead();
        // The comma form exists for hsl() but not for hwb().
        if (legacy && !hsl) return Fail("expected a blank between channels, not ','");
        const char* names[] = {"hue", hsl ? "saturation" : "whiteness", hsl ? "lightness" : "blackness"};
        CssColour c;
        c.Space = space;
        c.Legacy = !relative;
        ExactNumber exact[3];
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && legacy) {
                if (Peek().Kind != Tok::Comma) return Fail("expected ','");
                Next();
            }
            // The hue takes a number or an angle. The other two must be percentages in the comma
            // form, so hsl(120, 50, 50) is refused, while with blanks 50 means the same as 50%.
            const Slot slot = i == 0 ? Slot{names[i], true, false, true, !legacy}
                                     : Slot{names[i], !legacy, true, false, !legacy};
            auto v = Channel(slot);
            if (!v) return std::nullopt;
            const auto idx = static_cast<std::size_t>(i);
            if (v->K == Kind::None) {
                c.None[idx] = true;
                continue;
            }
            if (i == 0) {
                c.C[0] = NormaliseHue(v->V);
                // A written hue is handed on without being brought into one turn: for 480 the
                // exact value stays 480 while c.C[0] is 120. HslToRgb8 and HwbToRgb8 must
                // therefore accept hues beyond 0..360.
                exact[0] = v->Exact && std::isfinite(v->V) ? ExactNumber(v->V, *v->Exact) : ExactNumber(c.C[0]);
            } else {
                double f = v->V / 100;
                if (std::isnan(f)) f = 0;
                // Negative saturation counts as 0. Lightness, whiteness and blackness are not
                // limited here, nor is saturation above 100%.
                if (hsl && i == 1) f = std::max(f, 0.0);
                c.C[idx] = f;
                // A negative saturation must not use the written numeral, which would bring back
                // the value just raised to 0. The fraction is divided by 100 to match f.
                exact[idx] = v->Exact && std::isfinite(v->V) && !(hsl && i == 1 && v->V < 0)
                                 ? ExactNumber(f, *Div(*v->Exact, Rational::Of(100)))
                                 : ExactNumber(f);
            }
        }
        if (!Alpha(c, legacy, relative ? &origin : nullptr)) return std::nullopt;
        if (std::isnan(c.Alpha)) c.Alpha = 0;
        if (relative) {
            // A relative colour resolves to sRGB.
            c.Legacy = false;
        } else if (!c.None[0] && !c.None[1] && !c.None[2]) {
            // With a missing channel no bytes are fixed, and ToSrgb8 works from the channels
            // instead.
            c.Exact8 = hsl ? HslToRgb8(exact[0], exact[1], exact[2]) : HwbToRgb8(exact[0], exact[1], exact[2]);
        }
        return c;
    }

    std::optional<CssColour> LabLike(ColourSpace space) {
        const bool ok = space == ColourSpace::Oklab || space == ColourSpace::Oklch;
        const bool polar = space == ColourSpace::Lch || space == ColourSpace::Oklch;
        CssColour origin;
        const bool relative = IsIdent("from");
        if (relative && !Relative(space,
                                  polar ? std::array<std::string_view, 3>{"l", "c", "h"}
                                        : std::array<std::string_view, 3>{"l", "a", "b"},
                                  origin)) {
            return std::nullopt;
        }
        CssColour c;
        c.Space = space;
        const double lightMax = ok ? 1 : 100;
        // These are the values 100% stands for: 50% chroma is 0.2 in oklch() and 75 in lch(), and
        // -50% for a in lab() is -62.5.
        const double abRef = ok ? 0.4 : (polar ? 150 : 125);
        const char* names[] = {"lightness", polar ? "chroma" : "a", polar ? "hue" : "b"};
        for (int i = 0; i < 3; ++i) {
            const bool hue = polar && i == 2;
            auto v = Channel(hue ? Slot{names[i], true, false, true, true} : Slot{names[i], true, true, false, true});
            if (!v) return std::nullopt;
            const auto idx = static_cast<std::size_t>(i);
            if (v->K == Kind::None) {
                c.None[idx] = true;
                continue;
            }
            double x = v->V;
            if (v->K == Kind::Percent) x = i == 0 ? x / 100 * lightMax : x / 100 * abRef;
            // Lightness is held to its range, so lab(120 0 0) has lightness 100, and chroma cannot
            // be negative. The a and b channels pass unchanged, even as NaN, which
            // ResolvedChannels later reads as 0.
            if (i == 0) x = std::isnan(x) ? 0 : std::clamp(x, 0.0, lightMax);
            else if (hue) x = NormaliseHue(x);
            else if (polar) x = std::isnan(x) ? 0 : std::max(x, 0.0);
            c.C[idx] = x;
        }
        if (!Alpha(c, false, relative ? &origin : nullptr)) return std::nullopt;
        if (std::isnan(c.Alpha)) c.Alpha = 0;
        return c;
    }

    std::optional<CssColour> ColorFunction() {
        CssColour origin;
        const bool relative = IsIdent("from");
        // The origin comes before the name of the colour space, so it is read here and converted
        // further down, once the space is known. This is why Relative, which needs the space at
        // the start, is not used.
        if (relative) {
            Next();
            const std::string saved = function_;
            auto o = Colour();
            function_ = saved;
            if (!o) return std::nullopt;
            origin = *o;
        }
        if (Peek().Kind != Tok::Ident) return Fail("expected a colour space");
        const std::string name = Next().Text;
        std::optional<ColourSpace> space;
        for (const HueSpace& s : kMixSpaces) {
            // Names such as "lab" and "hsl" are valid for mixing and stand in the table, but
            // color() does not take them.
            if (s.Name == name && !IsPolar(s.Space) && s.Space != ColourSpace::Lab && s.Space != ColourSpace::Oklab)
                space = s.Space;
        }
        if (!space) return Fail("'" + name + "' is not a colour space color() takes");
        const bool xyz = *space == ColourSpace::XyzD50 || *space == ColourSpace::XyzD65;
        if (relative) {
            const Triple o = Convert(origin.Space, *space, ResolvedChannels(origin));
            keywords_.clear();
            const char* const rgbNames[] = {"r", "g", "b"};
            const char* const xyzNames[] = {"x", "y", "z"};
            for (std::size_t i = 0; i < 3; ++i) {
                // Keywords are on the 0..1 scale that color() itself uses, so unlike those of
                // rgb() they need no scaling.
                keywords_.push_back({xyz ? xyzNames[i] : rgbNames[i], o[i], origin.Space == *space && origin.None[i]});
            }
            keywords_.push_back({"alpha", origin.AlphaNone ? 0 : origin.Alpha, origin.AlphaNone});
        }
        CssColour c;
        c.Space = *space;
        const char* names[] = {xyz ? "x" : "red", xyz ? "y" : "green", xyz ? "z" : "blue"};
        // Channels are not clamped: color(srgb 1.2 0 0) keeps 1.2, and OutsideSrgb can then report
        // it. A percentage is divided by 100, so 100% is 1.
        for (int i = 0; i < 3; ++i) {
            auto v = Channel({names[i], true, true, false, true});
            if (!v) return std::nullopt;
            const auto idx = static_cast<std::size_t>(i);
            if (v->K == Kind::None) c.None[idx] = true;
            else c.C[idx] = v->K == Kind::Percent ? v->V / 100 : v->V;
        }
        if (!Alpha(c, false, relative ? &origin : nullptr)) return std::nullopt;
        if (std::isnan(c.Alpha)) c.Alpha = 0;
        return c;
    }

    std::optional<CssColour> Mix() {
        // Without "in", colours mix in OKLab.
        ColourSpace space = ColourSpace::Oklab;
        const bool named = IsIdent("in");
        if (named) {
            Next();
            if (Peek().Kind != Tok::Ident) return Fail("expected a colour space after 'in'");
            const std::string name = Next().Text;
            const auto known = std::find_if(std::begin(kMixSpaces), std::end(kMixSpaces),
                                            [&](const HueSpace& s) { return s.Name == name; });
            if (known == std::end(kMixSpaces)) return Fail("'" + name + "' is not a colour space to mix in");
            space = known->Space;
        }
        HueMethod method = HueMethod::Shorter;
        // A hue direction is read only after "in" and only for a space that has a hue. Left out,
        // the shorter arc is used.
        if (named && Peek().Kind == Tok::Ident && Peek().Text != "hue") {
            if (!IsPolar(space)) return Fail("expected ','");
            const std::string m = Next().Text;
            if (m == "shorter") method = HueMethod::Shorter;
            else if (m == "longer") method = HueMethod::Longer;
            else if (m == "increasing") method = HueMethod::Increasing;
            else if (m == "decreasing") method = HueMethod::Decreasing;
            else return Fail("expected shorter, longer, increasing or decreasing");
            if (!IsIdent("hue")) return Fail("expected 'hue'");
            Next();
        }
        // One or more colours, each with at most one share before or after it.
        std::vector<CssColour> colours;
        std::vector<std::optional<double>> weights;
        while (colours.empty() || Peek().Kind == Tok::Comma) {
            // The first colour needs a comma before it only when an "in" part came first. Each
            // later colour needs one, which the loop condition has already seen.
            if (!colours.empty() || named) {
                if (Peek().Kind != Tok::Comma) return Fail("expected ','");
                Next();
            }
            std::optional<double> share;
            // Runs before and after each colour, and reads nothing if no share stands there. Of
            // the functions only calc() can begin a share, because another one, such as rgb(, may
            // be the colour itself.
            auto weight = [&]() -> bool {
                if (Peek().Kind != Tok::Percent && Peek().Kind != Tok::Function) return true;
                if (Peek().Kind == Tok::Function && Peek().Text != "calc") return true;
                // A share is set already if one stood before the colour, so "30% red 40%" is
                // refused.
                if (share) return (Fail("expected one percentage per colour"), false);
                auto v = Channel({"the share", false, true, false, false});
                if (!v) return false;
                // The test is written as a negated range so that NaN, which fails both
                // comparisons, is refused too.
                if (!(v->V >= 0 && v->V <= 100)) return (Fail("expected a percentage from 0% to 100%"), false);
                share = v->V;
                return true;
            };
            if (!weight()) return std::nullopt;
            const std::string saved = function_;
            auto c = Colour();
            function_ = saved;
            if (!c) return std::nullopt;
            if (!weight()) return std::nullopt;
            colours.push_back(*c);
            weights.push_back(share);
        }
        if (Peek().Kind != Tok::Close) return Fail("expected ',' or ')'");
        Next();
        // Colours without a share split what the others leave of 100%.
        double given = 0;
        int omitted = 0;
        for (const auto& w : weights) {
            if (w) given += *w;
            else ++omitted;
        }
        // With shares of 30%, none and none, the two open ones get (100 - 30) / 2 = 35 each. If
        // the given shares already pass 100%, the open ones get 0.
        const double each = omitted ? std::max(0.0, (100 - given) / omitted) : 0;
        double sum = 0;
        // For shares of 20% and 30% the sum is 50, so the alpha is halved at the end while the
        // colours mix in the ratio 2 to 3. A sum above 100 changes only the ratio.
        for (const auto& w : weights) sum += w.value_or(each);
        // Shares under 100% in all leave the rest transparent.
        const double alphaScale = sum < 100 ? sum / 100 : 1;
        // Mixed in turn, each colour by its share of those so far; shares of 0 mix half and half.
        CssColour mixed = Interpolate(colours[0], colours[0], space, method, 0);
        // Mixing the first colour with itself at t = 0 merely brings it into the mixing space, so
        // a single colour comes out converted.
        double so = weights[0].value_or(each);
        // Three equal shares give t = 1/2 and then 1/3, which leaves each colour with a third. Hue
        // arcs are chosen at each step, so in polar spaces the order of the colours can matter.
        for (std::size_t i = 1; i < colours.size(); ++i) {
            const double w = weights[i].value_or(each);
            const double t = so + w == 0 ? 0.5 : w / (so + w);
            mixed = Interpolate(mixed, colours[i], space, method, t);
            so += w;
        }
        if (!mixed.AlphaNone) mixed.Alpha *= alphaScale;
        return mixed;
    }

    // Both colours into the mixing space, missing channels taken from the other colour, then
    // mixed premultiplied by alpha, hues along the chosen arc.
    static CssColour Interpolate(const CssColour& a, const CssColour& b, ColourSpace space, HueMethod method,
                                 double t) {
        auto into = [&](const CssColour& c, std::array<bool, 3>& none) {
            Triple v = Convert(c.Space, space, ResolvedChannels(c));
            none = {false, false, false};
            // A missing channel stays missing where the two spaces share it.
            auto rgbLike = [](ColourSpace s) { return !ColorFunctionName(s).empty(); };
            // Missing channels carry over by position when the spaces are the same, when both have
            // a color() name, or when both are polar with the hue in the same place. Failing that,
            // a missing hue is moved to the other space's hue position.
            if (c.Space == space || (rgbLike(c.Space) && rgbLike(space)) ||
                (IsPolar(c.Space) && IsPolar(space) && HueIndex(c.Space) == HueIndex(space))) {
                for (std::size_t i = 0; i < 3; ++i) none[i] = c.None[i];
            } else if (HueIndex(c.Space) >= 0 && HueIndex(space) >= 0 &&
                       c.None[static_cast<std::size_t>(HueIndex(c.Space))]) {
                none[static_cast<std::size_t>(HueIndex(space))] = true;
            }
            // These four spaces have lightness at index 0, so a missing lightness carries over
            // between them, for instance from lab() to oklch().
            if ((c.Space == ColourSpace::Lab || c.Space == ColourSpace::Lch || c.Space == ColourSpace::Oklab ||
                 c.Space == ColourSpace::Oklch) &&
                c.None[0] &&
                (space == ColourSpace::Lab || space == ColourSpace::Lch || space == ColourSpace::Oklab ||
                 space == ColourSpace::Oklch)) {
                none[0] = true;
            }
            // A grey brought into a polar space has no hue to mix.
            const int h = HueIndex(space);
            // Mixing white into blue in hsl thus keeps blue's hue instead of turning from hue 0. A
            // colour already written in the mixing space keeps its hue, even if it is grey.
            if (h >= 0 && c.Space != space && HuePowerless(space, v)) none[static_cast<std::size_t>(h)] = true;
            return v;
        };
        std::array<bool, 3> noneA{}, noneB{};
        Triple ca = into(a, noneA), cb = into(b, noneB);
        CssColour out;
        out.Space = space;
        // A channel missing on one side is copied from the other, so it stays constant through the
        // mix. Missing on both sides, it stays missing in the result.
        for (std::size_t i = 0; i < 3; ++i) {
            if (noneA[i] && noneB[i]) out.None[i] = true;
            else if (noneA[i]) ca[i] = cb[i];
            else if (noneB[i]) cb[i] = ca[i];
        }
        // A missing alpha takes the other's; both missing mix as opaque and stay missing.
        const double alphaA = a.AlphaNone ? (b.AlphaNone ? 1 : b.Alpha) : a.Alpha;
        const double alphaB = b.AlphaNone ? (a.AlphaNone ? 1 : a.Alpha) : b.Alpha;
        out.AlphaNone = a.AlphaNone && b.AlphaNone;
        const int h = HueIndex(space);
        if (h >= 0 && !out.None[static_cast<std::size_t>(h)]) {
            double& h1 = ca[static_cast<std::size_t>(h)];
            double& h2 = cb[static_cast<std::size_t>(h)];
            // h1 and h2 refer into ca and cb, so the turns added below take effect in the mix.
            // Both must lie within one turn first, as the cases assume a difference of less than
            // 360.
            h1 = NormaliseHue(h1);
            h2 = NormaliseHue(h2);
            const double d = h2 - h1;
            switch (method) {
            // From 350 to 10 the difference is -340, so 10 becomes 370 and the midpoint is 360,
            // which NormaliseHue returns as 0.
            case HueMethod::Shorter:
                if (d > 180) h1 += 360;
                else if (d < -180) h2 += 360;
                break;
            // From 10 to 50 the first hue becomes 370, and the midpoint is 210. Equal hues go once
            // round the whole circle.
            case HueMethod::Longer:
                if (d > 0 && d < 180) h1 += 360;
                else if (d > -180 && d <= 0) h2 += 360;
                break;
            case HueMethod::Increasing:
                if (d < 0) h2 += 360;
                break;
            case HueMethod::Decreasing:
                if (d > 0) h1 += 360;
                break;
            }
        }
        const double alpha = alphaA * (1 - t) + alphaB * t;
        for (std::size_t i = 0; i < 3; ++i) {
            if (out.None[i]) continue;
            if (static_cast<int>(i) == h) {
                // The hue is an angle and is not weighted by alpha; a turn added above is taken
                // off again here.
                out.C[i] = NormaliseHue(ca[i] * (1 - t) + cb[i] * t);
            } else {
                // Weighting by alpha keeps a transparent colour from tinting the mix. Opaque red
                // mixed half and half with transparent in srgb has red 1 * 1 * 0.5 = 0.5 and alpha
                // 0.5, and dividing gives red 1 at half alpha.
                const double premultiplied = ca[i] * alphaA * (1 - t) + cb[i] * alphaB * t;
                // With no alpha left there is nothing to divide back out: the premultiplied 0 stays.
                out.C[i] = alpha == 0 ? premultiplied : premultiplied / alpha;
            }
        }
        out.Alpha = out.AlphaNone ? 0 : alpha;
        // Lightness and chroma keep the ranges their notations hold, so the result reads back as
        // itself.
        if (space == ColourSpace::Lab || space == ColourSpace::Lch || space == ColourSpace::Oklab ||
            space == ColourSpace::Oklch) {
            const double lightMax = space == ColourSpace::Lab || space == ColourSpace::Lch ? 100 : 1;
            if (!out.None[0]) out.C[0] = std::clamp(out.C[0], 0.0, lightMax);
            if (IsPolar(space) && !out.None[1]) out.C[1] = std::max(out.C[1], 0.0);
        }
        return out;
    }
};

// True for empty text as well; the caller has checked the length first.
bool AllHexDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
}

// NaN and infinity have no plain numeral in CSS. Written in calc() they can be read back by
// CalcTerm.
std::string Channel(double v, bool none) {
    if (none) return "none";
    if (std::isnan(v)) return "calc(NaN)";
    if (std::isinf(v)) return v > 0 ? "calc(Infinity)" : "calc(-Infinity)";
    return CssNumber(v);
}

// As browsers keep it, alpha in 8 bits: the fewest decimals, from two, that give the same byte.
std::string LegacyAlpha(double alpha) {
    // For byte 127 the alpha is about 0.498. Two decimals give 0.5, which rounds to byte 128, so a
    // third is tried and 0.498 gives 127 again. For byte 128, "0.5" is already enough.
    const double byte = std::floor(alpha * 255 + 0.5);
    for (int places = 2; places <= 6; ++places) {
        const double scale = std::pow(10.0, places);
        const double rounded = std::floor(alpha * scale + 0.5) / scale;
        if (std::floor(rounded * 255 + 0.5) == byte) return CssNumber(rounded);
    }
    return CssNumber(alpha);
}

std::string AlphaPart(const CssColour& c) {
    if (c.AlphaNone) return " / none";
    // Only an alpha of exactly 1 is left out. NaN compares unequal and is written as calc(NaN).
    if (c.Alpha == 1) return "";
    return " / " + Channel(c.Alpha, false);
}

}  // namespace

std::string CssNumber(double v) {
    if (std::isnan(v)) return "NaN";
    // Smaller values would round to zero at the six decimals used below.
    if (std::abs(v) < 5e-7) return "0";
    char buffer[64];
    // Large values keep six digits too, with an exponent, as browsers write 1e+06.
    if (std::abs(v) >= 1e6) {
        std::snprintf(buffer, sizeof buffer, "%.6g", v);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    std::string s = buffer;
    // "%.6g" turns to an exponent below 0.0001 and also when a value just under a million rounds
    // up to it. Such values are printed with fixed decimals instead, and the trailing zeros cut:
    // 0.00001234 becomes "0.000012".
    if (s.find('e') != std::string::npos) {
        std::snprintf(buffer, sizeof buffer, "%.6f", v);
        s = buffer;
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
    }
    // A tiny negative value can print as "-0.000000", which the trimming leaves as "-0".
    if (s == "-0") s = "0";
    return s;
}

base::Result<CssColour, CssParseError> ParseCss(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    // This program's own notations beside CSS's: six digits bare or after "$".
    std::string_view own = t;
    if (!own.empty() && own.front() == '$') own.remove_prefix(1);
    // Tested before the CSS grammar, so a word of six hex letters such as "decade" is a colour. A
    // "$" followed by anything else goes to the tokenizer, where it becomes a Bad token and fails.
    if (own.size() == 6 && AllHexDigits(own) && (own.size() != t.size() || !own.empty())) {
        CssColour c;
        c.Legacy = true;
        const int r = std::stoi(std::string(own.substr(0, 2)), nullptr, 16),
                  g = std::stoi(std::string(own.substr(2, 2)), nullptr, 16),
                  b = std::stoi(std::string(own.substr(4, 2)), nullptr, 16);
        c.C = {r / 255.0, g / 255.0, b / 255.0};
        c.Exact8 = Rgb8{r, g, b};
        return c;
    }
    Parser parser(Tokenize(t));
    auto c = parser.Top();
    // The message may be empty, when the text did not look like a colour at all.
    if (!c) return base::Result<CssColour, CssParseError>::Fail({parser.Error()});
    return *c;
}

Triple ResolvedChannels(const CssColour& c) {
    Triple v = c.C;
    for (std::size_t i = 0; i < 3; ++i) {
        // Missing and NaN channels count as 0 in conversions. NaN has to go before the clamp,
        // which would let it through.
        if (c.None[i] || std::isnan(v[i])) v[i] = 0;
        // Infinite channels stay far outside every gamut but within arithmetic.
        v[i] = std::clamp(v[i], -1e6, 1e6);
    }
    return v;
}

Rgb8 ToSrgb8(const CssColour& c) {
    // Bytes fixed while parsing come first, so a colour written in bytes returns unchanged and
    // does not pass through conversion and gamut mapping. Alpha plays no part in the result.
    if (c.Exact8) return *c.Exact8;
    const Triple rgb = GamutMapToSrgb(c.Space, ResolvedChannels(c));
    Rgb8 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = std::floor(std::clamp(rgb[i], 0.0, 1.0) * 255 + 0.5);
        // Converting a non-finite double to int is undefined in C++, hence the test.
        out[i] = std::isfinite(v) ? static_cast<int>(v) : 0;
    }
    return out;
}

bool OutsideSrgb(const CssColour& c) {
    if (c.Exact8) return false;
    // The tolerance keeps conversion noise, such as a channel of 1.00001, from counting as
    // outside.
    return !InRgbGamut(Convert(c.Space, ColourSpace::Srgb, ResolvedChannels(c)), 1e-4);
}

std::string SerializeCss(const CssColour& c) {
    const bool hslLike = c.Space == ColourSpace::Hsl || c.Space == ColourSpace::Hwb;
    const bool anyNone = c.None[0] || c.None[1] || c.None[2];
    // This must come before the Legacy branch, because an absolute hsl() or hwb() is marked Legacy
    // too and the rgb() form there cannot express none. Saturation and the like go back from
    // fractions to 0..100.
    if (hslLike && (anyNone || c.AlphaNone)) {
        return std::string(c.Space == ColourSpace::Hsl ? "hsl(" : "hwb(") + Channel(c.C[0], c.None[0]) + " " +
               Channel(c.C[1] * 100, c.None[1]) + " " + Channel(c.C[2] * 100, c.None[2]) + AlphaPart(c) + ")";
    }
    if (c.Legacy) {
        const Rgb8 rgb = c.Exact8 ? *c.Exact8 : ToSrgb8(c);
        const bool rgbOrigin = c.Space == ColourSpace::Srgb;
        std::string parts[3];
        for (std::size_t i = 0; i < 3; ++i) {
            // The bytes hold 0 for a NaN channel, so NaN is looked up in the original channels.
            // That works only for rgb() colours, whose channels line up with the bytes.
            parts[i] = rgbOrigin && std::isnan(c.C[i]) && !c.None[i] ? "calc(NaN)" : std::to_string(rgb[i]);
        }
        const double alpha = c.AlphaNone ? 0 : c.Alpha;
        const std::string body = parts[0] + ", " + parts[1] + ", " + parts[2];
        if (alpha == 1) return "rgb(" + body + ")";
        return "rgba(" + body + ", " + (std::isnan(alpha) ? "calc(NaN)" : LegacyAlpha(alpha)) + ")";
    }
    // Relative hsl() and hwb() colours and mixes in those spaces arrive here. They are written as
    // unrounded srgb channels, which may lie outside 0..1.
    if (hslLike) {
        const Triple rgb = Convert(c.Space, ColourSpace::Srgb, ResolvedChannels(c));
        return "color(srgb " + CssNumber(rgb[0]) + " " + CssNumber(rgb[1]) + " " + CssNumber(rgb[2]) + AlphaPart(c) +
               ")";
    }
    // The remaining colours keep their own space and scale, so the text needs no conversion.
    std::string body = Channel(c.C[0], c.None[0]) + " " + Channel(c.C[1], c.None[1]) + " " +
                       Channel(c.C[2], c.None[2]) + AlphaPart(c) + ")";
    switch (c.Space) {
    case ColourSpace::Lab: return "lab(" + body;
    case ColourSpace::Lch: return "lch(" + body;
    case ColourSpace::Oklab: return "oklab(" + body;
    case ColourSpace::Oklch: return "oklch(" + body;
    default: return "color(" + std::string(ColorFunctionName(c.Space)) + " " + body;
    }
}

}  // namespace colour
