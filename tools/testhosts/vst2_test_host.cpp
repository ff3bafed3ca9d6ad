/*
 * Hosts VST2 instances for tests: Vst2Module resolves the module's main entry, and each
 * Vst2TestHost calls it with the static host_callback. That callback maps the calling AEffect back
 * to its host through a process-wide registry. Every call is recorded under calls_mutex_ before
 * the host answers version, sample rate or block size, and zero for anything else. Instances are
 * driven through the effect's dispatcher and function pointers, each a no-op or zero once the
 * effect is null.
 */
#include "tools/testhosts/vst2_test_host.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Instances by their AEffect; the entry point may call back before the
// host knows the record, so that call goes to the instance being created.
std::mutex g_registry_mutex;
std::map<AEffect*, Vst2TestHost*> g_registry;
// Set only on the thread running an entry point, so callbacks made during creation reach the
// instance before its AEffect is known.
thread_local Vst2TestHost* t_creating = nullptr;

Vst2TestHost* host_of(AEffect* effect) {
    std::lock_guard<std::mutex> lock(g_registry_mutex);
    auto it = g_registry.find(effect);
    if (it != g_registry.end()) return it->second;
    // An unknown effect falls back to the instance being created, or null when none is.
    return t_creating;
}

} // namespace

Vst2Module::Vst2Module(const std::string& path) : module_(path) {
    // Looked up even when loading failed; symbol gives null then, and the load error takes
    // precedence in error_.
    entry_ = module_.function<Entry>("main");
    if (!module_.loaded())
        error_ = module_.error();
    else if (!entry_)
        error_ = "no entry point main";
}

void Vst2Module::unload() {
    entry_ = nullptr;
    module_.unload();
}

// A module that failed to load gives a host with no effect.
Vst2TestHost::Vst2TestHost(const Vst2Module& module) : Vst2TestHost(module.loaded() ? module.entry() : nullptr) {}

Vst2TestHost::Vst2TestHost(Vst2Module::Entry entry) {
    if (!entry) return;
    // Must be set before entry runs: the plug-in may call back from inside it with an AEffect not
    // yet in the registry.
    t_creating = this;
    effect_ = entry(&Vst2TestHost::host_callback);
    t_creating = nullptr;
    if (effect_) {
        std::lock_guard<std::mutex> lock(g_registry_mutex);
        g_registry[effect_] = this;
    }
}

Vst2TestHost::~Vst2TestHost() {
    close();
}

VstIntPtr Vst2TestHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return effect_ ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

void Vst2TestHost::start(float sample_rate, VstInt32 block_size) {
    sample_rate_ = sample_rate;
    block_size_ = block_size;
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, sample_rate);
    dispatch(effSetBlockSize, 0, block_size);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
}

void Vst2TestHost::stop() {
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
}

void Vst2TestHost::close() {
    // A second close, or the destructor after an explicit close, does nothing.
    if (!effect_) return;
    AEffect* effect = effect_;
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    effect_ = nullptr;
    // Erased only after effClose, so callbacks made during the close still find this host.
    std::lock_guard<std::mutex> lock(g_registry_mutex);
    g_registry.erase(effect);
}

void Vst2TestHost::setParameter(VstInt32 index, float value) {
    if (effect_) effect_->setParameter(effect_, index, value);
}

float Vst2TestHost::getParameter(VstInt32 index) {
    return effect_ ? effect_->getParameter(effect_, index) : 0.0f;
}

void Vst2TestHost::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
    if (effect_) effect_->processReplacing(effect_, inputs, outputs, frames);
}

void Vst2TestHost::processStereo(const float* in_left, const float* in_right, float* out_left, float* out_right,
                                 VstInt32 frames) {
    in_ptrs_[0] = const_cast<float*>(in_left);
    in_ptrs_[1] = const_cast<float*>(in_right);
    out_ptrs_[0] = out_left;
    out_ptrs_[1] = out_right;
    processReplacing(in_ptrs_.data(), out_ptrs_.data(), frames);
}

Vst2HostString Vst2TestHost::string_call(VstInt32 opcode, VstInt32 index, VstIntPtr value) {
    char buffer[kStringBufferSize];
    // Prefilling with kMarker lets bytes_written show how far the plug-in wrote: writing "Gain"
    // and its terminator changes bytes 0 to 4, so bytes_written is 5.
    std::memset(buffer, kMarker, sizeof buffer);
    Vst2HostString out{};
    out.result = dispatch(opcode, index, value, buffer, 0.0f);
    size_t last_changed = 0;
    for (size_t i = 0; i < sizeof buffer; ++i)
        if (buffer[i] != kMarker) last_changed = i + 1;
    out.bytes_written = last_changed;
    const void* nul = std::memchr(buffer, '\0', sizeof buffer);
    out.terminated = nul != nullptr;
    // Without a terminator all 512 bytes are kept, marker bytes included.
    out.text = out.terminated ? std::string(buffer) : std::string(buffer, sizeof buffer);
    return out;
}

std::vector<Vst2HostCall> Vst2TestHost::calls() const {
    std::lock_guard<std::mutex> lock(calls_mutex_);
    return calls_;
}

std::vector<Vst2HostCall> Vst2TestHost::calls(VstInt32 opcode) const {
    // The copy is taken under the lock and filtered after it is released.
    std::vector<Vst2HostCall> all = calls();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Vst2HostCall& c) { return c.opcode != opcode; }),
              all.end());
    return all;
}

void Vst2TestHost::clearCalls() {
    std::lock_guard<std::mutex> lock(calls_mutex_);
    calls_.clear();
}

VstIntPtr Vst2TestHost::answer(const Vst2HostCall& call) {
    {
        // Scoped so the lock is released before the answer is computed.
        std::lock_guard<std::mutex> lock(calls_mutex_);
        calls_.push_back(call);
    }
    switch (call.opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterGetSampleRate: return static_cast<VstIntPtr>(sample_rate_);
    case audioMasterGetBlockSize: return block_size_;
    default: return 0;
    }
}

VstIntPtr VSTCALLBACK Vst2TestHost::host_callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                                  void*, float opt) {
    Vst2TestHost* host = host_of(effect);
    // A callback with no host, such as one from an effect already closed, still answers the
    // version query.
    if (!host) return opcode == audioMasterVersion ? 2400 : 0;
    return host->answer(Vst2HostCall{opcode, index, value, opt});
}
