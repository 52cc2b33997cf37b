/*
 * Keeps a list of picked colours and moves it to and from a text file. Reading rebuilds the list
 * through AddPick, so repeated or surplus lines in a file follow the same rules as live picks.
 * Saving writes lower-case digits, while AddPick stores them in upper case.
 */
#include "colour/core/Picks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "io/AtomicFile.h"
#include "io/RegularFile.h"

namespace colour {

namespace {

// isxdigit is undefined for a negative char, hence the cast to unsigned char.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string PicksFilePath(const char* stateHome, const char* home) {
    if (stateHome && stateHome[0] == '/') return std::string(stateHome) + "/tintmill/picks";
    if (home && home[0] != '\0') return std::string(home) + "/.local/state/tintmill/picks";
    return {};
}

std::string PicksFilePath() { return PicksFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::vector<std::string> ReadPicks(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kPicksFileLimit) return {};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> picks;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a line break ends where the text ends; at then passes the size and
        // the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // A blank line, or a carriage return before the line break, fails the length test and so
        // voids the whole file.
        if (line.size() != 7 || line[0] != '#' || !std::all_of(line.begin() + 1, line.end(), IsHexDigit)) return {};
        AddPick(picks, line.substr(1));
    }
    return picks;
}

std::string PicksText(const std::vector<std::string>& picks) {
    std::string text;
    for (const std::string& hex : picks) {
        text += '#';
        for (const char c : hex) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        text += '\n';
    }
    return text;
}

std::vector<std::string> LoadPicks(const std::string& path) {
    if (path.empty()) return {};
    const auto bytes = io::ReadRegularFile(path, kPicksFileLimit);
    return bytes ? ReadPicks(*bytes) : std::vector<std::string>{};
}

bool SavePicks(const std::string& path, const std::vector<std::string>& picks) {
    if (path.empty()) return false;
    std::vector<std::filesystem::path> missing;
    std::error_code ignored;
    // Climbs from the file's folder to the first one that exists, so missing holds the deepest
    // folder first. The next loop runs backwards, as a parent has to be there before its child.
    for (auto dir = std::filesystem::path(path).parent_path(); !dir.empty() && !std::filesystem::exists(dir, ignored);
         dir = dir.parent_path())
        missing.push_back(dir);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Only a folder made here has its permissions set; one that was already there keeps its
        // own.
        if (std::filesystem::create_directory(*it, ignored))
            std::filesystem::permissions(*it, std::filesystem::perms::owner_all, ignored);
    }
    const std::string text = PicksText(picks);
    return io::WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        .Ok();
}

void AddPick(std::vector<std::string>& picks, std::string_view hex) {
    const std::string value = Upper(hex);
    // Upper case comes first, so that "ff8000" and "FF8000" count as one pick.
    std::erase(picks, value);
    picks.push_back(value);
    if (picks.size() > kPicksKept) picks.erase(picks.begin(), picks.end() - static_cast<std::ptrdiff_t>(kPicksKept));
}

}  // namespace colour
