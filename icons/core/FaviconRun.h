#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace icons {

// The program that writes a site's favicon set; it sits beside the desktop's own program, and
// only it loads the image library the set is drawn with.
inline constexpr const char* kFaviconProgram = "tintmill-favicon";

// The box a failed run is told in, and what it says when the program did not start.
inline constexpr const char* kFaviconNotMade = "Favicon set not made";
inline constexpr const char* kFaviconNotStarted = "The favicon program could not be started";

// The smallest source the program takes without being told to enlarge it: its largest icon.
inline constexpr int kFaviconSmallest = 48;

// The words after the program for a set of `source` in `outDir`; `icon` picks one icon of a
// program file or icon file, counted as the program counts them; `enlarge` lets a source below
// kFaviconSmallest be enlarged.
std::vector<std::string> FaviconArguments(const std::string& source, const std::string& outDir, std::optional<int> icon,
                                          bool enlarge);

// The question before a set is made from a picture whose longer side is `side` pixels, below
// kFaviconSmallest.
std::string FaviconEnlargeQuestion(int side);

// What a caption says the program wrote, from its report ("Wrote A, B and C in DIR."): the
// files, and the folder by its name ("A, B and C in site"). The whole report's first line when
// it does not read so.
std::string FaviconWrittenText(const std::string& out, const std::string& outDir);

// The one line a failed run gives: its first line on standard error that is not a warning or
// the usage hint, without the "tintmill: " in front.
std::string FaviconFailureText(const std::string& errors);

// A picture the icon screen takes as a favicon source besides files of icons.
enum class PictureKind { None, Svg, Png };
PictureKind PictureSourceKind(std::span<const std::uint8_t> bytes);

}  // namespace icons
