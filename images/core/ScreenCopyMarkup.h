#pragma once

#include <string>

namespace images {

// The PNG files one save writes for a chosen path, and the markup that shows them. At a device
// pixel ratio of 2 the grab's device pixels go to NAME@2x.png and a half-size picture to
// NAME.png; at any other ratio the device pixels go to NAME.png alone.
struct PngSave {
    std::string OneX;  // full path of NAME.png
    std::string TwoX;  // full path of NAME@2x.png; empty when only NAME.png is written
};

// From the name the user chose: its .png (any case) is dropped, and a trailing "@2x" too, so
// "shot.png", "shot" and "shot@2x.png" all name the pair shot.png and shot@2x.png.
PngSave PngSaveFor(const std::string& chosenPath, bool doubleDensity);

// The CSS size of a grab of device pixels: halved at a ratio of 2, odd sizes rounded up (the
// half-size picture keeps the last row or column), as written in the width and height.
int CssLength(int devicePixels, bool doubleDensity);

// `<img src="NAME.png" width="W" height="H" alt="">` for the files of one save, with
// `srcset="NAME.png 1x, NAME@2x.png 2x"` when both were written. The names are the files' own
// names, for a page beside them, escaped as the viewer page escapes its sources; in srcset a
// space or comma in a name is percent-encoded too, as it would end the address there.
std::string PngMarkup(const PngSave& save, int deviceWidth, int deviceHeight);

}  // namespace images
