#pragma once
// The core's thread rule, built into the core's own sources only: the core
// library comes plain and, where DUNMERE_EDITOR_THREAD_CHECK is defined,
// checked, from the same sources. The checked core binds itself to the
// thread of its first call (and again after each hand-over) and stops the
// process at a call from any other thread; the plain core checks nothing.
// Both have the same class, so every other source is built once for either.
#include "editor/editor_core.h"

#ifdef DUNMERE_EDITOR_THREAD_CHECK

// Says "EditorCore called off its thread" and aborts.
[[noreturn]] void editor_core_thread_fault();

inline void EditorCore::on_core_thread() const {
    std::thread::id owner{};
    const std::thread::id self = std::this_thread::get_id();
    if (core_thread.compare_exchange_strong(owner, self) || owner == self) return;
    editor_core_thread_fault();
}

inline void EditorCore::release_core_thread() {
    core_thread.store(std::thread::id{});
}

#else

inline void EditorCore::on_core_thread() const {}
inline void EditorCore::release_core_thread() {}

#endif
