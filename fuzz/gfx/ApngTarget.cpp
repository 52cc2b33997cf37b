// The strict PNG walk and the animated PNG frame count on arbitrary bytes.
#include <cstdint>

#include "WebCheck.h"
#include "gfx/formats/Apng.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckWebInfo(gfx::ReadApngInfo({data, size}));
    return 0;
}
