#pragma once

// What every program that links libvips shares: its images held and replaced step by step,
// its saved buffers taken over, and its start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <vips/vips.h>

namespace images {

struct Unref {
    void operator()(VipsImage* image) const {
        if (image) g_object_unref(image);
    }
};
using Image = std::unique_ptr<VipsImage, Unref>;

// Replaces `image` by what `op` made of it; false (and `image` kept) when it failed.
template <typename Op>
bool Step(Image& image, Op op) {
    VipsImage* out = nullptr;
    if (op(image.get(), &out) != 0) {
        vips_error_clear();
        return false;
    }
    image.reset(out);
    return true;
}

// The bytes a *save_buffer call gave back with `status`, the buffer freed; none when it failed.
std::optional<std::vector<std::uint8_t>> TakeSaved(int status, void* buffer, std::size_t length);

// Starts libvips for the program; a failure reaches the user as one line of ours, without the
// loaders' own notes around it ("ignoring nclx profile").
bool StartVips(const char* argv0);

}  // namespace images
