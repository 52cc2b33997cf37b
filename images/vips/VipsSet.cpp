#include "images/vips/VipsSet.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <thread>

#include "gfx/formats/ImageInfo.h"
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
    return gfx::OrientationSwaps(orientation);
}

// The encoders' effort, libvips's own default for both, named so the benchmark's peers match it.
constexpr int kEffort = 4;
// The files encoded at once, at most. An AVIF encoder runs four threads of its own.
constexpr unsigned kLanes = 4;
// libvips's workers for the decode and the resizes.
constexpr int kDecodeWorkers = 4;

// What one file costs its encoder per pixel, measured on libvips 8.14 at the default quality and
// effort: the time (in units of the JPEG saver's) and the memory beyond the pixels it reads
// (bytes). AV1 and JPEG XL take an order of magnitude more of both than the others.
struct Appetite {
    double Work, Memory;
};
Appetite AppetiteOf(SetFormat format) {
    switch (format) {
    case SetFormat::Avif: return {36, 36};
    case SetFormat::Jxl: return {6, 42};
    case SetFormat::Webp: return {3, 3};
    case SetFormat::Png: return {2, 1};
    case SetFormat::Jpeg: return {1, 3};
    }
    return {1, 3};
}
// malloc's size from which a buffer is mapped on its own.
constexpr int kMappedBuffer = 1 << 20;
// The encoders running at once hold at most this many times the memory of the set's hungriest
// file: enough for the two largest AVIF files beside the small encoders, so the set's peak
// stays near a single conversion's of its largest file.
constexpr double kMemoryShare = 1.75;

// The source decoded once, at the largest size, upright. A JPEG is scaled on decode to the
// smallest of libjpeg's scales that still covers that size (its IDCT does the first halvings
// nearly for free), and resampled from there; the others go through libvips's thumbnail
// loaders, which shrink on load where their format can.
Image DecodeLargest(std::span<const std::uint8_t> in, ImageKind from, SetSize largest) {
    const auto force = [&](VipsImage* i, VipsImage** o) {
        return vips_thumbnail_image(i, o, largest.Width, "height", largest.Height, "size", VIPS_SIZE_FORCE, nullptr);
    };
    Image image;
    if (from == ImageKind::Bmp) {
        image = FromBmp(in);
        if (image && !Step(image, force)) image.reset();
    } else if (const char* loader = vips_foreign_find_load_buffer(in.data(), in.size());
               loader && std::strcmp(loader, "VipsForeignLoadJpegBuffer") == 0) {
        // By its bytes, not its name: a PNG named .jpg still goes through the thumbnail loader.
        Image header(vips_image_new_from_buffer(in.data(), in.size(), "", nullptr));
        if (!header) return nullptr;
        const bool turned = Turned(header.get());
        const int shrink = JpegDecodeShrink(header->Xsize, header->Ysize, turned ? largest.Height : largest.Width,
                                            turned ? largest.Width : largest.Height);
        header.reset();
        VipsImage* out = nullptr;
        if (vips_jpegload_buffer(const_cast<std::uint8_t*>(in.data()), in.size(), &out, "shrink", shrink, "access",
                                 VIPS_ACCESS_SEQUENTIAL, "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr) == 0)
            image.reset(out);
        // The resize turns it upright by its orientation, as the thumbnail loaders do.
        if (image && !Step(image, force)) image.reset();
    } else if (from == ImageKind::Avif || from == ImageKind::Heic) {
        // Loaded by kind (see LoadSource); HEIF has no shrink on load to lose.
        image = LoadSource(in, from, true);
        if (image && !Step(image, [&](VipsImage* i, VipsImage** o) {
                return vips_thumbnail_image(i, o, largest.Width, "height", VIPS_MAX_COORD, nullptr);
            }))
            image.reset();
    } else {
        VipsImage* out = nullptr;
        if (vips_thumbnail_buffer(const_cast<std::uint8_t*>(in.data()), in.size(), &out, largest.Width, "height",
                                  VIPS_MAX_COORD, "option_string", "fail_on=truncated", nullptr) == 0)
            image.reset(out);
    }
    if (!image) vips_error_clear();
    return image;
}

// One file of the set, in its kind's default quality.
base::Result<std::vector<std::uint8_t>, ConvertError> Encode(VipsImage* image, SetFormat format) {
    Image flat(image);
    g_object_ref(image);
    // A JPEG holds no alpha: what is transparent is put on white.
    if (format == SetFormat::Jpeg && vips_image_hasalpha(image) && !Step(flat, [](VipsImage* i, VipsImage** o) {
            return vips_flatten(i, o, "background", vips_array_double_newv(1, 255.0), nullptr);
        }))
        return base::Fail(ConvertError::CannotWrite);
    SaveSettings settings;
    settings.Quality = DefaultQuality(KindOf(format));
    settings.Effort = kEffort;
    auto bytes = SaveBuffer(flat.get(), KindOf(format), settings);
    if (!bytes) return base::Fail(ConvertError::CannotWrite);
    // libvips 8.14's WebP saver writes an EXIF chunk whatever strip says.
    if (format == SetFormat::Webp) return gfx::StripWebpMetadata(*bytes);
    return std::move(*bytes);
}

}  // namespace

base::Result<ShownSize, ConvertError> ShownSourceSize(std::span<const std::uint8_t> in, ImageKind from) {
    if (const auto refused = CheckSource(in, from)) return base::Fail(*refused);
    Image image = from == ImageKind::Bmp ? FromBmp(in) : LoadSource(in, from, false);
    if (!image) {
        vips_error_clear();
        return base::Fail(ConvertError::BadInput);
    }
    if (Turned(image.get())) return ShownSize{image->Ysize, image->Xsize};
    return ShownSize{image->Xsize, image->Ysize};
}

Made MakeImageSet(std::vector<std::uint8_t> in, ImageKind from, const std::vector<SetSize>& sizes,
                  const std::vector<SetFormat>& formats, const std::function<void(int)>& done) {
    if (sizes.empty() || formats.empty()) return std::vector<SetOutput>{};
    if (const auto refused = CheckSource(in, from)) return base::Fail(*refused);
    const SetSize largest = sizes.back();
    // Every step runs once; libvips's cache of operations would only hold their images. The
    // JPEG decoder is serial, so a few workers keep up with it, each with its buffers.
    vips_cache_set_max(0);
    vips_concurrency_set(kDecodeWorkers);
    // Buffers of a MiB and more get pages of their own, given back when freed: the encoders'
    // frames would otherwise stay in the threads' malloc arenas, and the next encoder's buffers
    // would be cut from them, raising the set's peak.
    ::mallopt(M_MMAP_THRESHOLD, kMappedBuffer);
    Image image = DecodeLargest(in, from, largest);
    if (!image) return base::Fail(ConvertError::BadInput);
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
    // If libvips rounded the height otherwise, brought to exactly our size.
    if ((image->Xsize != largest.Width || image->Ysize != largest.Height) &&
        !Step(image, [&](VipsImage* i, VipsImage** o) {
            return vips_thumbnail_image(i, o, largest.Width, "height", largest.Height, "size", VIPS_SIZE_FORCE,
                                        nullptr);
        }))
        return base::Fail(ConvertError::BadInput);
    if (image->Xsize != largest.Width || image->Ysize != largest.Height) return base::Fail(ConvertError::BadInput);
    // The file and the decoder's buffers, given back before the encoders take theirs.
    std::vector<std::uint8_t>().swap(in);
    ::malloc_trim(0);

    // The smaller sizes are each resampled from the largest by the first lane that needs them,
    // so the largest file's encoder, the longest, starts at once.
    std::vector<Image> sized(sizes.size());
    std::vector<std::once_flag> resized(sizes.size());
    std::vector<char> resizeFailed(sizes.size(), 0);
    sized.back().reset(image.release());
    const auto sizedImage = [&](std::size_t z) -> VipsImage* {
        std::call_once(resized[z], [&] {
            if (z + 1 == sizes.size()) return;
            Image one(sized.back().get());
            g_object_ref(one.get());
            if (Step(one,
                     [&](VipsImage* i, VipsImage** o) {
                         return vips_thumbnail_image(i, o, sizes[z].Width, "height", sizes[z].Height, "size",
                                                     VIPS_SIZE_FORCE, nullptr);
                     }) &&
                Step(one, [](VipsImage* i, VipsImage** o) {
                    *o = vips_image_copy_memory(i);
                    return *o ? 0 : -1;
                }))
                sized[z] = std::move(one);
            else resizeFailed[z] = 1;
        });
        return resizeFailed[z] ? nullptr : sized[z].get();
    };

    // The files are encoded side by side: most encoders use one core, and a set's time would
    // otherwise be the sum of its files'. The costliest go first, so the last to finish is a
    // small one, and a file waits while the running encoders' memory and its own would pass
    // the share.
    struct Job {
        std::size_t Size, Format;
        double Work, Memory;
    };
    std::vector<Job> jobs;
    for (std::size_t z = 0; z < sizes.size(); ++z) {
        for (std::size_t f = 0; f < formats.size(); ++f) {
            const double pixels = static_cast<double>(sizes[z].Width) * sizes[z].Height;
            const Appetite a = AppetiteOf(formats[f]);
            jobs.push_back({z, f, pixels * a.Work, pixels * a.Memory});
        }
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.Work > b.Work; });
    double budget = 0;
    for (const Job& job : jobs) budget = std::max(budget, job.Memory);
    budget *= kMemoryShare;

    std::vector<SetOutput> outputs(jobs.size());
    std::vector<char> taken(jobs.size(), 0);
    std::size_t left = jobs.size();
    double held = 0;
    int running = 0, count = 0;
    std::optional<ConvertError> failed;
    std::mutex lock;
    std::condition_variable finished;
    // The next file that fits beside those running, or any when none runs; none when all are
    // taken or the set has failed.
    const auto next = [&](std::unique_lock<std::mutex>& guard) -> std::optional<std::size_t> {
        while (true) {
            if (failed || left == 0) return std::nullopt;
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                if (taken[j] || (running > 0 && held + jobs[j].Memory > budget)) continue;
                taken[j] = 1;
                --left;
                ++running;
                held += jobs[j].Memory;
                return j;
            }
            finished.wait(guard);
        }
    };
    const auto work = [&] {
        std::unique_lock guard(lock);
        while (const auto j = next(guard)) {
            guard.unlock();
            const Job& job = jobs[*j];
            VipsImage* one = sizedImage(job.Size);
            base::Result<std::vector<std::uint8_t>, ConvertError> bytes = base::Fail(ConvertError::CannotWrite);
            if (one) bytes = Encode(one, formats[job.Format]);
            // The encoders' buffers, freed in other threads, would otherwise stay in their
            // malloc arenas and add up over the set.
            ::malloc_trim(0);
            guard.lock();
            --running;
            held -= job.Memory;
            if (!bytes) {
                failed = bytes.Error();
            } else {
                outputs[job.Size * formats.size() + job.Format] = SetOutput{formats[job.Format], one->Xsize, one->Ysize,
                                                                            std::move(bytes.Value())};
                if (done) done(++count);
            }
            finished.notify_all();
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
