// The AVIF and HEIF size reader on arbitrary bytes; a clean aperture may make the shown size smaller.
#include <cstdint>

#include "WebCheck.h"
#include "gfx/formats/Heif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto heif = gfx::ReadHeifInfo({data, size});
    CheckWebInfo(heif.Ok() ? gfx::InfoResult(heif->Image) : gfx::InfoResult::Fail(heif.Error()), true);
    return 0;
}
