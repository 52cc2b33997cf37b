#include "icons/core/IconPng.h"

#include <png.h>

#include "gfx/formats/Dib.h"

namespace icons {

std::optional<base::ArgbImage> DecodePng(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // The icon reader has checked the declared size; this bounds what a lying header could ask.
    constexpr auto kCap = static_cast<png_uint_32>(gfx::kMaxIconSide);
    if (image.width == 0 || image.height == 0 || image.width > kCap || image.height > kCap) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in little-endian memory
    base::ArgbImage out;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    for (auto& p : out.Pixels) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
        p = std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const base::ArgbImage& source) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(source.Pixels.size() * 4);
    for (std::uint32_t p : source.Pixels) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.Width);
    image.height = static_cast<png_uint_32>(source.Height);
    image.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of libpng's bound for the image, not one to size it and one to write.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace icons
