// A VST2 host callback for a ClosingHostThread: the editor's call of
// g_vst2_waiting_opcode (the begin of an edit unless a test says otherwise)
// waits for the host's lock, and the calls that reach the host once the
// plug-in is closed are counted. One such host per test program.
#pragma once

#include <atomic>

#include "sdk/vst2/AEffect.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "tests/support/closing_host_thread.h"

inline ClosingHostThread g_vst2_closing_host;
inline std::atomic<int> g_vst2_calls_after_close{0};
inline std::atomic<VstInt32> g_vst2_waiting_opcode{audioMasterBeginEdit};

inline VstIntPtr VSTCALLBACK vst2_closing_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    if (g_vst2_closing_host.closed()) ++g_vst2_calls_after_close;
    if (opcode == g_vst2_waiting_opcode.load()) g_vst2_closing_host.handler_waits();
    return 0;
}
