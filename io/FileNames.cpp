/*
 * Takes paths apart and puts them together purely as text, without asking the file system, so a
 * path to nothing is read like any other. NamePart and FolderPart cut at the same last "/", so
 * folder and name put end to end give the path back.
 */
#include "io/FileNames.h"

#include <algorithm>

namespace io {

std::string NamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<std::string> ExtensionAfterLastDot(const std::string& text) {
    const auto dot = text.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    // A text ending in "." gives an empty string here, not nullopt: "logo." has an extension of no
    // letters.
    return LowerAscii(text.substr(dot + 1));
}

std::string NameExtension(const std::string& path) { return ExtensionAfterLastDot(NamePart(path)).value_or(""); }

std::string NameStem(const std::string& path) {
    std::string name = NamePart(path);
    const auto dot = name.rfind('.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

int CountDots(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '.')); }

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace io
