#include "editor/editor_kvx_parts.h"

#include <chrono>
#include <mutex>
#include <new>
#include <thread>

#include "editor/dunmere_log.h"

const EditorTeardownRule kEditorTeardownOnClose = {kEditorTeardownWaitMs, true, true};
const EditorTeardownRule kEditorTeardownOnRemoval = {0, false, true};
const EditorTeardownRule kEditorTeardownAtUnload = {0, false, false};

namespace {

// The parts that teardowns left, linked through the parts themselves.
struct PartsLeft {
    std::mutex mutex;
    EditorKvxParts* first = nullptr;
};

// Made in place and never destroyed: a module's unload uses it whatever the
// order in which the module's statics are destroyed.
PartsLeft& parts_left() {
    alignas(PartsLeft) static unsigned char storage[sizeof(PartsLeft)];
    static PartsLeft* const left = new (storage) PartsLeft;
    return *left;
}

void give_up(const EditorTeardownRule& rule) {
    if (rule.says_busy) log_stdout("** ERROR ** Dunmere: editor still busy at teardown\n");
    if (rule.keeps_module) KVX_engine::keep_module_loaded();
}

} // namespace

void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, const EditorTeardownRule& rule) {
    editor_kvx_free_parts_left();
    parts->gate.shut();
    EditorKvxWindow& window = parts->window_;
    window.close();
    // On the window's own thread, inside one of its handlers, the window
    // goes only once that handler has returned: waiting here never ends.
    const int wait_ms = window.handler_runs_here() ? 0 : rule.wait_ms;
    if (window.wait_until_gone(wait_ms)) {
        // No handler of the window runs any more: the core is this thread's.
        parts->core_.hand_over();
        return; // freed here, the window first
    }
    give_up(rule);
    PartsLeft& left = parts_left();
    std::lock_guard<std::mutex> lock(left.mutex);
    parts->next_left = left.first;
    left.first = parts.release();
}

bool editor_kvx_free_parts_left(const EditorTeardownRule& rule) {
    PartsLeft& left = parts_left();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(rule.wait_ms);
    for (;;) {
        EditorKvxParts* gone = nullptr;
        bool none_left, may_wait = true;
        {
            std::lock_guard<std::mutex> lock(left.mutex);
            EditorKvxParts** link = &left.first;
            while (EditorKvxParts* p = *link) {
                if (p->window_.wait_until_gone(0)) {
                    *link = p->next_left;
                    p->next_left = gone;
                    gone = p;
                } else {
                    may_wait = may_wait && !p->window_.handler_runs_here();
                    link = &p->next_left;
                }
            }
            none_left = left.first == nullptr;
        }
        // No handler of theirs runs any more: the core is this thread's.
        while (EditorKvxParts* p = gone) {
            gone = p->next_left;
            p->core_.hand_over();
            delete p;
        }
        if (none_left) return true;
        if (!may_wait || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    give_up(rule);
    return false;
}
