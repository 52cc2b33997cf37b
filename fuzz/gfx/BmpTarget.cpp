// The BMP loader; what it decodes must survive the 24-bit writer and load again unchanged.
// The same bytes, read from behind the file header, go through the icon image decoder: the
// one DIB decoder serves both.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Bmp.h"

using namespace gfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto size2 = ReadBmpSize({data, size});
    // The size without decoding agrees with the decoder, from the whole file and from its head.
    auto measured = MeasureBmpFile({data, size});
    const std::span<const std::uint8_t> file(data, size);
    const auto head = file.first(static_cast<std::size_t>(BmpHeadSize(file, size)));
    if (auto fromHead = MeasureBmpHead(head, size)) {
        if (fromHead->Ok() != measured.Ok() || (measured.Ok() && !(**fromHead == *measured))) std::abort();
    }
    // Huge pictures run the same code as small ones, only slower: keep the fuzzer fast.
    if (size2.Ok() && static_cast<std::uint64_t>(size2->Width) * size2->Height > (1u << 22)) return 0;
    auto image = DecodeBmp({data, size});
    if (image.Ok() != measured.Ok()) std::abort();
    if (image.Ok() != size2.Ok()) {
        // The size reader may accept a file whose pixels are missing, never the other way.
        if (image.Ok()) std::abort();
    }
    // The rows a 24-bit file lends out directly hold exactly the decoded pixels.
    if (auto view = ViewBmp24Rows({data, size})) {
        if (!image.Ok() || view->Width != image->Width || view->Height != image->Height) std::abort();
        for (int y = 0; y < view->Height; ++y)
            for (int x = 0; x < view->Width; ++x) {
                const std::uint8_t* p = view->Rows[y] + 3 * x;
                const std::uint32_t want = image->Pixels[static_cast<std::size_t>(y) * image->Width + x];
                if (p[0] != (want & 0xFF) || p[1] != ((want >> 8) & 0xFF) || p[2] != ((want >> 16) & 0xFF))
                    std::abort();
            }
    }
    if (size > kBmpFileHeaderSize) {
        const std::span<const std::uint8_t> dib(data + kBmpFileHeaderSize, size - kBmpFileHeaderSize);
        auto shape = ReadIconDibShape(dib);
        auto icon = DecodeIconDib(dib);
        if (icon.Ok() && (!shape.Ok() || icon->Width != shape->Width || icon->Height != shape->Height ||
                          icon->Pixels.size() != static_cast<std::size_t>(icon->Width) * icon->Height))
            std::abort();
    }
    if (!image.Ok() || static_cast<std::uint64_t>(image->Width) * image->Height > (1u << 20)) return 0;
    auto bytes = EncodeBmp24(image->Width, image->Height, image->Pixels.data(), static_cast<std::size_t>(image->Width));
    auto back = DecodeBmp(bytes);
    if (!back.Ok() || back->Width != image->Width || back->Height != image->Height) std::abort();
    for (std::size_t i = 0; i < back->Pixels.size(); ++i)
        if ((back->Pixels[i] & 0xFFFFFF) != (image->Pixels[i] & 0xFFFFFF)) std::abort();
    return 0;
}
