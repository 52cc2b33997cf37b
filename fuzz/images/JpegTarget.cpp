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
            images::JpegSizeFromFile(file);
            std::fclose(file);
        }
    }
    auto bmp = images::DecodeJpegToBmp({data, size});
    if (bmp.Ok() && !platform::formats::DecodeBmp(*bmp).Ok()) std::abort();
    return 0;
}
