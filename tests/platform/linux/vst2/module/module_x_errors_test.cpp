// A host that unloads the plug-in keeps its own X error handling: the
// handler the module put in place while its editor was open does not
// outlive the module's code.
// gtest goes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/platform/linux/vst2/x11_test_support.h"
#include "tests/platform/linux/vst2/module/module_mapped.h"
#include "tools/testhosts/vst2_test_host.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace x11test;

namespace {

int g_host_errors = 0;
unsigned char g_last_error_code = 0;
int host_error_handler(Display*, XErrorEvent* event) {
    ++g_host_errors;
    g_last_error_code = event->error_code;
    return 0;
}

// One X error on the host's connection: true when it reached the host's
// handler, once. A handler left in unloaded code crashes here instead.
bool next_error_reaches_the_host(Display* display) {
    g_host_errors = 0;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, 0x3fffff0, &attributes); // no such window
    return g_host_errors == 1 && g_last_error_code == BadWindow;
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
        EXPECT_TRUE(next_error_reaches_the_host(screen.display));
    }
    XSetErrorHandler(before);
}

// Another library in the host's process sets its own X error handler, which
// passes errors on to the one it replaced, as toolkits and other plug-ins do.
XErrorHandler g_replaced = nullptr;
int other_library_handler(Display* display, XErrorEvent* event) {
    return g_replaced ? g_replaced(display, event) : 0;
}

// A second copy of the module at a path of its own: the module's file read
// into memory (/proc/self/fd/N), so that nothing is left on disk.
class ModuleCopy {
public:
    ModuleCopy() : fd(memfd_create("Dunmere-copy.so", MFD_CLOEXEC)) {
        std::ifstream in(DUNMERE_VST2_MODULE_PATH, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ok = fd >= 0 && !bytes.empty() && write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    ~ModuleCopy() {
        if (fd >= 0) ::close(fd);
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd); }
    static bool mapped() { return dunmere_module_mapped("/memfd:Dunmere-copy.so"); }

    const int fd;
    bool ok = false;
};

// What another handler of the process does around ours, or which of two
// copies of the module, both with their editors open, goes first. Where a
// handler we do not own may lead into ours after the unload, the module
// stays loaded; otherwise it really goes.
enum class Around {
    kChainsToOurs,         // set over ours once the editor is open, and left in place
    kPutsOursBackLater,    // the same, and puts back the one it replaced after the unload
    kGivesBackBeforeClose, // puts back the one it replaced before the editor closes
    kTwoCopiesFirstGoesFirst,
    kTwoCopiesSecondGoesFirst,
};
struct UnloadCase {
    const char* name;
    Around around;
    bool first_stays_loaded;
};
const UnloadCase kUnloadCases[] = {
    {"AnotherLibraryChainsToOurs", Around::kChainsToOurs, true},
    {"AnotherLibraryPutsOursBackAfterTheUnload", Around::kPutsOursBackLater, true},
    {"TwoCopiesTheFirstLoadedUnloadedFirst", Around::kTwoCopiesFirstGoesFirst, true},
    {"TwoCopiesUnloadedInTheReverseOrder", Around::kTwoCopiesSecondGoesFirst, false},
    {"AnotherLibraryGivesBackBeforeTheClose", Around::kGivesBackBeforeClose, false},
};

// One copy of the module with an instance whose editor is open in the host's window.
struct OpenEditor {
    explicit OpenEditor(const std::string& path) : module(path), host(module) {}
    bool open(HostScreen& screen, size_t editors_after) {
        return host.effect() && host.dispatch(effEditOpen, 0, 0, screen.parent_handle()) == 1 &&
               wait_for([&] { return screen.children().size() == editors_after && screen.viewable(screen.editor()); });
    }
    void close_and_unload() {
        host.dispatch(effEditClose);
        host.close();
        module.unload();
    }
    Vst2Module module;
    Vst2TestHost host;
};

// The case in a process of its own (a module kept loaded stays so for the
// rest of the process); what went wrong, or nothing.
std::string run_unload_case(const UnloadCase& c) {
    HostScreen screen(868, 161);
    if (!screen.ok()) return "no X server";
    XSetErrorHandler(host_error_handler);
    const bool two_copies =
        c.around == Around::kTwoCopiesFirstGoesFirst || c.around == Around::kTwoCopiesSecondGoesFirst;
    OpenEditor first(DUNMERE_VST2_MODULE_PATH);
    if (!first.open(screen, 1)) return "the first editor did not open: " + first.module.error();
    std::unique_ptr<ModuleCopy> copy;
    std::unique_ptr<OpenEditor> second;
    if (two_copies) {
        copy.reset(new ModuleCopy);
        if (!copy->ok) return "the module could not be copied";
        second.reset(new OpenEditor(copy->path()));
        if (!second->open(screen, 2)) return "the second editor did not open: " + second->module.error();
    } else {
        g_replaced = XSetErrorHandler(other_library_handler);
        if (c.around == Around::kGivesBackBeforeClose) XSetErrorHandler(g_replaced);
    }

    if (c.around == Around::kTwoCopiesSecondGoesFirst) {
        second->close_and_unload();
        if (!next_error_reaches_the_host(screen.display)) return "after the second copy's unload";
    }
    first.close_and_unload();
    if (c.around == Around::kPutsOursBackLater) XSetErrorHandler(g_replaced);
    if (!next_error_reaches_the_host(screen.display)) return "after the first copy's unload";
    if (c.around == Around::kTwoCopiesFirstGoesFirst) {
        second->close_and_unload();
        if (!next_error_reaches_the_host(screen.display)) return "after the second copy's unload";
    }
    if (dunmere_module_mapped() != c.first_stays_loaded)
        return c.first_stays_loaded ? "the first copy was unloaded" : "the first copy stayed loaded";
    if (two_copies && ModuleCopy::mapped()) return "the second copy stayed loaded";
    return "";
}

void PrintTo(const UnloadCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorModuleXErrorsUnload : public testing::TestWithParam<UnloadCase> {};

TEST_P(EditorModuleXErrorsUnload, AHandlerThatMayLeadIntoTheModuleKeepsItLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, with the module's own GUI thread
    const UnloadCase c = GetParam();
    const auto in_a_process_of_its_own = [&] {
        alarm(120);                             // a close that waits for ever fails the case, not the run
        std::freopen("/dev/null", "w", stdout); // the engine's connection lines
        const std::string failure = run_unload_case(c);
        if (failure.empty()) std::_Exit(0);
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::_Exit(1);
    };
    EXPECT_EXIT(in_a_process_of_its_own(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorModuleXErrorsUnload, testing::ValuesIn(kUnloadCases),
                         [](const testing::TestParamInfo<UnloadCase>& info) { return info.param.name; });

} // namespace
