#pragma once

#include <string>

namespace io {

// The user's texts about files, each written here once.
inline constexpr const char* kCannotOpenFile = "Cannot open file";
inline constexpr const char* kCannotCreateFile = "Cannot create file";

// "Cannot open file %s" and "Cannot create file %s" with the path.
inline std::string CannotOpenFileText(const std::string& path) { return std::string(kCannotOpenFile) + " " + path; }
inline std::string CannotCreateFileText(const std::string& path) { return std::string(kCannotCreateFile) + " " + path; }

}  // namespace io
