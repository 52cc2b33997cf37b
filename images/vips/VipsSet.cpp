#include "images/vips/VipsSet.h"

#include "gfx/formats/Webp.h"
#include "images/vips/VipsSteps.h"

namespace images {
namespace {

using Made = base::Result<std::vector<SetOutput>, ConvertError>;

ImageKind KindOf(SetFormat format) {
    switch (format) {
    case SetFormat::Avif: return ImageKind::Avif;
    case SetFormat::Webp: return ImageKind::Webp;
    case SetFormat::Jpeg: return ImageKind::Jpeg;
    case SetFormat::Png: return ImageKind::Png;
    case SetFormat::Jxl: return ImageKind::Jxl;
    }
    return ImageKind::Jpeg;
}

bool Turned(VipsImage* image) {
    int orientation = 1;
    if (vips_image_get_typeof(image, VIPS_META_ORIENTATION) &&
        vips_image_get_int(image, VIPS_META_ORIENTATION, &orientation) != 0) {
        vips_error_clear();
        return false;
    }
    return orientation >= 5 && orientation <= 8;
}

// One file of the set, in its kind's default quality and the encoders' default effort.
base::Result<std::vector<std::uint8_t>, ConvertError> Encode(VipsImage* image, SetFormat format) {
    Image flat(image);
    g_object_ref(image);
    // A JPEG holds no alpha: what is transparent is put on white.
    if (format == SetFormat::Jpeg && vips_image_hasalpha(image) && !Step(flat, [](VipsImage* i, VipsImage** o) {
            return vips_flatten(i, o, "background", vips_array_double_newv(1, 255.0), nullptr);
        }))
        return base::Result<std::vector<std::uint8_t>, ConvertError>::Fail(ConvertError::CannotWrite);
    VipsImage* i = flat.get();
    const int q = DefaultQuality(KindOf(format));
    void* buffer = nullptr;
    std::size_t length = 0;
    int status = -1;
    switch (format) {
    case SetFormat::Jpeg:
        status = vips_jpegsave_buffer(i, &buffer, &length, "Q", q, "strip", TRUE, "optimize_coding", TRUE, nullptr);
        break;
    case SetFormat::Png: status = vips_pngsave_buffer(i, &buffer, &length, "strip", TRUE, nullptr); break;
    case SetFormat::Webp: status = vips_webpsave_buffer(i, &buffer, &length, "Q", q, "strip", TRUE, nullptr); break;
    case SetFormat::Avif:
        status = vips_heifsave_buffer(i, &buffer, &length, "Q", q, "compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1,
                                      "strip", TRUE, nullptr);
        break;
    case SetFormat::Jxl: status = vips_jxlsave_buffer(i, &buffer, &length, "Q", q, nullptr); break;
    }
    if (status != 0 || !buffer) {
        vips_error_clear();
        g_free(buffer);
        return base::Result<std::vector<std::uint8_t>, ConvertError>::Fail(ConvertError::CannotWrite);
    }
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(buffer),
                                    static_cast<const std::uint8_t*>(buffer) + length);
    g_free(buffer);
    // libvips 8.14's WebP saver writes an EXIF chunk whatever strip says.
    if (format == SetFormat::Webp) return gfx::StripWebpMetadata(bytes);
    return bytes;
}

}  // namespace

base::Result<ShownSize, ConvertError> ShownSourceSize(std::span<const std::uint8_t> in, ImageKind from) {
    using Shown = base::Result<ShownSize, ConvertError>;
    if (const auto refused = CheckSource(in, from)) return Shown::Fail(*refused);
    Image image(from == ImageKind::Bmp ? FromBmp(in).release()
                                       : vips_image_new_from_buffer(in.data(), in.size(), "", nullptr));
    if (!image) {
        vips_error_clear();
        return Shown::Fail(ConvertError::BadInput);
    }
    if (Turned(image.get())) return ShownSize{image->Ysize, image->Xsize};
    return ShownSize{image->Xsize, image->Ysize};
}

Made MakeImageSet(std::span<const std::uint8_t> in, ImageKind from, const std::vector<SetSize>& sizes,
                  const std::vector<SetFormat>& formats, const std::function<void(int)>& done) {
    if (sizes.empty() || formats.empty()) return std::vector<SetOutput>{};
    if (const auto refused = CheckSource(in, from)) return Made::Fail(*refused);
    const SetSize largest = sizes.back();
    // The one decode: shrunk on load to about the largest size, turned upright, then resized to
    // exactly that size (the heights are ours, rounded, not libvips's own).
    Image image;
    if (from == ImageKind::Bmp) {
        image = FromBmp(in);
        if (image && !Step(image, [&](VipsImage* i, VipsImage** o) {
                return vips_thumbnail_image(i, o, largest.Width, "height", largest.Height, "size", VIPS_SIZE_FORCE,
                                            nullptr);
            }))
            image.reset();
    } else {
        VipsImage* out = nullptr;
        if (vips_thumbnail_buffer(const_cast<std::uint8_t*>(in.data()), in.size(), &out, largest.Width, "height",
                                  largest.Height, "size", VIPS_SIZE_FORCE, "option_string", "fail_on=truncated",
                                  nullptr) == 0)
            image.reset(out);
    }
    if (!image) {
        vips_error_clear();
        return Made::Fail(ConvertError::BadInput);
    }
    if (!ToSrgb(image, false) || !Step(image, [](VipsImage* i, VipsImage** o) { return vips_copy(i, o, nullptr); }))
        return Made::Fail(ConvertError::BadInput);
    DropMetadata(image.get(), true);
    vips_image_remove(image.get(), VIPS_META_ORIENTATION);
    // Decoded now, once: a broken file fails here, and every smaller size reads these pixels.
    if (!Step(image, [](VipsImage* i, VipsImage** o) {
            *o = vips_image_copy_memory(i);
            return *o ? 0 : -1;
        }))
        return Made::Fail(ConvertError::BadInput);
    if (image->Xsize != largest.Width || image->Ysize != largest.Height) return Made::Fail(ConvertError::BadInput);

    std::vector<SetOutput> outputs;
    int count = 0;
    for (const SetSize& size : sizes) {
        Image sized(image.get());
        g_object_ref(image.get());
        if ((size.Width != largest.Width || size.Height != largest.Height) &&
            !Step(sized, [&](VipsImage* i, VipsImage** o) {
                return vips_thumbnail_image(i, o, size.Width, "height", size.Height, "size", VIPS_SIZE_FORCE, nullptr);
            }))
            return Made::Fail(ConvertError::CannotWrite);
        if (!Step(sized, [](VipsImage* i, VipsImage** o) {
                *o = vips_image_copy_memory(i);
                return *o ? 0 : -1;
            }))
            return Made::Fail(ConvertError::CannotWrite);
        for (const SetFormat format : formats) {
            auto bytes = Encode(sized.get(), format);
            if (!bytes) return Made::Fail(bytes.Error());
            outputs.push_back(SetOutput{format, sized->Xsize, sized->Ysize, std::move(bytes.Value())});
            if (done) done(++count);
        }
    }
    return outputs;
}

}  // namespace images
