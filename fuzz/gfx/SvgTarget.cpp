// The SVG size reader on arbitrary bytes, expat and all.
#include <cstdint>

#include "WebCheck.h"
#include "gfx/formats/Svg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckWebInfo(gfx::ReadSvgInfo({data, size}));
    return 0;
}
