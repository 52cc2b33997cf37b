#include "images/vips/VipsSet.h"

#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <thread>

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

// The encoders' effort, libvips's own default for both, named so the benchmark's peers match it.
constexpr int kEffort = 4;
// The files encoded at once, at most.
constexpr unsigned kLanes = 4;
// libvips's workers for the decode and the resizes.
constexpr int kDecodeWorkers = 4;

// One file of the set, in its kind's default quality.
base::Result<std::vector<std::uint8_t>, ConvertError> Encode(VipsImage* image, SetFormat format) {
    Image flat(image);
    g_object_ref(image);
    // A JPEG holds no alpha: what is transparent is put on white.
    if (format == SetFormat::Jpeg && vips_image_hasalpha(image) && !Step(flat, [](VipsImage* i, VipsImage** o) {
            return vips_flatten(i, o, "background", vips_array_double_newv(1, 255.0), nullptr);
        }))
        return base::Fail(ConvertError::CannotWrite);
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
    case SetFormat::Webp:
        status = vips_webpsave_buffer(i, &buffer, &length, "Q", q, "effort", kEffort, "strip", TRUE, nullptr);
        break;
    case SetFormat::Avif:
        status = vips_heifsave_buffer(i, &buffer, &length, "Q", q, "compression", VIPS_FOREIGN_HEIF_COMPRESSION_AV1,
                                      "effort", kEffort, "strip", TRUE, nullptr);
        break;
    case SetFormat::Jxl: status = vips_jxlsave_buffer(i, &buffer, &length, "Q", q, nullptr); break;
    }
    if (status != 0 || !buffer) {
        vips_error_clear();
        g_free(buffer);
        return base::Fail(ConvertError::CannotWrite);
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
    if (const auto refused = CheckSource(in, from)) return base::Fail(*refused);
    Image image(from == ImageKind::Bmp ? FromBmp(in).release()
                                       : vips_image_new_from_buffer(in.data(), in.size(), "", nullptr));
    if (!image) {
        vips_error_clear();
        return base::Fail(ConvertError::BadInput);
    }
    if (Turned(image.get())) return ShownSize{image->Ysize, image->Xsize};
    return ShownSize{image->Xsize, image->Ysize};
}

Made MakeImageSet(std::span<const std::uint8_t> in, ImageKind from, const std::vector<SetSize>& sizes,
                  const std::vector<SetFormat>& formats, const std::function<void(int)>& done) {
    if (sizes.empty() || formats.empty()) return std::vector<SetOutput>{};
    if (const auto refused = CheckSource(in, from)) return base::Fail(*refused);
    const SetSize largest = sizes.back();
    // Every step runs once; libvips's cache of operations would only hold their images. The
    // JPEG decoder is serial, so a few workers keep up with it, each with its buffers.
    vips_cache_set_max(0);
    vips_concurrency_set(kDecodeWorkers);
    // The one decode: shrunk on load to about the largest width and turned upright; then, if
    // libvips rounded the height otherwise, brought to exactly our size.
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
                                  VIPS_MAX_COORD, "option_string", "fail_on=truncated", nullptr) == 0)
            image.reset(out);
    }
    if (!image) {
        vips_error_clear();
        return base::Fail(ConvertError::BadInput);
    }
    if (!ToSrgb(image, false) || !Step(image, [](VipsImage* i, VipsImage** o) { return vips_copy(i, o, nullptr); }))
        return base::Fail(ConvertError::BadInput);
    DropMetadata(image.get(), true);
    vips_image_remove(image.get(), VIPS_META_ORIENTATION);
    // Decoded now, once: a broken file fails here, and every smaller size reads these pixels.
    if (!Step(image, [](VipsImage* i, VipsImage** o) {
            *o = vips_image_copy_memory(i);
            return *o ? 0 : -1;
        }))
        return base::Fail(ConvertError::BadInput);
    if ((image->Xsize != largest.Width || image->Ysize != largest.Height) &&
        !Step(image, [&](VipsImage* i, VipsImage** o) {
            return vips_thumbnail_image(i, o, largest.Width, "height", largest.Height, "size", VIPS_SIZE_FORCE,
                                        nullptr);
        }))
        return base::Fail(ConvertError::BadInput);
    if (image->Xsize != largest.Width || image->Ysize != largest.Height) return base::Fail(ConvertError::BadInput);

    std::vector<Image> sized;
    for (const SetSize& size : sizes) {
        Image one(image.get());
        g_object_ref(image.get());
        if ((size.Width != largest.Width || size.Height != largest.Height) &&
            !Step(one, [&](VipsImage* i, VipsImage** o) {
                return vips_thumbnail_image(i, o, size.Width, "height", size.Height, "size", VIPS_SIZE_FORCE, nullptr);
            }))
            return base::Fail(ConvertError::CannotWrite);
        if (!Step(one, [](VipsImage* i, VipsImage** o) {
                *o = vips_image_copy_memory(i);
                return *o ? 0 : -1;
            }))
            return base::Fail(ConvertError::CannotWrite);
        sized.push_back(std::move(one));
    }
    image.reset();

    // The encoders run one file each, side by side: most of them use one core, and a set's
    // time would otherwise be the sum of its files'. The largest files go first, so the last
    // to finish is a small one.
    struct Job {
        std::size_t Size, Format;
    };
    std::vector<Job> jobs;
    for (std::size_t z = sizes.size(); z-- > 0;)
        for (std::size_t f = 0; f < formats.size(); ++f) jobs.push_back({z, f});
    std::vector<SetOutput> outputs(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex told;
    int count = 0;
    std::optional<ConvertError> failed;
    const auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            VipsImage* one = sized[jobs[j].Size].get();
            auto bytes = Encode(one, formats[jobs[j].Format]);
            // The encoders' buffers, freed in other threads, would otherwise stay in their
            // malloc arenas and add up over the set.
            ::malloc_trim(0);
            const std::lock_guard lock(told);
            if (!bytes) {
                failed = bytes.Error();
                next = jobs.size();
                return;
            }
            outputs[jobs[j].Size * formats.size() + jobs[j].Format] = SetOutput{formats[jobs[j].Format], one->Xsize,
                                                                                one->Ysize, std::move(bytes.Value())};
            if (done) done(++count);
        }
    };
    const std::size_t lanes = std::min<std::size_t>(
        jobs.size(), std::max(1u, std::min(kLanes, std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < lanes; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    if (failed) return base::Fail(*failed);
    return outputs;
}

}  // namespace images
