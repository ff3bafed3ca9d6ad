// Base plug-in class: owns the AEffect record the host receives, forwards
// the record's C entry points to virtual members and answers the core
// dispatcher opcodes. A plug-in derives from AudioEffectX and overrides what
// it needs.
#pragma once

#include <atomic>

#include "sdk/vst2/AEffEditor.h"
#include "sdk/vst2/AEffect.h"
#include "sdk/vst2/vst2_strings.h"

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect(); // deletes the editor, when one is still set
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() { return editor; }
    void setEditor(AEffEditor* newEditor);

    // Core opcodes: open, close, programs, parameter strings, sample rate,
    // block size, mains, editor, chunks. Anything else answers 0. String
    // opcodes with a null pointer answer 0; strings written to the host are
    // bounded (parameter strings kVstMaxParamStrLen characters, program
    // names kVstMaxProgNameLen) and always terminated.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    // Hosts may set the rate and block size on any thread, also two at once.
    virtual void setSampleRate(float newSampleRate) { sampleRate.store(newSampleRate, std::memory_order_relaxed); }
    virtual void setBlockSize(VstInt32 newBlockSize) { blockSize.store(newBlockSize, std::memory_order_relaxed); }
    float getSampleRate() const { return sampleRate.load(std::memory_order_relaxed); }
    VstInt32 getBlockSize() const { return blockSize.load(std::memory_order_relaxed); }

    virtual void process(float**, float**, VstInt32) {}
    virtual void processReplacing(float**, float**, VstInt32) {}
    virtual void processDoubleReplacing(double**, double**, VstInt32) {}

    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0.0f; }
    // setParameter, then tells the host through its automate callback.
    virtual void setParameterAutomated(VstInt32 index, float value);

    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { name[0] = '\0'; }
    virtual void getParameterLabel(VstInt32, char* label) { label[0] = '\0'; }
    virtual void getParameterDisplay(VstInt32, char* text) { text[0] = '\0'; }
    virtual void getParameterName(VstInt32, char* text) { text[0] = '\0'; }
    virtual VstInt32 getChunk(void**, bool) { return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool) { return 0; }

    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state) { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state) { setFlag(effFlagsCanDoubleReplacing, state); }
    void programsAreChunks(bool state) { setFlag(effFlagsProgramChunks, state); }
    void hasEditor(bool state) { setFlag(effFlagsHasEditor, state); }

    // The host's version, 0 when there is no host callback.
    VstInt32 getMasterVersion();

protected:
    // Calls the host callback; 0 when there is none.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Lets fill() write into a scratch buffer of its own, then copies at most
    // max_chars characters of it into the host's buffer; when fill() wrote
    // nothing, the host's buffer stays untouched. Returns 0 for a null host
    // buffer, else 1.
    template <typename Fill> static VstIntPtr fillHostString(void* ptr, size_t max_chars, Fill fill) {
        if (!ptr) return 0;
        char scratch[kScratchSize];
        for (char& c : scratch) c = kUntouched;
        fill(scratch);
        if (scratch[0] != kUntouched) {
            scratch[kScratchSize - 1] = '\0';
            vst2_copy_string(static_cast<char*>(ptr), scratch, max_chars);
        }
        return 1;
    }
    static constexpr char kUntouched = '\x7f';
    static constexpr size_t kScratchSize = 256;

    audioMasterCallback audioMaster = nullptr;
    AEffEditor* editor = nullptr;
    std::atomic<float> sampleRate{44100.0f};
    std::atomic<VstInt32> blockSize{1024};
    VstInt32 numPrograms = 0;
    VstInt32 numParams = 0;
    VstInt32 curProgram = 0;
    AEffect cEffect{};

private:
    void setFlag(VstInt32 flag, bool state);
};
