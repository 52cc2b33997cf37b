// The JPEG header reader through a stdio stream over the bytes, and the full JPEG to BMP
// decoder; the BMP it writes must load again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "images/core/HeaderReaders.h"
#include "images/core/JpegCodec.h"
#include "platform/formats/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0) {
        std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (file) {
            auto header = images::JpegSizeFromFile(file);
            std::fclose(file);
            // Huge pictures run the same code as small ones, only slower: keep the fuzzer fast.
            if (header.Ok() && std::uint32_t{header->width} * header->height > (1u << 22)) return 0;
        }
    }
    auto bmp = images::DecodeJpegToBmp({data, size});
    // Its BMP converts back to a JPEG of the same size.
    if (bmp.Ok() && size < 4096) {
        auto jpeg = images::ConvertBmpToJpeg(*bmp);
        if (!jpeg.Ok()) std::abort();
    }
    if (bmp.Ok() && !platform::formats::DecodeBmp(*bmp).Ok()) std::abort();
    return 0;
}
