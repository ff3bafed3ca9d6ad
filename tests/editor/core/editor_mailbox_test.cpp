// Host threads post while the editor's thread drains: no data race, and the
// last value of every slot arrives.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor/editor_mailbox.h"

namespace {

struct Latest : EditorMailbox::Sink {
    float values[EditorMailbox::kParameterSlots] = {};
    bool grey = false;
    int program = -1;
    bool show = false;
    void parameter_changed(int p, float v) override { values[p] = v; }
    void grey_changed(bool g) override { grey = g; }
    void program_changed(int p, bool s) override {
        program = p;
        show = s;
    }
};

TEST(EditorMailbox, LatestValuesArriveInIndexOrder) {
    EditorMailbox box;
    box.post_parameter(2, 0.25f);
    box.post_parameter(2, 0.75f);
    box.post_parameter(9, 1.0f); // not a slot
    box.post_program(5, true);
    Latest sink;
    box.drain(sink);
    EXPECT_EQ(sink.values[2], 0.75f);
    EXPECT_EQ(sink.program, 5);
    EXPECT_TRUE(sink.show);
    EXPECT_TRUE(box.empty());
    // The slots keep the latest values for a window opened later.
    EXPECT_EQ(box.parameter(2), 0.75f);
    EXPECT_EQ(box.parameter(9), 0.0f);
    EXPECT_EQ(box.program(), 5);
}

TEST(EditorMailbox, HostThreadsAndTheEditorThreadDoNotRace) {
    EditorMailbox box;
    std::atomic<bool> stop{false};
    std::thread host_a([&] {
        for (int i = 1; i <= 20000; ++i) box.post_parameter(i % 9, static_cast<float>(i));
    });
    std::thread host_b([&] {
        for (int i = 1; i <= 20000; ++i) {
            box.post_grey(i & 1);
            box.post_program(i % 8, i & 2);
        }
    });
    Latest sink;
    std::thread editor([&] {
        while (!stop.load()) box.drain(sink);
    });
    host_a.join();
    host_b.join();
    stop.store(true);
    editor.join();
    box.drain(sink);
    EXPECT_EQ(sink.values[20000 % 9], 20000.0f);
    EXPECT_EQ(sink.program, 20000 % 8);
}

} // namespace
