/*
 * Brings encoded pictures, SVG text and packed ARGB pixels into libvips images, and takes them
 * back out as ARGB or PNG. Pictures that are decoded, drawn from SVG or rescaled pass through one
 * normalising step, so the steps after it can count on four 8-bit sRGB bands held in memory.
 * Placing on a square or on a colour then works on such a picture, and its result can be saved or
 * unpacked. Failures come back as an empty image, an empty optional or 0.
 */
#include "icons/favicon/VipsPixels.h"

#include "gfx/formats/Apng.h"
#include "gfx/formats/Png.h"

namespace icons::vips {
namespace {

using images::Step;

// 8-bit sRGB with alpha, held in memory.
Image Normalise(Image image) {
    // Null passes straight through, so a caller may hand over a result without testing it first.
    if (!image) return nullptr;
    // The embedded profile has to be applied before the plain colourspace step, which goes by the
    // interpretation tag. A picture without a profile skips this call.
    if (vips_image_get_typeof(image.get(), VIPS_META_ICC_NAME) != 0 && !Step(image, [](VipsImage* i, VipsImage** o) {
            return vips_icc_transform(i, o, "srgb", "embedded", TRUE, "intent", VIPS_INTENT_RELATIVE, nullptr);
        }))
        return nullptr;
    // Grey becomes three bands here. The cast then fixes the sample format, since one byte per
    // band is what ToArgb reads.
    if (!Step(image,
              [](VipsImage* i, VipsImage** o) { return vips_colourspace(i, o, VIPS_INTERPRETATION_sRGB, nullptr); }) ||
        !Step(image, [](VipsImage* i, VipsImage** o) { return vips_cast(i, o, VIPS_FORMAT_UCHAR, nullptr); }))
        return nullptr;
    // A picture without alpha gets a constant fourth band of 255, fully opaque, so three-band RGB
    // leaves as RGBA.
    if (!vips_image_hasalpha(image.get()) &&
        !Step(image, [](VipsImage* i, VipsImage** o) { return vips_bandjoin_const1(i, o, 255.0, nullptr); }))
        return nullptr;
    // Extra bands beyond RGBA survive the steps above, so the count is checked and anything else
    // is refused.
    if (image->Bands != 4) return nullptr;
    // Running the lazy pipeline into memory also cuts the tie to the source: an image opened from
    // a buffer reads the caller's bytes, which may be gone once the call has returned.
    image.reset(vips_image_copy_memory(image.get()));
    if (!image) vips_error_clear();
    return image;
}

}  // namespace

std::uint64_t DeclaredPixels(std::span<const std::uint8_t> bytes) {
    // Opening reads the header and leaves the pixels undecoded, so a caller can weigh the size
    // before paying for Decode.
    Image image(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
    if (!image) {
        vips_error_clear();
        return 0;
    }
    // Both sides are widened before the multiplication: 65536 by 65536 is 4294967296, too much for
    // a 32-bit int.
    return static_cast<std::uint64_t>(image->Xsize) * static_cast<std::uint64_t>(image->Ysize);
}

Image Decode(std::span<const std::uint8_t> bytes) {
    // libvips 8.14 decodes a PNG cut inside its image data without an error: its chunks are
    // walked to IEND first.
    if (gfx::HasPngSignature(bytes) && !gfx::ReadApngInfo(bytes)) return nullptr;
    // With this setting the loader reports truncated data as an error instead of returning a
    // partly filled picture.
    Image image(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr));
    if (!image) {
        vips_error_clear();
        return nullptr;
    }
    // Loaders decode lazily: decode now, so that a broken file fails here.
    image.reset(vips_image_copy_memory(image.get()));
    // The orientation tag is applied to the pixels here, so width and height are final afterwards:
    // a 40 by 30 photo tagged for a quarter turn becomes 30 by 40.
    if (!image || !Step(image, [](VipsImage* i, VipsImage** o) { return vips_autorot(i, o, nullptr); })) {
        vips_error_clear();
        return nullptr;
    }
    return Normalise(std::move(image));
}

// The picture is fitted into a box of `side` by `side` with its proportions kept: a 200 by 100
// drawing at side 64 comes out 64 by 32. The cast only satisfies the C signature, as the buffer is
// read and not written.
Image RenderSvg(std::span<const std::uint8_t> svg, int side) {
    VipsImage* out = nullptr;
    // The thumbnail hands the scale to the SVG loader, so librsvg draws at this very size.
    if (vips_thumbnail_buffer(const_cast<std::uint8_t*>(svg.data()), svg.size(), &out, side, "height", side, nullptr) !=
        0) {
        vips_error_clear();
        return nullptr;
    }
    return Normalise(Image(out));
}

Image Scale(VipsImage* picture, int side) {
    // A new reference is taken because the returned Image releases one of its own. The result
    // shares its pixels with `picture` and is not normalised again.
    if (std::max(picture->Xsize, picture->Ysize) == side) return Image(static_cast<VipsImage*>(g_object_ref(picture)));
    VipsImage* out = nullptr;
    // VIPS_SIZE_BOTH lets the picture grow as well as shrink: 48 by 24 at side 96 becomes 96 by
    // 48.
    if (vips_thumbnail_image(picture, &out, side, "height", side, "size", VIPS_SIZE_BOTH, nullptr) != 0) {
        vips_error_clear();
        return nullptr;
    }
    return Normalise(Image(out));
}

// Each pixel is 0xAARRGGBB and libvips wants the bytes as R, G, B, A: 0x80FF4020 is stored as FF
// 40 20 80.
Image FromArgb(const base::ArgbImage& image) {
    std::vector<std::uint8_t> rgba(image.Pixels.size() * 4);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        const std::uint32_t p = image.Pixels[i];
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    // The copying constructor is needed because `rgba` dies with this function.
    Image out(
        vips_image_new_from_memory_copy(rgba.data(), rgba.size(), image.Width, image.Height, 4, VIPS_FORMAT_UCHAR));
    // Raw memory says nothing about colour. The tag makes later steps read the bands as red, green
    // and blue with alpha.
    if (out) out->Type = VIPS_INTERPRETATION_sRGB;
    return out;
}

// The samples must be 8-bit already, because the loop steps one byte per band. Three bands are
// accepted for pictures flattened by OnColour.
std::optional<base::ArgbImage> ToArgb(VipsImage* image) {
    if (image->Bands != 4 && image->Bands != 3) return std::nullopt;
    const int bands = image->Bands;
    std::size_t size = 0;
    // This runs the pipeline and returns rows packed without padding, so one running pointer
    // covers the picture. The block comes from GLib's allocator and goes back through g_free.
    void* memory = vips_image_write_to_memory(image, &size);
    if (!memory) {
        vips_error_clear();
        return std::nullopt;
    }
    base::ArgbImage out;
    out.Width = image->Xsize;
    out.Height = image->Ysize;
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height);
    const auto* p = static_cast<const std::uint8_t*>(memory);
    for (std::size_t i = 0; i < out.Pixels.size(); ++i, p += bands) {
        const std::uint32_t a = bands == 4 ? p[3] : 255;
        // The reverse of FromArgb: bytes FF 40 20 80 give 0x80FF4020, and with three bands the
        // alpha is FF.
        out.Pixels[i] = a << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    g_free(memory);
    return out;
}

std::optional<base::ArgbImage> DecodeArgb(std::span<const std::uint8_t> bytes) {
    Image image = Decode(bytes);
    return image ? ToArgb(image.get()) : std::nullopt;
}

std::optional<base::ArgbImage> RenderSvgArgb(std::span<const std::uint8_t> svg, int side) {
    Image image = RenderSvg(svg, side);
    return image ? ToArgb(image.get()) : std::nullopt;
}

Image OnSquare(VipsImage* picture, int side) {
    VipsImage* out = nullptr;
    // One zero for each of the four bands, transparent black, so the picture must have alpha. A 64
    // by 32 picture on side 64 gets 16 clear rows above and 16 below.
    VipsArrayDouble* clear = vips_array_double_newv(4, 0.0, 0.0, 0.0, 0.0);
    const int failed = vips_gravity(picture, &out, VIPS_COMPASS_DIRECTION_CENTRE, side, side, "extend",
                                    VIPS_EXTEND_BACKGROUND, "background", clear, nullptr);
    // Released before the result is tested, so that both ways out free the array.
    vips_area_unref(VIPS_AREA(clear));
    if (failed != 0) {
        vips_error_clear();
        return nullptr;
    }
    return Image(out);
}

Image OnColour(VipsImage* picture, std::uint32_t rgb) {
    VipsImage* out = nullptr;
    // The colour is split into its bytes: 0x336699 becomes 51, 102, 153. Flattening blends by
    // alpha and drops that band.
    VipsArrayDouble* background = vips_array_double_newv(3, double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF),
                                                         double(rgb & 0xFF));
    const int failed = vips_flatten(picture, &out, "background", background, nullptr);
    vips_area_unref(VIPS_AREA(background));
    if (failed != 0) {
        vips_error_clear();
        return nullptr;
    }
    Image image(out);
    if (!Step(image, [](VipsImage* i, VipsImage** o) { return vips_cast(i, o, VIPS_FORMAT_UCHAR, nullptr); }))
        return nullptr;
    return image;
}

// Stripping drops metadata, profiles included. Pictures that came through Normalise keep their
// colours, as their pixels are in sRGB already.
std::optional<std::vector<std::uint8_t>> SavePng(VipsImage* image) {
    void* buffer = nullptr;
    std::size_t size = 0;
    // Quick here: zopflipng does the real compression afterwards.
    const int status = vips_pngsave_buffer(image, &buffer, &size, "compression", 1, "strip", TRUE, nullptr);
    return images::TakeSaved(status, buffer, size);
}

}  // namespace icons::vips
