#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Image.h"
#include "gfx/FindPicture.h"

namespace {

base::ArgbImage Filled(int width, int height, const std::function<std::uint32_t(int, int)>& at) {
    base::ArgbImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = at(x, y);
    return image;
}

// A desktop: a smooth pattern that changes at every pixel, as the e2e tests' screenshot does.
base::ArgbImage Desktop() {
    return Filled(640, 480, [](int x, int y) {
        return 0xFF000000u | ((x * 7 + 3) & 0xFF) << 16 | ((y * 5 + 11) & 0xFF) << 8 | (0x80 | ((x + y) & 0x7F));
    });
}

// A window as the program draws one: a flat grey ground with a dark frame, lines of "text" (dark
// specks in runs), and a strip of colours, each column its own, whose rows are all alike, so
// that a run taken from it would match one row too high or too low as well.
base::ArgbImage Window() {
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    base::ArgbImage w = Filled(240, 160, [](int x, int y) {
        if (x == 0 || y == 0 || x == 239 || y == 159) return 0xFF404040u;
        if (y >= 120 && y < 140) return 0xFF000000u | ((static_cast<std::uint32_t>(x) * 2654435761u) >> 8 & 0xFFFFFFu);
        return 0xFFF0F0F0u;
    });
    for (int line = 0; line < 5; ++line)
        for (int x = 10; x < 200; ++x)
            for (int y = 12 + line * 20; y < 22 + line * 20; ++y)
                if ((next() >> 16) % 4 == 0) w.At(x, y) = 0xFF101010u;
    return w;
}

// Each pixel of the picture as a k x k square, as a window drawn at a device pixel ratio of k.
base::ArgbImage Scaled(const base::ArgbImage& p, int k) {
    return Filled(p.Width * k, p.Height * k, [&](int x, int y) { return p.At(x / k, y / k); });
}

// Puts the part of picture that falls on the shot at (left, top).
void Put(base::ArgbImage& shot, const base::ArgbImage& picture, int left, int top) {
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (left + x >= 0 && top + y >= 0 && left + x < shot.Width && top + y < shot.Height)
                shot.At(left + x, top + y) = picture.At(x, y);
}

void Paint(base::ArgbImage& image, int left, int top, int width, int height, std::uint32_t colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) image.At(x, y) = colour;
}

struct Case {
    std::string Name;
    std::function<void(base::ArgbImage& shot, base::ArgbImage& window)> Make;
    std::optional<base::Point> Expected;
};

TEST(FindPicture, FindsAWindowOnlyWhereItIsSure) {
    const std::vector<Case> cases = {
        {"exact", [](auto& shot, auto& w) { Put(shot, w, 123, 45); }, base::Point{123, 45}},
        {"a pressed button and a caret differ",
         [](auto& shot, auto& w) {
             Put(shot, w, 300, 200);
             Paint(shot, 300 + 150, 200 + 125, 40, 12, 0xFF8080C0u);
             Paint(shot, 300 + 60, 200 + 31, 1, 12, 0xFF000000u);
         },
         base::Point{300, 200}},
        // The alpha channel is not the display's to show.
        {"alpha ignored",
         [](auto& shot, auto& w) {
             Put(shot, w, 7, 9);
             for (auto& p : w.Pixels) p &= 0x00FFFFFFu;
         },
         base::Point{7, 9}},
        // A window all but opaque over what is beneath, or colours rounded on the way: a little
        // off everywhere is the same, more is not.
        {"every colour 2 off",
         [](auto& shot, auto& w) {
             Put(shot, w, 40, 30);
             for (int y = 30; y < 30 + w.Height; ++y)
                 for (int x = 40; x < 40 + w.Width; ++x) shot.At(x, y) -= 0x00020202u;
         },
         base::Point{40, 30}},
        {"every colour 3 off",
         [](auto& shot, auto& w) {
             Put(shot, w, 40, 30);
             for (int y = 30; y < 30 + w.Height; ++y)
                 for (int x = 40; x < 40 + w.Width; ++x) shot.At(x, y) -= 0x00030303u;
         },
         std::nullopt},
        {"a fifth differs",
         [](auto& shot, auto& w) {
             Put(shot, w, 300, 200);
             Paint(shot, 300, 200, 240, 32, 0xFF8080C0u);
         },
         std::nullopt},
        {"not there", [](auto&, auto&) {}, std::nullopt},
        {"a window like it but not it",
         [](auto& shot, auto& w) {
             base::ArgbImage other = w;
             Paint(other, 10, 12, 190, 100, 0xFFF0F0F0u);
             Put(shot, other, 100, 100);
         },
         std::nullopt},
        {"twice", [](auto& shot, auto& w) { Put(shot, w, 20, 20), Put(shot, w, 350, 250); }, std::nullopt},
        {"a third off the left edge", [](auto& shot, auto& w) { Put(shot, w, -80, 100); }, base::Point{-80, 100}},
        {"a third off the top edge", [](auto& shot, auto& w) { Put(shot, w, 100, -53); }, base::Point{100, -53}},
        // Half the window on the shot, but little of its text.
        {"half off the top edge", [](auto& shot, auto& w) { Put(shot, w, 100, -80); }, std::nullopt},
        {"more than half off the right and bottom edges", [](auto& shot, auto& w) { Put(shot, w, 500, 400); },
         std::nullopt},
        {"at a scale of 2, on an odd device pixel",
         [](auto& shot, auto& w) {
             w = Scaled(w, 2);
             Put(shot, w, 101, 57);
         },
         base::Point{101, 57}},
        {"too plain to place",
         [](auto& shot, auto& w) {
             w = Filled(200, 100, [](int x, int y) { return x == 0 || y == 0 ? 0xFF404040u : 0xFFF0F0F0u; });
             Put(shot, w, 50, 50);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        base::ArgbImage shot = Desktop();
        base::ArgbImage window = Window();
        c.Make(shot, window);
        const std::optional<base::Point> found = gfx::FindPicture(gfx::SurfaceOf(shot), gfx::SurfaceOf(window));
        EXPECT_EQ(found.has_value(), c.Expected.has_value());
        if (found && c.Expected) {
            EXPECT_EQ(*found, *c.Expected) << found->X << ", " << found->Y;
        }
    }
}

}  // namespace
