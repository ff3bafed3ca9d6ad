#pragma once
// An editor on a toolkit window as one object: its host adapter, the gate its
// core calls the adapter through, the core and the window. A handler of the
// window reaches every one of them, so they are made and freed together, and
// a teardown that gives up on a handler still running keeps them all, on one
// list of the module's, until the window has gone.
#include <memory>
#include <utility>

#include "editor/editor_core.h"
#include "editor/editor_host_gate.h"
#include "editor/editor_kvx_window.h"

class EditorKvxParts {
public:
    virtual ~EditorKvxParts() = default;
    EditorKvxParts(const EditorKvxParts&) = delete;
    EditorKvxParts& operator=(const EditorKvxParts&) = delete;

    EditorCore& core() { return core_; }
    EditorKvxWindow& window() { return window_; }

protected:
    EditorKvxParts(EditorHost& adapter, const EditorProfile& profile, EditorImageLoader images,
                   const EditorKvxRules& rules)
        : gate(adapter), core_(profile, gate, images), window_(core_, gate, rules) {}

private:
    friend void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, const struct EditorTeardownRule& rule);
    friend bool editor_kvx_free_parts_left(const struct EditorTeardownRule& rule);

    // Freed in the reverse order: the window first.
    EditorHostGate gate;
    EditorCore core_;
    EditorKvxWindow window_;
    EditorKvxParts* next_left = nullptr; // the list of parts that teardowns left
};

// The adapter, made before the other parts and freed after them.
template <class Adapter> struct EditorKvxAdapterSlot {
    template <class... Args> explicit EditorKvxAdapterSlot(Args&&... args) : adapter(std::forward<Args>(args)...) {}
    Adapter adapter;
};

// The parts of an editor whose host adapter is an Adapter, made from the
// adapter's constructor arguments.
template <class Adapter> class EditorKvxPartsOf final : private EditorKvxAdapterSlot<Adapter>, public EditorKvxParts {
public:
    template <class... Args>
    EditorKvxPartsOf(const EditorProfile& profile, EditorImageLoader images, const EditorKvxRules& rules,
                     Args&&... adapter_args)
        : EditorKvxAdapterSlot<Adapter>(std::forward<Args>(adapter_args)...),
          EditorKvxParts(this->adapter, profile, images, rules) {}

    Adapter& host() { return this->adapter; }
};

// How long a teardown may wait for a handler of the editor's window, whether
// giving up is worth a line on standard output, and whether it keeps the
// module loaded then.
struct EditorTeardownRule {
    int wait_ms;
    bool says_busy;    // "** ERROR ** Dunmere: editor still busy at teardown"
    bool keeps_module; // KVX_engine::keep_module_loaded
};
// An editor the plug-in or the host frees (VST2 and AAX), and the sweep at
// the Windows VST3 module's unload: waits up to kEditorTeardownWaitMs.
extern const EditorTeardownRule kEditorTeardownOnClose;
// A VST3 view the host removes: never waits (the host may remove it from
// inside one of its handlers' host calls, on that handler's thread).
extern const EditorTeardownRule kEditorTeardownOnRemoval;
// Every VST3 view's editor still attached at the module's unload: never waits
// and leaves the module as it is. The unload then sweeps with
// kEditorTeardownOnClose: the views wait up to kEditorTeardownWaitMs, all at
// once, and the module stays loaded only when the sweep gives up on one.
extern const EditorTeardownRule kEditorTeardownAtUnload;

// An editor's teardown, on its owner's thread. The parts that teardowns left
// before and whose windows have gone are freed first. Then the gate shuts:
// the calls of a handler that begin afterwards reach neither the adapter nor,
// through it, the plug-in or the host. The window closes and is waited for,
// up to the rule's limit, only where waiting can end: not on the window's own
// thread while one of its handlers runs there. Once it has gone the parts are
// freed, the window first and the adapter last. Otherwise the teardown gives
// up: the parts go on the list, and, as the rule asks, the module stays
// loaded for the rest of the process (KVX_engine::keep_module_loaded), so the
// handler returns into its code whatever the host unloads.
void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, const EditorTeardownRule& rule);

// Frees the parts that teardowns left whose windows have gone, waiting up to
// the rule's limit for the others where waiting can end (no handler of theirs
// runs on the calling thread); when it gives up, says so and keeps the module
// loaded, as the rule asks. True when none is left. A module calls it before
// it frees the engines, and keeps them while it says false: a handler may
// still use them.
bool editor_kvx_free_parts_left(const EditorTeardownRule& rule = {0, false, false});
