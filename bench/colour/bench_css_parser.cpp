// CSS colour reading and writing, in values per second: far faster than starting a process.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "colour/core/CssParser.h"

namespace {

// Each entry must be one ParseCss accepts, since both benchmarks dereference the result directly.
// The notations differ in cost, so the reported rate is an average over this mix and shifts when
// entries change.
const std::vector<std::string> kValues = {
    "#336699",
    "rebeccapurple",
    "rgb(51 102 153 / 50%)",
    "rgba(51, 102, 153, 0.5)",
    "hsl(210 50% 40%)",
    "hwb(210 20% 40%)",
    "oklch(60% 0.15 250)",
    "lab(50 40 -20)",
    "color(display-p3 1 0 0)",
    "color-mix(in oklch, red 30%, blue)",
    "rgb(from rebeccapurple calc(r * 2) g b)",
};

void ParseAndSerialize(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps round the list, one value per iteration: with 11 entries, i = 11 reads
        // "#336699" again. So the iteration count is also the number of items processed.
        const auto parsed = colour::ParseCss(kValues[i++ % kValues.size()]);
        std::string text = colour::SerializeCss(*parsed);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseAndSerialize);

void ParseMapIntoSrgb(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto parsed = colour::ParseCss(kValues[i++ % kValues.size()]);
        benchmark::DoNotOptimize(colour::ToSrgb8(*parsed));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseMapIntoSrgb);

}  // namespace
BENCHMARK_MAIN();
