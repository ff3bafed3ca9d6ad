// A host that unloads the plug-in keeps its own X error handling: the
// handler the module put in place while its editor was open does not
// outlive the module's code.
// gtest goes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/platform/linux/vst2/x11_test_support.h"
#include "tests/platform/linux/vst2/module/module_mapped.h"
#include "tools/testhosts/vst2_test_host.h"

#include <string>

using namespace x11test;

namespace {

int g_host_errors = 0;
unsigned char g_last_error_code = 0;
int host_error_handler(Display*, XErrorEvent* event) {
    ++g_host_errors;
    g_last_error_code = event->error_code;
    return 0;
}

TEST(EditorModuleXErrors, AfterTheUnloadTheHostsErrorsReachItsOwnHandler) {
    HostScreen screen(868, 161);
    ASSERT_TRUE(screen.ok()) << "no X server";
    XErrorHandler before = XSetErrorHandler(host_error_handler);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            Vst2Module module(DUNMERE_VST2_MODULE_PATH);
            ASSERT_TRUE(module.loaded()) << module.error();
            Vst2TestHost host(module);
            ASSERT_NE(host.effect(), nullptr);
            StdoutCapture log; // the engine's connection lines
            ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, screen.parent_handle()), 1);
            EXPECT_TRUE(wait_for([&] { return screen.editor() != 0; }));
            host.dispatch(effEditClose);
            host.close();
        }
        ASSERT_FALSE(dunmere_module_mapped());

        // Read without changing it: a handler left in the unloaded code
        // would crash the next error instead of failing here.
        XErrorHandler in_place = XSetErrorHandler(host_error_handler);
        ASSERT_EQ(in_place, host_error_handler);
        g_host_errors = 0;
        XWindowAttributes attributes;
        EXPECT_EQ(XGetWindowAttributes(screen.display, 0x3fffff0, &attributes), 0); // no such window
        EXPECT_EQ(g_host_errors, 1);
        EXPECT_EQ(g_last_error_code, BadWindow);
    }
    XSetErrorHandler(before);
}

} // namespace
