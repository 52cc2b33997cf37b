#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cli {

// The bytes go to a temporary file beside the target, which is renamed over it only once all of
// it is on disk: a failure leaves no partial file and any earlier file intact.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace cli
