// The EMF and WMF header reader, and the icon directory reader, on arbitrary bytes.
#include <cstdint>

#include "platform/formats/Ico.h"
#include "platform/formats/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::formats::ReadMetafileSize({data, size});
    platform::formats::ReadIcoSize({data, size});
    return 0;
}
