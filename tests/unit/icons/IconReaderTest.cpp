#include "icons/core/IconReader.h"
#include "icons/core/IconDecode.h"
#include "icons/core/IconPng.h"

#include "FixturePixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace icons;
using fixtures::IconFixture;
using fixtures::Pixel;

namespace {

std::vector<std::uint8_t> Load(const std::string& name) {
    auto bytes = ReadIconFile(IconFixture(name));
    EXPECT_TRUE(bytes.Ok()) << name;
    return bytes.Ok() ? bytes.Value() : std::vector<std::uint8_t>{};
}

TEST(IconReader, CountsPerFileKind) {
    struct Row {
        const char* file;
        FileKind kind;
        int count;
    };
    const Row rows[] =
        {
            {"icons64.exe", FileKind::Pe, 9},  // named group, groups 1 to 8
            {"icons32.dll", FileKind::Pe, 9},       {"five64.cpl", FileKind::Pe, 5},
            {"library16.icl", FileKind::Ne, 3},     {"bits1.ico", FileKind::Ico, 1},
            {"multi.ico", FileKind::Ico, 1},  // an icon file is one icon, whatever it holds
            {"gen_icons.py", FileKind::Unknown, 0}, {"stub.c", FileKind::Unknown, 0},
        };
    for (const auto& row : rows) {
        auto bytes = Load(row.file);
        EXPECT_EQ(DetectKind(bytes), row.kind) << row.file;
        EXPECT_EQ(IconCount(bytes), row.count) << row.file;
        EXPECT_EQ(IconCountOfFile(IconFixture(row.file)), row.count) << row.file;
    }
    EXPECT_EQ(IconCountOfFile(IconFixture("no-such-file.exe")), 0);
    EXPECT_EQ(IconCountOfFile(IconFixture("")), 0);  // a folder
}

// Each icon against the fixture's formula, every pixel. `scaledFrom` is the side of the image
// the group holds when it has no 32 x 32 one.
TEST(IconReader, PixelsOfEveryIcon) {
    struct Row {
        const char* file;
        int index;
        int bits;
        int seed;
        int scaledFrom;
    };
    const Row rows[] = {
        {"icons64.exe", 0, 8, 1, 32},  // multi.ico: the deepest 32 x 32 image
        {"icons64.exe", 1, 4, 0, 32},   {"icons64.exe", 2, 8, 0, 32},
        {"icons64.exe", 3, 24, 0, 32},  {"icons64.exe", 4, 32, 0, 32},
        {"icons64.exe", 5, 1, 0, 32},   {"icons64.exe", 6, 24, 2, 48},  // no 32 x 32 image: the 48 x 48 one, scaled
        {"icons64.exe", 7, 0, 0, 32},                                   // PNG-compressed
        {"icons32.dll", 0, 8, 1, 32},   {"icons32.dll", 4, 32, 0, 32},
        {"icons32.dll", 7, 0, 0, 32},   {"five64.cpl", 0, 1, 0, 32},
        {"five64.cpl", 4, 32, 0, 32},   {"library16.icl", 0, 4, 5, 32},
        {"library16.icl", 1, 8, 6, 32}, {"library16.icl", 2, 24, 7, 32},
        {"bits1.ico", 0, 1, 0, 32},     {"bits4.ico", 0, 4, 0, 32},
        {"bits8.ico", 0, 8, 0, 32},     {"bits24.ico", 0, 24, 0, 32},
        {"bits32.ico", 0, 32, 0, 32},   {"multi.ico", 0, 8, 1, 32},
        {"no32.ico", 0, 24, 2, 48},     {"png.ico", 0, 0, 0, 32},
    };
    const PngDecoder png = icons::PngDecoder(icons::DecodePng);
    for (const auto& row : rows) {
        auto icon = ExtractIconFromFile(IconFixture(row.file), row.index, png);
        ASSERT_TRUE(icon.Ok()) << row.file << " " << row.index << ": " << IconErrorText(icon.Error());
        ASSERT_EQ(icon->Width, 32);
        ASSERT_EQ(icon->Height, 32);
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int sx = x * row.scaledFrom / 32, sy = y * row.scaledFrom / 32;
                if (icon->At(x, y) != Pixel(row.bits, row.seed, sx, sy) && wrong++ < 3)
                    ADD_FAILURE() << row.file << " " << row.index << " at " << x << "," << y << ": " << std::hex
                                  << icon->At(x, y) << " wanted " << Pixel(row.bits, row.seed, sx, sy);
            }
        EXPECT_EQ(wrong, 0) << row.file << " " << row.index;
    }
}

TEST(IconReader, PerIndexFailures) {
    struct Row {
        const char* file;
        int index;
        IconError error;
    };
    const Row rows[] = {
        {"icons64.exe", 8, IconError::BadImage},    // its one image is not a DIB
        {"icons64.exe", 9, IconError::NoSuchIcon},  // just past the last group
        {"icons64.exe", -1, IconError::NoSuchIcon}, {"library16.icl", 3, IconError::NoSuchIcon},
        {"bits4.ico", 1, IconError::NoSuchIcon},    {"stub.c", 0, IconError::NotSupported},
    };
    for (const auto& row : rows) {
        auto icon = ExtractIconFromFile(IconFixture(row.file), row.index, icons::PngDecoder(icons::DecodePng));
        ASSERT_FALSE(icon.Ok()) << row.file << " " << row.index;
        EXPECT_EQ(icon.Error(), row.error) << row.file << " " << row.index;
    }
    // Without a PNG decoder a PNG-compressed image cannot be taken.
    auto noPng = ExtractIconFromFile(IconFixture("png.ico"), 0, PngDecoder{});
    ASSERT_FALSE(noPng.Ok());
    EXPECT_EQ(noPng.Error(), IconError::BadImage);
}

// Every prefix of every fixture, and every fixture with its bytes at a few key places
// overwritten: counts stay in range and nothing reads outside the bytes (the sanitizer
// build and the fuzzers go further).
TEST(IconReader, TruncatedAndDamagedFilesNeverCrash) {
    const PngDecoder png = icons::PngDecoder(icons::DecodePng);
    for (const char* name : {"icons64.exe", "icons32.dll", "library16.icl", "multi.ico", "png.ico", "bits32.ico"}) {
        auto full = Load(name);
        int fullCount = IconCount(full);
        for (std::size_t cut = 0; cut < full.size(); cut += (cut < 512 ? 1 : 97)) {
            std::span<const std::uint8_t> part(full.data(), cut);
            int count = IconCount(part);
            EXPECT_GE(count, 0);
            EXPECT_LE(count, fullCount);
            for (int i = 0; i < count; ++i) (void)ExtractIcon(part, i, png);
        }
        for (std::size_t at = 0; at < full.size(); at += 61) {
            auto damaged = full;
            for (std::size_t k = at; k < at + 4 && k < damaged.size(); ++k) damaged[k] = 0xFF;
            int count = IconCount(damaged);
            EXPECT_GE(count, 0);
            for (int i = 0; i < std::min(count, 16); ++i) (void)ExtractIcon(damaged, i, png);
        }
    }
}

TEST(IconReader, HandBuiltMalformedHeaders) {
    // An ICO header that promises more entries than the file holds.
    const std::vector<std::uint8_t> shortIco = {0, 0, 1, 0, 3, 0, 32, 32, 0, 0, 1, 0, 4, 0};
    EXPECT_EQ(IconCount(shortIco), 0);
    // An ICO entry whose offset plus size wraps around.
    std::vector<std::uint8_t> wrapIco = {0,    0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // size
                                         0x10, 0, 0, 0};  // offset 16
    EXPECT_EQ(IconCount(wrapIco), 1);
    auto wrap = ExtractIcon(wrapIco, 0, PngDecoder{});
    ASSERT_FALSE(wrap.Ok());
    EXPECT_EQ(wrap.Error(), IconError::BadGroup);
    // "MZ" whose new header lies past the end, and a cursor cur type of 2.
    std::vector<std::uint8_t> mz(0x40, 0);
    mz[0] = 'M';
    mz[1] = 'Z';
    mz[0x3C] = 0xF0;
    mz[0x3D] = 0xFF;
    EXPECT_EQ(IconCount(mz), 0);
    const std::vector<std::uint8_t> cursor = {0, 0, 2, 0, 1, 0, 32, 32, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    EXPECT_EQ(IconCount(cursor), 0);

    // A DIB claiming 256 x 512 x 32 bits in a few bytes, and one with a huge palette.
    auto dibIco = [](std::vector<std::uint8_t> dib) {
        std::vector<std::uint8_t> f = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0};
        std::uint32_t size = static_cast<std::uint32_t>(dib.size());
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
        f.insert(f.end(), {22, 0, 0, 0});
        f.insert(f.end(), dib.begin(), dib.end());
        return f;
    };
    std::vector<std::uint8_t> header(40, 0);
    header[0] = 40;
    header[5] = 1;  // width 256
    header[9] = 2;  // height 512
    header[12] = 1;
    header[14] = 32;
    auto big = ExtractIcon(dibIco(header), 0, PngDecoder{});
    ASSERT_FALSE(big.Ok());
    EXPECT_EQ(big.Error(), IconError::BadImage);
    header[5] = 8;  // width 2048: past the cap, refused before any allocation
    auto huge = ExtractIcon(dibIco(header), 0, PngDecoder{});
    ASSERT_FALSE(huge.Ok());
    EXPECT_EQ(huge.Error(), IconError::BadImage);
    header[4] = 32;
    header[5] = 0;
    header[8] = 64;
    header[9] = 0;
    header[14] = 8;
    header[32] = 0xFF;
    header[33] = 0xFF;  // 65535 palette entries for an 8-bit image
    auto palette = ExtractIcon(dibIco(header), 0, PngDecoder{});
    ASSERT_FALSE(palette.Ok());
    EXPECT_EQ(palette.Error(), IconError::BadImage);
}

// A 32-bit PE file built in memory: one section holding a resource tree whose `groups` icon
// groups all name the same 4-bit image. Name entries point at the one data entry directly.
// A PE of `groups` icon groups, each listing its one image `listings` times.
std::vector<std::uint8_t> PeWithGroups(std::uint32_t groups, const std::vector<std::uint8_t>& dib,
                                       std::uint16_t listings = 1) {
    std::vector<std::uint8_t> f(0x200, 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        f[at] = v & 0xFF;
        f[at + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    f[0] = 'M';
    f[1] = 'Z';
    put32(0x3C, 0x40);
    f[0x40] = 'P';
    f[0x41] = 'E';
    put16(0x44, 0x14C);  // machine
    put16(0x46, 1);      // one section
    put16(0x54, 224);    // optional header size
    const std::size_t opt = 0x58;
    put16(opt, 0x10B);    // 32-bit
    put32(opt + 92, 16);  // data directories
    const std::size_t section = opt + 224;
    std::memcpy(&f[section], ".rsrc", 5);

    // The tree, offsets from its start: root (2 types), type 3 (1 icon), type 14 (the groups),
    // then the data entries and the data.
    std::vector<std::uint8_t> r;
    auto grow = [&](std::size_t n) {
        std::size_t at = r.size();
        r.resize(at + n, 0);
        return at;
    };
    auto r16 = [&](std::size_t at, std::uint32_t v) {
        r[at] = v & 0xFF;
        r[at + 1] = (v >> 8) & 0xFF;
    };
    auto r32 = [&](std::size_t at, std::uint32_t v) {
        r16(at, v & 0xFFFF);
        r16(at + 2, v >> 16);
    };
    const std::size_t root = grow(16 + 2 * 8);
    const std::size_t iconDir = grow(16 + 8);
    const std::size_t groupDir = grow(16 + std::size_t{groups} * 8);
    const std::size_t iconData = grow(16), groupData = grow(16);
    const std::size_t group = grow(6 + 14 * std::size_t{listings});
    const std::size_t image = grow(dib.size());
    std::memcpy(&r[image], dib.data(), dib.size());
    r16(root + 14, 2);
    r32(root + 16, 3);
    r32(root + 20, 0x80000000u | iconDir);
    r32(root + 24, 14);
    r32(root + 28, 0x80000000u | groupDir);
    r16(iconDir + 14, 1);
    r32(iconDir + 16, 1);
    r32(iconDir + 20, iconData);
    r16(groupDir + 14, static_cast<std::uint16_t>(std::min<std::uint32_t>(groups, 0xFFFF)));
    for (std::uint32_t i = 0; i < groups; ++i) {
        r32(groupDir + 16 + i * 8, i + 1);
        r32(groupDir + 20 + i * 8, groupData);
    }
    const std::uint32_t rva = 0x1000;
    r32(iconData, rva + image);
    r32(iconData + 4, dib.size());
    r32(groupData, rva + group);
    r32(groupData + 4, 6 + 14 * std::uint32_t{listings});
    r16(group + 2, 1);
    r16(group + 4, listings);
    for (std::size_t e = group + 6; e < group + 6 + 14 * std::size_t{listings}; e += 14) {
        r[e] = 32;
        r[e + 1] = 32;
        r16(e + 4, 1);
        r16(e + 6, 4);
        r32(e + 8, dib.size());
        r16(e + 12, 1);
    }

    put32(opt + 96 + 2 * 8, rva);
    put32(opt + 96 + 2 * 8 + 4, static_cast<std::uint32_t>(r.size()));
    put32(section + 8, static_cast<std::uint32_t>(r.size()));
    put32(section + 12, rva);
    put32(section + 16, static_cast<std::uint32_t>(r.size()));
    put32(section + 20, 0x200);
    f.insert(f.end(), r.begin(), r.end());
    return f;
}

TEST(IconReader, ManyGroupsAreCountedUpToTheCapAndTakenOneByOne) {
    auto ico = Load("bits4.ico");
    const std::vector<std::uint8_t> dib(ico.begin() + 22, ico.end());
    struct Row {
        std::uint32_t groups;
        int count;
    };
    for (const Row row : {Row{5, 5}, Row{9999, 9999}, Row{12000, 9999}}) {
        auto pe = PeWithGroups(row.groups, dib);
        EXPECT_EQ(IconCount(pe), row.count) << row.groups;
        IconLibrary library(pe);
        ASSERT_EQ(library.Count(), row.count);
        // Every icon, as the screen takes them: each costs its own images only.
        for (int i = 0; i < library.Count(); ++i) {
            auto icon = library.Extract(i, PngDecoder{});
            ASSERT_TRUE(icon.Ok()) << i;
            if (i == 0 || i == library.Count() - 1) {
                EXPECT_EQ(icon->At(20, 20), Pixel(4, 0, 20, 20));
            }
        }
        EXPECT_FALSE(library.Extract(row.count, PngDecoder{}).Ok());
    }
}

// A PNG stream of the declared size whose image data is cut off: its header is all there is.
std::vector<std::uint8_t> CutOffPng(std::uint32_t side) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {side, side})
        for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(v >> shift));
    for (int b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(static_cast<std::uint8_t>(b));  // RGBA, 8 bits; the CRC
    for (int b : {0, 0, 0x40, 0, 0x49, 0x44, 0x41, 0x54, 0x78})
        png.push_back(static_cast<std::uint8_t>(b));  // 16 KB of IDAT promised
    return png;
}

// 9999 groups that each list one cut-off 1024 x 1024 PNG eight times: the image is tried once
// for the whole file, not once per listing.
TEST(IconReader, AnImageListedByManyGroupsIsDecodedOnce) {
    const auto pe = PeWithGroups(9999, CutOffPng(1024), 8);
    int decodes = 0;
    const PngDecoder png = [&decodes](std::span<const std::uint8_t>) -> std::optional<ArgbImage> {
        ++decodes;
        return std::nullopt;
    };
    IconLibrary library(pe);
    ASSERT_EQ(library.Count(), 9999);
    for (int i = 0; i < library.Count(); ++i) {
        auto icon = library.Extract(i, png);
        ASSERT_FALSE(icon.Ok());
        EXPECT_EQ(icon.Error(), IconError::BadImage) << i;
    }
    EXPECT_EQ(decodes, 1);
    // A good image listed by every group is decoded once too and each group gets its icon.
    auto ico = Load("bits4.ico");
    const auto goodPe = PeWithGroups(300, std::vector<std::uint8_t>(ico.begin() + 22, ico.end()), 8);
    IconLibrary good(goodPe);
    for (int i = 0; i < good.Count(); ++i) EXPECT_EQ(good.Extract(i, png)->At(20, 20), Pixel(4, 0, 20, 20)) << i;
}

// The pixels tried for one file are bounded, whether or not the images decode: the budget's
// worth of 1024 x 1024 images, then a refusal that names it.
TEST(IconReader, TheImagesOfOneFileShareAPixelBudget) {
    const auto png = CutOffPng(1024);
    constexpr int kFit = static_cast<int>(kIconPixelBudget / (1024 * 1024));
    std::vector<std::vector<std::uint8_t>> images(kFit + 1, png);  // distinct bytes, the same shape
    int decodes = 0;
    const PngDecoder decoder = [&decodes](std::span<const std::uint8_t>) -> std::optional<ArgbImage> {
        ++decodes;
        return ArgbImage{1024, 1024, std::vector<std::uint32_t>(1024 * 1024, 0xFF102030u)};
    };
    detail::ImageCache cache;
    const detail::ImageShape shape{1024, 1024, 32};
    for (int i = 0; i < kFit; ++i) {
        auto icon = cache.Icon(images[i], shape, decoder);
        ASSERT_TRUE(icon.Ok()) << i;
        EXPECT_EQ(icon->Width, IconSide);
    }
    auto over = cache.Icon(images[kFit], shape, decoder);
    ASSERT_FALSE(over.Ok());
    EXPECT_EQ(over.Error(), IconError::OverBudget);
    EXPECT_STREQ(IconErrorText(over.Error()), "Icon images are above the decoding limit");
    // What was decoded is kept and costs nothing more.
    EXPECT_TRUE(cache.Icon(images[0], shape, decoder).Ok());
    EXPECT_EQ(decodes, kFit);
}

TEST(IconReader, CountsMatchWrestoolOnDebianPeFiles) {
    // Wine ships PE libraries with icons; without it (or without icoutils) there is nothing to compare.
    const std::filesystem::path wine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";
    std::error_code ec;
    if (!std::filesystem::is_directory(wine, ec)) GTEST_SKIP() << "Wine's PE libraries are not installed";
    if (std::system("command -v wrestool >/dev/null 2>&1") != 0) GTEST_SKIP() << "icoutils is not installed";
    int compared = 0;
    const PngDecoder png = icons::PngDecoder(icons::DecodePng);
    for (const char* name : {"shell32.dll", "user32.dll", "comctl32.dll", "explorer.exe", "notepad.exe", "winecfg.exe",
                             "regedit.exe", "moricons.dll", "progman.exe", "mshtml.dll"}) {
        auto path = wine / name;
        if (!std::filesystem::exists(path, ec)) continue;
        // One line per group and language: count the distinct names.
        std::string cmd = "wrestool -l --type=14 '" + path.string() + "' 2>/dev/null | cut -d' ' -f2 | sort -u | wc -l";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        int expected = -1;
        ASSERT_EQ(std::fscanf(pipe.get(), "%d", &expected), 1);
        EXPECT_EQ(IconCountOfFile(path.string()), expected) << name;
        // Every group of these files holds an image the reader can take.
        for (int i = 0; i < expected; ++i) {
            auto icon = ExtractIconFromFile(path.string(), i, png);
            EXPECT_TRUE(icon.Ok()) << name << " " << i << ": " << (icon.Ok() ? "" : IconErrorText(icon.Error()));
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "none of the usual Wine files is there";
}

}  // namespace
