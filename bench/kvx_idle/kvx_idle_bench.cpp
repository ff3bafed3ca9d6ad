// What an idle open editor window costs: the GUI loop runs with one window of
// the panel's size whose GUI-update callback fires every 50 ms and finds
// nothing to do.
// Reports the process's CPU time (user + system, getrusage) per second of
// wall time as a percentage of one core, and the ticks seen per second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "editor/editor_layout.h"
#include "ui/kvx_engine.h"

namespace {

double cpu_seconds() {
    rusage u = {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool idle_tick(void* data) {
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return true;
}

void BM_IdleWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    KVX_engine engine;
    if (!engine.open_display_connection()) {
        state.SkipWithError("cannot open the display");
        return;
    }
    std::atomic<int> ticks{0};
    const int window = engine.create_new_kvx_window(0, 0, kEditorPanelWidth, kEditorPanelHeight, 1.0f, &ticks);
    engine.select_kvx_input_events(window);
    engine.register_gui_update_callback(window, idle_tick);
    engine.set_gui_update_interval(50);
    engine.show_kvx_window(window);
    std::thread gui([&] { engine.run_engine(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // mapped, first exposes done

    const double seconds = double(state.range(0)) / 1000.0;
    double cpu = 0.0;
    int seen = 0;
    for (auto _ : state) {
        const int ticks_before = ticks.load();
        const double cpu_before = cpu_seconds();
        const auto wall_before = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
        cpu = (cpu_seconds() - cpu_before) / wall;
        seen = ticks.load() - ticks_before;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_core"] = cpu * 100.0;
    state.counters["ticks_per_s"] = double(seen) / seconds;

    engine.stop_engine();
    gui.join();
    engine.close_display_connection();
}

} // namespace

BENCHMARK(BM_IdleWindow)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
