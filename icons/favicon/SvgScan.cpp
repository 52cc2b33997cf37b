#include "icons/favicon/SvgScan.h"

#include <expat.h>
#include <memory>
#include <string_view>

#include "gfx/formats/Svg.h"
#include "io/FileNames.h"

namespace icons {
namespace {

constexpr std::size_t kParseChunk = 1u << 20;

struct Scan {
    SvgScan Out;
    bool SawRoot = false;
    bool InStyle = false;
    // A style element's text whole: expat hands it over in pieces, split at line ends and at
    // character references, and a reference split across two pieces must still be seen.
    std::string StyleText;
};

std::string_view LocalName(std::string_view name) {
    // expat is run without namespace processing: "xlink:href" and "svg:script" keep their prefix.
    if (const auto colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name;
}

// A reference stays inside the document when it names a fragment of it, or carries its data.
bool IsInside(std::string_view ref) {
    while (!ref.empty() && (ref.front() == ' ' || ref.front() == '\t' || ref.front() == '\n' || ref.front() == '\'' ||
                            ref.front() == '"'))
        ref.remove_prefix(1);
    return ref.empty() || ref.front() == '#' || io::LowerAscii(std::string(ref.substr(0, 5))) == "data:";
}

// The first url(...) or @import in CSS text whose target lies outside the document.
std::optional<std::string> ExternalInCss(std::string_view css) {
    const std::string lower = io::LowerAscii(std::string(css));
    for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4)) {
        const std::size_t end = lower.find(')', at);
        const std::string_view target = css.substr(at + 4,
                                                   end == std::string::npos ? std::string_view::npos : end - at - 4);
        if (!IsInside(target)) return std::string(target);
    }
    if (const auto at = lower.find("@import"); at != std::string::npos) return std::string(css.substr(at, 60));
    return std::nullopt;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& s = *static_cast<Scan*>(data);
    const std::string_view element = LocalName(name);
    if (!s.SawRoot) {
        s.SawRoot = true;
        for (int i = 0; attributes[i] && attributes[i + 1]; i += 2)
            if (std::string_view(attributes[i]) == "viewBox") s.Out.HasViewBox = true;
    }
    if (element == "script") s.Out.HasScript = true;
    s.InStyle = element == "style";
    s.StyleText.clear();
    for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) {
        const std::string key = io::LowerAscii(std::string(LocalName(attributes[i])));
        const std::string_view value(attributes[i + 1]);
        if (key.size() > 2 && key.compare(0, 2, "on") == 0) s.Out.HasScript = true;
        if (s.Out.External) continue;
        if ((key == "href" || key == "src") && !IsInside(value)) s.Out.External = std::string(value);
        else if (auto css = ExternalInCss(value)) s.Out.External = *css;
    }
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& s = *static_cast<Scan*>(data);
    if (s.InStyle && !s.Out.External)
        if (auto css = ExternalInCss(s.StyleText)) s.Out.External = *css;
    s.InStyle = false;
    s.StyleText.clear();
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<Scan*>(data);
    if (s.InStyle && !s.Out.External) s.StyleText.append(text, static_cast<std::size_t>(length));
}

// An xml-stylesheet processing instruction loads a style sheet from outside.
void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* value) {
    auto& s = *static_cast<Scan*>(data);
    if (!s.Out.External && std::string_view(target) == "xml-stylesheet") s.Out.External = value;
}

int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    return XML_STATUS_ERROR;
}

}  // namespace

SvgScan ScanSvg(std::span<const std::uint8_t> file) {
    // The size reader refuses a DOCTYPE with external or nested entities before they expand.
    if (!gfx::ReadSvgInfo(file)) return {};
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser) return {};
    Scan s;
    XML_SetUserData(parser.get(), &s);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetProcessingInstructionHandler(parser.get(), OnInstruction);
    XML_SetExternalEntityRefHandler(parser.get(), OnExternalEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    std::size_t at = 0;
    for (;;) {
        const std::size_t n = std::min(kParseChunk, file.size() - at);
        const bool last = at + n == file.size();
        if (XML_Parse(parser.get(), reinterpret_cast<const char*>(file.data() + at), static_cast<int>(n), last) !=
            XML_STATUS_OK)
            return {};
        at += n;
        if (last) break;
    }
    s.Out.Parsed = s.SawRoot;
    return s.Out;
}

}  // namespace icons
