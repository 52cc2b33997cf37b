/*
 * Converts BMP pictures to JPEG and back through libjpeg, a block of rows at a time where the
 * BMP's kind allows. The public calls set up a source, a sink or a row feed and run Encode or
 * Decode, which drive libjpeg from creation to finish. A fatal error, or a stop of our own, leaves
 * libjpeg by longjmp to the setjmp in those two functions, so the buffers that own memory sit in a
 * heap state outside them. ErrorOf and Outcome then turn the error manager's fields into the
 * result.
 */
#include "images/core/JpegCodec.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "images/core/JpegSupport.h"
#include "gfx/formats/Bmp.h"

namespace images {
namespace {

using detail::JpegStop;
using detail::SourceManager;
using detail::UseSource;
using gfx::BmpPixelOffset;
using gfx::BmpRowStride;

// libjpeg's "image too big" code, for pictures above the decoder's pixel cap.
constexpr int kTooBig = JERR_IMAGE_TOO_BIG;

// The block that goes from libjpeg to a file at a time.
constexpr std::size_t kChunkBytes = detail::kJpegChunkBytes;
// About this many bytes of rows are read from a BMP or put into one at a time.
constexpr std::size_t kRowBlockBytes = 1024 * 1024;

// A stop of our own is looked at first. With None it was a fatal libjpeg error, or the pixel cap
// in Decode, and the code and message stand for themselves.
ImageError ErrorOf(const detail::JpegErrorManager& errors) {
    switch (errors.stop) {
    case JpegStop::TooManyScans: return ImageError::Of(ImageErrorKind::JpegTooManyScans);
    case JpegStop::NoCompleteScan:
        return ImageError::Of(ImageErrorKind::JpegNoCompleteScan, errors.code, errors.message);
    case JpegStop::SinkFailed: return ImageError::Create({});
    case JpegStop::SourceFailed: return ImageError::Open({});
    case JpegStop::None: break;
    }
    return ImageError::Jpeg(errors.code, errors.message);
}

// Called only after a complete run; a warning code of 0 means libjpeg gave no warning, and Warning
// stays empty.
ConvertResult Outcome(const detail::JpegErrorManager& errors) {
    Converted done;
    if (errors.warningCode != 0) done.Warning = JpegWarning{errors.warningCode, errors.warning};
    return done;
}

// libjpeg calls this between rows of every pass, and while it takes in each scan of a
// progressive file: the pattern libjpeg-turbo's own tools use to cap the scans.
void WatchScans(j_common_ptr cinfo) {
    // The cast holds only for a decompressor, so that is tested first. Scan 100 still passes; the
    // decode stops when scan 101 begins.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        detail::JpegStopWith(cinfo, JpegStop::TooManyScans);
}

// ---- libjpeg's output to a ByteSink, a chunk at a time.

struct DestinationManager {
    // Must stay the first member: libjpeg keeps a pointer to pub alone, and the callbacks cast it
    // back to the whole struct.
    jpeg_destination_mgr pub;
    base::ByteSink* sink;
    JOCTET buffer[kChunkBytes];
};

void InitDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kChunkBytes;
}

boolean EmptyOutput(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    // libjpeg calls this when the buffer is full and expects all of it to be taken, whatever
    // free_in_buffer says at that moment, so the whole array is written.
    if (!dest->sink->Write(dest->buffer))
        detail::JpegStopWith(reinterpret_cast<j_common_ptr>(cinfo), JpegStop::SinkFailed);
    InitDestination(cinfo);
    // FALSE would tell libjpeg to suspend and wait for room, which Encode has no handling for.
    return TRUE;
}

// Reached from jpeg_finish_compress, not from jpeg_destroy_compress, so a failed encode doesn't
// flush its tail. Only the filled part is written: with 60000 bytes still free of 65536, that is
// 5536.
void TermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    const std::size_t used = kChunkBytes - dest->pub.free_in_buffer;
    if (!dest->sink->Write(std::span<const std::uint8_t>(dest->buffer, used)))
        detail::JpegStopWith(reinterpret_cast<j_common_ptr>(cinfo), JpegStop::SinkFailed);
}

// ---- Decoding.

// The pixels of inverted CMYK (the Adobe convention) or of plain CMYK to BGR.
void CmykToBgr(const JSAMPLE* cmyk, std::uint8_t* bgr, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // Inverted samples already hold 255 minus the ink, which is the light left over; plain
        // ones are brought to that form, so one formula serves both.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Light through the ink times light through the black, scaled back to 0..255; adding 127
        // rounds to the nearest. For y = 200 and k = 128 it is (25600 + 127) / 255 = 100.
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// Everything that outlives an error's longjmp lives here, in the caller's frame.
struct DecodeState {
    SourceManager source;
    jpeg_progress_mgr progress;
    Bytes headers;
    Bytes block;  // a block of BMP rows, stored order
    std::vector<JSAMPROW> rows;
    std::vector<JSAMPLE> cmykRow;
};

// Returns false with the reason in errors, possibly after part of the BMP has been written.
// Objects with destructors belong in state, because a longjmp out of libjpeg doesn't unwind this
// frame.
bool Decode(base::ByteSource& jpeg, base::PositionedSink& bmp, DecodeState* state, detail::JpegErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    // The handlers go in before jpeg_create_decompress, which can itself fail and keeps the err
    // pointer while it clears the rest of the struct. Source and progress are set after it for the
    // same reason.
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // As libjpeg's own memory source says of no bytes at all.
    if (jpeg.Size() == 0) ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    UseSource(&cinfo, &state->source, jpeg);
    state->progress.progress_monitor = WatchScans;
    cinfo.progress = &state->progress;
    jpeg_read_header(&cinfo, TRUE);

    // jpeg_read_header fills in defaults and jpeg_start_decompress acts on the settings, so every
    // choice has to be made between the two.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    cinfo.do_block_smoothing = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    if (grey) {
        cinfo.out_color_space = JCS_GRAYSCALE;
        // With quantizing on, the scanlines hold palette indexes instead of grey levels, which is
        // just what the rows of an 8-bit BMP need.
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = kGreyLevels;
    } else if (cmyk) {
        // libjpeg converts YCCK to CMYK but neither of them to RGB, so the last step is left to
        // CmykToBgr.
        cinfo.out_color_space = JCS_CMYK;
    } else {
        cinfo.out_color_space = JCS_EXT_BGR;  // the byte order of BMP rows
    }
    // Tested as soon as the header is known, before jpeg_start_decompress allocates its working
    // buffers.
    if (static_cast<std::uint64_t>(cinfo.image_width) * cinfo.image_height > gfx::kMaxBmpPixels) {
        // libjpeg's code for a picture too big, with words that name our limit.
        errors->code = kTooBig;
        std::snprintf(errors->message, sizeof errors->message, "Image of %u x %u pixels is above %llu pixels",
                      cinfo.image_width, cinfo.image_height, static_cast<unsigned long long>(gfx::kMaxBmpPixels));
        // This exit doesn't pass through the setjmp branch, so it has to destroy the decompressor
        // itself. The stop stays None, and ErrorOf reports the code set here.
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // For a file of several scans, libjpeg takes in all of them here, with WatchScans called along
    // the way. The output size and the actual number of colours are valid only afterwards.
    jpeg_start_decompress(&cinfo);

    const unsigned width = cinfo.output_width, height = cinfo.output_height;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const int colours = grey ? cinfo.actual_number_of_colors : 0;
    const int bits = grey ? 8 : 24;
    // The size is set before anything is written, because the top rows come first and belong at
    // the end of the file.
    if (!bmp.SetSize(gfx::BmpFileSize(w, h, bits, colours)))
        detail::JpegStopWith(reinterpret_cast<j_common_ptr>(&cinfo), JpegStop::SinkFailed);
    const JfifDensity density{cinfo.density_unit, cinfo.X_density, cinfo.Y_density};
    state->headers = gfx::BmpHeaders(w, h, bits, colours, BmpResolutionOfJfif(density));
    // Palette entries are 4 bytes apart, and the single grey component gives blue, green and red
    // the same level.
    for (int i = 0; i < colours; ++i) {
        std::uint8_t* entry = state->headers.data() + gfx::BmpPaletteOffset() + 4 * i;
        entry[0] = entry[1] = entry[2] = cinfo.colormap[0][i];
    }
    if (!bmp.WriteAt(0, state->headers))
        detail::JpegStopWith(reinterpret_cast<j_common_ptr>(&cinfo), JpegStop::SinkFailed);

    // BMP rows are stored bottom row first: scanline y goes to stored row height-1-y, so a block
    // of scanlines fills a run of stored rows backwards and is written in one piece.
    const std::size_t stride = BmpRowStride(w, bits);
    // At 1000 pixels and 24 bits the stride is 3000 bytes, so a block has 1048576 / 3000 = 349
    // rows, or the whole height if that is less.
    const unsigned blockRows = static_cast<unsigned>(std::clamp<std::size_t>(kRowBlockBytes / stride, 1, height));
    // A scanline covers only the pixels, so the zero fill is what gives the padding at the end of
    // each row its value.
    state->block.assign(stride * blockRows, 0);
    state->rows.resize(blockRows);
    // The Adobe marker is taken as the sign that CMYK samples are stored inverted.
    const bool inverted = cinfo.saw_Adobe_marker;
    if (cmyk) state->cmykRow.resize(static_cast<std::size_t>(width) * 4);
    while (cinfo.output_scanline < height) {
        // With 10 rows in blocks of 4, scanlines 0 to 3 go to stored rows 9 to 6, written from row
        // 6; 4 to 7 are written from row 2; the last two from row 0.
        const unsigned first = cinfo.output_scanline;
        const unsigned count = std::min(blockRows, height - first);
        for (unsigned i = 0; i < count; ++i) state->rows[i] = state->block.data() + stride * (count - 1 - i);
        // jpeg_read_scanlines may return fewer rows than asked, so progress is taken from
        // output_scanline, which it advances.
        while (cinfo.output_scanline < first + count) {
            const unsigned at = cinfo.output_scanline - first;
            if (cmyk) {
                JSAMPROW row = state->cmykRow.data();
                jpeg_read_scanlines(&cinfo, &row, 1);
                CmykToBgr(row, state->rows[at], width, inverted);
            } else {
                jpeg_read_scanlines(&cinfo, state->rows.data() + at, count - at);
            }
        }
        const std::uint64_t offset = BmpPixelOffset(colours) + stride * std::uint64_t{height - first - count};
        if (!bmp.WriteAt(offset, std::span<const std::uint8_t>(state->block.data(), stride * count)))
            detail::JpegStopWith(reinterpret_cast<j_common_ptr>(&cinfo), JpegStop::SinkFailed);
    }
    // This reads on to the end-of-image marker, so an error or a warning can still come after the
    // last row is written.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// ---- Encoding.

// Hands the encoder the rows from y on, top row first; at least one, valid until the next call.
class RowFeed {
public:
    virtual ~RowFeed() = default;
    virtual std::span<const std::uint8_t* const> From(int y) = 0;
};

class RowsInMemory final : public RowFeed {
public:
    explicit RowsInMemory(std::span<const std::uint8_t* const> rows) : rows_(rows) {}
    // Hands out the caller's own addresses without copying, so the address array and the pixels
    // must live until the encode ends.
    std::span<const std::uint8_t* const> From(int y) override { return rows_.subspan(static_cast<std::size_t>(y)); }

private:
    std::span<const std::uint8_t* const> rows_;
};

// The rows of a 24-bit BMP read from its file a block at a time, bottom-up files from the end.
class RowsFromFile final : public RowFeed {
public:
    RowsFromFile(base::ByteSource& file, const gfx::Bmp24Layout& layout) : file_(file), layout_(layout) {
        // At least one row even if a row is longer than the block size, and never more than the
        // picture has.
        blockRows_ = static_cast<int>(
            std::clamp<std::size_t>(kRowBlockBytes / layout.Stride, 1, static_cast<std::size_t>(layout.Height)));
        block_.resize(layout.Stride * static_cast<std::size_t>(blockRows_));
        rows_.resize(static_cast<std::size_t>(blockRows_));
    }
    bool Failed() const { return failed_; }

    std::span<const std::uint8_t* const> From(int y) override {
        const int count = std::min(blockRows_, layout_.Height - y);
        // The stored rows of picture rows y .. y+count-1 lie together in the file.
        const std::uint64_t start = layout_.TopDown ? layout_.RowOffset(y) : layout_.RowOffset(y + count - 1);
        // One read fetches the block. In a bottom-up file its last picture row has the lowest
        // offset, so the read starts there.
        const std::int64_t got = file_.ReadAt(start, std::span(block_.data(), layout_.Stride * count));
        // Only the last stored row may lack its padding; the layout was checked against the size.
        const std::uint64_t need = layout_.Stride * static_cast<std::uint64_t>(count - 1) +
                                   3 * std::uint64_t(layout_.Width);
        // For width 5 the stride is 16, so 3 rows need 2 * 16 + 15 = 47 bytes, not 48. A failure
        // is only noted, as the feed can't stop libjpeg; the encode runs on, and the caller must
        // ask Failed afterwards.
        if (got < 0 || static_cast<std::uint64_t>(got) < need) failed_ = true;
        for (int i = 0; i < count; ++i) {
            // In a bottom-up block of 4, picture row y is the last one stored, at index 3.
            const int stored = layout_.TopDown ? i : count - 1 - i;
            rows_[static_cast<std::size_t>(i)] = block_.data() + layout_.Stride * static_cast<std::size_t>(stored);
        }
        return std::span(rows_.data(), static_cast<std::size_t>(count));
    }

private:
    base::ByteSource& file_;
    gfx::Bmp24Layout layout_;
    int blockRows_ = 1;
    Bytes block_;
    // Points into block_, which keeps its size after the constructor; the next From overwrites
    // both.
    std::vector<const std::uint8_t*> rows_;
    bool failed_ = false;
};

struct EncodeState {
    DestinationManager destination;
    std::vector<JSAMPROW> rows;
};

// Returns false with the reason in errors. The sink may by then hold the start of a stream, which
// is of no use to the caller.
bool Encode(int width, int height, RowFeed& feed, RowLayout layout, JfifDensity density, base::ByteSink& sink,
            EncodeState* state, detail::JpegErrorManager* errors) {
    jpeg_compress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    state->destination.pub.init_destination = InitDestination;
    state->destination.pub.empty_output_buffer = EmptyOutput;
    state->destination.pub.term_destination = TermDestination;
    state->destination.sink = &sink;
    cinfo.dest = &state->destination.pub;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // The pixels' own byte order (B, G, R, and an unused byte for 32 bits) is handed over as it
    // stands; libjpeg takes the same RGB values from it that 3-component RGB rows would give.
    cinfo.input_components = layout == RowLayout::Bgrx32 ? 4 : 3;
    // The input colour space must be set before jpeg_set_defaults, which picks the JPEG's own
    // colour space from it.
    cinfo.in_color_space = layout == RowLayout::Bgrx32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // Quality and density come after jpeg_set_defaults, which would overwrite them. TRUE holds the
    // quantization values to the 1 to 255 that baseline allows.
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.density_unit = static_cast<UINT8>(density.Unit);
    cinfo.X_density = density.X;
    cinfo.Y_density = density.Y;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // next_scanline is advanced by jpeg_write_scanlines, so each call asks for the first row
        // not yet taken: a file feed gives one block at most, a feed in memory all it has left.
        const auto rows = feed.From(static_cast<int>(cinfo.next_scanline));
        state->rows.resize(rows.size());
        // libjpeg's interface takes non-const rows but only reads them when compressing, so the
        // cast lets nothing be changed.
        for (std::size_t i = 0; i < rows.size(); ++i) state->rows[i] = const_cast<JSAMPROW>(rows[i]);
        JDIMENSION done = 0;
        while (done < state->rows.size())
            done += jpeg_write_scanlines(&cinfo, state->rows.data() + done,
                                         static_cast<JDIMENSION>(state->rows.size()) - done);
    }
    // Flushes the last partial buffer through TermDestination, so a failing sink can still end the
    // encode here.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

ConvertResult EncodeTo(int width, int height, RowFeed& feed, RowLayout layout, base::ByteSink& sink,
                       JfifDensity density = {}) {
    // A negative height would turn into a huge unsigned one in libjpeg. Zero is let through, and
    // libjpeg refuses it with the same code.
    if (height < 0) return base::Fail(ImageError::Jpeg(JERR_EMPTY_IMAGE, "Empty JPEG image (DNL not supported)"));
    auto state = std::make_unique<EncodeState>();
    detail::JpegErrorManager errors;
    if (!Encode(width, height, feed, layout, density, sink, state.get(), &errors)) return base::Fail(ErrorOf(errors));
    return Outcome(errors);
}

// The result is an argument, so the conversion has finished before the sink's bytes are moved out.
// On failure the partial bytes stay behind in the sink.
BytesResult InMemory(const ConvertResult& result, base::MemorySink& sink) {
    if (!result) return base::Fail(result.Error());
    return std::move(sink.Bytes);
}

}  // namespace

JfifDensity JfifDensityOfBmp(gfx::BmpResolution resolution) {
    if (resolution.XPelsPerMetre <= 0 || resolution.YPelsPerMetre <= 0) return {};
    // 11811 pixels per metre (300 dpi) become 118 per centimetre.
    return {2, static_cast<std::uint16_t>(resolution.XPelsPerMetre / 100),
            static_cast<std::uint16_t>(resolution.YPelsPerMetre / 100)};
}

gfx::BmpResolution BmpResolutionOfJfif(JfifDensity density) {
    switch (density.Unit) {
    case 1: {
        // 10000 / 254 pixels per metre to the dot per inch.
        const auto perMetre = [](std::uint16_t dpi) {
            // Adding 127, half of 254, rounds to the nearest: 72 dpi gives 720127 / 254 = 2835,
            // where plain division would give 2834.
            return static_cast<std::int32_t>((std::int64_t{dpi} * 10000 + 127) / 254);
        };
        return {perMetre(density.X), perMetre(density.Y)};
    }
    case 2: return {std::int32_t{density.X} * 100, std::int32_t{density.Y} * 100};
    default: return {};
    }
}

BytesResult EncodeJpeg(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels) {
    static_assert(std::endian::native == std::endian::little, "pixels are read as B, G, R, A bytes");
    // A negative height makes an empty list here, and EncodeJpegRows then refuses it; cast
    // directly, it would ask for an enormous vector.
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(std::max(0, height)));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<const std::uint8_t*>(argb + strideInPixels * y);
    return EncodeJpegRows(width, height, rows, RowLayout::Bgrx32);
}

BytesResult EncodeJpegRows(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout) {
    if (height < 0 || rows.size() < static_cast<std::size_t>(height))
        return base::Fail(ImageError::Jpeg(JERR_EMPTY_IMAGE, "Empty JPEG image (DNL not supported)"));
    RowsInMemory feed(rows);
    base::MemorySink sink;
    return InMemory(EncodeTo(width, height, feed, layout, sink), sink);
}

ConvertResult ConvertBmpToJpeg(base::ByteSource& bmp, base::ByteSink& jpeg) {
    const std::uint64_t size = bmp.Size();
    Bytes head(static_cast<std::size_t>(std::min<std::uint64_t>(size, gfx::kBmpFileHeaderSize)));
    if (bmp.ReadAt(0, head) != static_cast<std::int64_t>(head.size())) return base::Fail(ImageError::Open({}));
    // The file header read first is enough for BmpHeadSize to tell how long the whole head is; the
    // head is then read again from the start at that length.
    head.resize(static_cast<std::size_t>(gfx::BmpHeadSize(head, size)));
    if (bmp.ReadAt(0, head) != static_cast<std::int64_t>(head.size())) return base::Fail(ImageError::Open({}));
    // Taken while head is still held, and used for both ways of encoding below.
    const JfifDensity density = JfifDensityOfBmp(gfx::ReadBmpResolution(head));
    if (auto layout = gfx::ReadBmp24Layout(head, size)) {
        head = {};
        RowsFromFile feed(bmp, *layout);
        auto done = EncodeTo(layout->Width, layout->Height, feed, RowLayout::Bgr24, jpeg, density);
        // Asked before done is returned: after a failed read the encode may well have succeeded,
        // but on stale rows.
        if (feed.Failed()) return base::Fail(ImageError::Open({}));
        return done;
    }
    // Every other kind is decoded whole; the file has been bounded in size by whoever opened it.
    Bytes whole(static_cast<std::size_t>(size));
    if (bmp.ReadAt(0, whole) != static_cast<std::int64_t>(whole.size())) return base::Fail(ImageError::Open({}));
    auto image = gfx::DecodeBmp(whole);
    if (!image) return base::Fail(ImageError::Format(image.Error()));
    // The decoded image has its own pixels, so the file's bytes are let go before the encode. The
    // row addresses below point into that image, whose rows lie Width pixels apart without
    // padding.
    whole = {};
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(image->Height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<const std::uint8_t*>(image->Pixels.data() +
                                                        static_cast<std::size_t>(image->Width) * y);
    RowsInMemory feed(rows);
    return EncodeTo(image->Width, image->Height, feed, RowLayout::Bgrx32, jpeg, density);
}

BytesResult ConvertBmpToJpeg(std::span<const std::uint8_t> bmp) {
    base::SpanSource source(bmp);
    base::MemorySink sink;
    return InMemory(ConvertBmpToJpeg(source, sink), sink);
}

ConvertResult DecodeJpegToBmp(base::ByteSource& jpeg, base::PositionedSink& bmp) {
    auto state = std::make_unique<DecodeState>();
    detail::JpegErrorManager errors;
    // On failure bmp may already have its full size and some of its rows, so the caller mustn't
    // keep it.
    if (!Decode(jpeg, bmp, state.get(), &errors)) return base::Fail(ErrorOf(errors));
    return Outcome(errors);
}

BytesResult DecodeJpegToBmp(std::span<const std::uint8_t> jpeg, std::optional<JpegWarning>* warning) {
    base::SpanSource source(jpeg);
    base::MemorySink sink;
    auto done = DecodeJpegToBmp(source, sink);
    // Set only on success, and then also cleared when there was no warning; after a failure the
    // caller's value is left as it was.
    if (done && warning) *warning = done->Warning;
    return InMemory(done, sink);
}

}  // namespace images
