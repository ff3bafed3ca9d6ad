// Text drawing cost: one banner-length line into an editor-sized buffer.
#include <benchmark/benchmark.h>

#include <clocale>
#include <vector>

#include "ui/kvx_font_engine.h"

namespace {

void BM_draw_string(benchmark::State& state) {
    // Both benchmarks set the same locale first, so drawing and measuring run under the same
    // character handling.
    std::setlocale(LC_ALL, "C.UTF-8");
    KVX_font_engine font(nullptr);
    font.set_foreground_rgb(255, 220, 160);
    // A 400 by 20 RGBA buffer with every byte preset to 40, passed in pixbuf with a 1600-byte row
    // stride.
    std::vector<uint8_t> pixels(400 * 20 * 4, 40);
    kvx_pixbuf pixbuf{400, 20, 400 * 4, pixels.data(), nullptr, 0};
    const char* text = " Low Frequency  200 Cycles";
    for (auto _ : state) {
        font.draw_string(&pixbuf, text, 2, 15, 64);
        benchmark::DoNotOptimize(pixels.data());
    }
    // 26 is the character count of text: 1 + 3 + 1 + 9 + 2 + 3 + 1 + 6.
    state.SetItemsProcessed(state.iterations() * 26); // characters
}
BENCHMARK(BM_draw_string);

void BM_string_length(benchmark::State& state) {
    std::setlocale(LC_ALL, "C.UTF-8");
    KVX_font_engine font(nullptr);
    const char* text = " Low Frequency  200 Cycles";
    // Measures width only, with nothing drawn, to separate layout cost from rasterising.
    for (auto _ : state) benchmark::DoNotOptimize(font.get_string_length_in_pxls(text));
}
BENCHMARK(BM_string_length);

} // namespace
