#include "images/core/JpegCodec.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "images/core/JpegSupport.h"
#include "gfx/formats/Bmp.h"

namespace images {
namespace {

using gfx::BmpPixelOffset;
using gfx::BmpRowStride;
using gfx::BmpSkeleton;

// libjpeg's "image too big" code, for pictures above the decoder's pixel cap.
constexpr int kTooBig = JERR_IMAGE_TOO_BIG;

// Everything that outlives an error's longjmp lives here, in the caller's frame.
struct DecodeState {
    Bytes bmp;
    std::vector<JSAMPROW> rows;
    std::vector<JSAMPLE> cmykRow;
};

// The pixels of inverted CMYK (the Adobe convention) or of plain CMYK to BGR.
void CmykToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

bool Decode(std::span<const std::uint8_t> jpeg, DecodeState* state, detail::JpegErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);

    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    cinfo.do_block_smoothing = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    if (grey) {
        cinfo.out_color_space = JCS_GRAYSCALE;
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = kGreyLevels;
    } else if (cmyk) {
        cinfo.out_color_space = JCS_CMYK;
    } else {
        cinfo.out_color_space = JCS_EXT_BGR;  // the byte order of BMP rows
    }
    if (static_cast<std::uint64_t>(cinfo.image_width) * cinfo.image_height > gfx::kMaxBmpPixels) {
        // libjpeg's code for a picture too big, with words that name our limit.
        errors->code = kTooBig;
        std::snprintf(errors->message, sizeof errors->message, "Image of %u x %u pixels is above %llu pixels",
                      cinfo.image_width, cinfo.image_height, static_cast<unsigned long long>(gfx::kMaxBmpPixels));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);

    const unsigned width = cinfo.output_width, height = cinfo.output_height;
    const int colours = grey ? cinfo.actual_number_of_colors : 0;
    state->bmp = BmpSkeleton(static_cast<int>(width), static_cast<int>(height), grey ? 8 : 24, colours);
    std::uint8_t* pixels = state->bmp.data() + BmpPixelOffset(colours);
    const std::size_t stride = BmpRowStride(static_cast<int>(width), grey ? 8 : 24);
    if (grey) {
        for (int i = 0; i < colours; ++i) {
            std::uint8_t level = cinfo.colormap[0][i];
            std::uint8_t* entry = state->bmp.data() + gfx::BmpPaletteOffset() + 4 * i;
            entry[0] = entry[1] = entry[2] = level;
        }
    }
    // BMP rows are stored bottom row first: scanline y goes to stored row height-1-y.
    state->rows.resize(height);
    for (unsigned y = 0; y < height; ++y) state->rows[y] = pixels + stride * (height - 1 - y);

    if (cmyk) {
        const bool inverted = cinfo.saw_Adobe_marker;
        state->cmykRow.resize(static_cast<std::size_t>(width) * 4);
        JSAMPROW row = state->cmykRow.data();
        while (cinfo.output_scanline < height) {
            unsigned y = cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
            CmykToBgr(row, state->rows[y], width, inverted);
        }
    } else {
        while (cinfo.output_scanline < height) {
            jpeg_read_scanlines(&cinfo, state->rows.data() + cinfo.output_scanline, height - cinfo.output_scanline);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct EncodeState {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<JSAMPROW> rows;
};

bool Encode(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout, EncodeState* state,
            detail::JpegErrorManager* errors) {
    jpeg_compress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &state->buffer, &state->size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // The pixels' own byte order (B, G, R, and an unused byte for 32 bits) is handed over as it
    // stands; libjpeg takes the same RGB values from it that 3-component RGB rows would give.
    cinfo.input_components = layout == RowLayout::Bgrx32 ? 4 : 3;
    cinfo.in_color_space = layout == RowLayout::Bgrx32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    state->rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) state->rows[y] = const_cast<JSAMPROW>(rows[y]);
    while (cinfo.next_scanline < cinfo.image_height)
        jpeg_write_scanlines(&cinfo, state->rows.data() + cinfo.next_scanline,
                             cinfo.image_height - cinfo.next_scanline);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

BytesResult EncodeJpeg(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels) {
    static_assert(std::endian::native == std::endian::little, "pixels are read as B, G, R, A bytes");
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(std::max(0, height)));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<const std::uint8_t*>(argb + strideInPixels * y);
    return EncodeJpegRows(width, height, rows, RowLayout::Bgrx32);
}

BytesResult EncodeJpegRows(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout) {
    if (height < 0 || rows.size() < static_cast<std::size_t>(height))
        return BytesResult::Fail(ImageError::Jpeg(JERR_EMPTY_IMAGE, "Empty JPEG image (DNL not supported)"));
    EncodeState state;
    detail::JpegErrorManager errors;
    bool ok = Encode(width, height, rows, layout, &state, &errors);
    Bytes out;
    if (ok) out.assign(state.buffer, state.buffer + state.size);
    std::free(state.buffer);
    if (!ok) return BytesResult::Fail(ImageError::Jpeg(errors.code, errors.message));
    return out;
}

BytesResult ConvertBmpToJpeg(std::span<const std::uint8_t> bmp) {
    if (auto rows = gfx::ViewBmp24Rows(bmp))
        return EncodeJpegRows(rows->Width, rows->Height, rows->Rows, RowLayout::Bgr24);
    auto image = gfx::DecodeBmp(bmp);
    if (!image) return BytesResult::Fail(ImageError::Format(image.Error()));
    return EncodeJpeg(image->Width, image->Height, image->Pixels.data(), static_cast<std::size_t>(image->Width));
}

BytesResult DecodeJpegToBmp(std::span<const std::uint8_t> jpeg) {
    DecodeState state;
    detail::JpegErrorManager errors;
    if (!Decode(jpeg, &state, &errors)) return BytesResult::Fail(ImageError::Jpeg(errors.code, errors.message));
    return std::move(state.bmp);
}

}  // namespace images
