// Any text as a colour value: a value accepted gives every format, and its #rrggbb and rgb()
// read back as the same colour; the CSS serialization of any value accepted reads back, and
// writes the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "colour/core/CssColour.h"
#include "colour/core/CssParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto css = colour::ParseCss(input)) {
        const std::string once = colour::SerializeCss(*css);
        const auto again = colour::ParseCss(once);
        if (!again || colour::SerializeCss(*again) != once) std::abort();
    }
    const auto parsed = colour::ParseCssColour(input);
    if (!parsed) return 0;
    if (parsed->Red < 0 || parsed->Red > 255 || parsed->Green < 0 || parsed->Green > 255 || parsed->Blue < 0 ||
        parsed->Blue > 255)
        std::abort();
    if (colour::ColourFormats(*parsed).size() != 10) std::abort();
    for (const std::string& text : {colour::LowerHex(*parsed), colour::RgbText(*parsed)}) {
        const auto back = colour::ParseCssColour(text);
        if (!back || back->Hex != parsed->Hex) std::abort();
    }
    return 0;
}
