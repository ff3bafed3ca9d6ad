// CPlug: the programs, their factory values and the program calls.
#include "vst2/CPlug.h"

#include "vst2/CPlug_editor.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "sdk/vst2/vst2_strings.h"

#include <algorithm>
#include <cstdio>

void CPlug::initFactoryPresets() {
    dunmere_fill_programs(*build.programs, programs.get(), program_count());
}

void CPlug::setProgram(VstInt32 program) {
    const int index = std::clamp<VstInt32>(program, 0, program_count() - 1);
    CPlugProgram applied;
    {
        // One step: no other program change or edit can come between
        // making the program current and writing its values, so each value
        // goes back into the program it came from.
        std::lock_guard<std::mutex> lock(parameter_mutex);
        current_program.store(index, std::memory_order_relaxed);
        applied = programs[index];
        for (int parameter : build.programs->apply_order) apply_parameter(parameter, applied.value[parameter]);
        std::snprintf(plugin_name, sizeof plugin_name, "Dunmere: %s", applied.name);
        if (gui) {
            gui->set_plugin_name(plugin_name);
            gui->setProgram(index);
        }
    }
    // The host's callback may call back in, or wait for a thread that is
    // changing programs itself: it runs with no lock held. While a report
    // waits there, the host may close the plug-in, and its editor's teardown
    // give up on the wait: the reports read only this call's own copies, and
    // the ones after it go nowhere once the plug-in is closing.
    const std::shared_ptr<const std::atomic<bool>> reports_open = host_reports_open;
    const auto& order = build.programs->apply_order;
    for (int parameter : order) {
        if (!reports_open->load()) return;
        callHost(audioMasterAutomate, parameter, 0, nullptr, applied.value[parameter]);
    }
}

void CPlug::setProgramName(char* name) {
    std::lock_guard<std::mutex> lock(parameter_mutex);
    vst2_copy_string(programs[current_program.load(std::memory_order_relaxed)].name, name, kDunmereProgramNameSize - 1);
    std::snprintf(plugin_name, sizeof plugin_name, "Dunmere: %s", name ? name : "");
    if (gui) gui->set_plugin_name(plugin_name);
}

void CPlug::getProgramName(char* text) {
    std::lock_guard<std::mutex> lock(parameter_mutex);
    vst2_copy_string(text, programs[current_program.load(std::memory_order_relaxed)].name, kDunmereProgramNameSize - 1);
}

bool CPlug::getProgramNameIndexed(VstInt32, VstInt32 index, char* text) {
    if (index < 0 || index >= program_count()) return false;
    std::lock_guard<std::mutex> lock(parameter_mutex);
    vst2_copy_string(text, programs[index].name, kDunmereProgramNameSize - 1);
    return true;
}
