// CPlug: construction, destruction, the dispatcher and the audio block loop.
#include "vst2/CPlug.h"

#include "model/dunmere_sample_rate.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "vst2/CPlug_editor.h"

#include <algorithm>
#include <cstdint>

CPlug::CPlug(audioMasterCallback audioMaster, const DunmereVst2Build& plugin_build)
    : AudioEffectX(audioMaster, plugin_build.programs->count(), kDunmereParamCount), build(plugin_build),
      driver(*plugin_build.binding, getSampleRate()) {
    for (int i = 0; i < kDunmereProgramParams; ++i) mirror[i].store(build.binding->start[i], std::memory_order_relaxed);

    gui.reset(new CEditorGUI(this));

    setUniqueID(0x44756e6d); // 'Dunm'
    setNumInputs(2);
    setNumOutputs(2);

    programs.reset(new CPlugProgram[program_count()]);
    initFactoryPresets();

    canProcessReplacing(true);

    // Handed to the base last: nothing after this may fail, so a failed
    // construction never leaves the base holding an editor it would free.
    setEditor(gui.get());
}

CPlug::~CPlug() {
    host_reports_open->store(false);
    // The editor may still reach the plug-in's programs and values while it
    // closes, so it goes before everything it could touch.
    if (gui) gui->close();
    editor = nullptr;
    gui.reset();
    programs.reset();
}

void CPlug::setSampleRate(float fs) {
    // A rate the engine cannot design for keeps the previous one.
    if (!dunmere_sample_rate_usable(fs)) return;
    driver.post_sample_rate(fs);
    AudioEffectX::setSampleRate(fs);
}

void CPlug::suspend() {
    driver.post_clear();
}

void CPlug::resume() {}

VstInt32 CPlug::stopProcess() {
    driver.post_clear();
    return 1;
}

void CPlug::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (sampleFrames > 0 && inputs && outputs && inputs[0] && inputs[1] && outputs[0] && outputs[1]) {
        driver.apply_posted();
        driver.run_stereo(inputs[0], inputs[1], outputs[0], outputs[1], sampleFrames);
    }
    events.store(nullptr, std::memory_order_relaxed);
}

VstIntPtr CPlug::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    switch (opcode) {
    case effSetProgram:
        // Clamped at full width, so a huge value cannot wrap into range.
        setProgram(static_cast<VstInt32>(std::clamp<VstIntPtr>(value, 0, program_count() - 1)));
        return 1;
    case effGetProgram: return getProgram();
    case effSetProgramName: {
        if (!ptr) return 0;
        char name[kVstMaxProgNameLen + 1];
        vst2_copy_string(name, static_cast<const char*>(ptr), kVstMaxProgNameLen);
        setProgramName(name);
        return 1;
    }
    case effGetProgramName: return fillHostString(ptr, kVstMaxProgNameLen, [&](char* s) { getProgramName(s); });
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effEditGetRect: {
        if (!ptr) return 0;
        ERect** out = static_cast<ERect**>(ptr);
        *out = nullptr;
        if (editor) editor->getRect(out);
        if (!*out) *out = &rect;
        return 1;
    }
    case effEditOpen:
        // 1 only when the editor window really opened.
        return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor) editor->close();
        return 1;
    case effEditIdle: return 0;
    case effProcessEvents: events.store(static_cast<VstEvents*>(ptr), std::memory_order_relaxed); return 1;
    case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed: {
        if (!ptr) return 0;
        char name[kScratchSize] = {};
        if (getProgramNameIndexed(static_cast<VstInt32>(value), index, name))
            vst2_copy_string(static_cast<char*>(ptr), name, kVstMaxProgNameLen);
        return 1;
    }
    case effSetBypass: setBypass(value != 0); return 1;
    case effGetEffectName: return fillHostString(ptr, kVstMaxEffectNameLen - 1, [&](char* s) { getEffectName(s); });
    case effGetVendorString: return fillHostString(ptr, kVstMaxVendorStrLen - 1, [&](char* s) { getVendorString(s); });
    case effGetProductString:
        return fillHostString(ptr, kVstMaxProductStrLen - 1, [&](char* s) { getProductString(s); });
    case effGetVendorVersion: return getVendorVersion();
    case effCanDo:
        // Zero-extended: the macOS answer 0xbeef0000 is no negative number.
        return ptr ? static_cast<VstIntPtr>(static_cast<uint32_t>(canDo(static_cast<char*>(ptr)))) : 0;
    case effGetVstVersion: return getVstVersion();
    case effStopProcess: stopProcess(); return 1;
    default:
        // Deliberately the core base: the 2.x-only opcodes answer 0.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
