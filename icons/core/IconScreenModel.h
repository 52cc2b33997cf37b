#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Image.h"

namespace icons {

// The icon button's side: 36 pixels, 4 more for each step of bevel width past the first and 2
// for each pixel of border.
inline constexpr int IconButtonSide(int sizeIndex, int borderIndex) { return 36 + 4 * sizeIndex + 2 * borderIndex; }

// Which of the two bevels the bevel list is choosing for.
enum class BevelEdit { Inner, Outer };

// What the icon screen keeps between its handlers, for the whole run. The screen owns one;
// tests read and set it.
struct IconScreenModel {
    // The file whose icons the grid shows.
    std::string IconFileName;
    int IconCount = 0;
    // The grid column chosen last, and whether one was chosen since the file was listed.
    int ChosenIcon = 0;
    bool IconChosen = false;
    // The grid is on the screen with a file's icons.
    bool GridPainted = false;
    bool FileListShown = false;
    // The drive of the Windows folder, "C:\" when there is none.
    std::string DrivePrefix = "C:\\";
    // The folder searched last, and the names behind the entries of the found list, in order.
    std::string SearchFolder;
    std::vector<std::string> FoundNames;
    // The screen shows the icon button and its options.
    bool ButtonMode = false;
    // The 24-bit colour screen was asked for the button's face colour; taken when this screen
    // is shown again.
    bool ColourRequested = false;
    // The bevel list's entries last chosen for each bevel (0 none, 1 raised, 2 lowered).
    int InnerBevelChoice = 0;
    int OuterBevelChoice = 0;
    BevelEdit EditingBevel = BevelEdit::Outer;
    // The Wine prefix that stands in for the Windows drive; found once at creation.
    std::optional<std::filesystem::path> WinePrefix;
    // The file shown is an SVG or PNG picture, drawn at the icon size, not a file of icons; the
    // drawing, for the icon file saved from it.
    bool PictureShown = false;
    base::ArgbImage Picture;
    // The PNG picture's longer side in pixels; 0 for an SVG, which is drawn at every size.
    int PictureSide = 0;
    // The file's icon each grid column shows: an icon that does not decode is skipped and the
    // later ones move a column left.
    std::vector<int> ShownIcons;
    // The program that writes favicon sets; empty for the one beside this program.
    std::string FaviconProgram;
    // A favicon set is being written, into this folder.
    bool FaviconRunning = false;
    std::string FaviconFolder;
};

}  // namespace icons
