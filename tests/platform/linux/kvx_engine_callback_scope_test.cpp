// Whether a callback of an engine runs on the calling thread
// (KVX_engine::callback_runs_on_this_thread), which an editor's teardown asks
// before it waits for its window: inside every kind of callback, on another
// thread meanwhile, after the callback has returned, and across two engines
// whose callbacks nest on one thread (the window system called back into a
// second engine's window from inside the first one's callback).
#include <atomic>
#include <thread>

#include "kvx_engine_test_support.h" // first: gtest before X headers

#include "ui/kvx_platform.h"

namespace {

// The callbacks the engine runs, each the way it comes: a neutral event
// dispatched on the test thread (a press; a paint or a tick of a window
// system that keeps its own timers and invalid regions), or the loop, run
// on the test thread until the callback stops it (the loop's GUI tick, a
// queued redraw, a task handed over from another thread).
enum class Kind { press, paint, tick_event, gui_tick, redraw, task };

struct ScopeCase {
    const char* name;
    Kind kind;
};

const ScopeCase kScopeCases[] = {
    {"press", Kind::press},       {"paint", Kind::paint},   {"tick event", Kind::tick_event},
    {"GUI tick", Kind::gui_tick}, {"redraw", Kind::redraw}, {"task", Kind::task},
};

// What callback_runs_on_this_thread said, and where.
struct Answers {
    bool ran = false;
    bool inside = false;             // the engine, inside its callback
    bool on_another_thread = true;   // the engine, on another thread meanwhile
    bool outer_in_nested = false;    // the engine, inside the second engine's nested press
    bool nested_in_nested = false;   // the second engine, inside its own press
    bool outer_after_nested = false; // the engine, once the nested press has returned
    bool nested_after_nested = true; // the second engine, once its press has returned
};

// An engine with one window, its connection open.
struct EngineWindow {
    explicit EngineWindow(void* data) {
        if (engine.open_display_connection() != 1) return;
        window = engine.create_new_kvx_window(0, 0, 16, 16, 1.0f, data);
        if (window < 0) return;
        generation = engine.kvx_window_generation(window);
        engine.select_kvx_input_events(window); // a queued redraw comes back as an Expose event
    }
    kvx_event event(kvx_event_type type) const {
        kvx_event e{};
        e.type = type;
        e.window = window;
        e.generation = generation;
        e.width = e.height = 8;
        e.button = 3; // never a double click
        return e;
    }
    KVX_engine engine;
    int window = -1;
    uint32_t generation = 0;
};

struct Probe {
    EngineWindow* outer = nullptr;
    EngineWindow* nested = nullptr;
    bool stops_the_loop = false;
    Answers answers;
};

void nested_press(int, int, int, int, void* data) {
    Probe& p = *static_cast<Probe*>(data);
    p.answers.outer_in_nested = p.outer->engine.callback_runs_on_this_thread();
    p.answers.nested_in_nested = p.nested->engine.callback_runs_on_this_thread();
}

// The body of every callback of the engine under test.
void look_from_inside(Probe& p) {
    KVX_engine& engine = p.outer->engine;
    Answers& a = p.answers;
    a.inside = engine.callback_runs_on_this_thread();
    std::thread([&] { a.on_another_thread = engine.callback_runs_on_this_thread(); }).join();
    p.nested->engine.dispatch_event(p.nested->event(kvx_event_type::button_press));
    a.outer_after_nested = engine.callback_runs_on_this_thread();
    a.nested_after_nested = p.nested->engine.callback_runs_on_this_thread();
    a.ran = true;
    if (p.stops_the_loop) engine.stop_engine();
}

void on_press(int, int, int, int, void* data) {
    look_from_inside(*static_cast<Probe*>(data));
}
void on_expose(int, int, int, int, int, void* data) {
    look_from_inside(*static_cast<Probe*>(data));
}
bool on_tick(void* data) {
    look_from_inside(*static_cast<Probe*>(data));
    return false;
}
void on_task(void* data) {
    look_from_inside(*static_cast<Probe*>(data));
}

// Makes the engine run one callback of the kind on the test thread.
void run_callback(Kind kind, EngineWindow& w, Probe& probe) {
    KVX_engine& e = w.engine;
    switch (kind) {
    case Kind::press:
        e.register_button_press_callback(w.window, on_press);
        e.dispatch_event(w.event(kvx_event_type::button_press));
        return;
    case Kind::paint:
        e.register_expose_callback(w.window, on_expose);
        e.dispatch_event(w.event(kvx_event_type::paint));
        return;
    case Kind::tick_event:
        e.register_gui_update_callback(w.window, on_tick);
        e.dispatch_event(w.event(kvx_event_type::tick));
        return;
    case Kind::gui_tick:
        probe.stops_the_loop = true;
        e.register_gui_update_callback(w.window, on_tick);
        e.set_gui_update_interval(1);
        e.run_engine();
        return;
    case Kind::redraw:
        probe.stops_the_loop = true;
        e.register_expose_callback(w.window, on_expose);
        e.kvx_queue_redraw(w.window, 0, 0, 8, 8);
        e.run_engine();
        return;
    case Kind::task: {
        probe.stops_the_loop = true;
        std::thread host([&] {
            while (!KVXEngineProbe::serving_tasks(e)) std::this_thread::yield();
            e.run_on_gui_thread(on_task, &probe, 60000);
        });
        e.run_engine();
        host.join();
        return;
    }
    }
}

TEST(EngineCallbackScope, ACallbackRunsOnItsThreadUntilItReturnsAlsoAcrossNestedEngines) {
    REQUIRE_X_SERVER();
    for (const ScopeCase& c : kScopeCases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        EngineWindow outer(&probe), nested(&probe);
        ASSERT_GE(outer.window, 0);
        ASSERT_GE(nested.window, 0);
        nested.engine.register_button_press_callback(nested.window, nested_press);
        probe.outer = &outer;
        probe.nested = &nested;

        run_callback(c.kind, outer, probe);

        const Answers& a = probe.answers;
        ASSERT_TRUE(a.ran);
        EXPECT_TRUE(a.inside);
        EXPECT_FALSE(a.on_another_thread);
        EXPECT_TRUE(a.outer_in_nested) << "the outer callback is hidden by the nested one";
        EXPECT_TRUE(a.nested_in_nested);
        EXPECT_TRUE(a.outer_after_nested) << "the nested callback's end closed the outer one";
        EXPECT_FALSE(a.nested_after_nested);
        EXPECT_FALSE(outer.engine.callback_runs_on_this_thread()) << "after it returned";
        EXPECT_FALSE(nested.engine.callback_runs_on_this_thread());
    }
}

} // namespace
