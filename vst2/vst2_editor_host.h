#pragma once
// The editor's host seam for the VST2 plug-in: edits, gestures, programs and
// the window size go to the plug-in through the VST 2.4 base-class calls,
// which pass them on to the host.
#include "editor/editor_host.h"

class AudioEffect;
class AudioEffectX;

class Vst2EditorHost : public EditorHost {
public:
    // Null: nothing is sent until set_effect.
    explicit Vst2EditorHost(AudioEffect* effect = nullptr);
    void set_effect(AudioEffect* effect);

    void begin_edit(int parameter) override;
    void perform_edit(int parameter, float value) override;
    void end_edit(int parameter) override;
    void select_program(int program) override;
    void program_selected() override;
    bool program_name(int program, char* name, size_t size) override;
    void request_size(int width, int height) override;

private:
    AudioEffect* effect;
    AudioEffectX* effect_x; // null for an effect without the 2.x calls
};
