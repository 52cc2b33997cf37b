// The WebP size reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "WebCheck.h"
#include "gfx/formats/Webp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto info = gfx::ReadWebpInfo({data, size});
    CheckWebInfo(info);
    // Taking the metadata out changes nothing a reader sees.
    const auto stripped = gfx::StripWebpMetadata({data, size});
    const auto again = gfx::ReadWebpInfo(stripped);
    if (info.Ok() != again.Ok() || (info.Ok() && !(*info == *again))) std::abort();
    return 0;
}
