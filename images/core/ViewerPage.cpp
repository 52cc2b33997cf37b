/*
 * Builds an HTML page of images as strings that join in the order head, one block per image, end.
 * The body and document tags that PageHead opens stay open until PageEnd is added.
 */
#include "images/core/ViewerPage.h"

#include "base/TextEscape.h"

namespace images {
namespace {
constexpr const char* kEol = "\r\n";
}

std::string PageHead(const std::string& folder) {
    std::string s;
    for (const char* line : {"<HTML>", "<HEAD>", "<TITLE>Display images</TITLE>", "</HEAD>", "<BODY>", "<CENTER>",
                             "<H1>Images from</H1>"}) {
        s += line;
        s += kEol;
    }
    s += "<H2>" + base::HtmlText(folder, base::NonAscii::Escape) + "</H2>" + kEol;
    s += std::string("</CENTER>") + kEol;
    return s;
}

std::string PageImageBlock(const std::string& folder, const std::string& name, std::uint16_t width,
                           std::uint16_t height, const std::string& sizeText) {
    // Percent-encoding comes first and HTML escaping second, so that the browser, undoing the
    // escaping, gets the encoded address. No separator is put between folder and name.
    std::string s = "<IMG SRC=\"" + base::HtmlEscape(base::PercentEncodeSrc(folder + name, base::NonAscii::Escape)) +
                    "\">" + kEol;
    s += "<PRE>" + base::HtmlText(name, base::NonAscii::Escape) + "      Width " + std::to_string(width) +
         "    Height " + std::to_string(height) + "    File Size " + sizeText + "</PRE>" + kEol;
    return s;
}

std::string PageEnd() { return std::string("</BODY>") + kEol + "</HTML>" + kEol; }

}  // namespace images
