// The gate between an editor's core and its host adapter: what passes while
// it is open, what reaches the adapter once it has shut or its window has
// closed (only the ends of the edits that began, sent by the closing call
// itself), and who ends an edit when a handler and the closing thread race.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_host_gate.h"

namespace {

// The adapter: records every call with the thread it came on, answers as a
// host that takes presses and names its programs, and can hold a begin_edit
// until the test lets it go.
class RecordingAdapter : public EditorHost {
public:
    void begin_edit(int p) override {
        record("begin " + std::to_string(p));
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !holding; });
    }
    void perform_edit(int p, float) override { record("perform " + std::to_string(p)); }
    void end_edit(int p) override { record("end " + std::to_string(p)); }
    bool offer_press(int p, uint32_t) override {
        record("offer " + std::to_string(p));
        return false;
    }
    void select_program(int p) override { record("select " + std::to_string(p)); }
    void program_selected() override { record("selected"); }
    bool program_name(int p, char* name, size_t size) override {
        record("name " + std::to_string(p));
        std::snprintf(name, size, "Adapter's");
        return true;
    }
    void gate_shut() override { record("gate_shut"); }
    void request_size(int w, int h) override { record("size " + std::to_string(w) + "x" + std::to_string(h)); }

    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(mutex);
        return on;
    }
    void hold() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
    }
    void let_go() {
        std::lock_guard<std::mutex> lock(mutex);
        holding = false;
        changed.notify_all();
    }
    bool wait_for_calls(size_t n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return seen.size() >= n; });
    }

private:
    void record(const std::string& call) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(call);
        on.push_back(std::this_thread::get_id());
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    std::vector<std::string> seen;
    std::vector<std::thread::id> on;
};

typedef std::vector<std::string> Calls;

// Every call of the gate, with what it answers when it goes nowhere.
struct GateCall {
    const char* name;
    std::function<void(EditorHostGate&)> call;
};
const GateCall kEveryCall[] = {
    {"begin_edit", [](EditorHostGate& g) { g.begin_edit(4); }},
    {"perform_edit", [](EditorHostGate& g) { g.perform_edit(4, 0.5f); }},
    {"end_edit", [](EditorHostGate& g) { g.end_edit(4); }},
    {"offer_press", [](EditorHostGate& g) { EXPECT_TRUE(g.offer_press(4, 0)) << "the press is the editor's"; }},
    {"select_program", [](EditorHostGate& g) { g.select_program(2); }},
    {"program_selected", [](EditorHostGate& g) { g.program_selected(); }},
    {"program_name",
     [](EditorHostGate& g) {
         char name[16] = "unchanged";
         EXPECT_FALSE(g.program_name(2, name, sizeof name));
         EXPECT_STREQ(name, "");
     }},
    {"request_size", [](EditorHostGate& g) { g.request_size(1736, 322); }},
};

// After shut(), no call reaches the adapter: shut itself ends the edit that
// began (and only that one), then tells the adapter once, a second shut
// included. The first call that goes nowhere says so, once.
TEST(EditorHostGate, AfterShutNothingButTheEndOfTheBegunEditReachesTheAdapter) {
    for (const GateCall& c : kEveryCall) {
        SCOPED_TRACE(c.name);
        RecordingAdapter adapter;
        EditorHostGate gate(adapter);
        gate.begin_edit(3);
        gate.begin_edit(6);
        gate.end_edit(6); // ended by the core: not again
        gate.shut();
        gate.shut();
        const Calls at_shut = {"begin 3", "begin 6", "end 6", "end 3", "gate_shut"};
        EXPECT_EQ(adapter.calls(), at_shut);
        testing::internal::CaptureStdout();
        c.call(gate);
        c.call(gate);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
        EXPECT_EQ(adapter.calls(), at_shut);
    }
}

// A window that closes ends its begun edits as a shut does, and the calls go
// nowhere without a word until the next opening; the adapter is not told,
// since nothing is torn down. Once open again every call passes, and an end
// with no begin passes as the core's release sends it.
TEST(EditorHostGate, AClosedWindowsEditsEndAndItsCallsGoNowhereUntilItOpensAgain) {
    RecordingAdapter adapter;
    EditorHostGate gate(adapter);
    gate.begin_edit(0);
    gate.perform_edit(0, 0.25f);
    testing::internal::CaptureStdout();
    gate.close();
    for (const GateCall& c : kEveryCall) c.call(gate);
    gate.close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(adapter.calls(), (Calls{"begin 0", "perform 0", "end 0"}));

    gate.reopen();
    gate.end_edit(7);
    gate.begin_edit(1);
    gate.request_size(10, 20);
    char name[16];
    EXPECT_TRUE(gate.program_name(-1, name, sizeof name));
    EXPECT_FALSE(gate.offer_press(1, 0));
    gate.shut();
    EXPECT_EQ(adapter.calls(), (Calls{"begin 0", "perform 0", "end 0", "end 7", "begin 1", "size 10x20", "name -1",
                                      "offer 1", "end 1", "gate_shut"}));
    gate.reopen(); // shut is for good
    gate.perform_edit(1, 1.0f);
    EXPECT_EQ(adapter.calls().size(), 10u);
}

// A handler still inside the host's begin when the gate shuts on another
// thread (the host's, which may hold a lock the handler's call waits for):
// shut neither waits for it nor leaves its edit open. The end comes from the
// shutting thread, and the handler's later calls go nowhere.
TEST(EditorHostGate, AShutWhileTheBeginIsInTheHostEndsItWithoutWaiting) {
    RecordingAdapter adapter;
    EditorHostGate gate(adapter);
    adapter.hold();
    std::thread handler([&] {
        gate.begin_edit(5);
        gate.perform_edit(5, 0.5f);
        gate.end_edit(5);
    });
    ASSERT_TRUE(adapter.wait_for_calls(1));
    std::atomic<bool> shut_returned{false};
    std::thread::id closing_thread;
    std::thread closer([&] {
        closing_thread = std::this_thread::get_id();
        testing::internal::CaptureStdout();
        gate.shut();
        shut_returned = true;
    });
    const bool returned_while_held = adapter.wait_for_calls(3) && [&] {
        closer.join();
        return shut_returned.load();
    }();
    adapter.let_go();
    if (closer.joinable()) closer.join();
    handler.join();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(returned_while_held) << "shut waited for the handler's host call";
    EXPECT_EQ(adapter.calls(), (Calls{"begin 5", "end 5", "gate_shut"}));
    ASSERT_EQ(adapter.threads().size(), 3u);
    EXPECT_EQ(adapter.threads()[1], closing_thread);
}

// A handler's whole edits racing a shut on another thread, the shut landing
// while the handler is busy: whichever takes an edit's end first sends it,
// so every begin that reached the adapter has exactly one end, the adapter is
// told once, and the gate stays shut.
TEST(EditorHostGate, EveryBegunEditEndsOnceWhenAHandlerRacesTheShut) {
    for (int round = 0; round < 300; ++round) {
        RecordingAdapter adapter;
        EditorHostGate gate(adapter);
        std::atomic<bool> stop{false};
        testing::internal::CaptureStdout();
        std::thread handler([&] {
            for (int i = 0; !stop.load(); ++i) {
                gate.begin_edit(i % 8);
                gate.end_edit(i % 8);
            }
        });
        const bool busy = adapter.wait_for_calls(16);
        gate.shut();
        stop = true;
        handler.join();
        const size_t at_shut = adapter.calls().size();
        gate.begin_edit(0);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(busy);
        int open_edits[8] = {}, told = 0;
        for (const std::string& c : adapter.calls()) {
            int p = 0;
            if (std::sscanf(c.c_str(), "begin %d", &p) == 1) ++open_edits[p];
            if (std::sscanf(c.c_str(), "end %d", &p) == 1) --open_edits[p];
            if (c == "gate_shut") ++told;
        }
        for (int p = 0; p < 8; ++p) ASSERT_EQ(open_edits[p], 0) << "parameter " << p << ", round " << round;
        ASSERT_EQ(told, 1);
        ASSERT_EQ(adapter.calls().size(), at_shut) << "passed after the shut, round " << round;
    }
}

} // namespace
