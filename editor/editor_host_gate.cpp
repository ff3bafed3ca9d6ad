#include "editor/editor_host_gate.h"

#include "editor/dunmere_log.h"

namespace {
std::atomic<EditorHostGate::Probe> g_probe{nullptr};
} // namespace

void EditorHostGate::set_probe(Probe probe) {
    g_probe.store(probe);
}

void EditorHostGate::shut() {
    if (open.exchange(false)) adapter.gate_shut();
}

bool EditorHostGate::passes() {
    const bool passing = open.load();
    if (Probe probe = g_probe.load()) probe(passing);
    if (passing) return true;
    if (!told.exchange(true)) log_stdout("** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    return false;
}

void EditorHostGate::begin_edit(int parameter) {
    if (passes()) adapter.begin_edit(parameter);
}

void EditorHostGate::perform_edit(int parameter, float value) {
    if (passes()) adapter.perform_edit(parameter, value);
}

void EditorHostGate::end_edit(int parameter) {
    if (passes()) adapter.end_edit(parameter);
}

bool EditorHostGate::offer_press(int parameter, uint32_t modifiers) {
    return passes() ? adapter.offer_press(parameter, modifiers) : EditorHost::offer_press(parameter, modifiers);
}

void EditorHostGate::select_program(int program) {
    if (passes()) adapter.select_program(program);
}

void EditorHostGate::program_selected() {
    if (passes()) adapter.program_selected();
}

bool EditorHostGate::program_name(int program, char* name, size_t size) {
    return passes() ? adapter.program_name(program, name, size) : EditorHost::program_name(program, name, size);
}

void EditorHostGate::request_size(int width, int height) {
    if (passes()) adapter.request_size(width, height);
}
