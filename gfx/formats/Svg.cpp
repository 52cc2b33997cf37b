/*
 * Feeds the whole document through expat and works out one pixel size from the root element's
 * attributes. The callbacks share a Parse, reached through expat's user data pointer, and fill in
 * the lengths and the viewBox as the root opens. They have no error to return to the reader, so
 * Stop records a reason there and halts the parser. ReadSvgInfo chooses the size only after the
 * last piece has parsed.
 */
#include "gfx/formats/Svg.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <expat.h>
#include <memory>
#include <string>

namespace gfx {
namespace {

constexpr double kEmPixels = 16;
// Expat takes its input in int-sized pieces.
constexpr std::size_t kParseChunk = 1u << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A CSS number at the front of `s`, which it leaves after the number.
std::optional<double> TakeNumber(std::string_view& s) {
    // std::from_chars takes no leading plus sign, so it is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Keeps out the words "inf" and "nan", which from_chars would accept; "-inf" gets past this
    // and is caught by isfinite below.
    if (s.empty() || !(s.front() == '-' || s.front() == '.' || (s.front() >= '0' && s.front() <= '9')))
        return std::nullopt;
    double value = 0;
    // An "e" with no digits after it is not an exponent, so "2em" gives 2 and leaves "em" as the
    // unit, while "1e3" gives 1000.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

struct ViewBox {
    double Width = 0;
    double Height = 0;
};

// min-x, min-y, width and height, apart by spaces or a comma; width and height above 0.
std::optional<ViewBox> ParseViewBox(std::string_view s) {
    double v[4];
    for (int i = 0; i < 4; ++i) {
        s = Trim(s);
        if (i > 0 && !s.empty() && s.front() == ',') s = Trim(s.substr(1));
        auto n = TakeNumber(s);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    // Sizes above 0 let ReadSvgInfo divide by either one.
    if (!Trim(s).empty() || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return ViewBox{v[2], v[3]};
}

struct Parse {
    XML_Parser Parser = nullptr;
    bool SawRoot = false;
    std::optional<FormatError> Refused;
    // Empty when the attribute is absent and also when SvgLength refuses it, so "100%" counts as
    // missing.
    std::optional<double> Width, Height;
    std::optional<ViewBox> Box;
};

// The first reason wins, since expat may still make some callbacks after a stop. XML_FALSE makes
// the stop final: XML_Parse returns an error and the read loop ends.
void Stop(Parse& p, FormatError why) {
    if (!p.Refused) p.Refused = why;
    XML_StopParser(p.Parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& p = *static_cast<Parse*>(data);
    // Only the first element counts, so a nested svg cannot replace the root's size.
    if (p.SawRoot) return;
    p.SawRoot = true;
    std::string_view element(name);
    // The parser is created without namespace handling, so a prefix is still in the name:
    // "svg:svg" becomes "svg".
    if (const auto colon = element.rfind(':'); colon != std::string_view::npos) element.remove_prefix(colon + 1);
    if (element != "svg") return Stop(p, FormatError::SvgNotSvg);
    for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
        const std::string_view key(attributes[i]), value(attributes[i + 1]);
        if (key == "width") p.Width = SvgLength(value);
        else if (key == "height") p.Height = SvgLength(value);
        else if (key == "viewBox") p.Box = ParseViewBox(value);
    }
}

// Called for each entity the DOCTYPE declares, before any of them is used.
void XMLCALL OnEntity(void* data, const XML_Char*, int parameter, const XML_Char* value, int length, const XML_Char*,
                      const XML_Char* systemId, const XML_Char*, const XML_Char*) {
    auto& p = *static_cast<Parse*>(data);
    const bool external = systemId != nullptr || value == nullptr;
    // The value comes with a length and no terminating null, hence memchr. An entity holding "red"
    // passes; one holding "&b;&b;" is refused, which keeps expansion from multiplying through
    // levels.
    const bool nested = value && std::memchr(value, '&', static_cast<std::size_t>(length)) != nullptr;
    const bool parameterNested = value && std::memchr(value, '%', static_cast<std::size_t>(length)) != nullptr;
    if (parameter || external || nested || parameterNested) Stop(p, FormatError::SvgEntityRefused);
}

int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    return XML_STATUS_ERROR;
}

// Errors that expat gives when the input stops midway, told apart so that a cut file is
// SvgTruncated and not SvgBadXml.
bool EndsEarly(XML_Error e) {
    return e == XML_ERROR_NO_ELEMENTS || e == XML_ERROR_UNCLOSED_TOKEN || e == XML_ERROR_PARTIAL_CHAR ||
           e == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

InfoResult Fail(FormatError e) { return InfoResult::Fail(e); }

std::optional<int> Pixels(double css) {
    const double rounded = std::round(css);
    if (!(rounded >= 1)) return std::nullopt;
    if (rounded > kMaxDimension) return -1;
    return static_cast<int>(rounded);
}

}  // namespace

std::optional<double> SvgLength(std::string_view text) {
    std::string_view s = Trim(text);
    auto number = TakeNumber(s);
    if (!number || !(*number > 0)) return std::nullopt;
    std::string unit(s);
    for (char& c : unit)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (unit.empty() || unit == "px") return *number;
    // 72 points and 96 pixels both make an inch, so 12pt is 16 pixels.
    if (unit == "pt") return *number * 96 / 72;
    if (unit == "pc") return *number * 16;
    if (unit == "in") return *number * 96;
    if (unit == "cm") return *number * 96 / 2.54;
    if (unit == "mm") return *number * 96 / 25.4;
    if (unit == "em") return *number * kEmPixels;
    return std::nullopt;
}

InfoResult ReadSvgInfo(std::span<const std::uint8_t> file) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser) return Fail(FormatError::SvgBadXml);
    Parse p;
    p.Parser = parser.get();
    XML_SetUserData(p.Parser, &p);
    XML_SetStartElementHandler(p.Parser, OnStart);
    XML_SetEntityDeclHandler(p.Parser, OnEntity);
    XML_SetExternalEntityRefHandler(p.Parser, OnExternalEntity);
    XML_SetParamEntityParsing(p.Parser, XML_PARAM_ENTITY_PARSING_NEVER);

    std::size_t at = 0;
    XML_Status status = XML_STATUS_OK;
    do {
        // An empty file still gets one call, with n 0 and the final flag set, so expat itself
        // reports the missing root.
        const std::size_t n = std::min(kParseChunk, file.size() - at);
        const bool last = at + n == file.size();
        status = XML_Parse(p.Parser, reinterpret_cast<const char*>(file.data() + at), static_cast<int>(n), last);
        at += n;
        if (last) break;
    } while (status == XML_STATUS_OK);
    // Comes before the status check because a stopped parse also ends in an error and would pass
    // for bad XML.
    if (p.Refused) return Fail(*p.Refused);
    if (status != XML_STATUS_OK)
        return Fail(EndsEarly(XML_GetErrorCode(p.Parser)) ? FormatError::SvgTruncated : FormatError::SvgBadXml);

    double width = 0, height = 0;
    if (p.Width && p.Height) {
        width = *p.Width;
        height = *p.Height;
    } else if (p.Box && p.Width) {
        width = *p.Width;
        // A width of 100 with a viewBox of 200 by 50 gives a height of 25.
        height = width * p.Box->Height / p.Box->Width;
    } else if (p.Box && p.Height) {
        height = *p.Height;
        width = height * p.Box->Width / p.Box->Height;
    } else if (p.Box && !p.Width && !p.Height) {
        width = p.Box->Width;
        height = p.Box->Height;
    } else {
        // Reached only without a usable viewBox and with at most one length.
        return Fail(FormatError::SvgNoSize);
    }
    const auto w = Pixels(width), h = Pixels(height);
    if (!w || !h) return Fail(FormatError::SvgNoSize);
    if (*w < 0 || *h < 0) return Fail(FormatError::SvgTooLarge);
    return Upright({*w, *h});
}

}  // namespace gfx
