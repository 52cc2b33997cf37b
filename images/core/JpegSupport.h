#pragma once

// libjpeg's fatal errors come back here by longjmp, carrying libjpeg's message code and its own
// text for it. Its first warning (corrupt data it can decode past) is kept for the caller, and a
// decode can be stopped from inside libjpeg for a reason of ours (Stop).
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/ByteStream.h"

#include <jpeglib.h>
#include <jerror.h>

namespace images::detail {

// Why a decode or an encode was ended by us rather than by libjpeg.
enum class JpegStop { None, TooManyScans, NoCompleteScan, SinkFailed, SourceFailed };

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code = 0;
    char message[JMSG_LENGTH_MAX] = {};
    JpegStop stop = JpegStop::None;
    int warningCode = 0;  // the first warning; 0 when there was none
    char warning[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] inline void JpegStopWith(j_common_ptr cinfo, JpegStop stop) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    manager->stop = stop;
    std::longjmp(manager->jump, 1);
}

inline void JpegErrorExit(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    manager->code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// The warnings that say the entropy-coded data ran out or broke where the decoder needed it,
// after which libjpeg fills the rest of the scan with grey. The end of the file alone says
// nothing yet: the decoder reads ahead, and a file that lacks only its end marker is whole.
inline bool DataBroke(int code) {
    return code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_MUST_RESYNC;
}

// Level -1 is a warning; higher levels are trace messages, which are dropped. Data that breaks
// while the first scan is still short of its last row leaves no complete scan: the picture
// would be libjpeg's grey filling, so the decode stops there, telling the first warning, which
// names the cause ("Premature end of JPEG file" before the break it led to).
inline void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    ++cinfo->err->num_warnings;
    if (manager->warningCode == 0) {
        manager->warningCode = cinfo->err->msg_code;
        (*cinfo->err->format_message)(cinfo, manager->warning);
    }
    if (cinfo->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (DataBroke(cinfo->err->msg_code) && d->input_scan_number == 1 && d->input_iMCU_row < d->total_iMCU_rows) {
            manager->code = manager->warningCode;
            std::snprintf(manager->message, sizeof manager->message, "%s", manager->warning);
            JpegStopWith(cinfo, JpegStop::NoCompleteScan);
        }
    }
}

inline void JpegOutputMessage(j_common_ptr) {}

inline jpeg_error_mgr* InstallJpegErrors(JpegErrorManager& manager) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = JpegErrorExit;
    manager.pub.emit_message = JpegEmitMessage;
    manager.pub.output_message = JpegOutputMessage;
    return &manager.pub;
}

// The block that goes between a file and libjpeg at a time.
inline constexpr std::size_t kJpegChunkBytes = 64 * 1024;

// ---- libjpeg's input from a ByteSource, a chunk at a time. At the end of the bytes it warns
// and gives an end-of-image marker, as libjpeg's own file source does.

struct SourceManager {
    jpeg_source_mgr pub;
    base::ByteSource* source;
    std::uint64_t offset;
    JOCTET buffer[kJpegChunkBytes];
};

inline void InitSource(j_decompress_ptr) {}

inline boolean FillInput(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    const std::int64_t n = src->source->ReadAt(src->offset, src->buffer);
    if (n < 0) JpegStopWith(reinterpret_cast<j_common_ptr>(cinfo), JpegStop::SourceFailed);
    std::size_t got = static_cast<std::size_t>(n);
    if (got == 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->offset += static_cast<std::uint64_t>(n);
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    return TRUE;
}

inline void SkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    const auto skip = static_cast<std::uint64_t>(count);
    if (skip <= src->pub.bytes_in_buffer) {
        src->pub.next_input_byte += skip;
        src->pub.bytes_in_buffer -= static_cast<std::size_t>(skip);
        return;
    }
    src->offset += skip - src->pub.bytes_in_buffer;
    src->pub.bytes_in_buffer = 0;
}

inline void TermSource(j_decompress_ptr) {}

inline void UseSource(j_decompress_ptr cinfo, SourceManager* src, base::ByteSource& source) {
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInput;
    src->pub.skip_input_data = SkipInput;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->source = &source;
    src->offset = 0;
    cinfo->src = &src->pub;
}

}  // namespace images::detail
