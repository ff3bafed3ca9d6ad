#pragma once
// The host adapter as an editor's core calls it. Every call passes through to
// the adapter until the gate shuts; from then on each one goes nowhere and
// answers as EditorHost itself does (the press is the editor's, no program
// name). An editor's teardown shuts it before anything else: a handler still
// inside a host call may outlast the teardown, and once that call returns the
// plug-in, or the host's parameter object, may be gone. The first call that
// goes nowhere says so on standard output.
#include <atomic>

#include "editor/editor_host.h"

class EditorHostGate final : public EditorHost {
public:
    explicit EditorHostGate(EditorHost& adapter) : adapter(adapter) {}

    // Any thread: the calls that begin afterwards go nowhere. A call that
    // passed before still runs to its end; the adapter is told
    // (EditorHost::gate_shut), so that one making several host calls stops.
    void shut();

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

    EditorHost& adapter;
    std::atomic<bool> open{true};
    std::atomic<bool> told{false};
};
