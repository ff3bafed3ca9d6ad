#include "editor/CEditorGUI.h"

#include "sdk/vst2/vst2_strings.h"

CEditorGUI::CEditorGUI(AudioEffect* effect) : AEffEditor(effect)
{
    vst2_copy_string(plugin_name, "VeltraneDSP Dunmere Mid-Range EQ", sizeof plugin_name - 1);
}

CEditorGUI::~CEditorGUI() = default;

bool CEditorGUI::getRect(ERect** out)
{
    if (out)
        *out = &rect;
    return false;
}

bool CEditorGUI::open(void*)
{
    return false;
}

void CEditorGUI::close() {}

void CEditorGUI::setParameter(int, float) {}

void CEditorGUI::setProgram(int program)
{
    current_program = program;
}

void CEditorGUI::set_plugin_name(char* name)
{
    vst2_copy_string(plugin_name, name, sizeof plugin_name - 1);
}

void CEditorGUI::setHostEffEnable(float enable)
{
    host_eff_enable = enable;
}
