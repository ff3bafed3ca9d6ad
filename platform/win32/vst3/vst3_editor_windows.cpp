#include "platform/win32/vst3/vst3_editor_windows.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "editor/dunmere_gui_engine.h"
#include "editor/editor_core.h"
#include "editor/editor_host_gate.h"
#include "editor/editor_kvx_window.h"
#include "platform/win32/dunmere_windows_images.h"
#include "ui/kvx_engine.h"
#include "vst3/CPlugController.h"
#include "vst3/CPlugEditorHost.h"
#include "vst3/CPlugIDs.h"

using Steinberg::int32;
using Steinberg::Vst::CPlugController;
using Steinberg::Vst::CPlugEditorHost;
using Steinberg::Vst::CPlugEditorPlatform;
using Steinberg::Vst::CPlugEditorValues;

namespace {

// The controller, referenced for as long as the editor exists.
class ControllerReference {
public:
    explicit ControllerReference(CPlugController* controller) : controller(controller) {
        if (controller) controller->addRef();
    }
    ~ControllerReference() {
        if (controller) controller->release();
    }
    ControllerReference(const ControllerReference&) = delete;
    ControllerReference& operator=(const ControllerReference&) = delete;

private:
    CPlugController* controller;
};

// One attachment of a view: made at attach, closed at removal, freed once
// its window is gone (a removal from inside one of its handlers, or while a
// handler waits in a host call, leaves the window to be destroyed when the
// handler returns). Until then the handler reaches the window, the core, the
// adapter and the controller, so the editor holds a reference to the
// controller: the host may have released the view and the controller by then.
class Vst3WindowsEditor {
public:
    explicit Vst3WindowsEditor(CPlugController* controller)
        : controller_reference(controller), host(controller), gate(host),
          core(kEditorProfileWindowsVst3, gate, dunmere_windows_editor_image),
          window(std::make_unique<EditorKvxWindow>(core, kEditorKvxRulesWindowsVst3)) {}

    bool open(KVX_engine* engine, KVX_font_engine* fonts, void* parent, int32 width, int32 height,
              const CPlugEditorValues& values) {
        core.set_engines(engine, fonts);
        for (int p = 0; p < kDunmereProgramParams; ++p) core.host_parameter(p, values.value[p]);
        core.host_grey(values.value[kDunmereInputHostSwitch] > 0.5f);
        core.host_program(values.presetIndex, false);
        core.set_host_size(width, height);
        return window->open(engine, reinterpret_cast<kvx_native_window>(parent), "");
    }

    // From the removal on, a handler's host calls go nowhere: the view is no
    // longer the host's.
    void close() {
        gate.shut();
        if (window) window->close();
    }

    bool gone() { return !window || window->wait_until_gone(0); }

    // The host resized the view: the window and its drawable follow, drawn
    // whole again.
    void resize(int32 width, int32 height) {
        if (!window) return;
        const EditorGeometry old = core.geometry();
        core.set_host_size(width, height);
        if (!window->is_open()) return;
        window->resize(old.width, old.height, width, height);
        window->invalidate(0, 0, width, height);
    }

    // The controller's changes, from any thread: they reach the core through
    // its mailbox at the next tick.
    void set_parameter(int32 id, float value) {
        if (id >= 0 && id < kDunmereProgramParams)
            core.mailbox().post_parameter(id, value);
        else if (id == Steinberg::Vst::kParamHostBypass)
            core.mailbox().post_grey(value > 0.5f);
    }

    void show_preset(int32 index) { core.mailbox().post_program(index, true); }

    // The engines go: the window is destroyed while they still exist, and
    // nothing of this editor refers to them afterwards. The unload may run on
    // another thread than the window's: a handler still running there is let
    // finish first, and the core is this thread's once the window is gone.
    // False when the window did not go in time (close_and_wait says so on
    // standard output): then its handler may still use the window, the core
    // and the engines, and nothing is freed.
    bool detach() {
        if (!window) return true;
        if (!window->close_and_wait(kEditorTeardownWaitMs)) return false;
        window.reset();
        core.cleanup_gui_objects();
        core.set_engines(nullptr, nullptr);
        return true;
    }

private:
    ControllerReference controller_reference;
    CPlugEditorHost host;
    EditorHostGate gate;
    EditorCore core;
    std::unique_ptr<EditorKvxWindow> window;
};

struct Editors {
    std::mutex mutex;
    std::vector<Vst3WindowsEditor*> open;    // attached views' editors
    std::vector<Vst3WindowsEditor*> closing; // removed, window not yet gone
};

Editors& editors() {
    static Editors e;
    return e;
}

Vst3WindowsEditor* editor_of(void* handle) {
    return static_cast<Vst3WindowsEditor*>(handle);
}

// Frees the removed editors whose windows are gone. Under the mutex.
void free_closed(Editors& e) {
    auto done =
        std::stable_partition(e.closing.begin(), e.closing.end(), [](Vst3WindowsEditor* ed) { return !ed->gone(); });
    for (auto it = done; it != e.closing.end(); ++it) delete *it;
    e.closing.erase(done, e.closing.end());
}

float ui_scale(void*) {
    return G_GUI_engine ? G_GUI_engine->get_optimum_scale_factor() : 1.0f;
}

void* open_editor(void*, void* parent, int32 width, int32 height, CPlugController* controller,
                  const CPlugEditorValues* values) {
    Editors& e = editors();
    std::lock_guard<std::mutex> lock(e.mutex);
    free_closed(e);
    if (!G_GUI_engine || !values) return nullptr;
    auto* ed = new (std::nothrow) Vst3WindowsEditor(controller);
    if (!ed) return nullptr;
    if (!ed->open(G_GUI_engine, G_FONT_engine, parent, width, height, *values)) {
        delete ed; // a failed open holds no window
        return nullptr;
    }
    e.open.push_back(ed);
    return ed;
}

void close_editor(void*, void* handle) {
    Editors& e = editors();
    std::lock_guard<std::mutex> lock(e.mutex);
    Vst3WindowsEditor* ed = editor_of(handle);
    e.open.erase(std::remove(e.open.begin(), e.open.end(), ed), e.open.end());
    ed->close();
    e.closing.push_back(ed);
    free_closed(e);
}

void set_size(void*, void* handle, int32 width, int32 height) {
    editor_of(handle)->resize(width, height);
}

void set_parameter(void*, void* handle, int32 id, float value) {
    editor_of(handle)->set_parameter(id, value);
}

void set_program_name(void*, void* handle, int32 index, const char*) {
    editor_of(handle)->show_preset(index);
}

const CPlugEditorPlatform kWindowsPlatform = {
    "HWND", nullptr, ui_scale, open_editor, close_editor, set_size, set_parameter, set_program_name,
};

} // namespace

const CPlugEditorPlatform* dunmere_vst3_windows_platform() {
    return &kWindowsPlatform;
}

bool dunmere_vst3_windows_detach_editors() {
    Editors& e = editors();
    std::lock_guard<std::mutex> lock(e.mutex);
    bool detached = true;
    for (Vst3WindowsEditor* ed : e.open) detached = ed->detach() && detached;
    for (Vst3WindowsEditor* ed : e.closing) detached = ed->detach() && detached;
    free_closed(e);
    return detached;
}
