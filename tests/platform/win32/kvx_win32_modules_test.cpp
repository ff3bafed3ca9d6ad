// Several modules carrying the Win32 toolkit in one process: two builds, and
// two copies of one build loaded from two folders, each serve exactly their
// own windows, also after another copy is unloaded.
#include <string>

#include "win32_engine_fixture.h"

namespace {

struct ProbeCopy {
    ProbeCopy(const std::string& folder, const std::string& name) {
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\" + name;
        if (!CopyFileA(DUNMERE_WIN32_PROBE, path.c_str(), FALSE)) return;
        module = LoadLibraryA(path.c_str());
        if (!module) return;
        open = reinterpret_cast<int(__cdecl*)(const char*, HWND)>(symbol("probe_open"));
        window = reinterpret_cast<HWND(__cdecl*)()>(symbol("probe_window"));
        presses = reinterpret_cast<int(__cdecl*)()>(symbol("probe_presses"));
    }
    ~ProbeCopy() {
        unload();
        DeleteFileA(path.c_str());
    }
    void unload() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    bool loaded() const { return module && open && window && presses; }
    void* symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(module, name)); }

    std::string path;
    HMODULE module = nullptr;
    int(__cdecl* open)(const char*, HWND) = nullptr;
    HWND(__cdecl* window)() = nullptr;
    int(__cdecl* presses)() = nullptr;
};

std::string class_name(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string temp_folder(const char* leaf) {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    return std::string(base) + "dunmere-" + std::to_string(GetCurrentProcessId()) + "-" + leaf;
}

TEST(KvxWin32Modules, EachLoadedModuleServesItsOwnWindows) {
    HostWindow host;
    ProbeCopy first(temp_folder("a"), "probe.dll"), second(temp_folder("b"), "probe.dll"),
        other_build(temp_folder("c"), "probe.dll");
    ASSERT_TRUE(first.loaded() && second.loaded() && other_build.loaded());
    ASSERT_NE(first.module, second.module);
    ASSERT_GE(first.open("4CFE23A1123D", host.hwnd()), 0);
    ASSERT_GE(second.open("4CFE23A1123D", host.hwnd()), 0);
    ASSERT_GE(other_build.open("9FC49B672E6F", host.hwnd()), 0);
    const HWND a = first.window(), b = second.window(), c = other_build.window();
    EXPECT_EQ(class_name(a), "4CFE23A1123D-UI");
    EXPECT_EQ(class_name(b), "4CFE23A1123D-UI");
    EXPECT_EQ(class_name(c), "9FC49B672E6F-UI");

    send_mouse(b, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(first.presses(), 0);
    EXPECT_EQ(second.presses(), 1);
    send_mouse(a, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    send_mouse(c, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(first.presses(), 1);
    EXPECT_EQ(second.presses(), 1);
    EXPECT_EQ(other_build.presses(), 1);

    // The first copy goes (its window with it); the second still serves its own.
    first.unload();
    EXPECT_FALSE(IsWindow(a));
    send_mouse(b, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_EQ(second.presses(), 2);
    UpdateWindow(b);
    pump_pending_messages();
}

} // namespace
