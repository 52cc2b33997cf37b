#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace colour {

// The screen picker keeps its last picks across runs in a small text file: one "#rrggbb" a line,
// oldest first. The picker writes it and `tintmill palette --picks` reads it.
inline constexpr std::size_t kPicksKept = 64;
// Far above what 64 lines take: a larger file is no file of ours.
inline constexpr std::uint64_t kPicksFileLimit = 4096;

// $XDG_STATE_HOME/tintmill/picks, or ~/.local/state/tintmill/picks where it is unset, empty or
// not an absolute path (a relative one is to be ignored). Empty where neither is known.
std::string PicksFilePath(const char* stateHome, const char* home);
// The same from this process's environment.
std::string PicksFilePath();

// The picks as ColourHex values ("FF8000"), oldest first, at most the last kPicksKept of them. A
// file with any line that is not "#rrggbb" is not ours or is damaged: it gives no picks.
std::vector<std::string> ReadPicks(std::span<const std::uint8_t> bytes);
std::string PicksText(const std::vector<std::string>& picks);

// The picks of the file at `path`; none where it is missing, unreadable or damaged.
std::vector<std::string> LoadPicks(const std::string& path);
// Writes the file whole through the one atomic writer, making its missing folders private to the
// user (0700) as the base directory rules ask. False where it could not be written.
bool SavePicks(const std::string& path, const std::vector<std::string>& picks);

// A new pick goes last; the same colour picked before moves there rather than being kept twice,
// and the oldest beyond kPicksKept are dropped.
void AddPick(std::vector<std::string>& picks, std::string_view hex);

}  // namespace colour
