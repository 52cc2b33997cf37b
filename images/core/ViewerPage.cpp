#include "images/core/ViewerPage.h"

namespace images {
namespace {
constexpr const char* kEol = "\r\n";
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string PercentEncodeSrc(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        switch (c) {
        case '%': out += "%25"; break;
        case '#': out += "%23"; break;
        case '?': out += "%3F"; break;
        default: out += c;
        }
    }
    return out;
}

std::string PageHead(const std::string& folder) {
    std::string s;
    for (const char* line : {"<HTML>", "<HEAD>", "<TITLE>Display images</TITLE>", "</HEAD>", "<BODY>", "<CENTER>",
                             "<H1>Images from</H1>"}) {
        s += line;
        s += kEol;
    }
    s += "<H2>" + HtmlEscape(folder) + "</H2>" + kEol;
    s += std::string("</CENTER>") + kEol;
    return s;
}

std::string PageImageBlock(const std::string& folder, const std::string& name, std::uint16_t width,
                           std::uint16_t height, const std::string& sizeText) {
    std::string s = "<IMG SRC=\"" + HtmlEscape(PercentEncodeSrc(folder + name)) + "\">" + kEol;
    s += "<PRE>" + HtmlEscape(name) + "      Width " + std::to_string(width) + "    Height " + std::to_string(height) +
         "    File Size " + sizeText + "</PRE>" + kEol;
    return s;
}

std::string PageEnd() { return std::string("</BODY>") + kEol + "</HTML>" + kEol; }

}  // namespace images
