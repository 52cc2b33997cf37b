// Feeds one input to the icon reader: the count, then every icon it claims (up to a cap).
// Built once per container format: inputs of other kinds are passed over, so each fuzzer
// spends its time inside its own reader.
#include "icons/core/IconReader.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconPng.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr icons::FileKind Wanted = icons::FileKind::ICONS_FUZZ_KIND_NAME;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    if (icons::DetectKind(bytes) != Wanted) return 0;
    static const icons::PngDecoder png = icons::PngDecoder(icons::DecodePng);
    int count = icons::IconCount(bytes);
    if (count < 0) std::abort();
    for (int i = 0; i < count && i < 64; ++i) {
        auto icon = icons::ExtractIcon(bytes, i, png);
        if (icon.Ok()) {
            if (icon->Width != 32 || icon->Height != 32 || icon->Pixels.size() != 32u * 32u) std::abort();
            if (icons::WriteIco16(*icon).size() != icons::kIco16FileSize) std::abort();
        }
    }
    return 0;
}
