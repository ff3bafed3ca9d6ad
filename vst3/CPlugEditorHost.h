// The editors' host seam in the VST3 builds (Windows and macOS): edits go to
// the edit controller (begin, set and perform, end), the LEFT and RIGHT
// buttons select presets through the preset parameter and read their names.
// Without a controller nothing is sent.
#pragma once

#include <atomic>

#include "editor/editor_host.h"

namespace Steinberg {
namespace Vst {

class CPlugController;

class CPlugEditorHost : public EditorHost {
public:
    explicit CPlugEditorHost(CPlugController* controller = nullptr) : controller(controller) {}
    void set_controller(CPlugController* c) { controller = c; }

    void begin_edit(int parameter) override;
    void perform_edit(int parameter, float value) override;
    void end_edit(int parameter) override;
    // Preset i is recalled by the preset parameter at i / 5 (single
    // precision); its reports to the host stop once the gate shuts.
    void select_program(int preset) override;
    bool program_name(int preset, char* name, size_t size) override;
    void gate_shut() override { shut.store(true); }

private:
    CPlugController* controller;
    std::atomic<bool> shut{false};
};

} // namespace Vst
} // namespace Steinberg
