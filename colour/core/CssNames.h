#pragma once

#include <optional>
#include <string_view>

namespace colour {

// The 148 colour keywords of CSS: the 140 of the names screen, rebeccapurple and the seven
// "grey" spellings. The name in lower case gives its ColourHex.
inline constexpr int kCssNamedColourCount = 148;
std::optional<std::string_view> CssNamedColour(std::string_view lowerName);

}  // namespace colour
