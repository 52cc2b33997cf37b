/*
 * Checks the favicon files in a folder, and a page that links to them if one is given, and reports
 * named verdicts with a file and a message. CheckFaviconSet runs the steps in a fixed order, and
 * they append to one shared Checks list, so the report follows the order of the run. CheckSvg also
 * returns the pictures it drew, which CheckContrast judges later, with icon-192.png used when the
 * SVG gave no light picture. A step that cannot read its input still adds its check names, so the
 * list holds the same names on each run. AllPass, ChecksText and ChecksJson work on the finished
 * list alone.
 */
#include "icons/favicon/FaviconCheck.h"

#include <algorithm>
#include <cmath>
#include <libxml/HTMLparser.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>

#include "colour/core/Contrast.h"
#include "gfx/formats/Ico.h"
#include "gfx/formats/Png.h"
#include "icons/core/IconDecode.h"
#include "icons/favicon/FaviconSet.h"
#include "icons/favicon/SvgScan.h"
#include "icons/favicon/VipsPixels.h"
#include "io/FileNames.h"
#include "io/RegularFile.h"

namespace icons {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// Collects the results in the order they are added; the steps receive it by reference and only
// append.
struct Checks {
    std::vector<FaviconCheck> List;
    void Add(std::string name, Verdict v, std::string file, std::string message) {
        List.push_back({std::move(name), v, std::move(file), std::move(message)});
    }
};

// Drops the reason for a failure, so callers cannot tell a missing file from an unreadable one and
// treat both alike.
std::optional<Bytes> Read(const std::string& path) {
    auto bytes = io::ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    return std::move(bytes.Value());
}

// The top byte of a pixel is its alpha. An image without pixels counts as opaque, so callers rule
// out a failed decode first.
bool Opaque(const ArgbImage& image) {
    return std::all_of(image.Pixels.begin(), image.Pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Both colours are read as 0xRRGGBB. Shifts bind tighter than &, so rgb >> 16 & 0xFF is the red
// byte, and any alpha bits above it are masked off.
double Contrast(std::uint32_t rgb, unsigned tab) {
    const auto c = colour::ColourValue::FromComponents(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    const auto t = colour::ColourValue::FromComponents(tab >> 16 & 0xFF, tab >> 8 & 0xFF, tab & 0xFF);
    return colour::ContrastRatio(c, t);
}

std::string Ratio(double r) { return colour::ContrastRatioText(r); }

// ---- favicon.ico

void CheckIco(const std::string& dir, Checks& c) {
    const std::string file = kIcoName;
    auto bytes = Read(dir + "/" + file);
    if (!bytes) {
        c.Add("ico-present", Verdict::Fail, file, "missing: make the set with tintmill favicon, or add favicon.ico");
        c.Add("ico-sizes", Verdict::Fail, file, "no favicon.ico to read");
        c.Add("ico-entries-decode", Verdict::Fail, file, "no favicon.ico to read");
        return;
    }
    // Only the directory is needed for ico-present. Broken images inside a readable directory are
    // reported by ico-entries-decode instead.
    auto directory = gfx::ReadIcoDirectory(*bytes);
    if (!directory) {
        c.Add("ico-present", Verdict::Fail, file, "not an icon file: write it again as an ICO");
        c.Add("ico-sizes", Verdict::Fail, file, "no icon directory to read");
        c.Add("ico-entries-decode", Verdict::Fail, file, "no icon directory to read");
        return;
    }
    c.Add("ico-present", Verdict::Pass, file, "an icon file of " + std::to_string(directory->size()) + " images");
    std::set<int> sides;
    std::string broken;
    const gfx::PngDecoder png = [](std::span<const std::uint8_t> s) { return vips::DecodeArgb(s); };
    for (const auto& e : *directory) {
        bool ok = false;
        // An entry without data leaves ok false and is listed as broken, just like one that
        // decodes to a size other than the directory states.
        if (e.Data) {
            auto image = detail::DecodeImage(*e.Data, png);
            ok = image && image->Width == e.Width && image->Height == e.Height;
        }
        // Only square images that decode count towards the needed sizes, so a broken 32x32 entry
        // makes both ico-sizes and ico-entries-decode fail. Repeated sizes collapse in the set.
        if (ok && e.Width == e.Height) sides.insert(e.Width);
        if (!ok) broken += (broken.empty() ? "" : ", ") + SizeText(e.Width, e.Height);
    }
    std::string missing;
    // With sides 16 and 48 found, missing becomes "32" and the check fails with "lacks 32".
    for (int side : {16, 32, 48})
        if (!sides.count(side)) missing += (missing.empty() ? "" : ", ") + std::to_string(side);
    if (missing.empty()) c.Add("ico-sizes", Verdict::Pass, file, "holds 16, 32 and 48");
    else
        c.Add("ico-sizes", Verdict::Fail, file,
              "lacks " + missing + ": write it again with 16, 32 and 48 pixel images");
    if (broken.empty()) c.Add("ico-entries-decode", Verdict::Pass, file, "every image decodes at its listed size");
    else
        c.Add("ico-entries-decode", Verdict::Fail, file,
              "the " + broken + " image does not decode at its listed size: write the icon file again");
}

// ---- icon.svg

struct Variants {
    // Dark is set only from an embedded dark variant; CheckContrast takes an empty Dark to mean
    // that the icon has none. Both stay empty when icon.svg is missing or malformed.
    std::optional<ArgbImage> Light, Dark;
};

struct DataImages {
    std::string Light, Dark;
};

// The light and dark variants a dark-aware icon.svg carries as data in <image class="...">.
DataImages FindVariants(const Bytes& svg) {
    DataImages found;
    // The SVG is well-formed XML here, already scanned; a plain search of the two attributes
    // written by tintmill favicon finds them.
    const std::string text(svg.begin(), svg.end());
    // Only the first element with each class is looked at, and one that does not fit leaves its
    // string empty.
    for (const char* cls : {"light", "dark"}) {
        const std::string key = std::string("class=\"") + cls + "\"";
        const auto at = text.find(key);
        if (at == std::string::npos) continue;
        const std::string prefix = "href=\"data:image/svg+xml;base64,";
        const auto href = text.find(prefix, at);
        const auto close = text.find('>', at);
        // The href has to follow the class inside the same tag: one found beyond the next '>'
        // belongs to a later element and must not be taken for this variant.
        if (href == std::string::npos || href > close) continue;
        const auto start = href + prefix.size();
        const auto end = text.find('"', start);
        if (end == std::string::npos) continue;
        (std::string_view(cls) == "light" ? found.Light : found.Dark) = text.substr(start, end - start);
    }
    return found;
}

std::optional<ArgbImage> DrawBase64Svg(const std::string& base64) {
    gsize length = 0;
    // GLib allocates the decoded buffer and the caller owns it, so it is copied into svg and
    // released with g_free before drawing.
    guchar* decoded = g_base64_decode(base64.c_str(), &length);
    const Bytes svg(decoded, decoded + length);
    g_free(decoded);
    return vips::RenderSvgArgb(svg, 64);
}

// A missing icon.svg only warns, since browsers can use favicon.ico, but one that is present and
// malformed fails. The returned pictures are for CheckContrast and do not affect the three
// verdicts here.
Variants CheckSvg(const std::string& dir, Checks& c) {
    const std::string file = kSvgName;
    Variants v;
    auto bytes = Read(dir + "/" + file);
    if (!bytes) {
        c.Add("svg-present", Verdict::Warn, file,
              "missing: browsers then draw favicon.ico; make the set from an SVG for icons sharp at every size");
        c.Add("svg-viewbox", Verdict::Warn, file, "no icon.svg to read");
        c.Add("svg-self-contained", Verdict::Warn, file, "no icon.svg to read");
        return v;
    }
    const SvgScan scan = ScanSvg(*bytes);
    if (!scan.Parsed) {
        c.Add("svg-present", Verdict::Fail, file, "not a well-formed SVG: save it again from the drawing program");
        c.Add("svg-viewbox", Verdict::Fail, file, "cannot be read");
        c.Add("svg-self-contained", Verdict::Fail, file, "cannot be read");
        return v;
    }
    c.Add("svg-present", Verdict::Pass, file, "a well-formed SVG");
    if (scan.HasViewBox) c.Add("svg-viewbox", Verdict::Pass, file, "has a viewBox");
    else
        c.Add("svg-viewbox", Verdict::Fail, file,
              "no viewBox on the root svg: add viewBox=\"0 0 W H\" so that it scales to the tab");
    // One verdict covers both faults, and a script is named first: an SVG with a script and an
    // outside reference reports the reference only once the script is gone.
    if (scan.HasScript)
        c.Add("svg-self-contained", Verdict::Fail, file, "holds a script, which an icon never runs: remove it");
    else if (scan.External)
        c.Add("svg-self-contained", Verdict::Fail, file,
              "refers to " + *scan.External + ", which an icon never loads: put it inside the SVG");
    else c.Add("svg-self-contained", Verdict::Pass, file, "no external reference and no script");

    const DataImages data = FindVariants(*bytes);
    // Both variants are needed to judge them apart. With one or none, the whole file is drawn as
    // the light picture and Dark stays empty.
    if (!data.Light.empty() && !data.Dark.empty()) {
        v.Light = DrawBase64Svg(data.Light);
        v.Dark = DrawBase64Svg(data.Dark);
    } else {
        v.Light = vips::RenderSvgArgb(*bytes, 64);
    }
    return v;
}

// ---- PNG files

void CheckApple(const std::string& dir, Checks& c) {
    const std::string file = kAppleName;
    auto bytes = Read(dir + "/" + file);
    // A missing file and an undecodable one both leave image empty; whether bytes is set then
    // picks the wording of the message.
    auto image = bytes ? vips::DecodeArgb(*bytes) : std::nullopt;
    if (!image) {
        const std::string why = bytes ? "does not decode as an image" : "missing";
        c.Add("apple-touch-size", Verdict::Fail, file, why + ": write a 180x180 PNG");
        c.Add("apple-touch-opaque", Verdict::Fail, file, why);
        return;
    }
    // Size and opacity are judged independently, so an image of the wrong size still gets a
    // verdict on its transparency.
    if (image->Width == 180 && image->Height == 180) c.Add("apple-touch-size", Verdict::Pass, file, "180x180");
    else
        c.Add("apple-touch-size", Verdict::Fail, file,
              SizeText(image->Width, image->Height) + ": write it again at 180x180");
    if (Opaque(*image)) c.Add("apple-touch-opaque", Verdict::Pass, file, "opaque");
    else
        c.Add("apple-touch-opaque", Verdict::Fail, file,
              "has transparent pixels, which iOS shows black: put it on a background colour");
}

// Within the safe zone, a circle of 40% of the side about the centre, with a pixel to spare.
void CheckMaskable(const std::string& dir, const std::string& file, Checks& c) {
    auto bytes = Read(dir + "/" + file);
    auto image = bytes ? vips::DecodeArgb(*bytes) : std::nullopt;
    // A zero width has to stop here, because the top left pixel is read next and the reach is
    // later divided by the width.
    if (!image || image->Width == 0) {
        c.Add("maskable-safe-zone", Verdict::Fail, file, "cannot be read: make the maskable icon again");
        return;
    }
    // The top left pixel is taken as the background, and whatever differs from it counts as the
    // subject.
    const std::uint32_t background = image->At(0, 0);
    auto differs = [&](std::uint32_t p) {
        // Each channel, alpha included, may be off by up to 16 before a pixel counts as subject,
        // so slight noise in the background is ignored: 0xFF against 0xEF is the same, against
        // 0xEE it differs.
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int(p >> shift & 0xFF) - int(background >> shift & 0xFF)) > 16) return true;
        return false;
    };
    // For a side of 512 the centre is 256 and the limit 0.4 * 512 + 1 = 205.8 pixels.
    const double centre = image->Width / 2.0, limit = 0.4 * image->Width + 1;
    double reach = 0;
    for (int y = 0; y < image->Height; ++y)
        for (int x = 0; x < image->Width; ++x)
            if (differs(image->At(x, y))) reach = std::max(reach, std::hypot(x + 0.5 - centre, y + 0.5 - centre));
    const int percent = static_cast<int>(std::lround(100 * reach / image->Width));
    // Transparency is tested before the reach, so an image with both problems is reported for its
    // transparency.
    if (!Opaque(*image))
        c.Add("maskable-safe-zone", Verdict::Fail, file,
              "has transparent pixels: fill the whole square with the background");
    else if (reach <= limit)
        c.Add("maskable-safe-zone", Verdict::Pass, file,
              "the subject reaches " + std::to_string(percent) + "% of the side from the centre, within 40%");
    else
        c.Add("maskable-safe-zone", Verdict::Fail, file,
              "the subject reaches " + std::to_string(percent) +
                  "% of the side from the centre: shrink it into the central circle of 40%");
}

// ---- site.webmanifest

void CheckManifest(const std::string& dir, Checks& c) {
    const std::string file = kManifestName;
    auto bytes = Read(dir + "/" + file);
    json m;
    bool parsed = false;
    if (bytes) {
        // The final false turns exceptions off: bad syntax gives a discarded value, which the next
        // line tests. Valid JSON that is not an object, such as a list, is refused as well.
        m = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        parsed = !m.is_discarded() && m.is_object();
    }
    if (!parsed) {
        const std::string why = bytes ? "not a JSON object: fix its syntax" : "missing: write site.webmanifest";
        c.Add("manifest-json", Verdict::Fail, file, why);
        for (const char* n : {"manifest-members", "manifest-icons", "manifest-sizes", "maskable-present"})
            c.Add(n, Verdict::Fail, file, "no manifest to read");
        c.Add("maskable-safe-zone", Verdict::Fail, file, "no manifest to read");
        return;
    }
    c.Add("manifest-json", Verdict::Pass, file, "valid JSON");
    std::string missing;
    // The contains test has to come first, because operator[] on a non-const object would insert a
    // null member for a missing key.
    auto isText = [&](const char* k) { return m.contains(k) && m[k].is_string() && !m[k].get<std::string>().empty(); };
    for (const char* k : {"name", "theme_color", "background_color"})
        if (!isText(k)) missing += std::string(missing.empty() ? "" : ", ") + k;
    if (!m.contains("icons") || !m["icons"].is_array() || m["icons"].empty())
        missing += std::string(missing.empty() ? "" : ", ") + "icons";
    if (missing.empty())
        c.Add("manifest-members", Verdict::Pass, file, "has name, icons, theme_color and background_color");
    else c.Add("manifest-members", Verdict::Fail, file, "lacks " + missing + ": add them");

    std::string problems;
    std::set<std::string> anySizes;
    std::string maskable;
    if (m.contains("icons") && m["icons"].is_array()) {
        for (const auto& icon : m["icons"]) {
            const std::string src = icon.is_object() && icon.contains("src") && icon["src"].is_string()
                                        ? icon["src"].get<std::string>()
                                        : "";
            const std::string sizes = icon.value("sizes", "");
            const std::string type = icon.value("type", "");
            // An icon that states no purpose counts as "any", the default of the web manifest
            // format, and so can meet the size requirement below.
            const std::string purpose = icon.value("purpose", "any");
            auto problem = [&](const std::string& p) { problems += (problems.empty() ? "" : "; ") + src + " " + p; };
            if (src.empty()) {
                problems += std::string(problems.empty() ? "" : "; ") + "an icon without src";
                continue;
            }
            // A leading slash means the site root, which is dir, so "/icon-192.png" and
            // "icon-192.png" lead to the same file.
            const std::string path = dir + "/" + (src.front() == '/' ? src.substr(1) : src);
            auto data = Read(path);
            if (!data) {
                problem("does not exist");
                continue;
            }
            // The listed type and the file's own signature both have to say PNG. There is no
            // continue here, so decoding and size are still checked and one icon can add several
            // problems.
            if (type != "image/png" || !gfx::HasPngSignature(*data)) problem("is not listed as, or is not, image/png");
            auto image = vips::DecodeArgb(*data);
            if (!image) {
                problem("does not decode");
                continue;
            }
            // Compared as text, so sizes has to be exactly one "WxH" entry, such as "192x192".
            if (sizes != SizeText(image->Width, image->Height))
                problem("is " + SizeText(image->Width, image->Height) + " but listed as \"" + sizes + "\"");
            // Only the first maskable icon that decodes is kept for the safe zone check. A purpose
            // of "any maskable" passes both tests and counts on both sides.
            if (purpose.find("maskable") != std::string::npos && maskable.empty()) maskable = src;
            if (purpose.find("any") != std::string::npos) anySizes.insert(sizes);
        }
    }
    if (problems.empty())
        c.Add("manifest-icons", Verdict::Pass, file, "every icon exists, is a PNG and has the size it lists");
    else c.Add("manifest-icons", Verdict::Fail, file, problems + ": make the files and their entries agree");
    // anySizes holds the sizes as listed, not as measured; a listing that disagrees with its image
    // is already a problem under manifest-icons.
    if (anySizes.count("192x192") && anySizes.count("512x512"))
        c.Add("manifest-sizes", Verdict::Pass, file, "lists a 192x192 and a 512x512 icon");
    else
        c.Add("manifest-sizes", Verdict::Fail, file,
              "needs a 192x192 and a 512x512 icon of purpose any for installing: add them");
    if (maskable.empty()) {
        c.Add("maskable-present", Verdict::Warn, file,
              "no maskable icon: Android then shrinks the icon onto white; add one with purpose maskable");
        c.Add("maskable-safe-zone", Verdict::Warn, file, "no maskable icon to check");
    } else {
        c.Add("maskable-present", Verdict::Pass, file, "lists " + maskable + " as maskable");
        // The leading slash is stripped for the same reason as above, since CheckMaskable puts dir
        // and a slash before the name.
        CheckMaskable(dir, maskable.front() == '/' ? maskable.substr(1) : maskable, c);
    }
}

// ---- contrast

struct ArgbImageView {
    // A view that does not own its pixels: the image it was made from has to outlive it.
    int Width = 0, Height = 0;
    const unsigned* Pixels = nullptr;  // 0xAARRGGBB, rows top first
};

// The median contrast of a picture's outline, its visible pixels next to a transparent one or
// the edge, over a tab of colour `tab` (0xRRGGBB); 0 for a picture with no visible pixel.
double OutlineContrast(const ArgbImageView& image, unsigned tab) {
    std::vector<double> ratios;
    // There is no bounds check, so callers have to keep x and y inside the image.
    auto alpha = [&](int x, int y) { return image.Pixels[static_cast<std::size_t>(y) * image.Width + x] >> 24; };
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            if (alpha(x, y) < 128) continue;
            // The four border tests come first and short-circuit, so the neighbours are read only
            // for pixels that have all four of them.
            const bool edge = x == 0 || y == 0 || x + 1 == image.Width || y + 1 == image.Height ||
                              alpha(x - 1, y) < 128 || alpha(x + 1, y) < 128 || alpha(x, y - 1) < 128 ||
                              alpha(x, y + 1) < 128;
            if (!edge) continue;
            const std::uint32_t p = image.Pixels[static_cast<std::size_t>(y) * image.Width + x];
            const unsigned a = p >> 24;
            std::uint32_t rgb = 0;
            for (int shift : {16, 8, 0}) {
                // Blends the pixel over the tab colour, with 127 added to round to the nearest
                // value. A channel of 0 with alpha 128 over a tab channel of 255 gives (0 + 255 *
                // 127 + 127) / 255 = 127.
                const unsigned over = ((p >> shift & 0xFF) * a + (tab >> shift & 0xFF) * (255 - a) + 127) / 255;
                rgb |= over << shift;
            }
            ratios.push_back(Contrast(rgb, tab));
        }
    if (ratios.empty()) return 0;
    // nth_element puts just the middle value in place, which is cheaper than a full sort. For an
    // even count it is the upper of the two middle values: with four ratios, the third smallest.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// Judges the light picture against both tab colours unless a dark variant exists, which then takes
// over the dark tab. Without any light picture both checks fail.
void CheckContrast(const Variants& v, const std::optional<ArgbImage>& fallback, Checks& c) {
    // Both operands are const optionals, so light refers to one of them and no pixels are copied.
    const std::optional<ArgbImage>& light = v.Light ? v.Light : fallback;
    const std::string lightFile = v.Light ? kSvgName : "icon-192.png";
    if (!light) {
        c.Add("contrast-light", Verdict::Fail, lightFile, "no icon to judge");
        c.Add("contrast-dark", Verdict::Fail, lightFile, "no icon to judge");
        return;
    }
    auto view = [](const ArgbImage& i) { return ArgbImageView{i.Width, i.Height, i.Pixels.data()}; };
    const double onLight = OutlineContrast(view(*light), kLightTab);
    if (onLight >= 3.0) c.Add("contrast-light", Verdict::Pass, lightFile, Ratio(onLight) + " against a light tab");
    else
        c.Add("contrast-light", Verdict::Fail, lightFile,
              Ratio(onLight) + " against a light tab, below 3:1: darken its outline");
    // A dark variant that is too faint fails, whereas having no dark variant at worst warns
    // further down.
    if (v.Dark) {
        const double onDark = OutlineContrast(view(*v.Dark), kDarkTab);
        if (onDark >= 3.0)
            c.Add("contrast-dark", Verdict::Pass, kSvgName,
                  "the dark variant: " + Ratio(onDark) + " against a dark tab");
        else
            c.Add("contrast-dark", Verdict::Fail, kSvgName,
                  "the dark variant: " + Ratio(onDark) + " against a dark tab, below 3:1: lighten its outline");
        return;
    }
    // Without a dark variant the same light picture is what a dark tab would show, so it is
    // measured again over that colour.
    const double onDark = OutlineContrast(view(*light), kDarkTab);
    if (onDark >= 3.0)
        c.Add("contrast-dark", Verdict::Pass, lightFile,
              "no dark variant; the icon is " + Ratio(onDark) + " against a dark tab");
    else
        c.Add("contrast-dark", Verdict::Warn, lightFile,
              "no dark variant, and the icon is " + Ratio(onDark) +
                  " against a dark tab: add one with tintmill favicon --dark");
}

// ---- the page

std::string Attribute(xmlNodePtr node, const char* name) {
    // xmlGetProp returns a copy that the caller has to release with xmlFree. A missing attribute
    // gives null and becomes an empty string, so callers cannot tell it from an empty one.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

// Rel, Sizes and Type are stored in lower case, so they compare without regard to case. Href is
// kept as written, because file names on Linux are case-sensitive.
struct Link {
    std::string Rel, Href, Sizes, Type;
};

constexpr const char* kHtmlSpace = " \t\n\f\r";

// Goes through siblings in the loop and children by recursion, so links come out in document order
// and the stack depth follows the nesting of the page. A null node adds nothing, which covers a
// document without a root.
void CollectLinks(xmlNodePtr node, std::vector<Link>& links) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && io::LowerAscii(reinterpret_cast<const char*>(node->name)) == "link")
            links.push_back({io::LowerAscii(Attribute(node, "rel")), Attribute(node, "href"),
                             io::LowerAscii(Attribute(node, "sizes")), io::LowerAscii(Attribute(node, "type"))});
        CollectLinks(node->children, links);
    }
}

void CheckHtml(const std::string& dir, const std::string& html, Checks& c) {
    if (html.empty()) {
        c.Add("html-links", Verdict::Warn, "", "no page given: add --html FILE to check its <link> tags");
        c.Add("html-complete", Verdict::Warn, "", "no page given");
        return;
    }
    auto bytes = Read(html);
    if (!bytes) {
        c.Add("html-links", Verdict::Fail, html, "cannot be read");
        c.Add("html-complete", Verdict::Fail, html, "cannot be read");
        return;
    }
    // NONET keeps the parser off the network, and the two NO flags keep its messages off the error
    // output. The HTML parser recovers from sloppy markup, so an imperfect page still yields its
    // links.
    htmlDocPtr doc = htmlReadMemory(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()),
                                    nullptr, "utf-8", HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    std::vector<Link> links;
    if (doc) CollectLinks(xmlDocGetRootElement(doc), links);
    // xmlFreeDoc accepts null, so a failed parse needs no branch of its own. The links hold their
    // own strings and stay valid after this.
    xmlFreeDoc(doc);
    // "site/index.html" gives "site", and "index.html" gives ".". A page at "/index.html" gives an
    // empty string, which still works because a slash is added before the href.
    const std::string pageDir = html.rfind('/') == std::string::npos ? "." : html.substr(0, html.rfind('/'));
    std::string problems;
    bool ico = false, svg = false, apple = false, manifest = false;
    int iconLinks = 0;
    for (const Link& l : links) {
        std::set<std::string> rels;
        for (std::size_t at = 0; at < l.Rel.size();) {
            // rel is a set of tokens apart by any ASCII white space, as a page may wrap it.
            const auto end = std::min(l.Rel.find_first_of(kHtmlSpace, at), l.Rel.size());
            // Two spaces in a row make end equal to at, and no empty token is stored. "shortcut
            // icon" gives "shortcut" from 0 to 8 and "icon" from 9 to 13.
            if (end > at) rels.insert(l.Rel.substr(at, end - at));
            at = end + 1;
        }
        // Whole tokens are compared, so a rel of "mask-icon" does not count as "icon".
        const bool isIcon = rels.count("icon"), isApple = rels.count("apple-touch-icon"),
                   isManifest = rels.count("manifest");
        if (!isIcon && !isApple && !isManifest) continue;
        ++iconLinks;
        // Browsers strip white space around a URL before they resolve it.
        const std::size_t first = l.Href.find_first_not_of(kHtmlSpace);
        std::string href = first == std::string::npos ? std::string() : l.Href.substr(first);
        // For an href of nothing but white space, find_last_not_of returns npos, and adding 1
        // wraps to 0, so the erase is harmless on the empty string.
        href.erase(href.find_last_not_of(kHtmlSpace) + 1);
        // A query or fragment is not part of the file name: "/favicon.ico?v=2" becomes
        // "/favicon.ico".
        href = href.substr(0, href.find_first_of("?#"));
        auto problem = [&](const std::string& p) { problems += (problems.empty() ? "" : "; ") + l.Href + " " + p; };
        // Absolute URLs and those starting with "//" name a host, so there is no local file to
        // compare them with.
        if (href.empty() || href.find("://") != std::string::npos || href.rfind("//", 0) == 0) {
            problem("is not a path on this site");
            continue;
        }
        // An href with a leading slash starts at the site folder dir, any other at the folder of
        // the page, as a browser would resolve it.
        const std::string path = href.front() == '/' ? dir + href : pageDir + "/" + href;
        auto data = Read(path);
        if (!data) {
            problem("does not exist");
            continue;
        }
        // The kind is taken from the bytes of the file, not from its name or type attribute, so
        // that a wrong type can be noticed below.
        const bool isIco = gfx::ReadIcoDirectory(*data).Ok();
        const bool isPng = gfx::HasPngSignature(*data);
        const bool isSvg = ScanSvg(*data).Parsed;
        if (isManifest) {
            if (json::parse(data->begin(), data->end(), nullptr, false).is_discarded()) problem("is not valid JSON");
            // The flag records only that a readable file is linked. Its faults are reported under
            // html-links, so they do not make html-complete fail too.
            manifest = true;
        } else if (isApple) {
            auto image = isPng ? vips::DecodeArgb(*data) : std::nullopt;
            if (!image || image->Width != 180 || image->Height != 180) problem("is not a 180x180 PNG");
            if (!l.Sizes.empty() && l.Sizes != "180x180") problem("has sizes=\"" + l.Sizes + "\", not 180x180");
            apple = true;
        } else if (isIco) {
            // An ICO may leave its type out, while the SVG and PNG branches below treat a missing
            // type as a problem.
            if (!l.Type.empty() && l.Type != "image/x-icon" && l.Type != "image/vnd.microsoft.icon")
                problem("is an ICO but has type=\"" + l.Type + "\"");
            if (l.Sizes != "32x32" && l.Sizes != "any")
                problem("needs sizes=\"32x32\", so that browsers that take SVG prefer the SVG");
            ico = true;
        } else if (isSvg) {
            if (l.Type != "image/svg+xml") problem("is an SVG but has type=\"" + l.Type + "\", not image/svg+xml");
            if (!l.Sizes.empty() && l.Sizes != "any") problem("is an SVG but has sizes=\"" + l.Sizes + "\"");
            svg = true;
        } else if (isPng) {
            // The sizes attribute has to match the decoded image exactly, so leaving it out is a
            // problem too. No flag is set, as html-complete asks for no PNG icon link.
            auto image = vips::DecodeArgb(*data);
            if (!image) problem("does not decode");
            else if (l.Sizes != SizeText(image->Width, image->Height))
                problem("is " + SizeText(image->Width, image->Height) + " but has sizes=\"" + l.Sizes + "\"");
            if (l.Type != "image/png") problem("is a PNG but has type=\"" + l.Type + "\"");
        } else {
            problem("is not an icon");
        }
    }
    if (problems.empty())
        c.Add("html-links", Verdict::Pass, html,
              std::to_string(iconLinks) + " icon and manifest <link> tags point at the right files");
    else c.Add("html-links", Verdict::Fail, html, problems + ": paste the lines tintmill favicon printed");
    std::string lacking;
    struct stat st {};
    // icon.svg is optional in a set, so its link is asked for only if the file exists.
    const bool haveSvg = ::stat((dir + "/" + kSvgName).c_str(), &st) == 0;
    if (!ico) lacking += "favicon.ico, ";
    if (haveSvg && !svg) lacking += "icon.svg, ";
    if (!apple) lacking += "apple-touch-icon.png, ";
    if (!manifest) lacking += "site.webmanifest, ";
    if (lacking.empty()) c.Add("html-complete", Verdict::Pass, html, "links every file of the set");
    else
        c.Add("html-complete", Verdict::Fail, html,
              "links no " + lacking.substr(0, lacking.size() - 2) + ": paste the lines tintmill favicon printed");
}

const char* VerdictText(Verdict v) { return v == Verdict::Pass ? "pass" : v == Verdict::Warn ? "warn" : "fail"; }

}  // namespace

// CheckSvg has to run before CheckContrast, which needs its pictures. The order of the calls is
// also the order of the report.
std::vector<FaviconCheck> CheckFaviconSet(const std::string& dir, const std::string& html) {
    Checks c;
    CheckIco(dir, c);
    const Variants variants = CheckSvg(dir, c);
    CheckApple(dir, c);
    CheckManifest(dir, c);
    std::optional<ArgbImage> fallback;
    if (auto bytes = Read(dir + "/icon-192.png")) fallback = vips::DecodeArgb(*bytes);
    CheckContrast(variants, fallback, c);
    CheckHtml(dir, html, c);
    return c.List;
}

// Warnings do not count against the set; only a Fail does. An empty list passes.
bool AllPass(const std::vector<FaviconCheck>& checks) {
    return std::none_of(checks.begin(), checks.end(), [](const FaviconCheck& c) { return c.Result == Verdict::Fail; });
}

// Writes one line per check with four fields set apart by two blanks. A check without a file shows
// "-", so that the field is never empty.
std::string ChecksText(const std::vector<FaviconCheck>& checks) {
    std::string out;
    for (const auto& c : checks)
        out += std::string(VerdictText(c.Result)) + "  " + c.Name + "  " + (c.File.empty() ? "-" : c.File) + "  " +
               c.Message + "\n";
    return out;
}

std::string ChecksJson(const std::vector<FaviconCheck>& checks) {
    // ordered_json keeps the members in the order they are written here, where plain json would
    // sort them by name. Starting from an array makes an empty list come out as [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& c : checks)
        out.push_back(nlohmann::ordered_json{
            {"name", c.Name}, {"result", VerdictText(c.Result)}, {"file", c.File}, {"message", c.Message}});
    // Paths come from the command line and the page, in whatever bytes they were given.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace icons
