// The PNG size reader and the IHDR reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto png = gfx::GetPngSize({data, size});
    if (png.Ok() != gfx::HasPngSignature({data, size})) std::abort();
    if (auto header = gfx::ReadPngHeader({data, size}); header && !png.Ok()) std::abort();
    return 0;
}
