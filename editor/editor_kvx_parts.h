#pragma once
// An editor on a toolkit window as one object: its host adapter, the gate its
// core calls the adapter through, the core and the window. A handler of the
// window reaches every one of them, so they are made and freed together, and
// a teardown that gives up on a handler still inside a host call keeps them
// all until the window has gone.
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
        : gate(adapter), core_(profile, gate, images), window_(core_, rules) {}

private:
    friend void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, int ms);
    friend bool editor_kvx_free_parts_left();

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

// An editor's teardown, on its owner's thread: the window closes and is
// waited for at most `ms` milliseconds (close_and_wait), then the parts are
// freed, the window first and the adapter last. A handler still inside a host
// call by then keeps them all: the gate shuts, so that the handler's later
// calls reach neither the plug-in nor the host, and the parts are left until
// their window has gone. Each teardown first frees the parts left before
// whose windows have gone.
void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, int ms);

// Frees the parts that teardowns left whose windows have gone; true when none
// is left. A module calls it before it frees the engines, and keeps them
// while it says false: a handler may still use them.
bool editor_kvx_free_parts_left();
