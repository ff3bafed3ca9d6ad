#pragma once
// What the macOS VST2 editor knows of its plug-in, whether a view is open or
// not: the last value of parameters 0-8 (8 is the UI size), the host's effect
// enable and the program index, which every new view starts from, and the
// changes the open view has not taken yet (drained into its editor core at
// each tick of its timer).
//
// The values and changes are one EditorMailbox: its slots keep the latest
// value after a drain. Host threads write it, the audio thread included; the
// main thread reads it when a view opens and drains the changes. Nothing here
// locks or waits, and the state lives as long as the plug-in, so a host
// thread never reaches a view that the main thread is closing.
#include <atomic>

#include "editor/editor_mailbox.h"
#include "model/dunmere_parameters.h"

class Vst2EditorState {
public:
    // The macOS VST2 plug-in's start values (the effect in, the rest 0), the
    // effect enabled, program 0.
    Vst2EditorState();

    // Any thread. A value that is no number is dropped; others are held to 0..1.
    void set_parameter(int index, float value); // 0-8, others ignored
    void set_program(int program);
    void set_host_effect_enable(float enable);

    // Any thread.
    float parameter(int index) const { return mailbox.parameter(index); } // 0-8; 0 for others
    float host_effect_enable() const { return host_enable.load(std::memory_order_relaxed); }
    int program() const { return mailbox.program(); }

    // The changes since the last drain, in the editor core's terms: values,
    // the grey look (the host disabled the effect) and the program, whose
    // name the view shows once it runs.
    EditorMailbox& changes() { return mailbox; }

private:
    std::atomic<float> host_enable; // the grey look's source, kept as the host gave it
    EditorMailbox mailbox;
};
