// The module starts one GUI thread when it is loaded and leaves nothing
// behind when it is unloaded, with or without instances.
#include "tests/platform/linux/vst2/module/module_mapped.h"
#include "tools/testhosts/vst2_test_host.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>
#include <thread>

namespace {

int thread_count() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++n;
        closedir(dir);
    }
    return n;
}

TEST(EditorModule, LoadStartsOneGuiThreadAndUnloadLeavesNone) {
    ASSERT_FALSE(dunmere_module_mapped());
    // A sanitizer runtime may start a helper thread with the first thread
    // created; let that happen before taking the baseline.
    std::thread([] {}).join();
    const int before = thread_count();
    for (int round = 0; round < 3; ++round) {
        {
            Vst2Module module(DUNMERE_VST2_MODULE_PATH);
            ASSERT_TRUE(module.loaded()) << module.error();
            EXPECT_TRUE(dunmere_module_mapped());
            EXPECT_EQ(thread_count(), before + 1);
            if (round > 0) {
                // Instances come and go; the engine and its thread stay.
                Vst2TestHost a(module), b(module);
                ASSERT_NE(a.effect(), nullptr);
                ASSERT_NE(b.effect(), nullptr);
                a.close();
                EXPECT_EQ(thread_count(), before + 1);
            }
        }
        // The finaliser joined the thread before the code went away.
        EXPECT_FALSE(dunmere_module_mapped()) << "round " << round;
        EXPECT_EQ(thread_count(), before) << "round " << round;
    }
}

} // namespace
