#include "engine/backend/Font.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/backend/TextRasterizer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// A title pasted or stored at any length: words of five letters, or one word without a break.
std::string titleOf(std::size_t length, bool spaced) {
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(spaced && i % 6 == 5 ? ' ' : static_cast<char>('a' + i % 26));
    return text;
}

// The editor's title field on a phone: 224 x 63 at 24 pixels. The cost per character must stay flat as the text
// grows (complexity O(N)); a layout that measured every candidate line from its start again was quadratic.
void layOutTitle(benchmark::State& state, bool spaced) {
    TextRasterizer::Request request;
    request.text = titleOf(static_cast<std::size_t>(state.range(0)), spaced);
    request.font = FontCache::getInstance()->getFont(SystemFontResolver::getInstance()->resolve("Helvetica", ""), 24);
    request.boxWidth = 224;
    request.boxHeight = 63;
    if (!request.font) {
        state.SkipWithError("no system font");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRasterizer::render(request));
    state.SetComplexityN(state.range(0));
}

void BM_WrapSpacedTitle(benchmark::State& state) {
    layOutTitle(state, true);
}
BENCHMARK(BM_WrapSpacedTitle)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_WrapUnbrokenTitle(benchmark::State& state) {
    layOutTitle(state, false);
}
BENCHMARK(BM_WrapUnbrokenTitle)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
