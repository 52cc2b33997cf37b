/*
 * Turns the images of an icon group, PNG or DIB, into one picture of IconSide x IconSide pixels.
 * DecodeGroup reads just the shape of each image, ranks the shapes by how well they suit that
 * size, and decodes in that order until one succeeds. With an ImageCache, results are shared
 * between groups and the pixels spent on decoding are limited; without one, each call decodes
 * afresh.
 */
#include "icons/core/IconDecode.h"

#include "gfx/formats/Dib.h"
#include "gfx/formats/Png.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace icons {

ArgbImage ScaleToIconSide(const ArgbImage& source) {
    if (source.Width == IconSide && source.Height == IconSide) return source;
    ArgbImage out;
    out.Width = IconSide;
    out.Height = IconSide;
    out.Pixels.resize(static_cast<std::size_t>(IconSide) * IconSide);
    for (int y = 0; y < IconSide; ++y) {
        // Takes the nearest source pixel, rounding down, without blending: from a height of 48,
        // row 31 reads 31 * 48 / 32 = 46. As y stays below IconSide, sy stays below the height.
        int sy = y * source.Height / IconSide;
        for (int x = 0; x < IconSide; ++x) {
            int sx = x * source.Width / IconSide;
            out.Pixels[static_cast<std::size_t>(y) * IconSide + x] = source.At(sx, sy);
        }
    }
    return out;
}

namespace detail {
namespace {

using Decoded = base::Result<ArgbImage, IconError>;

std::optional<ImageShape> PeekPng(std::span<const std::uint8_t> data) {
    // The limits are checked on the header's values before they are narrowed to int.
    auto h = gfx::ReadPngHeader(data);
    if (!h || h->Width == 0 || h->Height == 0 || h->Width > gfx::kMaxIconSide || h->Height > gfx::kMaxIconSide)
        return std::nullopt;
    return ImageShape{static_cast<int>(h->Width), static_cast<int>(h->Height), h->BitsPerPixel()};
}

int Distance(const ImageShape& s) { return std::abs(s.Width - IconSide) + std::abs(s.Height - IconSide); }

}  // namespace

std::optional<ImageShape> PeekShape(std::span<const std::uint8_t> data) {
    if (gfx::HasPngSignature(data)) return PeekPng(data);
    auto shape = gfx::ReadIconDibShape(data);
    if (!shape) return std::nullopt;
    return ImageShape{shape->Width, shape->Height, shape->BitCount};
}

base::Result<ArgbImage, IconError> DecodeImage(std::span<const std::uint8_t> data, const PngDecoder& png) {
    if (gfx::HasPngSignature(data)) {
        auto shape = PeekPng(data);
        if (!shape || !png) return Decoded::Fail(IconError::BadImage);
        auto image = png(data);
        // The decoder is supplied by the caller, so its picture must match the size in the header,
        // which is the size that ranking and the cache's budget went by.
        if (!image || image->Width != shape->Width || image->Height != shape->Height ||
            image->Pixels.size() != static_cast<std::size_t>(image->Width) * image->Height)
            return Decoded::Fail(IconError::BadImage);
        return std::move(*image);
    }
    auto image = gfx::DecodeIconDib(data);
    if (!image) return Decoded::Fail(IconError::BadImage);
    return std::move(image.Value());
}

base::Result<ArgbImage, IconError> DecodeGroup(const std::vector<ImageEntry>& entries, const PngDecoder& png,
                                               ImageCache* cache) {
    struct Candidate {
        std::size_t Index;
        ImageShape Shape;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto s = PeekShape(entries[i].Data)) candidates.push_back({i, *s});
    }
    // A group without entries is a bad group; one whose entries all have unreadable shapes is a
    // bad image.
    if (candidates.empty()) return Decoded::Fail(entries.empty() ? IconError::BadGroup : IconError::BadImage);
    // Exact size first, then the nearest; at equal distance a larger image scales down better
    // than a smaller one scales up; then the deepest colour; then directory order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // A 24 x 24 image (distance 16) goes before 48 x 48 and 16 x 16 (both 32), and of those
        // two the 48 goes first.
        int da = Distance(a.Shape), db = Distance(b.Shape);
        if (da != db) return da < db;
        bool la = a.Shape.Width >= IconSide, lb = b.Shape.Width >= IconSide;
        if (la != lb) return la;
        return a.Shape.Bits > b.Shape.Bits;
    });
    // A few tries at most: a group may name thousands of images that all fail late.
    constexpr std::size_t MaxTries = 8;
    IconError last = IconError::BadImage;
    for (std::size_t i = 0; i < candidates.size() && i < MaxTries; ++i) {
        const auto data = entries[candidates[i].Index].Data;
        if (cache) {
            auto icon = cache->Icon(data, candidates[i].Shape, png);
            if (icon) return icon;
            // Running over budget does not end the search: a later candidate may be smaller or
            // already in the cache.
            last = icon.Error();
            continue;
        }
        auto image = DecodeImage(data, png);
        if (image) return ScaleToIconSide(*image);
    }
    return Decoded::Fail(last);
}

base::Result<ArgbImage, IconError> ImageCache::Icon(std::span<const std::uint8_t> data, const ImageShape& shape,
                                                    const PngDecoder& png) {
    // The key is the address and length of the data, not its content, so the bytes must stay in
    // place and unchanged while the cache is in use.
    const Key key{data.data(), data.size()};
    if (auto found = done_.find(key); found != done_.end()) return found->second;
    // An attempt costs its declared pixels whether or not it decodes; a tiny image still costs
    // the icon it would leave here.
    const std::uint64_t cost = std::max<std::uint64_t>(std::uint64_t(shape.Width) * std::uint64_t(shape.Height),
                                                       std::uint64_t{IconSide} * IconSide);
    // Charged before decoding, and compared first so that the budget cannot wrap below zero. A 16
    // x 16 image costs 32 * 32 = 1024. A refusal is not stored, unlike a failed decode.
    if (cost > pixelsLeft_) return Decoded::Fail(IconError::OverBudget);
    pixelsLeft_ -= cost;
    auto image = DecodeImage(data, png);
    auto icon = image ? Decoded(ScaleToIconSide(*image)) : Decoded::Fail(image.Error());
    // Failures are kept too, so the same broken image is neither decoded nor charged twice.
    return done_.emplace(key, std::move(icon)).first->second;
}

}  // namespace detail
}  // namespace icons
