/*
 * Maps Windows drive-letter paths onto the folders of a Wine prefix and builds the drive and file
 * lists shown to the user. A prefix found by FindWinePrefix is handed to the other functions as an
 * optional, and without one they fall back to nothing, to "C:\" or to the file-system root.
 * DriveFolder is the one place that turns a letter into a folder, so path resolving and drive
 * listing agree on which drives exist. Nothing is cached: the disk is asked again on each call.
 */
#include "icons/core/WinePaths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace icons {

namespace fs = std::filesystem;

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F would be as plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The folder behind drive letter `letter` (lower case) of the prefix.
std::optional<fs::path> DriveFolder(const fs::path& prefix, char letter) {
    // For letter 'c' this is prefix/dosdevices/c: and is_directory follows a symbolic link there,
    // so a link to a missing folder counts as no drive.
    fs::path device = prefix / "dosdevices" / (std::string(1, letter) + ":");
    if (IsDir(device)) return device;
    if (letter == 'c' && IsDir(prefix / "drive_c")) return prefix / "drive_c";
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindWinePrefix(const char* wineprefix, const char* home) {
    fs::path candidate;
    // A variable that is set but empty counts as unset, so the search moves on to the home folder.
    if (wineprefix && *wineprefix) candidate = wineprefix;
    else if (home && *home) candidate = fs::path(home) / ".wine";
    else return std::nullopt;
    if (IsDir(candidate / "dosdevices") || IsDir(candidate / "drive_c")) return candidate;
    return std::nullopt;
}

std::optional<fs::path> FindWinePrefix() { return FindWinePrefix(std::getenv("WINEPREFIX"), std::getenv("HOME")); }

std::optional<std::string> WindowsDirectory(const std::optional<fs::path>& prefix) {
    if (!prefix || !DriveFolder(*prefix, 'c')) return std::nullopt;
    return std::string("C:\\windows");
}

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Walks the path part by part from the drive's folder. With C:\WINDOWS\.\System and a folder
// "windows" on disk, "WINDOWS" becomes "windows", "." is dropped, and "System" is then looked up
// inside "windows".
std::optional<fs::path> ResolveDosPath(const fs::path& prefix, const std::string& dosPath) {
    if (!HasDriveLetter(dosPath)) return std::nullopt;
    auto drive = DriveFolder(prefix, static_cast<char>(std::tolower(static_cast<unsigned char>(dosPath[0]))));
    if (!drive) return std::nullopt;
    fs::path result = *drive;
    std::size_t start = 2;
    // The last part sets start to size + 1, which ends the loop. A start equal to the size, as for
    // "C:" or after a trailing separator, gives one empty part, which is skipped.
    while (start <= dosPath.size()) {
        std::size_t end = dosPath.find_first_of("\\/", start);
        if (end == std::string::npos) end = dosPath.size();
        std::string part = dosPath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Never climb above the drive's own folder.
            if (result != *drive) result = result.parent_path();
            continue;
        }
        std::error_code ec;
        fs::path exact = result / part;
        // The exact spelling wins, so the folder is listed only on a miss. If several names differ
        // only in case, the first one listed is taken.
        if (!fs::exists(exact, ec) && IsDir(result)) {
            std::string wanted = Lower(part);
            for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
                if (Lower(it->path().filename().string()) == wanted) {
                    exact = it->path();
                    break;
                }
            }
        }
        // After a part that matched nothing, result is no folder, so later parts are appended as
        // given and the returned path need not exist.
        result = exact;
    }
    return result;
}

std::vector<DriveRoot> AvailableDrives(const std::optional<fs::path>& prefix) {
    std::vector<DriveRoot> drives;
    if (prefix) {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            if (auto folder = DriveFolder(*prefix, letter)) drives.push_back({std::string(1, letter) + ":", *folder});
        }
    }
    drives.push_back({"/", fs::path("/")});
    return drives;
}

std::string WindowsDrivePrefix(const std::optional<std::filesystem::path>& prefix) {
    const auto windows = WindowsDirectory(prefix);
    return windows && !windows->empty() ? std::string(1, (*windows)[0]) + ":\\" : "C:\\";
}

std::vector<ChooserDrive> ChooserDrives(const std::optional<std::filesystem::path>& prefix, const std::string& home) {
    std::vector<ChooserDrive> drives{{"Home", home}, {"File system", "/"}};
    for (const auto& d : AvailableDrives(prefix)) {
        // The root is already in the list as "File system".
        if (d.Label == "/") continue;
        std::string letter = d.Label;
        for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        drives.push_back({letter, d.Folder.string()});
    }
    return drives;
}

std::vector<std::string> SystemIconFiles() {
    return {
        "Windows\\Moricons.dll",       "Windows\\System\\Iconlib.dll", "Windows\\System\\Shell32.dll",
        "Windows\\System\\Pifmgr.dll", "Windows\\System\\Appwiz.cpl",  "Windows\\System\\Main.cpl",
        "Windows\\System\\Mmsys.cpl",  "Windows\\System\\Sysdm.cpl",   "Program Files\\Accessories\\Mspaint.exe",
    };
}

std::string NativePath(const std::optional<std::filesystem::path>& prefix, const std::string& path) {
    if (prefix && HasDriveLetter(path)) {
        if (auto resolved = ResolveDosPath(*prefix, path)) return resolved->string();
    }
    return path;
}

bool SystemFileExists(const std::optional<std::filesystem::path>& prefix, const std::string& drivePrefix,
                      const std::string& entry) {
    if (!prefix) return false;
    const std::string native = NativePath(prefix, drivePrefix + entry);
    std::error_code error;
    // NativePath returns an unresolved path unchanged, drive letter and all. Linux would take that
    // for a relative file name, so it is refused before the disk is asked.
    return !HasDriveLetter(native) && std::filesystem::is_regular_file(native, error);
}

}  // namespace icons
