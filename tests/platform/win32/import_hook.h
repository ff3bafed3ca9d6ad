#pragma once
// Puts a test's function in place of one a module imports from a system DLL,
// by rewriting the module's import address table, as long as the hook
// lives: the module itself is unchanged on disk, so a shipped DLL can be
// watched as it calls Windows.
#include <windows.h>

#include <vector>

class ImportHook {
public:
    // Hooks `function` of `dll` (compared without case) in `module`'s imports;
    // installed() is false when the module does not import it.
    ImportHook(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportHook(); // puts the original back
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return slot_ != nullptr; }
    void* original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// The module whose code holds an address (a function it exports, say).
HMODULE module_of(const void* address);
// True while a module found by module_of is still mapped in the process.
bool module_mapped(HMODULE module);

// What a module asks of SetTimer while the recorder lives; the timers are
// set all the same.
struct SetTimerCall {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};
class SetTimerRecorder {
public:
    explicit SetTimerRecorder(HMODULE module);
    ~SetTimerRecorder();
    SetTimerRecorder(const SetTimerRecorder&) = delete;
    SetTimerRecorder& operator=(const SetTimerRecorder&) = delete;

    bool installed() const { return hook_.installed(); }
    // The calls so far, for one window.
    std::vector<SetTimerCall> calls(HWND hwnd) const;

private:
    ImportHook hook_;
};
