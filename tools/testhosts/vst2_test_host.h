// A small VST2 host for tests and benchmarks: loads a plug-in module (see
// plugin_module.h: dlopen, or LoadLibrary on Windows), creates instances through its entry point with a recording host
// callback, and drives the dispatcher, parameters and processReplacing the
// way a real host does.
#pragma once

#include "sdk/vst2/AEffect.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "tools/testhosts/plugin_module.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

// One Linux module and its entry point "main". Bundles that load otherwise
// (macOS) hand their entry to Vst2TestHost directly.
class Vst2Module {
public:
    typedef AEffect*(VSTCALLBACK* Entry)(audioMasterCallback);

    explicit Vst2Module(const std::string& path);

    bool loaded() const { return entry_ != nullptr; }
    const std::string& error() const { return error_; }
    Entry entry() const { return entry_; }
    // Unloads the module now (a host unloading the plug-in).
    void unload();

private:
    PluginModule module_;
    Entry entry_ = nullptr;
    std::string error_;
};

// One call the plug-in made to the host.
struct Vst2HostCall {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

// What a string opcode left in the host's buffer.
struct Vst2HostString {
    VstIntPtr result;
    std::string text;     // up to the first terminator
    size_t bytes_written; // bytes changed in the buffer, terminator included
    bool terminated;
};

// One plug-in instance, as a host holds it.
class Vst2TestHost {
public:
    explicit Vst2TestHost(const Vst2Module& module);
    // An instance from an entry point however its module was loaded; none for null.
    explicit Vst2TestHost(Vst2Module::Entry entry);
    ~Vst2TestHost(); // closes the instance when still open
    Vst2TestHost(const Vst2TestHost&) = delete;
    Vst2TestHost& operator=(const Vst2TestHost&) = delete;

    AEffect* effect() const { return effect_; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    // The usual start-up: open, sample rate, block size, mains on, start of processing.
    void start(float sample_rate, VstInt32 block_size);
    // Stop of processing, then mains off.
    void stop();
    // effClose; the instance is gone afterwards.
    void close();

    void setParameter(VstInt32 index, float value);
    float getParameter(VstInt32 index);
    void processReplacing(float** inputs, float** outputs, VstInt32 frames);
    // Stereo convenience: separate in/out buffers of `frames` samples each.
    void processStereo(const float* in_left, const float* in_right, float* out_left, float* out_right, VstInt32 frames);

    // A string opcode on a large buffer pre-filled with a marker byte.
    Vst2HostString string_call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);
    std::string parameterName(VstInt32 index) { return string_call(effGetParamName, index).text; }
    std::string parameterDisplay(VstInt32 index) { return string_call(effGetParamDisplay, index).text; }
    std::string parameterLabel(VstInt32 index) { return string_call(effGetParamLabel, index).text; }
    std::string programName() { return string_call(effGetProgramName).text; }
    std::string programNameIndexed(VstInt32 index) { return string_call(effGetProgramNameIndexed, index).text; }

    // Everything the plug-in asked of the host so far, in order.
    std::vector<Vst2HostCall> calls() const;
    std::vector<Vst2HostCall> calls(VstInt32 opcode) const;
    void clearCalls();

    // Host callback (also recorded while the entry point runs).
    static VstIntPtr VSTCALLBACK host_callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                               void* ptr, float opt);

    static constexpr size_t kStringBufferSize = 512;
    static constexpr char kMarker = '\x7f';

private:
    VstIntPtr answer(const Vst2HostCall& call);

    AEffect* effect_ = nullptr;
    float sample_rate_ = 44100.0f;
    VstInt32 block_size_ = 1024;
    mutable std::mutex calls_mutex_;
    std::vector<Vst2HostCall> calls_;
    std::vector<float*> in_ptrs_{nullptr, nullptr};
    std::vector<float*> out_ptrs_{nullptr, nullptr};
};
