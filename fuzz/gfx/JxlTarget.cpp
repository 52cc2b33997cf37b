// The JPEG XL size reader on arbitrary bytes.
#include <cstdint>

#include "WebCheck.h"
#include "gfx/formats/Jxl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckWebInfo(gfx::ReadJxlInfo({data, size}));
    return 0;
}
