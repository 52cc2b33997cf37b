#include "images/vips/VipsConvert.h"

#include <cstring>

#include "images/vips/VipsSteps.h"

#include "gfx/formats/Apng.h"
#include "gfx/formats/Bmp.h"
#include "gfx/formats/Dib.h"
#include "gfx/formats/Heif.h"
#include "gfx/formats/Jxl.h"
#include "gfx/formats/Svg.h"
#include "gfx/formats/Webp.h"

namespace images {
namespace {

using Converted = base::Result<std::vector<std::uint8_t>, ConvertError>;

// The metadata an image carries besides its pixels and profile: EXIF (the blob and its parsed
// fields), XMP, IPTC and text comments. GPS is EXIF's IFD 3 to libvips.
bool IsMetadata(const char* name) {
    static const char* const kPrefixes[] = {"exif-", "xmp-", "iptc-", "png-comment-", "gif-comment", "photoshop-"};
    for (const char* p : kPrefixes)
        if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
    return false;
}
bool IsGps(const char* name) { return std::strncmp(name, "exif-ifd3-", 10) == 0; }

struct Dropping {
    bool All = true;
    std::vector<std::string> Names;
};

void* CollectMetadata(VipsImage*, const char* name, GValue*, void* a) {
    auto& d = *static_cast<Dropping*>(a);
    if (d.All ? IsMetadata(name) : IsGps(name)) d.Names.emplace_back(name);
    return nullptr;
}

}  // namespace

// Metadata is removed from the image itself, not left to the savers' strip flag: libvips 8.14's
// WebP saver ignores strip and would write EXIF, GPS included.
void DropMetadata(VipsImage* image, bool all) {
    Dropping d;
    d.All = all;
    vips_image_map(image, CollectMetadata, &d);
    for (const auto& name : d.Names) vips_image_remove(image, name.c_str());
}

Image FromBmp(std::span<const std::uint8_t> in) {
    auto bmp = gfx::DecodeBmp(in);
    if (!bmp) return nullptr;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bmp->Width) * bmp->Height * 3);
    for (std::size_t i = 0; i < bmp->Pixels.size(); ++i) {
        const std::uint32_t p = bmp->Pixels[i];
        rgb[i * 3] = static_cast<std::uint8_t>(p >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(p);
    }
    return Image(
        vips_image_new_from_memory_copy(rgb.data(), rgb.size(), bmp->Width, bmp->Height, 3, VIPS_FORMAT_UCHAR));
}

std::optional<ConvertError> CheckSource(std::span<const std::uint8_t> in, ImageKind from) {
    // libvips 8.14 decodes a PNG cut inside its image data without an error: the chunks are
    // walked to IEND first. The web kinds pass our own size readers first too, so a cut or
    // hostile file (an SVG's entities) is refused before any decoder sees it.
    // Only a file that is a PNG and ends early is "cut short"; anything else named .png is not
    // valid, as a broken file of the other kinds is.
    if (from == ImageKind::Png) {
        if (const auto png = gfx::ReadApngInfo(in); !png)
            return png.Error() == gfx::FormatError::PngTruncated ? ConvertError::CutPng : ConvertError::BadInput;
    }
    const bool readable = from == ImageKind::Webp                              ? gfx::ReadWebpInfo(in).Ok()
                          : from == ImageKind::Avif || from == ImageKind::Heic ? gfx::ReadHeifInfo(in).Ok()
                          : from == ImageKind::Jxl                             ? gfx::ReadJxlInfo(in).Ok()
                          : from == ImageKind::Svg                             ? gfx::ReadSvgInfo(in).Ok()
                                                                               : true;
    if (!readable) return ConvertError::BadInput;
    return std::nullopt;
}

Image LoadSource(std::span<const std::uint8_t> in, ImageKind from, bool failOnTruncated) {
    const VipsFailOn failOn = failOnTruncated ? VIPS_FAIL_ON_TRUNCATED : VIPS_FAIL_ON_NONE;
    if (from == ImageKind::Avif || from == ImageKind::Heic) {
        VipsImage* out = nullptr;
        if (vips_heifload_buffer(const_cast<std::uint8_t*>(in.data()), in.size(), &out, "fail_on", failOn, nullptr) !=
            0)
            return nullptr;
        return Image(out);
    }
    return Image(vips_image_new_from_buffer(in.data(), in.size(), "", "fail_on", failOn, nullptr));
}

bool ToSrgb(Image& image, bool keepProfile) {
    // The profile is converted to sRGB, or kept; never dropped with the pixels left unconverted.
    const bool hasProfile = vips_image_get_typeof(image.get(), VIPS_META_ICC_NAME) != 0;
    if (hasProfile && !keepProfile) {
        if (!Step(image, [](VipsImage* i, VipsImage** o) {
                return vips_icc_transform(i, o, "srgb", "embedded", TRUE, "intent", VIPS_INTENT_RELATIVE, nullptr);
            }))
            return false;
        vips_image_remove(image.get(), VIPS_META_ICC_NAME);  // sRGB needs no profile
    } else if (!hasProfile && image->Type != VIPS_INTERPRETATION_sRGB && image->Type != VIPS_INTERPRETATION_B_W &&
               image->Type != VIPS_INTERPRETATION_RGB16 && image->Type != VIPS_INTERPRETATION_GREY16) {
        if (!Step(image, [](VipsImage* i, VipsImage** o) {
                return vips_colourspace(i, o, VIPS_INTERPRETATION_sRGB, nullptr);
            }))
            return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> SaveBuffer(VipsImage* image, ImageKind to, const SaveSettings& settings) {
    const int q = settings.Quality;
    const gboolean strip = settings.Strip, lossless = settings.Lossless;
    void* buffer = nullptr;
    std::size_t length = 0;
    int status = -1;
    switch (to) {
    case ImageKind::Jpeg:
        status = vips_jpegsave_buffer(image, &buffer, &length, "Q", q, "strip", strip, "optimize_coding", TRUE,
                                      nullptr);
        break;
    case ImageKind::Png: status = vips_pngsave_buffer(image, &buffer, &length, "strip", strip, nullptr); break;
    case ImageKind::Webp:
        status = vips_webpsave_buffer(image, &buffer, &length, "Q", q, "lossless", lossless, "effort", settings.Effort,
                                      "strip", strip, nullptr);
        break;
    case ImageKind::Avif:
        status = vips_heifsave_buffer(image, &buffer, &length, "Q", q, "lossless", lossless, "compression",
                                      VIPS_FOREIGN_HEIF_COMPRESSION_AV1, "effort", settings.Effort, "strip", strip,
                                      nullptr);
        break;
    case ImageKind::Jxl:
        status = vips_jxlsave_buffer(image, &buffer, &length, "Q", q, "lossless", lossless, nullptr);
        break;
    default: break;
    }
    return TakeSaved(status, buffer, length);
}

namespace {

Converted ToBmp(Image image) {
    // 8-bit sRGB on white, three bands: a BMP holds no alpha.
    if (vips_image_hasalpha(image.get()) && !Step(image, [](VipsImage* i, VipsImage** o) {
            return vips_flatten(i, o, "background", vips_array_double_newv(1, 255.0), nullptr);
        }))
        return base::Fail(ConvertError::CannotWrite);
    if (!Step(image,
              [](VipsImage* i, VipsImage** o) { return vips_colourspace(i, o, VIPS_INTERPRETATION_sRGB, nullptr); }) ||
        !Step(image, [](VipsImage* i, VipsImage** o) { return vips_cast(i, o, VIPS_FORMAT_UCHAR, nullptr); }))
        return base::Fail(ConvertError::CannotWrite);
    const int width = image->Xsize, height = image->Ysize, bands = image->Bands;
    std::size_t size = 0;
    void* memory = vips_image_write_to_memory(image.get(), &size);
    if (!memory) return base::Fail(ConvertError::CannotWrite);
    const auto* bytes = static_cast<const std::uint8_t*>(memory);
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = bytes + i * static_cast<std::size_t>(bands);
        const std::uint8_t r = p[0], g = bands >= 3 ? p[1] : p[0], b = bands >= 3 ? p[2] : p[0];
        argb[i] = 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    }
    g_free(memory);
    return gfx::EncodeBmp24(width, height, argb.data(), static_cast<std::size_t>(width));
}

}  // namespace

ImageKind KindForExtension(const std::string& ext) {
    if (ext == "jpg" || ext == "jpeg") return ImageKind::Jpeg;
    if (ext == "png" || ext == "apng") return ImageKind::Png;
    if (ext == "webp") return ImageKind::Webp;
    if (ext == "avif") return ImageKind::Avif;
    if (ext == "bmp") return ImageKind::Bmp;
    if (ext == "gif") return ImageKind::Gif;
    if (ext == "jxl") return ImageKind::Jxl;
    if (ext == "heic" || ext == "heif") return ImageKind::Heic;
    if (ext == "svg") return ImageKind::Svg;
    return ImageKind::None;
}

bool CanWrite(ImageKind kind) {
    switch (kind) {
    case ImageKind::Jpeg:
    case ImageKind::Png:
    case ImageKind::Webp:
    case ImageKind::Avif:
    case ImageKind::Bmp:
    case ImageKind::Jxl: return true;
    default: return false;
    }
}

int DefaultQuality(ImageKind kind) {
    switch (kind) {
    case ImageKind::Jpeg: return 90;
    case ImageKind::Webp: return 80;
    case ImageKind::Avif: return 50;
    case ImageKind::Jxl: return 75;
    default: return 0;
    }
}

static_assert(gfx::kMaxBmpPixels == 134217728, "ConvertError::TooLarge's text names the limit");

const char* UserText(ConvertError error) {
    switch (error) {
    case ConvertError::BadInput: return "Image is not valid";
    case ConvertError::CutPng: return "PNG image is cut short";
    case ConvertError::CannotWrite: return "Image cannot be written";
    case ConvertError::Unsupported: return "This kind of image cannot be written";
    case ConvertError::TooLarge: return "Image has more than 134217728 pixels";
    }
    return "Image is not valid";
}

Converted ConvertImage(std::span<const std::uint8_t> in, ImageKind from, ImageKind to, const ConvertOptions& options) {
    if (!CanWrite(to)) return base::Fail(ConvertError::Unsupported);
    if (const auto refused = CheckSource(in, from)) return base::Fail(*refused);

    Image image;
    if (from == ImageKind::Bmp) {
        image = FromBmp(in);
    } else {
        // GIF gives its first frame; fail_on makes a loader report damage it would pass over.
        image = LoadSource(in, from, true);
        // The picture is decoded whole: a small file that declares a vast one (an SVG of
        // 60000 x 60000 is a hundred bytes) would take gigabytes and minutes first. The limit
        // is the bitmap reader's.
        if (image &&
            static_cast<std::uint64_t>(image->Xsize) * static_cast<std::uint64_t>(image->Ysize) > gfx::kMaxBmpPixels)
            return base::Fail(ConvertError::TooLarge);
        // The loaders decode lazily: decode now, so a broken file fails here and not in the saver.
        if (image) image.reset(vips_image_copy_memory(image.get()));
    }
    if (!image) {
        vips_error_clear();
        return base::Fail(ConvertError::BadInput);
    }

    // Upright pixels, marked upright.
    if (!Step(image, [](VipsImage* i, VipsImage** o) { return vips_autorot(i, o, nullptr); }))
        return base::Fail(ConvertError::BadInput);

    if (!ToSrgb(image, options.KeepProfile)) return base::Fail(ConvertError::BadInput);

    // Metadata goes unless kept; GPS goes unless asked for by name.
    if (!Step(image, [](VipsImage* i, VipsImage** o) { return vips_copy(i, o, nullptr); }))
        return base::Fail(ConvertError::BadInput);
    if (!options.KeepMetadata) DropMetadata(image.get(), true);
    else if (!options.KeepGps) DropMetadata(image.get(), false);
    const gboolean strip = !options.KeepMetadata && !options.KeepProfile;

    if (to == ImageKind::Bmp) return ToBmp(std::move(image));

    SaveSettings settings;
    settings.Quality = options.Quality > 0 ? options.Quality : DefaultQuality(to);
    settings.Strip = strip;
    settings.Lossless = options.Lossless;
    auto bytes = SaveBuffer(image.get(), to, settings);
    if (!bytes) return base::Fail(ConvertError::CannotWrite);
    // With no EXIF left on the image, libvips still makes one up (resolution and orientation)
    // and its WebP saver writes it whatever strip says; the chunk is taken out afterwards.
    if (to == ImageKind::Webp && !options.KeepMetadata) return gfx::StripWebpMetadata(*bytes);
    return std::move(*bytes);
}

}  // namespace images
