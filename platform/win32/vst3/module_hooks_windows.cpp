#include "platform/win32/vst3/module_hooks_windows.h"

namespace {
HINSTANCE g_recorded_instance = nullptr;
} // namespace

void dunmere_vst3_record_module(HINSTANCE instance) {
    g_recorded_instance = instance;
}

bool InitModule() {
    return true;
}

bool DeinitModule() {
    return true;
}
