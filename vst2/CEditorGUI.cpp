// CEditorGUI: opening, closing and the plug-in's updates. The behaviour is
// the editor core's; this build's differences are its profile rows.
#include "vst2/CEditorGUI.h"

#include <cmath>
#include <utility>

#include "editor/dunmere_gui_engine.h"
#include "vst2/dunmere_vst2_editor_build.h"
#include "sdk/vst2/AudioEffect.h"
#include "ui/kvx_engine.h"

CEditorGUI::CEditorGUI(AudioEffect* effect)
    : AEffEditor(effect),
      parts(std::make_unique<EditorKvxPartsOf<Vst2EditorHost>>(
          dunmere_vst2_editor_profile(), dunmere_vst2_editor_images(), dunmere_vst2_editor_window_rules(), effect)) {
    // The name goes into a fixed buffer, which open reads under name_mutex.
    editor_copy_text(kEditorPluginName, plugin_name, sizeof plugin_name);
}

CEditorGUI::~CEditorGUI() {
    // Ownership of parts is moved into the teardown.
    editor_kvx_teardown(std::move(parts), kEditorTeardownOnClose);
}

namespace {

// What the core needs before it opens, taken on the host's thread.
struct OpeningSettings {
    float ui_size;
};

// On the window's thread: the host's changes so far, the engines, the size.
void prepare_core(EditorCore& core, void* data) {
    // The mailbox is drained first, so the host's updates from before opening apply before the
    // engines and size are set.
    core.drain_mailbox();
    core.set_engines(G_GUI_engine, G_FONT_engine);
    // data points to a local of open, so it is valid only while open runs.
    core.set_ui_size(static_cast<const OpeningSettings*>(data)->ui_size);
}

} // namespace

bool CEditorGUI::open(void* parent) {
    // Opening an editor that is already open succeeds without doing anything.
    if (parts->window().is_open()) return true;
    OpeningSettings settings{effect ? effect->getParameter(kDunmereParamUISize) : 0.0f};
    char title[sizeof plugin_name];
    {
        // set_plugin_name can write the name from another thread.
        std::lock_guard<std::mutex> lock(name_mutex);
        editor_copy_text(plugin_name, title, sizeof title);
    }
    return parts->window().open(G_GUI_engine, reinterpret_cast<kvx_native_window>(parent), title, prepare_core,
                                &settings);
}

void CEditorGUI::close() {
    parts->window().close();
}

bool CEditorGUI::is_editor_open() {
    return parts->window().is_open();
}

void CEditorGUI::setParameter(int index, float value) {
    // Out-of-range indices and NaN are dropped. Other values wait in the mailbox until the
    // window's thread drains it.
    if (index < 0 || index >= kDunmereParamCount || std::isnan(value)) return;
    parts->core().mailbox().post_parameter(index, value);
}

void CEditorGUI::setProgram(int program) {
    parts->core().mailbox().post_program(program, true);
}

void CEditorGUI::set_plugin_name(char* name) {
    std::lock_guard<std::mutex> lock(name_mutex);
    editor_copy_text(name, plugin_name, sizeof plugin_name);
}

void CEditorGUI::setHostEffEnable(float enable) {
    // 1.0 gives post_grey(false); 0.0 and NaN give post_grey(true).
    parts->core().mailbox().post_grey(!(enable > 0.5f));
}

// rect is a member, so the pointer stays valid after return. Without an engine, the fixed panel
// size is reported.
bool CEditorGUI::getRect(ERect** out) {
    if (!out) return false;
    if (KVX_engine* e = G_GUI_engine) {
        const float s = e->get_optimum_scale_factor();
        const float size = effect ? effect->getParameter(kDunmereParamUISize) : 0.0f;
        const EditorGeometry g = editor_geometry(size, s);
        rect = {0, 0, static_cast<VstInt16>(g.height), static_cast<VstInt16>(g.width)};
    } else {
        rect = {0, 0, static_cast<VstInt16>(kEditorPanelHeight), static_cast<VstInt16>(kEditorPanelWidth)};
    }
    *out = &rect;
    return true;
}
