/*
 * Connects the C record the host holds to a C++ plug-in object. Each entry point in the record is
 * a trampoline that gets the object back from the record's object field and calls the matching
 * virtual member. When that field is null, every call does nothing or returns zero. The dispatcher
 * trampoline also ends the object's life: on effClose it runs the close path and then deletes the
 * object. The member dispatcher maps the core opcodes onto virtuals, and callHost sends requests
 * back to the host with this record as the sender.
 */
#include "sdk/vst2/AudioEffect.h"

#include "sdk/vst2/vst2_opcodes.h"

namespace {

AudioEffect* effect_of(AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr VSTCALLBACK dispatch_trampoline(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt) {
    AudioEffect* effect = effect_of(e);
    if (!effect) return 0;
    // Nothing of ours may unwind into the host.
    try {
        // Close goes through the virtual dispatcher first so that close() runs. The object is then
        // destroyed, and 1 is returned whatever dispatcher answered.
        if (opcode == effClose) {
            effect->dispatcher(opcode, index, value, ptr, opt);
            e->object = nullptr;
            delete effect; // the AEffect record goes with it
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void VSTCALLBACK process_trampoline(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    if (AudioEffect* effect = effect_of(e)) effect->process(inputs, outputs, frames);
}

void VSTCALLBACK process_replacing_trampoline(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
    if (AudioEffect* effect = effect_of(e)) effect->processReplacing(inputs, outputs, frames);
}

void VSTCALLBACK process_double_trampoline(AEffect* e, double** inputs, double** outputs, VstInt32 frames) {
    if (AudioEffect* effect = effect_of(e)) effect->processDoubleReplacing(inputs, outputs, frames);
}

void VSTCALLBACK set_parameter_trampoline(AEffect* e, VstInt32 index, float value) {
    if (AudioEffect* effect = effect_of(e)) effect->setParameter(index, value);
}

float VSTCALLBACK get_parameter_trampoline(AEffect* e, VstInt32 index) {
    AudioEffect* effect = effect_of(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

} // namespace

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params) {
    // Until setNumInputs or setNumOutputs change them, the record advertises one input and two
    // outputs. The program and parameter counts are kept in members and also copied into the
    // record.
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatch_trampoline;
    cEffect.process = process_trampoline;
    cEffect.setParameter = set_parameter_trampoline;
    cEffect.getParameter = get_parameter_trampoline;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    // This back pointer is how every trampoline finds the plug-in.
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = process_replacing_trampoline;
    cEffect.processDoubleReplacing = process_double_trampoline;
}

// Only the editor most recently given to setEditor is deleted here.
AudioEffect::~AudioEffect() {
    delete editor;
    editor = nullptr;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    // The has-editor flag follows the pointer: non-null sets it and null clears it.
    editor = newEditor;
    hasEditor(newEditor != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state) {
    // For example, with flags 0b0001 and flag 0b0100, setting gives 0b0101 and clearing gives
    // 0b0001 again. Other bits are kept.
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // The record's address tells the host which plug-in is calling.
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

VstInt32 AudioEffect::getMasterVersion() {
    return static_cast<VstInt32>(callHost(audioMasterVersion));
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    // The plug-in's own value changes before the host is told. The parameter goes as index and the
    // value as opt.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram: setProgram(static_cast<VstInt32>(value)); return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName: {
        if (!ptr) return 0;
        // The buffer has one byte past the limit for the terminator. The plug-in receives this
        // bounded copy, never the host's pointer.
        char name[kVstMaxProgNameLen + 1];
        vst2_copy_string(name, static_cast<const char*>(ptr), kVstMaxProgNameLen);
        setProgramName(name);
        return 0;
    }
    // These string opcodes answer 0 even when fillHostString returns 1.
    case effGetProgramName: fillHostString(ptr, kVstMaxProgNameLen, [&](char* s) { getProgramName(s); }); return 0;
    case effGetParamLabel:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterLabel(index, s); });
        return 0;
    case effGetParamDisplay:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterDisplay(index, s); });
        return 0;
    case effGetParamName:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterName(index, s); });
        return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(static_cast<VstInt32>(value)); return 0;
    // A non-zero value resumes processing and zero suspends it.
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect: return (editor && ptr) ? editor->getRect(static_cast<ERect**>(ptr)) : 0;
    case effEditOpen: return editor ? editor->open(ptr) : 0;
    case effEditClose:
        if (editor) editor->close();
        return 0;
    case effEditIdle:
        if (editor) editor->idle();
        return 0;
    // ptr is where getChunk stores its data pointer. A non-zero index is passed as the bool, and
    // getChunk's return value goes to the host unchanged.
    case effGetChunk: return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk: return ptr ? setChunk(ptr, static_cast<VstInt32>(value), index != 0) : 0;
    default: return 0;
    }
}
