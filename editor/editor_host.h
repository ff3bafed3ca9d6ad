#pragma once
// What the editor asks of the plug-in or host it edits for: the editor-host
// seam. Each plug-in format has one small adapter (VST2 AudioEffectX, VST3
// controller, AAX parameter object, Audio Unit). Values are normalised 0..1
// in the parameter numbering of the model; an adapter converts where its
// format counts otherwise. Called on the editor's own thread, but for
// gate_shut and the ends of the edits an editor's closing cut off, which
// come on the closing thread (EditorHostGate).
#include <cstddef>
#include <cstdint>

class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual void begin_edit(int parameter) = 0;
    virtual void perform_edit(int parameter, float value) = 0;
    virtual void end_edit(int parameter) = 0;

    // A press on a parameter's control, offered to the host before the editor
    // acts on it, with the modifier flags of the press. False when the host
    // took the press for itself.
    virtual bool offer_press(int parameter, uint32_t modifiers) {
        (void)parameter;
        (void)modifiers;
        return true;
    }

    // Programs of the host (the plug-in's programs, or the controller's presets).
    virtual void select_program(int program) { (void)program; }
    // After select_program: the host is told that the program changed. A
    // call of its own, so that an editor's teardown can stop it when it gave
    // up on a select_program still inside the host.
    virtual void program_selected() {}
    // The name of program `program`, or of the current program when -1.
    // False, with an empty name, when there is none.
    virtual bool program_name(int program, char* name, size_t size) {
        (void)program;
        if (size > 0) name[0] = '\0';
        return false;
    }

    // The gate in front of this adapter has shut (EditorHostGate): the
    // editor is being torn down. A call still under way that makes several
    // host calls begins no more of them (one begun runs to its end). Any
    // thread.
    virtual void gate_shut() {}

    // The editor's window changed its size to width x height pixels.
    virtual void request_size(int width, int height) {
        (void)width;
        (void)height;
    }
};
