// What the macOS VST2 editor keeps of its plug-in for its views: held values,
// dropped non-numbers, and the changes drained on another thread than the
// one that makes them.
#include "platform/macos/vst2/vst2_editor_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Records what a drain hands over.
struct Taken : EditorMailbox::Sink {
    std::vector<std::pair<int, float>> parameters;
    std::vector<bool> greys;
    std::vector<std::pair<int, bool>> programs;
    void parameter_changed(int p, float v) override { parameters.push_back({p, v}); }
    void grey_changed(bool g) override { greys.push_back(g); }
    void program_changed(int p, bool show) override { programs.push_back({p, show}); }
};

TEST(Vst2EditorState, StartsFlatWithTheEffectInAndEnabled) {
    Vst2EditorState s;
    for (int p = 0; p < kDunmereParamCount; ++p) EXPECT_EQ(s.parameter(p), p == 6 ? 1.0f : 0.0f);
    EXPECT_EQ(s.host_effect_enable(), 1.0f);
    EXPECT_EQ(s.program(), 0);
}

TEST(Vst2EditorState, HostEnableIsHeldToZeroToOneAndNoNumberIsDropped) {
    struct Case {
        float given, kept;
        bool grey;
    };
    const Case cases[] = {{1.7f, 1.0f, false}, {-0.2f, 0.0f, true}, {0.5f, 0.5f, true}, {INFINITY, 1.0f, false}};
    Vst2EditorState s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        s.set_host_effect_enable(c.given);
        EXPECT_EQ(s.host_effect_enable(), c.kept);
        Taken t;
        s.changes().drain(t);
        EXPECT_EQ(t.greys, std::vector<bool>{c.grey});
    }
    s.set_host_effect_enable(NAN);
    EXPECT_EQ(s.host_effect_enable(), 1.0f);
    EXPECT_TRUE(s.changes().empty());
}

TEST(Vst2EditorState, ParametersAreHeldAndProgramsAskForTheirName) {
    Vst2EditorState s;
    Taken start; // the start values, as a first view takes them
    s.changes().drain(start);
    s.set_parameter(0, 0.3f);
    s.set_parameter(8, 2.0f);
    s.set_parameter(3, NAN);
    s.set_parameter(9, 0.5f);
    s.set_parameter(-1, 0.5f);
    s.set_program(5);
    EXPECT_EQ(s.parameter(0), 0.3f);
    EXPECT_EQ(s.parameter(8), 1.0f);
    EXPECT_EQ(s.parameter(3), 0.0f);
    EXPECT_EQ(s.program(), 5);
    Taken t;
    s.changes().drain(t);
    EXPECT_EQ(t.parameters, (std::vector<std::pair<int, float>>{{0, 0.3f}, {8, 1.0f}}));
    EXPECT_EQ(t.programs, (std::vector<std::pair<int, bool>>{{5, true}}));
}

// A host thread writes while the editor's thread reads and drains: the last
// values arrive, and ThreadSanitizer sees no race.
TEST(Vst2EditorState, AHostThreadAndTheEditorsThreadShareItWithoutALock) {
    Vst2EditorState s;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < 20000; ++i) {
            s.set_parameter(i % 9, static_cast<float>(i % 100) / 100.0f);
            s.set_host_effect_enable(static_cast<float>(i % 2));
            s.set_program(i % 8);
        }
        s.set_parameter(4, 0.75f);
        s.set_program(3);
        done = true;
    });
    Taken t;
    while (!done.load()) {
        s.changes().drain(t);
        (void)s.parameter(4);
    }
    host.join();
    s.changes().drain(t);
    EXPECT_EQ(s.parameter(4), 0.75f);
    ASSERT_FALSE(t.programs.empty());
    EXPECT_EQ(t.programs.back(), (std::pair<int, bool>{3, true}));
}

} // namespace
