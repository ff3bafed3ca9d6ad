/*
 * Holds the installed platform table in one atomic pointer and reads the screen scale from it.
 */
#include "vst3/CPlugEditorPlatform.h"

#include <atomic>

namespace Steinberg {
namespace Vst {

namespace {
std::atomic<const CPlugEditorPlatform*> g_platform{nullptr};
} // namespace

const CPlugEditorPlatform* editor_platform() {
    // Acquire pairs with the release below, so a reader sees the table's fields as they were
    // written before it was installed.
    return g_platform.load(std::memory_order_acquire);
}

void set_editor_platform(const CPlugEditorPlatform* platform) {
    g_platform.store(platform, std::memory_order_release);
}

float editor_ui_scale() {
    const CPlugEditorPlatform* p = editor_platform();
    if (p == nullptr || p->uiScale == nullptr) return 1.0f;
    const float s = p->uiScale(p->user);
    // Scales outside 1..2, and NaN, fall back to 1; for example 2.5 gives 1.
    return s >= 1.0f && s <= 2.0f ? s : 1.0f;
}

} // namespace Vst
} // namespace Steinberg
