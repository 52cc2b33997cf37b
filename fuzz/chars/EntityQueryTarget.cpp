// Any text as an entity query: either a reason or characters, each printed as one line of six
// tab-separated fields.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "chars/core/Entities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = chars::SearchEntities({reinterpret_cast<const char*>(data), size});
    if (result.Error.has_value() == !result.Found.empty()) std::abort();
    for (const auto& found : result.Found) {
        const std::string line = chars::EntityLine(found);
        if (std::count(line.begin(), line.end(), '\t') != 5 || line.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
