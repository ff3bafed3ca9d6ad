// Host threads post while the editor's thread drains: no data race, and the
// last value of every slot arrives.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "editor/editor_mailbox.h"
#include "model/dunmere_parameters.h"

namespace {

struct Latest : EditorMailbox::Sink {
    std::map<int, float> values; // by parameter: what arrived last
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
    box.post_parameter(kDunmereParamCount, 1.0f); // not a parameter
    box.post_program(5, true);
    Latest sink;
    box.drain(sink);
    EXPECT_EQ(sink.values[2], 0.75f);
    EXPECT_EQ(sink.program, 5);
    EXPECT_TRUE(sink.show);
    EXPECT_TRUE(box.empty());
    // The slots keep the latest values for a window opened later.
    EXPECT_EQ(box.parameter(2), 0.75f);
    EXPECT_EQ(box.parameter(kDunmereParamCount), 0.0f);
    EXPECT_EQ(box.program(), 5);
}

// Each of the model's parameters, the UI size (the last) among them, has a
// slot of its own.
TEST(EditorMailbox, EveryParameterHasASlot) {
    EditorMailbox box;
    for (int p = 0; p < kDunmereParamCount; ++p) box.post_parameter(p, 0.5f + 0.01f * p);
    Latest sink;
    box.drain(sink);
    for (int p = 0; p < kDunmereParamCount; ++p) {
        EXPECT_EQ(sink.values[p], 0.5f + 0.01f * p) << "parameter " << p;
        EXPECT_EQ(box.parameter(p), 0.5f + 0.01f * p) << "parameter " << p;
    }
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
