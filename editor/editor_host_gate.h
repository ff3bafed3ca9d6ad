#pragma once
// The host adapter as an editor's core calls it. Every call passes through to
// the adapter until the gate shuts; from then on each one goes nowhere and
// answers as EditorHost itself does (the press is the editor's, no program
// name). An editor's teardown shuts it before anything else: a handler still
// inside a host call may outlast the teardown, and once that call returns the
// plug-in, or the host's parameter object, may be gone. The first call that
// goes nowhere says so on standard output.
//
// Every edit whose begin passed gets its end: from the core (a release, or
// the end of a gesture that is whole in one handler), or, when the gate shuts
// or the editor's window closes first, from the thread that shuts or closes
// it, where the host's adapter is still valid (the host is inside its close
// or its removal of the editor). No call of the editor passes the gate
// after that.
//
// Who ends an edit is decided in one atomic word: a begin marks its
// parameter only in the step that finds the gate open, an end unmarks it
// only in the step that finds it open, and shut() or close() closes the gate
// and takes every mark in one step. So each begun edit ends once, and the
// core's own end of an edit that the closing thread took goes nowhere. No
// lock is held across a host call, since a host may hold a lock on its
// closing thread that the handler's host call waits for: a handler still
// inside the host's begin when the gate closes is not waited for. Its edit
// ends all the same, from the closing thread, possibly before the host has
// finished taking the begin on the handler's thread.
#include <atomic>
#include <cstdint>

#include "editor/editor_host.h"

class EditorHostGate final : public EditorHost {
public:
    explicit EditorHostGate(EditorHost& adapter) : adapter(adapter) {}

    // Any thread, for good: the calls that begin afterwards go nowhere. The
    // edits begun and not ended end here, on the calling thread; then the
    // adapter is told, once (EditorHost::gate_shut), so that one making
    // several host calls stops. A call that passed before still runs to its
    // end.
    void shut();
    // Any thread: the editor's window closes. The edits begun and not ended
    // end here, as at shut(); until reopen() the calls go nowhere, without a
    // word: a handler of the closed window that outlasts the close reaches
    // nothing more.
    void close();
    // At an opening, once no handler of the last window can run: the calls
    // pass again, unless the gate has shut.
    void reopen();

    // Tests only: called by every call just after the gate has decided,
    // with its decision, on the caller's thread. Null in the plug-ins.
    typedef void (*Probe)(bool passes);
    static void set_probe(Probe probe);

    void begin_edit(int parameter) override;
    void perform_edit(int parameter, float value) override;
    void end_edit(int parameter) override;
    bool offer_press(int parameter, uint32_t modifiers) override;
    void select_program(int program) override;
    void program_selected() override;
    bool program_name(int program, char* name, size_t size) override;
    void request_size(int width, int height) override;

private:
    // True while the gate is open; says once that it is shut.
    bool passes();
    bool passes(uint32_t state_seen);
    // Closes the gate with `flag` and takes the begun edits; the state before.
    uint32_t close_with(uint32_t flag);
    void end_edits(uint32_t begun);

    EditorHost& adapter;
    // The begun edits, one bit per parameter, and whether the gate is shut
    // or its window closed.
    std::atomic<uint32_t> state{0};
    std::atomic<bool> told{false};
};
