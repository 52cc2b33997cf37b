// The EMF and WMF header reader, and the icon directory reader, on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Ico.h"
#include "gfx/formats/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto meta = gfx::ReadMetafileSize(bytes); meta && (meta->Width < 0 || meta->Height < 0)) std::abort();
    auto directory = gfx::ReadIcoDirectory(bytes);
    auto ico = gfx::ReadIcoSize(bytes);
    // The size reader accepts exactly the directories whose every entry lies inside the file.
    if (ico.Ok() && !directory.Ok()) std::abort();
    if (directory.Ok()) {
        bool whole = true;
        for (const gfx::IcoEntry& e : *directory) {
            if (e.Data && (e.Data->data() < data || e.Data->data() + e.Data->size() > data + size)) std::abort();
            whole = whole && e.Data.has_value();
        }
        if (whole != ico.Ok()) std::abort();
    }
    return 0;
}
