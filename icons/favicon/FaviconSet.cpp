/*
 * Turns one source into a site's icon set. The source is loaded once into a form that can be drawn
 * at any size, and each icon is then drawn from it afresh, so no icon is a rescaled copy of
 * another. Results gather in memory as named byte buffers: the PNGs are recompressed together, the
 * ICO is assembled from the smaller encoding of each entry, and the manifest is added. Only then
 * is the output folder written, through a temporary folder. A failure at any step returns the file
 * it concerns and a reason, which the caller turns into text.
 */
#include "icons/favicon/FaviconSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "gfx/formats/Dib.h"
#include "gfx/formats/Png.h"
#include "gfx/formats/Svg.h"
#include "icons/core/FaviconRun.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconReader.h"
#include "icons/favicon/PngOptimise.h"
#include "icons/favicon/SvgScan.h"
#include "icons/favicon/VipsPixels.h"
#include "io/AtomicFile.h"
#include "io/FileNames.h"
#include "io/RegularFile.h"

namespace icons {

// The messages below spell these limits as literal digits, so changing either constant stops the
// build until the texts are changed too.
static_assert(gfx::kMaxBmpPixels == 134217728, "FaviconError::TooLarge's text names the limit");
static_assert(kFaviconSmallest == 48, "FaviconError::TooSmall's text and the enlarging warning name the size");

// The switch has no default, which lets a compiler warn when an enumerator is added without a
// text. The return after it serves a value outside the enumeration.
const char* FaviconErrorText(FaviconError error) {
    switch (error) {
    case FaviconError::CannotRead: return "Cannot open file";
    case FaviconError::Empty: return "File is empty";
    case FaviconError::NotImage: return "Not an SVG, PNG, JPEG, WebP, ICO or program file with icons";
    case FaviconError::BadImage: return "Image is not valid";
    case FaviconError::TooSmall: return "Image is smaller than 48 pixels; --allow-upscale enlarges it";
    case FaviconError::TooLarge: return "Image has more than 134217728 pixels; make it smaller first";
    case FaviconError::External: return "SVG refers to a file outside itself; --allow-external takes it anyway";
    case FaviconError::Script: return "SVG holds a script; --allow-external takes it anyway";
    case FaviconError::DarkNotSvg: return "--dark needs an SVG source and an SVG dark variant";
    case FaviconError::NoSuchIcon: return "No such icon in file";
    case FaviconError::OutIsFile: return "Not a folder";
    case FaviconError::CannotWrite: return "Cannot write to folder";
    }
    return "Image is not valid";
}

namespace {

using Made = base::Result<FaviconMade, FaviconFailure>;
using Bytes = std::vector<std::uint8_t>;

// The order matters: the ICO's buffers are filled in this order and later matched to their sizes
// by index.
constexpr int kIcoSides[] = {16, 32, 48};
constexpr int kAppleSide = 180;
constexpr double kAppleSubject = 0.8;  // a 10% margin each side
constexpr int kMaskSide = 512;
// The maskable icon's safe zone: a circle of 40% of the side about the centre. The subject
// keeps two pixels inside it, for the edge that drawing at another size moves.
constexpr double kSafeRadius = 0.4;
constexpr double kSafeMargin = 2.0;

// Kind decides which member is drawn from: Data for an SVG, Picture for a decoded raster, Icons
// for the images of one icon. The other two image members stay empty, while Data holds the file's
// bytes in each case.
struct Source {
    enum class Kind { Svg, Picture, Icons } Kind = Kind::Picture;
    Bytes Data;
    vips::Image Picture;
    std::vector<ArgbImage> Icons;
    int Width = 0, Height = 0;  // intrinsic: the picture's, the SVG's, the largest icon's
};

Made Failed(const std::string& subject, FaviconError e, std::string detail = {}) {
    return base::Fail(FaviconFailure{subject, e, std::move(detail)});
}

bool IsSvg(std::span<const std::uint8_t> bytes) { return gfx::ReadSvgInfo(bytes).Ok(); }

// Returns the reason to refuse an SVG, or nothing when it may be used. One that does not parse is
// refused even when `allow` is set; `allow` waives just the script and reference tests. With both
// present the script is reported, as it is tested first.
std::optional<FaviconFailure> CheckSvg(const std::string& path, std::span<const std::uint8_t> bytes, bool allow) {
    const SvgScan scan = ScanSvg(bytes);
    if (!scan.Parsed) return FaviconFailure{path, FaviconError::BadImage, {}};
    if (allow) return std::nullopt;
    if (scan.HasScript) return FaviconFailure{path, FaviconError::Script, {}};
    if (scan.External) return FaviconFailure{path, FaviconError::External, *scan.External};
    return std::nullopt;
}

// Identifies the source by its bytes, not by its file name. Icon containers are tried first, then
// SVG, then the raster signatures, and whatever is left is reported as no image. The source comes
// back ready for Subject to draw from.
base::Result<Source, FaviconFailure> Load(const std::string& path, const FaviconOptions& options) {
    auto fail = [&](FaviconError e, std::string d = {}) { return base::Fail(FaviconFailure{path, e, std::move(d)}); };
    auto read = io::ReadRegularFile(path, kMaxIconFileSize);
    if (!read) return fail(FaviconError::CannotRead);
    Source s;
    s.Data = std::move(read.Value());
    if (s.Data.empty()) return fail(FaviconError::Empty);
    const FileKind kind = DetectKind(s.Data);
    if (kind != FileKind::Unknown) {
        const IconLibrary library(s.Data);
        // Icon images may be stored as PNG streams, so the library is handed a decoder that goes
        // through libvips.
        const gfx::PngDecoder png = [](std::span<const std::uint8_t> stream) { return vips::DecodeArgb(stream); };
        auto images = library.AllImages(options.Icon, png);
        if (!images)
            return fail(images.Error() == IconError::NoSuchIcon ? FaviconError::NoSuchIcon : FaviconError::BadImage);
        s.Kind = Source::Kind::Icons;
        s.Icons = std::move(images.Value());
        // The strict comparison keeps the first of several images with the same longer side. Width
        // and height are taken together from one image, so 48 x 32 and 32 x 48 do not merge into
        // 48 x 48.
        for (const auto& i : s.Icons)
            if (std::max(i.Width, i.Height) > std::max(s.Width, s.Height)) s.Width = i.Width, s.Height = i.Height;
        return s;
    }
    if (IsSvg(s.Data)) {
        if (auto refused = CheckSvg(path, s.Data, options.AllowExternal)) return base::Fail(*refused);
        s.Kind = Source::Kind::Svg;
        // A small trial drawing shows that the renderer accepts the SVG, so that a bad one fails
        // here and not halfway through the set.
        vips::Image probe = vips::RenderSvg(s.Data, 64);
        if (!probe) return fail(FaviconError::BadImage);
        s.Width = probe->Xsize;
        s.Height = probe->Ysize;
        return s;
    }
    const bool png = gfx::HasPngSignature(s.Data);
    const bool jpeg = s.Data.size() >= 3 && s.Data[0] == 0xFF && s.Data[1] == 0xD8 && s.Data[2] == 0xFF;
    // The length is tested first, so the comparisons stay inside the buffer. Bytes 4 to 7 of a
    // RIFF file hold its length and are skipped.
    const bool webp = s.Data.size() >= 12 && std::equal(s.Data.begin(), s.Data.begin() + 4, "RIFF") &&
                      std::equal(s.Data.begin() + 8, s.Data.begin() + 12, "WEBP");
    if (!png && !jpeg && !webp) return fail(FaviconError::NotImage);
    // The picture is decoded whole, four bytes a pixel, and drawn from at every size: a small
    // file that declares a vast picture would take minutes and gigabytes first.
    if (vips::DeclaredPixels(s.Data) > gfx::kMaxBmpPixels) return fail(FaviconError::TooLarge);
    s.Picture = vips::Decode(s.Data);
    if (!s.Picture) return fail(FaviconError::BadImage);
    s.Width = s.Picture->Xsize;
    s.Height = s.Picture->Ysize;
    return s;
}

// The subject drawn from the source with its longer side `side`.
vips::Image Subject(const Source& s, int side) {
    switch (s.Kind) {
    case Source::Kind::Svg: return vips::RenderSvg(s.Data, side);
    case Source::Kind::Picture: return vips::Scale(s.Picture.get(), side);
    case Source::Kind::Icons: {
        // The nearest image at least as large, else the largest.
        const ArgbImage* best = nullptr;
        // With images of 16, 32, 48 and 256 pixels, a side of 180 climbs through each of them to
        // 256, while a side of 24 settles on 32 and does not move on to 48. Shrinking a larger
        // image is thus preferred to enlarging a smaller one.
        auto longer = [](const ArgbImage& i) { return std::max(i.Width, i.Height); };
        for (const auto& i : s.Icons) {
            if (!best) best = &i;
            else if (longer(i) >= side && (longer(*best) < side || longer(i) < longer(*best))) best = &i;
            else if (longer(*best) < side && longer(i) > longer(*best)) best = &i;
        }
        vips::Image image = vips::FromArgb(*best);
        return image ? vips::Scale(image.get(), side) : nullptr;
    }
    }
    return nullptr;
}

vips::Image Square(const Source& s, int side) {
    vips::Image subject = Subject(s, side);
    return subject ? vips::OnSquare(subject.get(), side) : nullptr;
}

// A PNG of the subject with its longer side `subjectSide`, centred on a square of `side` and
// flattened on `background`: the icons the systems show with no transparency.
std::optional<Bytes> OpaquePng(const Source& s, int subjectSide, int side, std::uint32_t background) {
    // Each step runs only if the one before it gave an image, so a failure anywhere comes out as
    // an empty result.
    vips::Image subject = Subject(s, subjectSide);
    vips::Image square = subject ? vips::OnSquare(subject.get(), side) : nullptr;
    vips::Image opaque = square ? vips::OnColour(square.get(), background) : nullptr;
    return opaque ? vips::SavePng(opaque.get()) : std::nullopt;
}

// Recompresses every PNG at once, each on a thread of its own: zopfli takes seconds on a 512
// pixel image, and the images share nothing.
bool OptimiseAll(std::vector<Bytes*> pngs) {
    std::vector<std::optional<Bytes>> done(pngs.size());
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop goes on while the threads run. Each thread
    // writes its own slot of `done`, which was sized beforehand, so no lock is needed.
    for (std::size_t i = 0; i < pngs.size(); ++i) threads.emplace_back([&, i] { done[i] = OptimisePng(*pngs[i]); });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        if (!done[i]) return false;
        *pngs[i] = std::move(*done[i]);
    }
    return true;
}

// How far the subject reaches from the centre, as a share of the square's side: the farthest
// corner of any pixel that is not wholly transparent.
double Reach(const ArgbImage& square) {
    const double c = square.Width / 2.0;
    double reach = 0;
    for (int y = 0; y < square.Height; ++y)
        for (int x = 0; x < square.Width; ++x) {
            if ((square.At(x, y) >> 24) == 0) continue;
            const double dx = std::max(std::abs(x - c), std::abs(x + 1 - c));
            const double dy = std::max(std::abs(y - c), std::abs(y + 1 - c));
            reach = std::max(reach, std::hypot(dx, dy));
        }
    return reach / square.Width;
}

std::string Base64(const std::string& text) {
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
    // The string copies the text before g_free releases GLib's buffer.
    std::string out(encoded);
    g_free(encoded);
    return out;
}

// One SVG for both themes: each variant is carried whole as data, so that neither's ids or
// styles can reach into the other, and a media query shows the one the page's theme asks for.
std::string DarkAwareSvg(const Bytes& light, const Bytes& dark) {
    auto image = [](const char* cls, const Bytes& svg) {
        return std::string("  <image class=\"") + cls +
               "\" width=\"512\" height=\"512\" href=\"data:image/svg+xml;base64," +
               Base64(std::string(svg.begin(), svg.end())) + "\"/>\n";
    };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
           "  <style>.dark{display:none}@media (prefers-color-scheme: dark){.light{display:none}.dark{display:inline}}"
           "</style>\n" +
           image("light", light) + image("dark", dark) + "</svg>\n";
}

// The ordered JSON type keeps the keys as written here. The 512 pixel size is listed twice because
// the maskable picture has its subject drawn smaller and is opaque, so it does not stand in for
// the ordinary one.
std::string Manifest(const std::string& name, const std::string& colour) {
    nlohmann::ordered_json icon192 = {
        {"src", "icon-192.png"}, {"sizes", "192x192"}, {"type", "image/png"}, {"purpose", "any"}};
    nlohmann::ordered_json icon512 = {
        {"src", "icon-512.png"}, {"sizes", "512x512"}, {"type", "image/png"}, {"purpose", "any"}};
    nlohmann::ordered_json mask = {
        {"src", "icon-mask-512.png"}, {"sizes", "512x512"}, {"type", "image/png"}, {"purpose", "maskable"}};
    nlohmann::ordered_json m = {{"name", name},
                                {"icons", nlohmann::ordered_json::array({icon192, icon512, mask})},
                                {"theme_color", colour},
                                {"background_color", colour},
                                {"display", "standalone"}};
    // A name taken from a file name need not be UTF-8: its stray bytes become U+FFFD.
    return m.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

struct File {
    std::string Name;
    Bytes Data;
};

// The files go into a temporary folder first: inside OUTDIR when it exists (the same file
// system, so each move is a rename), else beside it, and then that folder becomes OUTDIR.
std::optional<FaviconError> Store(std::string outDir, const std::vector<File>& files, std::string& detail) {
    // "site/" names the folder "site": its parent is the one that holds it.
    while (outDir.size() > 1 && outDir.back() == '/') outDir.pop_back();
    struct stat st {};
    // stat follows links, so a link to a folder is accepted as a folder.
    const bool exists = ::stat(outDir.c_str(), &st) == 0;
    if (exists && !S_ISDIR(st.st_mode)) return FaviconError::OutIsFile;
    // "out/site" gives "out" and a bare "site" gives ".". For "/site" the part before the slash is
    // empty, which stands for the root.
    std::string parent = outDir.rfind('/') == std::string::npos ? "." : outDir.substr(0, outDir.rfind('/'));
    if (parent.empty()) parent = "/";
    std::string temp = (exists ? outDir : parent) + "/.tintmill-favicon-XXXXXX";
    // mkdtemp writes the name it chose over the X characters in `temp` itself, so the paths built
    // afterwards use the real folder.
    if (!::mkdtemp(temp.data())) return FaviconError::CannotWrite;
    std::vector<std::string> written;
    // Removes just the files recorded in `written`, then the folder, which rmdir takes only when
    // it is empty. Unlinking a name that has already been moved out does nothing.
    auto clean = [&] {
        for (const auto& w : written) ::unlink((temp + "/" + w).c_str());
        ::rmdir(temp.c_str());
    };
    for (const File& f : files) {
        if (!io::WriteFileAtomically(temp + "/" + f.Name, f.Data)) {
            clean();
            return FaviconError::CannotWrite;
        }
        written.push_back(f.Name);
    }
    if (!exists) {
        ::chmod(
            temp.c_str(), 0777 & ~[] {
                // mkdtemp makes a folder that its owner alone can enter, and a web server may run
                // as another user. The mode is therefore set to what mkdir would have given: with
                // a umask of 022 it becomes 0755. The umask can be read only by setting it, so it
                // is put back at once; it belongs to the whole process, so no other thread should
                // be creating files meanwhile.
                const mode_t m = ::umask(0);
                ::umask(m);
                return m;
            }());
        // One rename brings the complete set into place, so the new folder is not seen half
        // filled.
        if (::rename(temp.c_str(), outDir.c_str()) != 0) {
            clean();
            return FaviconError::CannotWrite;
        }
        return std::nullopt;
    }
    // A folder in the way of a name would stop its rename after the ones before it had replaced
    // the old set's files: every name is looked at before any file moves.
    for (const File& f : files)
        if (::lstat((outDir + "/" + f.Name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            clean();
            detail = f.Name + " in it is a folder";
            return FaviconError::CannotWrite;
        }
    for (const File& f : files)
        if (::rename((temp + "/" + f.Name).c_str(), (outDir + "/" + f.Name).c_str()) != 0) {
            clean();
            return FaviconError::CannotWrite;
        }
    ::rmdir(temp.c_str());
    return std::nullopt;
}

}  // namespace

// The paths begin at the site's root, so the lines fit a set that is served from there.
std::string FaviconHead(bool withSvg) {
    std::string head = "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"32x32\">\n";
    if (withSvg) head += "<link rel=\"icon\" href=\"/icon.svg\" type=\"image/svg+xml\">\n";
    head += "<link rel=\"apple-touch-icon\" href=\"/apple-touch-icon.png\">\n"
            "<link rel=\"manifest\" href=\"/site.webmanifest\">\n";
    return head;
}

// Checks the inputs first, then draws, compresses and stores. Nothing is written to the output
// folder before Store, so the earlier returns need no cleaning up. The order of `files` is also
// the order in which the names are reported.
base::Result<FaviconMade, FaviconFailure> MakeFaviconSet(const std::string& sourcePath, const std::string& outDir,
                                                         const FaviconOptions& options) {
    auto loaded = Load(sourcePath, options);
    if (!loaded) return base::Fail(loaded.Error());
    const Source& source = *loaded;
    FaviconMade made;

    Bytes dark;
    if (!options.Dark.empty()) {
        auto read = io::ReadRegularFile(options.Dark, kMaxIconFileSize);
        if (!read) return Failed(options.Dark, FaviconError::CannotRead);
        if (read->empty()) return Failed(options.Dark, FaviconError::Empty);
        // Both variants must be SVGs, as they are carried together inside one.
        if (source.Kind != Source::Kind::Svg || !IsSvg(*read)) return Failed(options.Dark, FaviconError::DarkNotSvg);
        if (auto refused = CheckSvg(options.Dark, *read, options.AllowExternal)) return base::Fail(*refused);
        dark = std::move(read.Value());
    }

    const int longer = std::max(source.Width, source.Height);
    // An SVG is drawn at any size, so the limits apply to pixels alone. A 40 pixel source is
    // refused, or warned about with AllowUpscale; 48 to 511 pixels gives a note; 512 and above
    // gives neither.
    if (source.Kind != Source::Kind::Svg) {
        if (longer < kFaviconSmallest && !options.AllowUpscale) return Failed(sourcePath, FaviconError::TooSmall);
        if (longer < kFaviconSmallest)
            made.Warnings.push_back(sourcePath + ": image is " + std::to_string(longer) +
                                    " pixels; the 48 pixel icon and all larger ones are enlarged from it");
        else if (longer < kMaskSide)
            made.Notes.push_back("The source is " + std::to_string(longer) +
                                 " pixels: the larger icons are enlarged from it.");
    }
    if (source.Width != source.Height)
        made.Notes.push_back("The source is " + std::to_string(source.Width) + " x " + std::to_string(source.Height) +
                             ": it is centred on a transparent square.");

    {
        struct stat st {};
        // Store tests this again; asking here spares the drawing and compressing when the answer
        // is already known.
        if (::stat(outDir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return Failed(outDir, FaviconError::OutIsFile);
    }

    std::vector<File> files;
    auto bad = [&] { return Failed(sourcePath, FaviconError::BadImage); };

    // favicon.ico: each entry drawn at its own size, stored as PNG or as BMP, whichever is smaller.
    std::vector<Bytes> icoPngs, icoDibs;
    for (int side : kIcoSides) {
        vips::Image square = Square(source, side);
        if (!square) return bad();
        auto argb = vips::ToArgb(square.get());
        auto png = vips::SavePng(square.get());
        if (!argb || !png) return bad();
        // Both encodings are kept for now, since the choice between them waits for the
        // recompressed PNG sizes.
        icoDibs.push_back(EncodeIconDib32(*argb));
        icoPngs.push_back(std::move(*png));
    }
    // Holds the first place for the ICO, whose bytes are filled in through files.front() once its
    // entries are chosen.
    files.push_back({kIcoName, {}});

    if (source.Kind == Source::Kind::Svg) {
        if (dark.empty()) files.push_back({kSvgName, source.Data});
        else {
            const std::string svg = DarkAwareSvg(source.Data, dark);
            files.push_back({kSvgName, Bytes(svg.begin(), svg.end())});
        }
    } else {
        made.Notes.push_back("The source is not an SVG: no icon.svg is written.");
        struct stat st {};
        if (::stat((outDir + "/" + kSvgName).c_str(), &st) == 0)
            made.Notes.push_back("The icon.svg already in " + outDir +
                                 " is not of this set: remove it, or the browsers take it.");
    }

    {
        // 180 x 0.8 is a subject of 144 pixels, which leaves 18 on each side.
        auto png = OpaquePng(source, static_cast<int>(std::lround(kAppleSide * kAppleSubject)), kAppleSide,
                             options.Background);
        if (!png) return bad();
        files.push_back({kAppleName, std::move(*png)});
    }

    std::optional<ArgbImage> full;
    for (int side : {192, 512}) {
        vips::Image square = Square(source, side);
        auto png = square ? vips::SavePng(square.get()) : std::nullopt;
        if (!png) return bad();
        // The pixels of the 512 drawing are kept to measure how far the subject reaches, which
        // sets its size in the maskable icon.
        if (side == 512) full = vips::ToArgb(square.get());
        files.push_back({"icon-" + std::to_string(side) + ".png", std::move(*png)});
    }
    if (!full) return bad();

    {
        const double reach = Reach(*full);
        double side = kMaskSide * 0.8;
        // The safe circle less its margin has a radius of 0.4 x 512 - 2 = 202.8 pixels. A subject
        // reaching 0.707 may be 286 pixels long, while one reaching 0.45 would be allowed 450 and
        // is capped at 409. Rounding down keeps it inside, and a reach of 0 skips the division.
        if (reach > 0) side = std::min(side, (kSafeRadius * kMaskSide - kSafeMargin) / reach);
        auto png = OpaquePng(source, static_cast<int>(std::floor(side)), kMaskSide, options.Background);
        if (!png) return bad();
        files.push_back({"icon-mask-512.png", std::move(*png)});
    }

    // These pointers aim into `icoPngs` and `files`, so neither may grow until OptimiseAll has
    // returned; the manifest is appended after that. Together they name seven images: three for
    // the ICO and four files.
    std::vector<Bytes*> pngs;
    for (auto& p : icoPngs) pngs.push_back(&p);
    for (auto& f : files)
        if (f.Name.size() > 4 && f.Name.compare(f.Name.size() - 4, 4, ".png") == 0) pngs.push_back(&f.Data);
    if (!OptimiseAll(pngs)) return bad();
    std::vector<IcoFileImage> entries;
    std::string kinds;
    for (std::size_t i = 0; i < icoPngs.size(); ++i) {
        const int side = kIcoSides[i];
        // Equal sizes go to BMP. The comparison is made before the buffer is moved away.
        const bool usePng = icoPngs[i].size() < icoDibs[i].size();
        entries.push_back({side, side, 32, usePng ? std::move(icoPngs[i]) : std::move(icoDibs[i])});
        kinds += std::string(kinds.empty() ? "" : ", ") + std::to_string(side) + (usePng ? " PNG" : " BMP");
    }
    files.front().Data = WriteIcoFile(entries);
    // An empty buffer is taken as a failure to build the ICO, so it is not stored as a file.
    if (files.front().Data.empty()) return bad();

    const std::string manifest = Manifest(options.Name.empty() ? io::NameStem(sourcePath) : options.Name,
                                          options.BackgroundText);
    files.push_back({kManifestName, Bytes(manifest.begin(), manifest.end())});

    std::string detail;
    if (auto e = Store(outDir, files, detail)) return Failed(outDir, *e, detail);
    for (const auto& f : files) made.Files.push_back(f.Name);
    // Put in front so that it is printed before the notes gathered earlier.
    made.Notes.insert(made.Notes.begin(), "favicon.ico holds " + kinds + ".");
    made.Head = FaviconHead(source.Kind == Source::Kind::Svg);
    return made;
}

}  // namespace icons
