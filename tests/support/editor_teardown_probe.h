// What the tests of an editor's teardown share on every window system: a
// host adapter of the test's, owned by its editor as the shipped adapters
// are, that records the editor's gestures and can hold a begin_edit, a hold
// on the gate just after it has decided (EditorHostGate's probe), and the
// scenarios of a teardown on another thread than the window's.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "editor/editor_host.h"
#include "editor/editor_host_gate.h"
#include "editor/editor_kvx_parts.h"

namespace editor_teardown_test {

// What the host saw of the editor's gestures, and a begin_edit the test can
// hold until it lets go. It outlives the host adapters that report to it.
class HostRecord {
public:
    void begin() {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++begins;
            changed.notify_all();
            hook = std::move(begin_hook);
            begin_hook = nullptr;
        }
        // The host's own work inside the call, before it answers.
        if (hook) hook();
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !holding; });
    }
    void perform() {
        std::lock_guard<std::mutex> lock(mutex);
        ++performs;
    }
    void end() {
        std::lock_guard<std::mutex> lock(mutex);
        ++ends;
        changed.notify_all();
    }

    void hold() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
    }
    // Runs `hook` inside the next begin_edit's host call.
    void on_begin(std::function<void()> hook) {
        std::lock_guard<std::mutex> lock(mutex);
        begin_hook = std::move(hook);
    }
    void let_go() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = false;
        changed.notify_all();
    }
    int begun() {
        std::lock_guard<std::mutex> lock(mutex);
        return begins;
    }
    int performed() {
        std::lock_guard<std::mutex> lock(mutex);
        return performs;
    }
    int ended() {
        std::lock_guard<std::mutex> lock(mutex);
        return ends;
    }
    // Waits until the host has seen `n` begins, or `n` ends.
    bool wait_for_begins(int n) {
        return wait([&] { return begins >= n; });
    }
    bool wait_for_ends(int n) {
        return wait([&] { return ends >= n; });
    }

private:
    template <class Done> bool wait(Done done) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), done);
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    std::function<void()> begin_hook;
    int begins = 0, performs = 0, ends = 0;
};

// The editor's host adapter, owned by its editor as the shipped adapters are.
class RecordingAdapter : public EditorHost {
public:
    explicit RecordingAdapter(HostRecord& r) : record(r) { ++alive; }
    ~RecordingAdapter() override { --alive; }
    void begin_edit(int) override { record.begin(); }
    void perform_edit(int, float) override { record.perform(); }
    void end_edit(int) override { record.end(); }

    static std::atomic<int> alive; // adapters made and not yet freed
private:
    HostRecord& record;
};
inline std::atomic<int> RecordingAdapter::alive{0};

// Holds the first call of the window's thread that meets the gate once
// armed, just after the gate has decided, until released (at the latest when
// the hold goes). One hold at a time in a program: it is the gate's probe
// while it lives.
class GateHold {
public:
    explicit GateHold(std::thread::id window_thread) : holder(window_thread) {
        current().store(this);
        EditorHostGate::set_probe(probe);
    }
    ~GateHold() {
        release();
        EditorHostGate::set_probe(nullptr);
        current().store(nullptr);
    }
    GateHold(const GateHold&) = delete;
    GateHold& operator=(const GateHold&) = delete;

    void arm() {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
    }
    bool wait_until_holding() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return holding; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    // Whether the call held was let through the gate.
    bool passed() {
        std::lock_guard<std::mutex> lock(mutex);
        return passes;
    }

private:
    static std::atomic<GateHold*>& current() {
        static std::atomic<GateHold*> hold{nullptr};
        return hold;
    }
    static void probe(bool gate_passes) {
        GateHold* h = current().load();
        if (!h) return;
        std::unique_lock<std::mutex> lock(h->mutex);
        if (!h->armed || std::this_thread::get_id() != h->holder) return;
        h->armed = false;
        h->holding = true;
        h->passes = gate_passes;
        h->changed.notify_all();
        h->changed.wait(lock, [h] { return h->released; });
    }

    const std::thread::id holder;
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, holding = false, passes = false, released = false;
};

// Looks every 2 ms, for at most 30 s, until `done`.
template <class Done> bool poll_until(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The scenarios take a window system's fixture with an open editor whose
// adapter is a RecordingAdapter: its `record`, its `editor`, `make_editor()`
// for another one, `start_a_gesture()` (true once the gesture's begin has
// reached the record, on the window's thread) and that thread's id,
// `window_thread()`.

// A handler still inside a host call when the editor's teardown runs out of
// time: the teardown says so and frees nothing the handler reaches, the host
// adapter included (with AddressSanitizer a freed one would be caught), not
// even at another editor's teardown while the handler still runs. The edit
// the handler began ends from the teardown, while the handler is still in
// the host; its later calls go nowhere, and the log says so once. Once the
// window has gone, the next editor's teardown frees what was left.
template <class Fixture> void expect_a_teardown_a_handler_outlasts_to_leave_all_it_reaches(Fixture& f) {
    f.record.hold();
    ASSERT_TRUE(f.start_a_gesture());
    EditorKvxWindow& window = f.editor->window();
    testing::internal::CaptureStdout();
    editor_kvx_teardown(std::move(f.editor), {50, true, true});
    EXPECT_EQ(RecordingAdapter::alive.load(), 1);
    EXPECT_EQ(f.record.ended(), 1) << "the begun edit ends from the teardown, the handler still held";
    editor_kvx_teardown(f.make_editor(), kEditorTeardownOnClose);
    EXPECT_EQ(RecordingAdapter::alive.load(), 1) << "freed while its handler still runs";
    f.record.let_go();
    const bool gone = window.wait_until_gone(30000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "** ERROR ** Dunmere: editor still busy at teardown\n"
              "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    ASSERT_TRUE(gone);
    EXPECT_EQ(f.record.performed(), 0);
    EXPECT_EQ(f.record.ended(), 1);

    editor_kvx_teardown(f.make_editor(), kEditorTeardownOnClose);
    EXPECT_EQ(RecordingAdapter::alive.load(), 0);
}

// The handler's host call returns while the teardown waits, and its next call
// is held just after the gate until the teardown has given up and the host
// has gone on (a plug-in freed then): the gate shut before the teardown
// began to wait, so that call goes nowhere.
template <class Fixture> void expect_a_call_made_while_the_teardown_waits_to_go_nowhere(Fixture& f) {
    f.record.hold();
    ASSERT_TRUE(f.start_a_gesture());
    GateHold hold(f.window_thread());
    EditorKvxWindow& window = f.editor->window();
    testing::internal::CaptureStdout();
    std::thread owner([&] { editor_kvx_teardown(std::move(f.editor), {200, true, true}); });
    const bool closed = poll_until([&] { return !window.is_open(); });
    hold.arm();
    f.record.let_go();
    const bool held = hold.wait_until_holding();
    owner.join(); // given up: the handler is held
    hold.release();
    const bool gone = window.wait_until_gone(30000);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(closed);
    ASSERT_TRUE(held);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(hold.passed());
    EXPECT_EQ(f.record.performed(), 0);
    EXPECT_EQ(f.record.ended(), 1); // the teardown's own, for the begun edit
}

} // namespace editor_teardown_test
