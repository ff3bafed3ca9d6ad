#include "platform/win32/vst3/vst3_editor_windows.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "editor/dunmere_gui_engine.h"
#include "editor/editor_kvx_parts.h"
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

// The controller, referenced for as long as the editor's parts exist.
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

// The editor's host adapter: the controller's calls, with a reference to
// the controller. A handler that outlasts the view's removal still reaches
// the adapter (its calls then go nowhere), and the host may release the view
// and the controller inside that handler's host call.
class Vst3WindowsEditorHost final : private ControllerReference, public CPlugEditorHost {
public:
    explicit Vst3WindowsEditorHost(CPlugController* controller)
        : ControllerReference(controller), CPlugEditorHost(controller) {}
};

typedef EditorKvxPartsOf<Vst3WindowsEditorHost> Vst3WindowsEditor;

// What a view holds from its attachment to its removal. Its editor is torn
// down at the removal, or earlier when the module unloads with the view
// still attached; the view's later calls then reach nothing.
struct Attachment {
    std::unique_ptr<Vst3WindowsEditor> editor;
};

struct Attachments {
    std::mutex mutex;
    std::vector<Attachment*> attached;
};

Attachments& attachments() {
    static Attachments a;
    return a;
}

Attachment* attachment_of(void* handle) {
    return static_cast<Attachment*>(handle);
}

float ui_scale(void*) {
    return G_GUI_engine ? G_GUI_engine->get_optimum_scale_factor() : 1.0f;
}

bool open_window(Vst3WindowsEditor& editor, void* parent, int32 width, int32 height, const CPlugEditorValues& values) {
    EditorCore& core = editor.core();
    core.set_engines(G_GUI_engine, G_FONT_engine);
    for (int p = 0; p < kDunmereProgramParams; ++p) core.host_parameter(p, values.value[p]);
    core.host_grey(values.value[kDunmereInputHostSwitch] > 0.5f);
    core.host_program(values.presetIndex, false);
    core.set_host_size(width, height);
    return editor.window().open(G_GUI_engine, reinterpret_cast<kvx_native_window>(parent), "");
}

void* open_editor(void*, void* parent, int32 width, int32 height, CPlugController* controller,
                  const CPlugEditorValues* values) {
    if (!G_GUI_engine || !values) return nullptr;
    auto* attachment = new (std::nothrow) Attachment;
    if (!attachment) return nullptr;
    attachment->editor.reset(new (std::nothrow) Vst3WindowsEditor(
        kEditorProfileWindowsVst3, dunmere_windows_editor_image, kEditorKvxRulesWindowsVst3, controller));
    // A failed open holds no window: nothing of it can run.
    if (!attachment->editor || !open_window(*attachment->editor, parent, width, height, *values)) {
        delete attachment;
        return nullptr;
    }
    Attachments& a = attachments();
    std::lock_guard<std::mutex> lock(a.mutex);
    a.attached.push_back(attachment);
    return attachment;
}

// The removal, on the host's UI thread, maybe inside a handler's host call:
// never waits.
void close_editor(void*, void* handle) {
    Attachment* attachment = attachment_of(handle);
    {
        Attachments& a = attachments();
        std::lock_guard<std::mutex> lock(a.mutex);
        a.attached.erase(std::remove(a.attached.begin(), a.attached.end(), attachment), a.attached.end());
    }
    if (attachment->editor) editor_kvx_teardown(std::move(attachment->editor), kEditorTeardownOnRemoval);
    delete attachment;
}

// The host resized the view: the window and its drawable follow, drawn whole
// again.
void set_size(void*, void* handle, int32 width, int32 height) {
    Vst3WindowsEditor* editor = attachment_of(handle)->editor.get();
    if (!editor) return;
    EditorCore& core = editor->core();
    const EditorGeometry old = core.geometry();
    core.set_host_size(width, height);
    if (!editor->window().is_open()) return;
    editor->window().resize(old.width, old.height, width, height);
    editor->window().invalidate(0, 0, width, height);
}

// The controller's changes, from any thread: they reach the core through its
// mailbox at the next tick.
void set_parameter(void*, void* handle, int32 id, float value) {
    Vst3WindowsEditor* editor = attachment_of(handle)->editor.get();
    if (!editor) return;
    if (id >= 0 && id < kDunmereProgramParams)
        editor->core().mailbox().post_parameter(id, value);
    else if (id == Steinberg::Vst::kParamHostBypass)
        editor->core().mailbox().post_grey(value > 0.5f);
}

void set_program_name(void*, void* handle, int32 index, const char*) {
    if (Vst3WindowsEditor* editor = attachment_of(handle)->editor.get())
        editor->core().mailbox().post_program(index, true);
}

const CPlugEditorPlatform kWindowsPlatform = {
    "HWND", nullptr, ui_scale, open_editor, close_editor, set_size, set_parameter, set_program_name,
};

} // namespace

const CPlugEditorPlatform* dunmere_vst3_windows_platform() {
    return &kWindowsPlatform;
}

// The teardowns leave the module as it is: a handler running now may return
// within the sweep's limit, and then the module really unloads.
bool dunmere_vst3_windows_detach_editors() {
    {
        Attachments& a = attachments();
        std::lock_guard<std::mutex> lock(a.mutex);
        for (Attachment* attachment : a.attached)
            if (attachment->editor) editor_kvx_teardown(std::move(attachment->editor), kEditorTeardownAtUnload);
    }
    return editor_kvx_free_parts_left(kEditorTeardownOnClose);
}
