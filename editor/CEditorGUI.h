// The plug-in's editor. For now it opens no window: it keeps what the
// plug-in tells it (parameter values, program, name, host enable) and answers
// the host with the panel's size, so the plug-in's calls are already in place.
#pragma once

#include "sdk/vst2/AEffEditor.h"

class CEditorGUI : public AEffEditor {
public:
    explicit CEditorGUI(AudioEffect* effect);
    ~CEditorGUI() override;

    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;

    // From the plug-in, on the caller's thread.
    void setParameter(int index, float value);
    void setProgram(int program);
    void set_plugin_name(char* name);
    void setHostEffEnable(float enable);

private:
    ERect rect{0, 0, 161, 828};
    int current_program = 0;
    float host_eff_enable = 1.0f;
    char plugin_name[256] = {};
};
