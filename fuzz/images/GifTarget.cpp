// The GIF size reader on arbitrary bytes.
#include <cstdint>
#include <sstream>
#include <string>

#include "images/core/HeaderReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    images::GifSizeFromStream(in);
    return 0;
}
