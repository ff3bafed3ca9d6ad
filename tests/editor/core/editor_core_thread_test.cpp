// The core's thread rule, checked where the tree links the checked core (the
// test trees): the thread that calls the core first after a hand-over (the
// end of its opening, or hand_over()) owns it; another thread's call stops
// the process, while host changes posted from any thread and destruction by
// the core's maker stay allowed.
#include "tests/editor/core/editor_core_fixture.h"

#include <thread>

#include "editor/editor_profile.h"

namespace {

using namespace editor_core_test;

#ifdef DUNMERE_EDITOR_THREAD_CHECK
constexpr bool kThreadCheck = true;
#else
constexpr bool kThreadCheck = false;
#endif

TEST(EditorCoreThreadDeathTest, ACallOffTheCoresThreadIsCaught) {
    if (!kThreadCheck) GTEST_SKIP() << "this tree links the editor core without its thread check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EditorCoreHarness h(kEditorProfileLinuxVst2); // opened on this thread
    // The opening over, the core goes to the thread that serves its window;
    // host changes are still posted from any thread.
    std::thread gui([&] {
        h.tick();
        std::thread([&] { h.core->mailbox().post_parameter(kDunmereParamLFPeak, 1.0f); }).join();
        h.tick();
        EXPECT_EQ(h.core->mirror(kDunmereParamLFPeak), 1.0f);
    });
    gui.join();
    EXPECT_DEATH(h.tick(), "EditorCore called off its thread");
}

TEST(EditorCoreThreadDeathTest, AHandOverMovesTheCoreToTheNextThread) {
    if (!kThreadCheck) GTEST_SKIP() << "this tree links the editor core without its thread check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EditorCoreHarness h(kEditorProfileWindowsVst3);
    h.tick(); // this thread serves the window
    // The window is gone: its owner tears the core down on a thread of its own.
    h.core->hand_over();
    std::thread owner([&] {
        h.core->cleanup_gui_objects();
        h.core->set_engines(nullptr, nullptr);
    });
    owner.join();
    EXPECT_DEATH(h.tick(), "EditorCore called off its thread");
}

TEST(EditorCoreThread, TheGuiThreadOwnsTheCoreItsMakerFrees) {
    // As the X11 editor does: made on the host's thread, set up and used on
    // the GUI thread alone, freed on the host's thread once its window is gone.
    KVX_engine engine;
    KVX_font_engine fonts(&engine);
    RecordingHost host;
    FakeWindow window;
    auto core = std::make_unique<EditorCore>(kEditorProfileLinuxVst2, host, editor_inline_image);
    std::thread gui([&] {
        core->set_engines(&engine, &fonts);
        core->set_window(&window, 0);
        ASSERT_EQ(core->create_gui_objects(), 0);
        core->init_editor();
        core->draw_editor_window_contents();
        core->set_open(true);
        core->gui_update_handler();
    });
    gui.join();
    core.reset();
}

} // namespace
