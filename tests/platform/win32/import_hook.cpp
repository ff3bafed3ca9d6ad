/*
 * Finds one by-name import of a loaded module in its import descriptors and puts a replacement
 * pointer in the matching import address table entry, keeping the old pointer so the destructor
 * can write it back. write_slot makes each such write possible by lifting the page protection
 * around it and then restoring it. SetTimerRecorder builds on one hook of SetTimer from
 * user32.dll: the replacement records each call in a file-level vector and forwards to the saved
 * original, which the recorder's constructor stores right after the hook is in place. module_of
 * and module_mapped look modules up by address without changing their reference counts.
 */
#include "import_hook.h"

#include <cstdint>
#include <cstring>

namespace {

// The import address table may sit on a read-only page, so the page is made writable for the
// pointer's size only. The protection reported by the first call is passed to the second, so the
// page ends as it was.
void write_slot(void** slot, void* value) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
}

} // namespace

// Goes from the DOS header to the NT headers to the import directory. For each descriptor whose
// DLL name matches without regard to case, it scans the name lookup table and hooks the first
// entry with that name. slot_ stays null when nothing matches, including when the module has no
// import directory.
ImportHook::ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
    auto* base = reinterpret_cast<uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) return;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name != 0; ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
        // The names come from the lookup table; the addresses the loader bound
        // sit at the same index of the address table.
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        // The lookup table ends at a zero entry. names and addresses advance together, so they
        // always refer to the same index.
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            // An import by ordinal has no name to compare, so it can never match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
            // The slot is the address table entry itself, which is what the module's calls go
            // through.
            slot_ = reinterpret_cast<void**>(&addresses->u1.Function);
            // The original is saved before it is overwritten, so that both the destructor and
            // original() can return it.
            original_ = *slot_;
            write_slot(slot_, replacement);
            // Stops at the first match, so a later descriptor for the same DLL is left alone.
            return;
        }
    }
}

ImportHook::~ImportHook() {
    // Only a hook that was actually installed is undone.
    if (slot_) write_slot(slot_, original_);
}

HMODULE module_of(const void* address) {
    HMODULE module = nullptr;
    // UNCHANGED_REFCOUNT keeps the lookup from pinning the module. The handle stays null when the
    // address lies in no module.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &module);
    return module;
}

bool module_mapped(HMODULE module) {
    // A module handle is its base address, so the module is still mapped if the module holding
    // that address is the module itself.
    return module && module_of(module) == module;
}

namespace {

// One recorder at a time; the UI thread of the test is the only caller.
std::vector<SetTimerCall> g_set_timer_calls;
// Set by the recorder's constructor to the pointer the hook replaced, so that recording_set_timer
// has a function to forward to.
decltype(&SetTimer) g_set_timer = nullptr;

// Records the window, id and interval, then calls the real SetTimer so the timer still runs. The
// timer procedure is forwarded but not recorded.
UINT_PTR WINAPI recording_set_timer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    g_set_timer_calls.push_back({hwnd, id, elapse});
    return g_set_timer(hwnd, id, elapse, proc);
}

} // namespace

SetTimerRecorder::SetTimerRecorder(HMODULE module)
    : hook_(module, "user32.dll", "SetTimer", reinterpret_cast<void*>(&recording_set_timer)) {
    // Drops calls left from an earlier recorder, so each recorder starts empty.
    g_set_timer_calls.clear();
    g_set_timer = reinterpret_cast<decltype(&SetTimer)>(hook_.original());
}

SetTimerRecorder::~SetTimerRecorder() {
    g_set_timer_calls.clear();
}

// Filters the shared list by window, since other windows may set timers as well.
std::vector<SetTimerCall> SetTimerRecorder::calls(HWND hwnd) const {
    std::vector<SetTimerCall> mine;
    for (const SetTimerCall& c : g_set_timer_calls)
        if (c.hwnd == hwnd) mine.push_back(c);
    return mine;
}
