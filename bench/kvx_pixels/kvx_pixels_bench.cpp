// The editor stretches its panel into the window on every expose:
// the whole window after a resize, small rectangles for control updates.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "editor/editor_layout.h"
#include "ui/kvx_background_pattern.h"
#include "ui/kvx_catmull_rom.h"
#include "ui/kvx_pixel_ops.h"

namespace {

// The benchmarks all use the editor's panel size, so the measured costs match the panel the editor
// actually stretches.
constexpr int panel_w = kEditorPanelWidth, panel_h = kEditorPanelHeight;

// Source panel with 4 bytes per pixel. Seed 1 makes the bytes the same on every run, so timings
// compare across runs.
struct Panel {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(panel_w) * panel_h * 4);
    Panel() {
        std::mt19937 rng(1);
        for (auto& b : bytes) b = uint8_t(rng());
    }
    // The stride is panel_w * 4, so rows are packed with no padding between them.
    kvx_rgba_view view() { return kvx_rgba_view{bytes.data(), panel_w * 4, panel_w, panel_h}; }
};

struct Screen {
    std::vector<uint8_t> bytes;
    kvx_surface s;
    // Destination surface with 4 bytes per pixel and packed rows, sized by the caller.
    Screen(int w, int h) : bytes(size_t(w) * h * 4) {
        s = kvx_surface{bytes.data(), w * 4, w, h, 4, false, kvx_pixel_format_from_masks(0xFF0000, 0xFF00, 0xFF)};
    }
};

void BM_StretchWholeWindow(benchmark::State& state) {
    // The Args 8, 12 and 16 give zooms of 1.0, 1.5 and 2.0.
    const float zoom = float(state.range(0)) / 8.0f;
    Panel panel;
    // The extra pixel keeps each side at least panel size times zoom after int truncation. For
    // example, 1.5 times an odd width truncates down, and the +1 restores the lost column.
    Screen screen(int(panel_w * zoom) + 1, int(panel_h * zoom) + 1);
    for (auto _ : state) {
        kvx_stretch_catrom(panel.view(), screen.s, 0, 0, screen.s.width, screen.s.height, 0, 0, zoom);
        benchmark::ClobberMemory();
    }
    // Items are destination pixels written per iteration, so the items rate is output pixels per
    // second.
    state.SetItemsProcessed(state.iterations() * int64_t(screen.s.width) * screen.s.height);
}
BENCHMARK(BM_StretchWholeWindow)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_StretchKnobExpose(benchmark::State& state) {
    Panel panel;
    Screen screen(panel_w * 2 + 1, panel_h * 2 + 1);
    for (auto _ : state) {
        // A 172-pixel square at (600, 100) on the doubled screen: one small expose rectangle, not
        // the whole window.
        kvx_stretch_catrom(panel.view(), screen.s, 600, 100, 172, 172, 0, 0, 2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchKnobExpose)->Unit(benchmark::kMicrosecond);

void BM_BackgroundPattern(benchmark::State& state) {
    // The screen is 80 pixels wider than the doubled panel, so the fill covers more than the
    // stretched panel.
    Screen screen(panel_w * 2 + 80, panel_h * 2);
    for (auto _ : state) {
        kvx_fill_background(screen.s, kvx_background_pattern{112, 112, 112, 40, 2, 16, 2});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackgroundPattern)->Unit(benchmark::kMicrosecond);

void BM_CombineKnobFrame(benchmark::State& state) {
    Panel panel, frame;
    for (auto _ : state) {
        // Both panels come from the same seed, so they hold identical bytes.
        kvx_combine_rgba(frame.view(), panel.view(), kvx_area{0, 0, 100, 40, 86, 86});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CombineKnobFrame)->Unit(benchmark::kMicrosecond);

} // namespace
