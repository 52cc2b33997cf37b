#pragma once

// Linux has no Windows folder and no drive letters. Where the user has a Wine prefix its
// C: drive plays the Windows drive, and drive-letter paths resolve through its dosdevices.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace icons {

// The Wine prefix: `wineprefix` (the value of $WINEPREFIX) when set, else `home`/.wine;
// nothing when that folder does not look like a prefix (no dosdevices and no drive_c).
std::optional<std::filesystem::path> FindWinePrefix(const char* wineprefix, const char* home);

// The same, from the process environment.
std::optional<std::filesystem::path> FindWinePrefix();

// What the Windows folder query answers: "C:\windows" when the prefix has a C: drive, else nothing.
std::optional<std::string> WindowsDirectory(const std::optional<std::filesystem::path>& prefix);

// "X:\rest" (or with "/") resolved through the prefix's dosdevices, each component matched
// case-insensitively against what exists; a component that matches nothing is kept as given.
// Nothing when the path has no drive letter or the prefix has no such drive.
std::optional<std::filesystem::path> ResolveDosPath(const std::filesystem::path& prefix, const std::string& dosPath);

// True when `path` starts with a drive letter and a colon.
bool HasDriveLetter(const std::string& path);

struct DriveRoot {
    std::string Label;             // "c:" for a Wine drive, "/" for the file-system root
    std::filesystem::path Folder;  // where it leads
};

// The drives the drive chooser offers: the prefix's drives in letter order, then the root.
std::vector<DriveRoot> AvailableDrives(const std::optional<std::filesystem::path>& prefix);

// The drive of the Windows folder as "X:\", "C:\" when there is none; only the drive is used.
std::string WindowsDrivePrefix(const std::optional<std::filesystem::path>& prefix);

struct ChooserDrive {
    std::string Label;
    std::string Folder;
};

// What the icon screen's drive chooser offers: the user's own folders first (Home, then File
// system), then the Wine drives by their letters, in capitals.
std::vector<ChooserDrive> ChooserDrives(const std::optional<std::filesystem::path>& prefix, const std::string& home);

// The system icon files the icon screen lists, on the Windows drive.
std::vector<std::string> SystemIconFiles();

// A path as the open dialog is given it: a drive-letter path goes through the prefix.
std::string NativePath(const std::optional<std::filesystem::path>& prefix, const std::string& path);

// Whether the Windows drive (drivePrefix, "C:\\") holds a system list entry's file.
bool SystemFileExists(const std::optional<std::filesystem::path>& prefix, const std::string& drivePrefix,
                      const std::string& entry);

}  // namespace icons
