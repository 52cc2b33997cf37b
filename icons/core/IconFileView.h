#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Image.h"
#include "base/Result.h"
#include "icons/core/IconReader.h"
#include "icons/core/IconScreenModel.h"

namespace icons {

// The icon screen's open dialog takes program files and icon files; pictures come by drop or
// by a typed name.
inline constexpr const char* kIconOpenFilter =
    "All ( *.cpl, *.dll, *.exe, *.icl, *.ico )|*.cpl;*.dll;*.exe;*.icl;*.ico|Control panel applets (*.cpl)|*.cpl|"
    "Dynamic link libraries (*.dll)|*.dll|Executables (*.exe)|*.exe|Icon libraries (*.icl)|*.icl|"
    "Icon file (*.ico)|*.ico";
inline constexpr const char* kPictureNotDrawn = "The picture cannot be drawn";
inline constexpr const char* kNoWindowsFolder =
    "No Windows folder was found. Tintmill looks for a Wine prefix in $WINEPREFIX, else ~/.wine.";

// What the icon screen shows for a file it is given.
enum class IconFileKind {
    Icons,    // a file of icons: Images and Columns hold what decoded
    Picture,  // an SVG or PNG picture: Bytes hold it, to be drawn at the icon size
    Nothing,  // neither: "No icons in file"
};
struct IconFileView {
    IconFileKind Kind = IconFileKind::Nothing;
    // How many icons the file declares; the grid has a column for each.
    int Count = 0;
    // The icons that decode, in order, and the file's icon each one is: an icon that does not
    // decode is skipped and the later ones move a column left.
    std::vector<base::ArgbImage> Images;
    std::vector<int> Columns;
    std::vector<std::uint8_t> Bytes;
};
// The file is read and its icon directory parsed once, for the count and every icon.
IconFileView ViewIconFile(const std::string& path, const PngDecoder& png);

// The PNG picture's longer side in pixels; 0 for an SVG, which is drawn at every size.
int PictureSide(const std::vector<std::uint8_t>& bytes);

// The grid's size for a file of `count` icons: one 32-pixel cell each, up to five; from six on,
// five cells wide with a horizontal scroll bar.
struct IconGridShape {
    int Width = 0, Height = 0;
    bool Scrolls = false;
};
IconGridShape GridShapeFor(int count);

// The file's icon a grid column shows; none past the icons that decoded.
std::optional<int> IconOfColumn(const IconScreenModel& model, int column);

// The longer side of the largest image of the file's icon `icon`: the size a favicon set is
// drawn from. 0 when the file or icon cannot be read (the favicon program then says why).
int LargestIconSide(const std::string& path, int icon, const PngDecoder& png);

// The icon "Copy icon to a file" writes: the picture's drawing, else the chosen icon read again
// from its file; the user's message where it cannot be read.
base::Result<base::ArgbImage, std::string> IconToSave(const IconScreenModel& model, const PngDecoder& png);

}  // namespace icons
