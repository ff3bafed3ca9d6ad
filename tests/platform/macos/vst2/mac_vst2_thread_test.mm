// Host changes made on other threads (automation, programs, the host's
// bypass) while the view is open and its timer runs on the main thread: the
// view takes them at its ticks, without a data race (run under ThreadSanitizer).
#include "mac_vst2_fixture.h"

#include <atomic>
#include <thread>

using namespace mac_vst2_test;

namespace {

TEST_F(MacVst2, HostThreadChangesReachTheOpenViewAtItsTicks) {
    open_editor();
    std::atomic<bool> stop{false}, done{false};
    std::thread automation([&] {
        for (int i = 0; !stop.load(); ++i) {
            host->setParameter(i % 6, static_cast<float>(i % 100) / 100.0f);
            if (i % 50 == 0) host->dispatch(effSetProgram, 0, (i / 50) % 8);
            if (i % 30 == 0) host->dispatch(effSetBypass, 0, (i / 30) % 2);
            if (i % 10 == 0) std::this_thread::yield();
        }
        // The host's last word.
        host->dispatch(effSetProgram, 0, 4);
        host->setParameter(2, 0.25f);
        host->dispatch(effSetBypass, 0, 1);
        done = true;
    });
    // Meanwhile the main thread ticks and draws, and the user closes the
    // editor and opens it again.
    cocoa_test::pump_for(0.2);
    close_editor();
    open_editor();
    cocoa_test::pump_for(0.2);
    stop = true;
    EXPECT_TRUE(cocoa_test::pump_until([&] { return done.load(); }, 20.0));
    automation.join();
    cocoa_test::pump_for(0.1);
    // The view shows what the plug-in holds (the loop's edits went into the
    // programs too).
    EXPECT_EQ(core().current_program(), 4);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(core().mirror(p), host->getParameter(p)) << p;
    EXPECT_EQ(knob(2), 0.25f * 99.0f);
    EXPECT_TRUE(core().grey());
}

} // namespace
