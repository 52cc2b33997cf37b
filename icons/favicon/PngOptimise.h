#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace icons {

// The PNG stream recompressed by Debian's zopflipng: the smallest of its filter strategies and
// colour types, deflated by zopfli, every pixel kept (colours under transparent pixels too).
// Nothing when zopflipng refuses the stream.
std::optional<std::vector<std::uint8_t>> OptimisePng(std::span<const std::uint8_t> png);

}  // namespace icons
