// The WebP size reader on arbitrary bytes.
#include <cstdint>

#include "WebCheck.h"
#include "gfx/formats/Webp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckWebInfo(gfx::ReadWebpInfo({data, size}));
    return 0;
}
