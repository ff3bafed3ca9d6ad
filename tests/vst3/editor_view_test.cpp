/*
 * Tests the plug-in's editor view against FakePlatform, whose editors log each call they receive.
 * The tests cover the platform types accepted, the minimum size and how a rectangle is held to it,
 * resizing, opening the editor with the controller's current values, and sending later changes to
 * it. They also check that the controller stops reaching an editor once its view is removed or
 * released. Scaling is tested with a platform built with a scale of 1.5, and a run with no
 * platform installed shows that no editor is opened.
 */
#include <gtest/gtest.h>

#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// Returns the rectangle as left, top, right, bottom, so a whole rectangle can be compared in one
// check.
std::vector<int32> size_of(IPlugView* v) {
    ViewRect r{};
    EXPECT_EQ(v->getSize(&r), kResultOk);
    return {r.left, r.top, r.right, r.bottom};
}

// The rectangle is taken by value, adjusted by the view, and returned in its adjusted form.
std::vector<int32> constrained(IPlugView* v, ViewRect r) {
    EXPECT_EQ(v->checkSizeConstraint(&r), kResultTrue);
    return {r.left, r.top, r.right, r.bottom};
}

struct EditorFixture : testing::Test {
    // Members are destroyed in reverse order, so the view is released before the plug-in pair, and
    // the platform outlives both.
    FakePlatform platform;
    PluginPair plug;
    Ref<IPlugView> view;
    void SetUp() override {
        // The platform is installed before the view is created, so the view sees it from the
        // start.
        platform.install();
        view = Ref<IPlugView>(plug.controller->createView("editor"));
        ASSERT_TRUE(view);
    }
};

TEST_F(EditorFixture, PlatformTypeAndSizes) {
    EXPECT_EQ(view->isPlatformTypeSupported("FakeWindow"), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kInvalidArgument);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kInvalidArgument);
    EXPECT_EQ(view->canResize(), kResultTrue);
    EXPECT_EQ(size_of(view.get()), (std::vector<int32>{0, 0, 868, 161}));
    // A rectangle below the minimum keeps its origin and grows to the minimum size: 10 + 868 = 878
    // and 20 + 161 = 181. A larger one passes unchanged.
    EXPECT_EQ(constrained(view.get(), {10, 20, 400, 100}), (std::vector<int32>{10, 20, 878, 181}));
    EXPECT_EQ(constrained(view.get(), {0, 0, 2000, 500}), (std::vector<int32>{0, 0, 2000, 500}));
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
}

TEST_F(EditorFixture, OnSizeKeepsTheMinimumAndTellsControllerAndEditor) {
    int parent = 0;
    ASSERT_EQ(view->attached(&parent, "FakeWindow"), kResultOk);
    ViewRect small{0, 0, 500, 100};
    // A request below the minimum is raised to 868×161, and the editor is given that size.
    EXPECT_EQ(view->onSize(&small), kResultOk);
    EXPECT_EQ(size_of(view.get()), (std::vector<int32>{0, 0, 868, 161}));
    EXPECT_EQ(platform.last()->log.back(), "size 868 161");

    ViewRect big{0, 0, 1736, 322};
    EXPECT_EQ(view->onSize(&big), kResultOk);
    EXPECT_EQ(platform.last()->log.back(), "size 1736 322");
    // The size went to the controller (ids 98 and 99): the next view starts there.
    Ref<IPlugView> next(plug.controller->createView("editor"));
    EXPECT_EQ(size_of(next.get()), (std::vector<int32>{0, 0, 1736, 322}));
    // The size reaches the controller without any edit reported to the host.
    EXPECT_TRUE(plug.handler->calls.empty());
    view->removed();
}

TEST_F(EditorFixture, AttachOpensTheEditorWithTheControllersValues) {
    plug.controller->setParamNormalized(8, 0.45); // recalls preset 2
    plug.controller->setParamNormalized(97, 1.0);
    plug.controller->setParamNormalized(7, 0.3);
    int parent = 0;
    // An unsupported type opens no editor.
    EXPECT_EQ(view->attached(&parent, "HWND"), kInvalidArgument);
    EXPECT_EQ(platform.openCount(), 0);
    ASSERT_EQ(view->attached(&parent, "FakeWindow"), kResultOk);
    ASSERT_EQ(platform.openCount(), 1);
    FakeEditor* e = platform.last();
    EXPECT_EQ(e->parent, &parent);
    EXPECT_EQ(e->width, 868);
    EXPECT_EQ(e->height, 161);
    EXPECT_EQ(e->values.presetIndex, 2);
    // These are preset 2's values with Power set to 0.3 afterwards. Index 8 is the host bypass,
    // set to 1, because the preset index arrives separately.
    const float expected[9] = {0, 0.25f, 0.59f, 0.6f, 0.4f, 0.25f, 1, 0.3f, 1};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(e->values.value[i], expected[i]) << i;

    // Controller changes reach the open editor.
    plug.controller->setParamNormalized(4, 0.5);
    EXPECT_EQ(e->log.back(), "param 4 0.5");
    plug.controller->setParamNormalized(8, 0.2);
    // A recall sends the eight values, then the program's name, then the preset parameter last.
    const std::vector<std::string> recall(e->log.end() - 10, e->log.end());
    EXPECT_EQ(recall, (std::vector<std::string>{"param 0 0.8", "param 1 0.25", "param 2 0.4", "param 3 0",
                                                "param 4 0.4", "param 5 0.25", "param 6 1", "param 7 1",
                                                "program 1 Warm Acoustic", "param 8 0.2"}));

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(e->closed);
    const size_t logged = e->log.size();
    plug.controller->setParamNormalized(4, 0.7);
    // After removal the closed editor receives nothing more.
    EXPECT_EQ(e->log.size(), logged);
}

TEST_F(EditorFixture, RecallNamesEachPresetToTheEditor) {
    int parent = 0;
    ASSERT_EQ(view->attached(&parent, "FakeWindow"), kResultOk);
    const char* names[] = {"Factory Defaults", "Warm Acoustic", "Warm Vox", "Vox Air", "Bass Direct"};
    for (int k = 0; k < 5; ++k) {
        plug.controller->setParamNormalized(8, k / 5.0);
        const auto& log = platform.last()->log;
        // The name line is second to last, because "param 8" follows it.
        EXPECT_EQ(log[log.size() - 2], "program " + std::to_string(k) + " " + names[k]);
    }
    // Value 1.0 is held to the last preset.
    plug.controller->setParamNormalized(8, 1.0);
    EXPECT_EQ(platform.last()->log[platform.last()->log.size() - 2], "program 4 Bass Direct");
    view->removed();
}

TEST_F(EditorFixture, RemovedWithoutAttachOnlyTellsTheBase) {
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_TRUE(platform.calls.empty());
}

// No call may reach an editor that is gone, however the host orders things.
TEST_F(EditorFixture, ControllerForgetsRemovedAndDestroyedViews) {
    int parent = 0;
    ASSERT_EQ(view->attached(&parent, "FakeWindow"), kResultOk);
    // Attaching twice still keeps a single editor on the controller's list.
    ASSERT_EQ(view->attached(&parent, "FakeWindow"), kResultOk); // listed once
    EXPECT_EQ(platform.editors.size(), 1u);
    plug.controller->setParamNormalized(0, 0.5);
    EXPECT_EQ(platform.last()->log, (std::vector<std::string>{"param 0 0.5"}));

    // Released while still attached: the editor closes and the controller forgets it.
    view.reset();
    EXPECT_TRUE(platform.last()->closed);
    platform.calls.clear();
    plug.controller->setParamNormalized(0, 0.6);
    // A preset recall after the release reaches nothing either.
    plug.controller->setParamNormalized(8, 0.9);
    EXPECT_TRUE(platform.calls.empty());

    // Attached, removed, attached again: one fresh editor, told once per change.
    Ref<IPlugView> again(plug.controller->createView("editor"));
    ASSERT_EQ(again->attached(&parent, "FakeWindow"), kResultOk);
    ASSERT_EQ(again->removed(), kResultOk);
    ASSERT_EQ(again->attached(&parent, "FakeWindow"), kResultOk);
    EXPECT_EQ(platform.openCount(), 1);
    platform.calls.clear();
    plug.controller->setParamNormalized(1, 0.5);
    // The reattached editor receives exactly one call per change.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"param 1 0.5"}));
    again->removed();
}

TEST(Vst3EditorScale, WindowsSizesFollowTheScale) {
    FakePlatform platform("HWND", 1.5f);
    platform.install();
    PluginPair plug; // the controller takes its default size from the scale
    Ref<IPlugView> view(plug.controller->createView("editor"));
    // The sizes scale by 1.5: 868 × 1.5 = 1302, and 161 × 1.5 = 241.5. The default height becomes
    // 242, while the minimum the constraint enforces is 241.
    EXPECT_EQ(size_of(view.get()), (std::vector<int32>{0, 0, 1302, 242}));
    EXPECT_EQ(constrained(view.get(), {0, 0, 800, 100}), (std::vector<int32>{0, 0, 1302, 241}));
    ViewRect small{0, 0, 10, 10};
    view->onSize(&small);
    EXPECT_EQ(size_of(view.get()), (std::vector<int32>{0, 0, 1302, 241}));
}

TEST(Vst3EditorScale, NoPlatformNoEditor) {
    PluginPair plug;
    Ref<IPlugView> view(plug.controller->createView("editor"));
    ASSERT_TRUE(view);
    // With no platform installed, no type is accepted, attaching fails, and the size stays at the
    // unscaled default.
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kInvalidArgument);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(42), "X11EmbedWindowID"), kInvalidArgument);
    EXPECT_EQ(size_of(view.get()), (std::vector<int32>{0, 0, 868, 161}));
}

} // namespace
} // namespace vst3test
