/*
 * Holds the named colours and the grid that shows them, and converts between three kinds of
 * number: colour numbers, cell numbers and client pixels. Colour and cell numbers both start at 1,
 * so each table lookup subtracts 1 and each search adds it back. Drawing goes from a colour to its
 * cell with CellOfColour, then to pixels with PatchOriginOf or PatchRect. A mouse point goes the
 * other way, through PatchCellAt to a cell and PatchAt to a colour. The tables are constant, so
 * nothing needs setting up and calls can come in any order.
 */
#include "colour/core/HtmlColours.h"

#include <algorithm>

namespace colour {

namespace {

// The CSS colour keywords and their sRGB values, without darkgrey, darkslategrey, dimgrey, grey,
// lightgray, lightslategrey and slategrey: the greys are spelled "gray" except "lightgrey".
constexpr std::array<NamedColour, kHtmlColourCount> kHtmlColourTable = {{
    {"aliceblue", "F0F8FF"},
    {"antiquewhite", "FAEBD7"},
    {"aqua", "00FFFF"},
    {"aquamarine", "7FFFD4"},
    {"azure", "F0FFFF"},
    {"beige", "F5F5DC"},
    {"bisque", "FFE4C4"},
    {"black", "000000"},
    {"blanchedalmond", "FFEBCD"},
    {"blue", "0000FF"},
    {"blueviolet", "8A2BE2"},
    {"brown", "A52A2A"},
    {"burlywood", "DEB887"},
    {"cadetblue", "5F9EA0"},
    {"chartreuse", "7FFF00"},
    {"chocolate", "D2691E"},
    {"coral", "FF7F50"},
    {"cornflowerblue", "6495ED"},
    {"cornsilk", "FFF8DC"},
    {"crimson", "DC143C"},
    {"cyan", "00FFFF"},
    {"darkblue", "00008B"},
    {"darkcyan", "008B8B"},
    {"darkgoldenrod", "B8860B"},
    {"darkgray", "A9A9A9"},
    {"darkgreen", "006400"},
    {"darkkhaki", "BDB76B"},
    {"darkmagenta", "8B008B"},
    {"darkolivegreen", "556B2F"},
    {"darkorange", "FF8C00"},
    {"darkorchid", "9932CC"},
    {"darkred", "8B0000"},
    {"darksalmon", "E9967A"},
    {"darkseagreen", "8FBC8F"},
    {"darkslateblue", "483D8B"},
    {"darkslategray", "2F4F4F"},
    {"darkturquoise", "00CED1"},
    {"darkviolet", "9400D3"},
    {"deeppink", "FF1493"},
    {"deepskyblue", "00BFFF"},
    {"dimgray", "696969"},
    {"dodgerblue", "1E90FF"},
    {"firebrick", "B22222"},
    {"floralwhite", "FFFAF0"},
    {"forestgreen", "228B22"},
    {"fuchsia", "FF00FF"},
    {"gainsboro", "DCDCDC"},
    {"ghostwhite", "F8F8FF"},
    {"gold", "FFD700"},
    {"goldenrod", "DAA520"},
    {"gray", "808080"},
    {"green", "008000"},
    {"greenyellow", "ADFF2F"},
    {"honeydew", "F0FFF0"},
    {"hotpink", "FF69B4"},
    {"indianred", "CD5C5C"},
    {"indigo", "4B0082"},
    {"ivory", "FFFFF0"},
    {"khaki", "F0E68C"},
    {"lavender", "E6E6FA"},
    {"lavenderblush", "FFF0F5"},
    {"lawngreen", "7CFC00"},
    {"lemonchiffon", "FFFACD"},
    {"lightblue", "ADD8E6"},
    {"lightcoral", "F08080"},
    {"lightcyan", "E0FFFF"},
    {"lightgoldenrodyellow", "FAFAD2"},
    {"lightgreen", "90EE90"},
    {"lightgrey", "D3D3D3"},
    {"lightpink", "FFB6C1"},
    {"lightsalmon", "FFA07A"},
    {"lightseagreen", "20B2AA"},
    {"lightskyblue", "87CEFA"},
    {"lightslategray", "778899"},
    {"lightsteelblue", "B0C4DE"},
    {"lightyellow", "FFFFE0"},
    {"lime", "00FF00"},
    {"limegreen", "32CD32"},
    {"linen", "FAF0E6"},
    {"magenta", "FF00FF"},
    {"maroon", "800000"},
    {"mediumaquamarine", "66CDAA"},
    {"mediumblue", "0000CD"},
    {"mediumorchid", "BA55D3"},
    {"mediumpurple", "9370DB"},
    {"mediumseagreen", "3CB371"},
    {"mediumslateblue", "7B68EE"},
    {"mediumspringgreen", "00FA9A"},
    {"mediumturquoise", "48D1CC"},
    {"mediumvioletred", "C71585"},
    {"midnightblue", "191970"},
    {"mintcream", "F5FFFA"},
    {"mistyrose", "FFE4E1"},
    {"moccasin", "FFE4B5"},
    {"navajowhite", "FFDEAD"},
    {"navy", "000080"},
    {"oldlace", "FDF5E6"},
    {"olive", "808000"},
    {"olivedrab", "6B8E23"},
    {"orange", "FFA500"},
    {"orangered", "FF4500"},
    {"orchid", "DA70D6"},
    {"palegoldenrod", "EEE8AA"},
    {"palegreen", "98FB98"},
    {"paleturquoise", "AFEEEE"},
    {"palevioletred", "DB7093"},
    {"papayawhip", "FFEFD5"},
    {"peachpuff", "FFDAB9"},
    {"peru", "CD853F"},
    {"pink", "FFC0CB"},
    {"plum", "DDA0DD"},
    {"powderblue", "B0E0E6"},
    {"purple", "800080"},
    {"red", "FF0000"},
    {"rosybrown", "BC8F8F"},
    {"royalblue", "4169E1"},
    {"saddlebrown", "8B4513"},
    {"salmon", "FA8072"},
    {"sandybrown", "F4A460"},
    {"seagreen", "2E8B57"},
    {"seashell", "FFF5EE"},
    {"sienna", "A0522D"},
    {"silver", "C0C0C0"},
    {"skyblue", "87CEEB"},
    {"slateblue", "6A5ACD"},
    {"slategray", "708090"},
    {"snow", "FFFAFA"},
    {"springgreen", "00FF7F"},
    {"steelblue", "4682B4"},
    {"tan", "D2B48C"},
    {"teal", "008080"},
    {"thistle", "D8BFD8"},
    {"tomato", "FF6347"},
    {"turquoise", "40E0D0"},
    {"violet", "EE82EE"},
    {"wheat", "F5DEB3"},
    {"white", "FFFFFF"},
    {"whitesmoke", "F5F5F5"},
    {"yellow", "FFFF00"},
    {"yellowgreen", "9ACD32"},
}};

// Row by row, ten cells to a row, from black through the blues, greens, reds and purples to the
// pale tints and the greys.
constexpr std::array<int, kHtmlColourCount> kPatchGridOrder = {
    8,   91, 96,  22,  83, 10, 116, 129, 18,  42,  40,  124, 73,  64,  112, 105, 89,  134, 37,  3,  21,  4,   82,  34,
    72,  14, 23,  131, 29, 98, 99,  45,  52,  26,  120, 86,  68,  104, 88,  128, 78,  140, 62,  77, 15,  53,  139, 49,
    50,  24, 109, 100, 30, 16, 122, 117, 12,  43,  32,  81,  114, 20,  101, 133, 17,  119, 33,  71, 118, 65,  56,  115,
    106, 55, 90,  39,  80, 46, 135, 111, 132, 110, 70,  102, 84,  31,  38,  85,  11,  28,  113, 57, 35,  125, 87,  75,
    60,  1,  66,  54,  92, 5,  48,  138, 44,  97,  79,  2,   107, 9,   7,   108, 95,  94,  136, 13, 130, 27,  59,  103,
    63,  67, 19,  76,  6,  58, 127, 137, 121, 61,  93,  47,  69,  123, 25,  74,  126, 51,  41,  36,
};

// These are cell numbers, not colour numbers: 6 stands for the sixth patch, which shows colour 10
// (blue), while colour number 6 is beige. Reordering kPatchGridOrder therefore means working this
// list out again.
constexpr std::array<int, 16> kSpecNamedCells = {1, 3, 6, 20, 28, 30, 33, 44, 47, 60, 61, 78, 91, 128, 134, 138};

}  // namespace

// The accessors return references to constant tables that last for the whole run, so callers may
// keep them.
const std::array<NamedColour, kHtmlColourCount>& HtmlColourTable() { return kHtmlColourTable; }
const std::array<int, kHtmlColourCount>& PatchGridOrder() { return kPatchGridOrder; }
const std::array<int, 16>& SpecNamedCells() { return kSpecNamedCells; }

// Numbers outside 1 to 140 throw std::out_of_range from at(); 0 does too, because -1 cast to
// size_t becomes a huge index.
const NamedColour& HtmlColour(int number) { return kHtmlColourTable.at(static_cast<std::size_t>(number - 1)); }

// Takes a cell, so a caller holding a colour number has to pass it through CellOfColour first.
bool IsSpecNamedCell(int cell) {
    return std::find(kSpecNamedCells.begin(), kSpecNamedCells.end(), cell) != kSpecNamedCells.end();
}

// Searches the grid order and turns the index found into a cell number: colour 10 sits at index 5,
// so the answer is 6. A number the grid does not hold gives 0, which is no valid cell.
int CellOfColour(int number) {
    auto it = std::find(kPatchGridOrder.begin(), kPatchGridOrder.end(), number);
    return it == kPatchGridOrder.end() ? 0 : static_cast<int>(it - kPatchGridOrder.begin()) + 1;
}

// Cells run left to right, then down, with a step of 30 pixels across and 29 down. Cell 12 has row
// 11 / 10 = 1 and column 11 % 10 = 1, so its corner is (345, 44). The cell must be at least 1: for
// 0 the remainder is -1 and the corner falls left of the grid. PatchCellAt repeats these numbers,
// so change both together.
PatchOrigin PatchOriginOf(int cell) {
    int row = (cell - 1) / kPatchColumns;
    int column = (cell - 1) % kPatchColumns;
    return {315 + 30 * column, 15 + 29 * row};
}

// A patch is 20 by 20 pixels; since right and bottom are exclusive, cell 1 covers x 315 to 334 and
// y 15 to 34.
base::Rect PatchRect(int cell) {
    PatchOrigin o = PatchOriginOf(cell);
    return {o.X, o.Y, o.X + 20, o.Y + 20};
}

std::optional<int> PatchCellAt(int x, int y) {
    // This has to come before the divisions, which truncate towards zero: x = 314 gives dx = -1
    // and column 0, and would otherwise count as a hit on the first column.
    if (x < 315 || y < 15) return std::nullopt;
    int dx = x - 315;
    int column = dx / 30;
    // An offset of 20 still hits, one pixel more than PatchRect covers; 21 to 29 is the gap
    // between columns. So x = 335 belongs to column 0, 336 to 344 to none, and 345 starts column
    // 1. The rows work alike, with a gap of 21 to 28.
    if (dx - 30 * column > 20) return std::nullopt;
    int dy = y - 15;
    int row = dy / 29;
    if (dy - 29 * row > 20) return std::nullopt;
    // The pattern of patches and gaps would repeat without end to the right and below, so x = 615
    // (column 10) or y = 421 (row 14) is turned away here.
    if (column >= kPatchColumns || row >= kPatchRows) return std::nullopt;
    return kPatchColumns * row + column + 1;
}

std::optional<int> PatchAt(int x, int y) {
    std::optional<int> cell = PatchCellAt(x, y);
    if (!cell) return std::nullopt;
    // PatchCellAt only returns cells 1 to 140, so the index needs no check. The point (465, 15) is
    // in column 5, cell 6, and gives colour 10.
    return kPatchGridOrder[static_cast<std::size_t>(*cell - 1)];
}

}  // namespace colour
