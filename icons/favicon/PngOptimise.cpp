#include "icons/favicon/PngOptimise.h"

#include <cstdlib>

// Debian's libzopfli-dev ships libzopflipng without its header: its C interface is declared
// here as zopflipng 1.0.3 defines it, and only ever filled by CZopfliPNGSetDefaults.
extern "C" {
struct CZopfliPNGOptions {
    int lossy_transparent;
    int lossy_8bit;
    int* filter_strategies;
    int num_filter_strategies;
    int auto_filter_strategy;
    char** keepchunks;
    int num_keepchunks;
    int use_zopfli;
    int num_iterations;
    int num_iterations_large;
    int block_split_strategy;
};
void CZopfliPNGSetDefaults(CZopfliPNGOptions* options);
int CZopfliPNGOptimize(const unsigned char* png, size_t size, const CZopfliPNGOptions* options, int verbose,
                       unsigned char** result, size_t* resultSize);
}
static_assert(sizeof(CZopfliPNGOptions) == 56, "the layout zopflipng 1.0.3 fills");

namespace icons {

std::optional<std::vector<std::uint8_t>> OptimisePng(std::span<const std::uint8_t> png) {
    CZopfliPNGOptions options;
    CZopfliPNGSetDefaults(&options);
    options.lossy_transparent = 0;  // lossless to the last bit
    options.lossy_8bit = 0;
    // Fewer rounds than zopflipng's own 15 and 5: on icons the rest gains well under a per cent.
    options.num_iterations = 10;
    options.num_iterations_large = 3;
    unsigned char* out = nullptr;
    size_t outSize = 0;
    if (CZopfliPNGOptimize(png.data(), png.size(), &options, 0, &out, &outSize) != 0 || !out) {
        std::free(out);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(out, out + outSize);
    std::free(out);
    // zopflipng keeps the original when it cannot do better.
    if (bytes.size() > png.size()) return std::vector<std::uint8_t>(png.begin(), png.end());
    return bytes;
}

}  // namespace icons
