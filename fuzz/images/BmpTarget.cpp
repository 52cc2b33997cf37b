// The BMP loader; what it decodes must survive the 24-bit writer and load again unchanged.
#include <cstdint>
#include <cstdlib>

#include "platform/formats/Bmp.h"

using namespace platform::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto size2 = ReadBmpSize({data, size});
    // Huge pictures run the same code as small ones, only slower: keep the fuzzer fast.
    if (size2.Ok() && static_cast<std::uint64_t>(size2->width) * size2->height > (1u << 22)) return 0;
    auto image = DecodeBmp({data, size});
    if (image.Ok() != size2.Ok()) {
        // The size reader may accept a file whose pixels are missing, never the other way.
        if (image.Ok()) std::abort();
    }
    // The rows a 24-bit file lends out directly hold exactly the decoded pixels.
    if (auto view = ViewBmp24Rows({data, size})) {
        if (!image.Ok() || view->width != image->width || view->height != image->height) std::abort();
        for (int y = 0; y < view->height; ++y)
            for (int x = 0; x < view->width; ++x) {
                const std::uint8_t* p = view->rows[y] + 3 * x;
                const std::uint32_t want = image->argb[static_cast<std::size_t>(y) * image->width + x];
                if (p[0] != (want & 0xFF) || p[1] != ((want >> 8) & 0xFF) || p[2] != ((want >> 16) & 0xFF)) std::abort();
            }
    }
    if (!image.Ok() || static_cast<std::uint64_t>(image->width) * image->height > (1u << 20)) return 0;
    auto bytes = EncodeBmp24(image->width, image->height, image->argb.data(), static_cast<std::size_t>(image->width));
    auto back = DecodeBmp(bytes);
    if (!back.Ok() || back->width != image->width || back->height != image->height) std::abort();
    for (std::size_t i = 0; i < back->argb.size(); ++i)
        if ((back->argb[i] & 0xFFFFFF) != (image->argb[i] & 0xFFFFFF)) std::abort();
    return 0;
}
