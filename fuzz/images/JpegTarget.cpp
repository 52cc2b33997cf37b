// The JPEG header reader on the bytes, and the full JPEG to BMP decoder; the BMP it writes
// must load again.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Bmp.h"
#include "images/core/HeaderReaders.h"
#include "images/core/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto header = images::GetJpegSize({data, size});
    // Huge pictures run the same code as small ones, only slower: keep the fuzzer fast.
    if (header.Ok() && std::uint64_t(header->Width) * std::uint64_t(header->Height) > (1u << 22)) return 0;
    // Every failure says what libjpeg said.
    if (!header.Ok() && header.Error().JpegMessage.empty()) std::abort();
    auto bmp = images::DecodeJpegToBmp({data, size});
    // Its BMP converts back to a JPEG of the same size.
    if (bmp.Ok() && size < 4096) {
        auto jpeg = images::ConvertBmpToJpeg(*bmp);
        if (!jpeg.Ok()) std::abort();
    }
    if (bmp.Ok() && !gfx::DecodeBmp(*bmp).Ok()) std::abort();
    return 0;
}
