/*
 * Checks the 16-colour icon writer byte by byte and through other readers. Source images are taken
 * from fixture icons with the icon reader, passed to WriteIco16, and the resulting file bytes are
 * compared with a literal table, with the fixture formulas, or with what a reader makes of them. A
 * fault in the icon reader can therefore fail these tests too. The last test also needs a writable
 * temporary folder and two command line tools.
 */
#include "icons/core/IcoWriter.h"
#include "icons/core/IconReader.h"
#include "icons/core/IconPng.h"

#include "FixturePixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace icons;

namespace {

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. After a failure
// the caller goes on with an empty image.
ArgbImage Fixture(const char* file, int index) {
    auto icon = ExtractIconFromFile(fixtures::IconFixture(file), index, icons::PngDecoder(icons::DecodePng));
    EXPECT_TRUE(icon.Ok()) << file;
    return icon.Ok() ? icon.Value() : ArgbImage{};
}

// Reads little-endian. The top byte is cast first, since a value of 0x80 or more shifted by 24
// would not fit a signed int. The caller must make sure that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(IcoWriter, HeaderAndPaletteByteForByte) {
    auto file = WriteIco16(Fixture("bits24.ico", 0));
    // 22 bytes of directory, 40 of header, 64 of palette, 512 of colour rows and 128 of mask rows.
    // Without the directory that is the 744 of the size field.
    ASSERT_EQ(file.size(), 766u);
    const std::vector<std::uint8_t> expected = {
        0,
        0,
        1,
        0,
        1,
        0,  // reserved, type icon, one image
        32,
        32,  // width, height
        4,
        0,
        0,
        0,
        0,
        0,  // colour word 4, planes 0, bits 0
        0xE8,
        0x02,
        0,
        0,  // data size 744
        22,
        0,
        0,
        0,  // data offset
        40,
        0,
        0,
        0,
        32,
        0,
        0,
        0,
        64,
        0,
        0,
        0,  // header size, width, doubled height
        1,
        0,
        4,
        0,  // planes, bits per pixel
        0,
        0,
        0,
        0,
        0,
        2,
        0,
        0,  // no compression, image size 512
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        // The 16 colours as blue, green, red, 0.
        0x00,
        0x00,
        0x00,
        0,
        0x00,
        0x00,
        0x80,
        0,
        0x00,
        0x80,
        0x00,
        0,
        0x00,
        0x80,
        0x80,
        0,
        0x80,
        0x00,
        0x00,
        0,
        0x80,
        0x00,
        0x80,
        0,
        0x80,
        0x80,
        0x00,
        0,
        0xC0,
        0xC0,
        0xC0,
        0,
        0x80,
        0x80,
        0x80,
        0,
        0x00,
        0x00,
        0xFF,
        0,
        0x00,
        0xFF,
        0x00,
        0,
        0x00,
        0xFF,
        0xFF,
        0,
        0xFF,
        0x00,
        0x00,
        0,
        0xFF,
        0x00,
        0xFF,
        0,
        0xFF,
        0xFF,
        0x00,
        0,
        0xFF,
        0xFF,
        0xFF,
        0,
    };
    // Guards the table itself: 22 + 40 + 64 bytes, up to where the colour rows begin.
    ASSERT_EQ(expected.size(), 126u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(file[i], expected[i]) << "offset " << i;
    EXPECT_EQ(U32(file, 14), 744u);
}

TEST(IcoWriter, PixelsAndMaskRows) {
    // The 4-bit fixture uses the standard palette, so its colours survive exactly.
    auto source = Fixture("bits4.ico", 0);
    auto file = WriteIco16(source);
    // Bottom row first: the file's first colour row is the image's row 31.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A colour row is 16 bytes, two pixels to a byte with the left one in the high half; a
            // mask row is 4 bytes, leftmost pixel in the top bit. Pixel (5, 31) is in the low half
            // of byte 128 and has index (5 + 62) % 16 = 3; its mask is bit 2 of byte 638.
            std::uint8_t byte = file[126 + (31 - y) * 16 + x / 2];
            int index = x % 2 ? byte & 0x0F : byte >> 4;
            bool maskBit = (file[638 + (31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
            bool transparent = fixtures::Transparent(x, y);
            ASSERT_EQ(maskBit, transparent) << x << "," << y;
            // Masked pixels must have index 0, black: an icon's colours are XORed onto the screen
            // where the mask is set, and only black leaves it unchanged.
            ASSERT_EQ(index, transparent ? 0 : (x + 2 * y) % 16) << x << "," << y;
        }
    }
}

TEST(IcoWriter, NearestColour) {
    struct Row {
        std::uint32_t rgb;
        int index;
    };
    // In squared channel differences 0xFF8000 is 127 * 127 = 16129 from both olive (3) and yellow
    // (11), and 16384 from red (9).
    const Row rows[] = {
        {0x000000, 0}, {0xFFFFFF, 15}, {0xC0C0C0, 7},
        {0x808080, 8}, {0xFF8000, 3},  // as near olive as yellow: the lower index wins
        {0xF00000, 9}, {0x7F0000, 1},  {0x00007F, 4},
        {0x010101, 0}, {0x9F9F9F, 8},  {0xA0A0A0, 7},  // half way between grey and silver: the lower index
    };
    for (const auto& row : rows) EXPECT_EQ(NearestPaletteIndex(row.rgb), row.index) << std::hex << row.rgb;
}

// Collects standard output only, so callers add 2>&1 to see error text. If the pipe can't be
// opened the result is empty; the exit status is dropped.
std::string Capture(const std::string& cmd) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[256];
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

TEST(IcoWriter, ReadBackByReaderImageMagickAndIcotool) {
    auto source = Fixture("bits4.ico", 0);
    auto file = WriteIco16(source);
    auto back = ExtractIcon(file, 0, PngDecoder{});
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->Pixels, source.Pixels);

    auto path = std::filesystem::temp_directory_path() / "tintmill-ico-writer-test.ico";
    {
        // The inner block closes the stream, so all bytes are written out before other programs
        // open the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    // A missing tool fails the test; it does not skip the check.
    if (std::system("command -v identify >/dev/null 2>&1") == 0)
        EXPECT_EQ(Capture("identify -format '%w %h %z' '" + path.string() + "' 2>&1"), "32 32 4");
    else ADD_FAILURE() << "ImageMagick is missing";
    if (std::system("command -v icotool >/dev/null 2>&1") == 0)
        EXPECT_NE(Capture("icotool -l '" + path.string() + "' 2>&1").find("--width=32 --height=32 --bit-depth=4"),
                  std::string::npos);
    else ADD_FAILURE() << "icoutils is missing";
    std::filesystem::remove(path);
}

}  // namespace
