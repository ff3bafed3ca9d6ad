// The VST2 plug-in: nine normalised parameters mapped onto the EQ engine,
// eight programs, display strings, the dispatcher and the audio block loop.
//
// Threads: the host's UI/automation thread calls the dispatcher,
// setParameter, setProgram and setBypass; the audio thread calls
// processReplacing. The parameter side never touches the engine: it posts
// values, rate changes and clears to the engine driver, which the audio
// thread applies in the order posted at the start of each block, so the
// audio path takes no lock. Programs may change on several threads at once
// (the host's, and the editor's own buttons on its GUI thread): a program
// change applies its values under the parameter mutex in one step and tells
// the host afterwards, holding no lock while the host is called.
#pragma once

#include "editor/editor_layout.h"
#include "model/dunmere_engine_driver.h"
#include "model/dunmere_programs.h"
#include "model/dunmere_rules.h"
#include "sdk/vst2/AudioEffectX.h"

#include <atomic>
#include <memory>
#include <mutex>

class CEditorGUI;

class CPlug : public AudioEffectX {
public:
    // build: the fixed answers, programs and rules of this build of the
    // plug-in; the host is told its program count and the nine parameters.
    explicit CPlug(audioMasterCallback audioMaster, const DunmereVst2Build& build = kDunmereVst2Linux);
    ~CPlug() override;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    void suspend() override;
    void resume() override;
    void setSampleRate(float fs) override;
    VstInt32 stopProcess() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    bool setBypass(bool bypassed) override;

    VstInt32 getProgram() override { return current_program.load(std::memory_order_relaxed); }
    void setProgram(VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* text) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return build.vendor_version; }
    VstInt32 canDo(char* text) override;

    // Editor size, 0..1; the editor reads it directly.
    float get_ui_size() const { return ui_size.load(std::memory_order_relaxed); }

    // The model's conversions under the names the plug-in class has always had.
    static int convert_switch_value(int positions, float value) { return dunmere_switch_position(positions, value); }
    static float normalize_control_value(float dial) { return dunmere_dial_value(dial); }
    static float convert_switch_position_to_fract(int position, int positions) {
        return dunmere_position_value(position, positions);
    }

private:
    int program_count() const { return build.programs->count(); }
    void initFactoryPresets();

    // Under the parameter mutex: the parameter's update below with the value
    // clamped to 0..1; a NaN changes nothing.
    void apply_parameter(int index, float value);
    // Each runs under the parameter mutex, with v in 0..1.
    void control_update_ui_size(float v);
    void control_update_host_eff_enable(float v);
    // Engine, mirror, current program slot and editor, for parameters 0-7.
    void update_parameter(int index, float v);

    const DunmereVst2Build& build;
    ERect rect{0, 0, kEditorPanelHeight, kEditorPanelWidth}; // handed out when there is no editor
    std::atomic<VstEvents*> events{nullptr};
    std::atomic<float> ui_size{0.0f};
    std::atomic<int> current_program{0};
    DunmereEngineDriver driver;
    // Guards the programs, the current program's changes, every write into
    // the current program and the plug-in name: a program change and an
    // edit are each one step with respect to the others.
    std::mutex parameter_mutex;
    std::unique_ptr<CPlugProgram[]> programs;
    std::atomic<float> mirror[kDunmereProgramParams]; // parameters 0-7
    char plugin_name[256] = {};
    // True until the plug-in starts to close. A program change that is still
    // telling the host (the editor's, whose report waits in the host while
    // the host closes the plug-in) holds its own reference, and tells the
    // host nothing more once it is false.
    const std::shared_ptr<std::atomic<bool>> host_reports_open = std::make_shared<std::atomic<bool>>(true);
    // Declared last so that it goes first, also when construction fails.
    std::unique_ptr<CEditorGUI> gui;
};
