#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace icons {

struct FaviconOptions {
    std::uint32_t Background = 0xFFFFFF;  // 0xRRGGBB, behind the opaque icons
    std::string BackgroundText = "#ffffff";
    std::string Dark;  // an SVG for dark tabs, or empty
    std::string Name;  // the manifest's name; the source's file name when empty
    bool AllowUpscale = false;
    bool AllowExternal = false;
    int Icon = 0;  // which icon of a PE or NE file, 0-based
};

enum class FaviconError {
    CannotRead,   // the source cannot be opened or read
    Empty,        // the source has no bytes
    NotImage,     // of no kind the set is made from
    BadImage,     // of a known kind but it does not decode
    TooSmall,     // below 48 pixels, without --allow-upscale
    TooLarge,     // more pixels than a picture is decoded at
    External,     // an SVG with a reference outside itself
    Script,       // an SVG with a script
    DarkNotSvg,   // --dark with a source other than two SVGs
    NoSuchIcon,   // --icon beyond the file's icons
    OutIsFile,    // OUTDIR names a file
    CannotWrite,  // OUTDIR cannot be made or written
};

const char* FaviconErrorText(FaviconError error);

// One failure: the file it is about, and why.
struct FaviconFailure {
    std::string Subject;
    FaviconError Error;
    std::string Detail;  // the reference for External, else empty
};

struct FaviconMade {
    std::vector<std::string> Notes;     // what was done that the user should know
    std::vector<std::string> Warnings;  // printed on stderr
    std::vector<std::string> Files;     // the names written, in OUTDIR
    std::string Head;                   // the <head> lines to paste
};

// The names of a whole set, as the check expects them.
inline constexpr const char* kIcoName = "favicon.ico";
inline constexpr const char* kSvgName = "icon.svg";
inline constexpr const char* kAppleName = "apple-touch-icon.png";
inline constexpr const char* kManifestName = "site.webmanifest";

// Makes the whole set from `source` in `outDir`: every file is made in a temporary folder, and
// moved in only once all of them are; a failure leaves nothing behind. libvips must be started.
base::Result<FaviconMade, FaviconFailure> MakeFaviconSet(const std::string& source, const std::string& outDir,
                                                         const FaviconOptions& options);

// The <head> lines for a set with or without its SVG.
std::string FaviconHead(bool withSvg);

}  // namespace icons
