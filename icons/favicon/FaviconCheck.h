#pragma once

#include <string>
#include <vector>

namespace icons {

enum class Verdict { Pass, Warn, Fail };

struct FaviconCheck {
    std::string Name;
    Verdict Result = Verdict::Pass;
    std::string File;     // the file it is about
    std::string Message;  // what was found, and on warn or fail what to do
};

// The tab backgrounds the icons are judged on.
inline constexpr unsigned kLightTab = 0xFFFFFF;
inline constexpr unsigned kDarkTab = 0x35363A;

// Every check of the set in `dir`, and of the page `html` when it is not empty. libvips must be
// started: the PNGs' pixels are decoded through it and the SVGs drawn.
std::vector<FaviconCheck> CheckFaviconSet(const std::string& dir, const std::string& html);

// No check failed; a warning is advice and passes.
bool AllPass(const std::vector<FaviconCheck>& checks);
std::string ChecksText(const std::vector<FaviconCheck>& checks);
std::string ChecksJson(const std::vector<FaviconCheck>& checks);

}  // namespace icons
