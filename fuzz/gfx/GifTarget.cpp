// The GIF size reader on arbitrary bytes: a size it reports comes from inside the file.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Gif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto gif = gfx::GetGifSize({data, size});
    if (gif.Ok() && (size < 13 + 10 || gif->Width > 0xFFFF || gif->Height > 0xFFFF)) std::abort();
    if (!gif.Ok() && !gfx::SizeUndetermined(gif.Error())) std::abort();
    return 0;
}
