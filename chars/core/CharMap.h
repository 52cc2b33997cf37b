#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/Geometry.h"

namespace chars {

// 128 cells, row by row, 8 to a row: the codes 32 to 255 that are not digits, letters or the
// controls and unassigned codes 127 to 160.
inline constexpr int kCellCount = 128;
inline constexpr int kCellColumns = 8;

// The character code of a cell (1 to 128).
int CellCode(int cell);

// The HTML entity name of each cell's character as "&" and the name, without the closing
// semicolon, or the empty text; cell n is entry n - 1. Only the markup characters, the
// copyright and registered signs and the Latin-1 letters have a name here.
inline constexpr std::array<std::string_view, kCellCount> kEntityNames = {
    "",        "",        "&quot",   "",        "",        "",        "&amp",    "",        "",        "",
    "",        "",        "",        "",        "",        "",        "",        "",        "&lt",     "",
    "&gt",     "",        "",        "",        "",        "",        "",        "",        "",        "",
    "",        "",        "",        "",        "",        "",        "",        "",        "",        "",
    "",        "&copy",   "",        "",        "",        "",        "&reg",    "",        "",        "",
    "",        "",        "",        "",        "",        "",        "",        "",        "",        "",
    "",        "",        "",        "",        "&Agrave", "&Aacute", "&Acirc",  "&Atilde", "&Auml",   "&Aring",
    "&AElig",  "&Ccedil", "&Egrave", "&Eacute", "&Ecirc",  "&Euml",   "&Igrave", "&Iacute", "&Icirc",  "&Iuml",
    "&ETH",    "&Ntilde", "&Ograve", "&Oacute", "&Ocirc",  "&Otilde", "&Ouml",   "",        "&Oslash", "&Ugrave",
    "&Uacute", "&Ucirc",  "&Uuml",   "&Yacute", "&THORN",  "&szlig",  "&agrave", "&aacute", "&acirc",  "&atilde",
    "&auml",   "&aring",  "&aelig",  "&ccedil", "&egrave", "&eacute", "&ecirc",  "&euml",   "&igrave", "&iacute",
    "&icirc",  "&iuml",   "&eth",    "&ntilde", "&ograve", "&oacute", "&ocirc",  "&otilde", "&ouml",   "",
    "&oslash", "&ugrave", "&uacute", "&ucirc",  "&uuml",   "&yacute", "&thorn",  "&yuml",
};

// The numeric reference of a cell's character, "&#" and the decimal code, no semicolon.
std::string ValueText(int cell);
std::string_view NameText(int cell);

// Where a cell's character is drawn (its text cell's top-left corner).
base::Point CellTextPosition(int cell);

// The area a cell answers to, 20 x 20 pixels.
base::Rect CellRect(int cell);
std::optional<int> CellAt(int x, int y);

}  // namespace chars
