#include "editor/editor_kvx_parts.h"

#include <mutex>
#include <new>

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

} // namespace

void editor_kvx_teardown(std::unique_ptr<EditorKvxParts> parts, int ms) {
    editor_kvx_free_parts_left();
    if (parts->window_.close_and_wait(ms)) return; // freed here
    parts->gate.shut();
    PartsLeft& left = parts_left();
    std::lock_guard<std::mutex> lock(left.mutex);
    parts->next_left = left.first;
    left.first = parts.release();
}

bool editor_kvx_free_parts_left() {
    PartsLeft& left = parts_left();
    EditorKvxParts* gone = nullptr;
    bool none_left;
    {
        std::lock_guard<std::mutex> lock(left.mutex);
        EditorKvxParts** link = &left.first;
        while (EditorKvxParts* p = *link) {
            if (p->window_.wait_until_gone(0)) {
                *link = p->next_left;
                p->next_left = gone;
                gone = p;
            } else {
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
    return none_left;
}
