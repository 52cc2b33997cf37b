#include "images/core/HeaderReaders.h"

#include <array>
#include <fstream>

#include "images/core/JpegSupport.h"

namespace images {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Holds only plain data, so the longjmp of an error passes over nothing that needs destroying.
bool ReadJpegHeader(std::FILE* file, ImageSize* size, int* code) {
    jpeg_decompress_struct cinfo;
    detail::JpegErrorManager errors;
    cinfo.err = detail::InstallJpegErrors(errors);
    if (setjmp(errors.jump)) {
        *code = errors.code;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    size->width = static_cast<std::uint16_t>(cinfo.image_width);
    size->height = static_cast<std::uint16_t>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

std::uint16_t ReadWordBE(std::istream& in) {
    unsigned char b[2];
    if (!in.read(reinterpret_cast<char*>(b), 2)) return 0;
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

SizeResult JpegSizeFromFile(std::FILE* file) {
    ImageSize size;
    int code = 0;
    if (!ReadJpegHeader(file, &size, &code)) return SizeResult::Fail(ImageError::Jpeg(code));
    return size;
}

SizeResult GetJpegSize(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return SizeResult::Fail(ImageError::Open(fileName));
    SizeResult result = JpegSizeFromFile(file);
    std::fclose(file);
    return result;
}

ImageSize GifSizeFromStream(std::istream& in) {
    ImageSize size;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    if (!in || fileSize < 0) return size;

    unsigned char head[14];
    if (!in.read(reinterpret_cast<char*>(head), 14)) return size;
    if (head[0] != 'G' || head[1] != 'I' || head[2] != 'F') return size;
    // Bit 7 of the packed field is the global colour table flag; bits 0-2 give its size.
    const unsigned packed = head[10];
    const std::streamoff table = (packed & 0x80) ? 3 * (std::streamoff{1} << ((packed & 7) + 1)) : 0;
    std::streamoff pos = 13 + table;
    if (!in.seekg(pos)) return size;

    // The first 0x2C byte after the colour table is taken as the image separator, wherever it
    // stands; the byte that ends the file is never looked at.
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) return size;
        ++pos;
        if (pos >= fileSize) return size;
        if (c != 0x2C) continue;
        unsigned char d[10];
        if (buf->sgetn(reinterpret_cast<char*>(d), 10) < 10) return size;
        size.width = static_cast<std::uint16_t>(d[4] | (d[5] << 8));
        size.height = static_cast<std::uint16_t>(d[6] | (d[7] << 8));
        return size;
    }
}

ImageSize GetGifSize(const std::string& fileName) {
    if (fileName.empty()) return {};
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    return GifSizeFromStream(in);
}

ImageSize PngSizeFromStream(std::istream& in) {
    ImageSize size;
    std::array<std::uint8_t, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), 8);
    if (head != kPngSignature) return size;
    // The low halves of IHDR's big-endian width (bytes 16-19) and height (bytes 20-23).
    in.clear();
    in.seekg(18);
    size.width = ReadWordBE(in);
    in.clear();
    in.seekg(22);
    size.height = ReadWordBE(in);
    return size;
}

SizeResult GetPngSize(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return SizeResult::Fail(ImageError::Open(fileName));
    return PngSizeFromStream(in);
}

} // namespace images
