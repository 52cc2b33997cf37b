#pragma once

#include <optional>
#include <string>

namespace io {

// The one reading of names and extensions. A path's name is its last component, after the
// last "/"; its folder is everything before, trailing "/" included.
std::string NamePart(const std::string& path);
std::string FolderPart(const std::string& path);

// The text with ASCII capitals made small; other bytes stay as they are.
std::string LowerAscii(std::string text);

// What follows the text's last ".", lower-cased; nothing when there is no ".". The size
// screen reads a whole path so, its search not stopping at a folder separator.
std::optional<std::string> ExtensionAfterLastDot(const std::string& text);

// The extension of a path's name: what follows the name's last ".", lower-cased; empty when
// the name has no ".". A dot in a folder name does not count ("/my.pics/logo" has none).
std::string NameExtension(const std::string& path);

// The name without its extension: up to its last ".", unless that dot is the name's first
// character (".profile" stays whole).
std::string NameStem(const std::string& path);

// The number of "." characters in the text.
int CountDots(const std::string& text);

// A folder and a name joined with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace io
