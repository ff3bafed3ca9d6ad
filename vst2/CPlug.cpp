// CPlug: construction, destruction, the dispatcher and the audio block loop.
#include "vst2/CPlug.h"

#include "editor/CEditorGUI.h"
#include "eq/CLFx.h"
#include "sdk/vst2/vst2_opcodes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr VstInt32 kChunkFrames = 64; // longest block the engine's ramps allow
}

CPlug::CPlug(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams) {
    for (auto& m : mirror) m.store(0.0f, std::memory_order_relaxed);
    mirror[kParamPower].store(1.0f, std::memory_order_relaxed);
    mirror[kParamEffect].store(1.0f, std::memory_order_relaxed);

    gui.reset(new CEditorGUI(this));

    setUniqueID(0x44756e6d); // 'Dunm'
    setNumInputs(2);
    setNumOutputs(2);

    programs.reset(new CPlugProgram[kNumPrograms]);
    initFactoryPresets();

    canProcessReplacing(true);

    engine.reset(new CLFx);
    init_audio_engine(getSampleRate());

    // Handed to the base last: nothing after this may fail, so a failed
    // construction never leaves the base holding an editor it would free.
    setEditor(gui.get());
}

CPlug::~CPlug() {
    // The editor may still reach the plug-in's programs and values while it
    // closes, so it goes before everything it could touch.
    if (gui) gui->close();
    editor = nullptr;
    gui.reset();
    engine.reset();
    programs.reset();
}

void CPlug::init_audio_engine(float fs) {
    engine->vq_srate(fs);
    engine->vqs_eq_in_value(true);
    engine->vqs_power_on_value(true);
    engine->vqs_lf_peak(0.0f);
    engine->vqs_mid_dip(0.0f);
    engine->vqs_hf_peak(0.0f);
    engine->vqs_lf_freq(0);
    engine->vqs_mid_freq(0);
    engine->vqs_hf_freq(0);
    engine->vq_init();
}

void CPlug::setSampleRate(float fs) {
    // A rate the engine cannot design for keeps the previous one.
    if (!std::isfinite(fs) || fs <= 0.0f) return;
    handoff.post_sample_rate(fs);
    AudioEffectX::setSampleRate(fs);
}

void CPlug::suspend() {
    handoff.post_clear();
}

void CPlug::resume() {}

VstInt32 CPlug::stopProcess() {
    handoff.post_clear();
    return 1;
}

void CPlug::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
    if (sampleFrames > 0 && inputs && outputs && inputs[0] && inputs[1] && outputs[0] && outputs[1]) {
        handoff.apply(*engine);
        const float* in_left = inputs[0];
        const float* in_right = inputs[1];
        float* out_left = outputs[0];
        float* out_right = outputs[1];
        VstInt32 remaining = sampleFrames;
        while (remaining > 0) {
            const VstInt32 m = std::min(remaining, kChunkFrames);
            engine->vq_recalc(m);
            // Both inputs of a frame are read before its outputs are
            // written, so the host may process in place.
            for (VstInt32 k = 0; k < m; ++k) {
                float l, r;
                engine->vq_prc(in_left[k], in_right[k], &l, &r);
                out_left[k] = l;
                out_right[k] = r;
            }
            in_left += m;
            in_right += m;
            out_left += m;
            out_right += m;
            remaining -= m;
        }
    }
    events.store(nullptr, std::memory_order_relaxed);
}

VstIntPtr CPlug::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    switch (opcode) {
    case effSetProgram:
        // Clamped at full width, so a huge value cannot wrap into range.
        setProgram(static_cast<VstInt32>(std::clamp<VstIntPtr>(value, 0, kNumPrograms - 1)));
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
    case effCanDo: return ptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetVstVersion: return getVstVersion();
    case effStopProcess: stopProcess(); return 1;
    default:
        // Deliberately the core base: the 2.x-only opcodes answer 0.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
