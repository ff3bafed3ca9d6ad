// Cost of the VST3 processor per stereo frame at 48 kHz, through the test
// bundle's factory as a host calls it: 512-frame host blocks, all three
// bands set by a restored state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sdk/vst3/ivstaudioprocessor.h"
#include "sdk/vst3/memorystream.h"
#include "tools/testhosts/plugin_module.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kHostBlock = 512;
// Class id of the processor component requested from the factory.
constexpr UID kProcessorCid = make_uid(0xD7B3BCE7, 0xED864603, 0x8EBAD56F, 0x10785645);

// Failure ends the whole process rather than skipping, since no benchmark here can run without the
// factory.
IPluginFactory* load_factory() {
    static PluginModule module(DUNMERE_VST3_SO);
    if (!module.loaded()) {
        std::fprintf(stderr, "cannot load %s: %s\n", DUNMERE_VST3_SO, module.error().c_str());
        std::exit(1);
    }
    // ModuleEntry must succeed, called with the module handle, before GetPluginFactory is used.
    auto entry = module.function<bool (*)(void*)>("ModuleEntry");
    auto get = module.function<IPluginFactory* (*)()>("GetPluginFactory");
    if (entry == nullptr || get == nullptr || !entry(module.handle())) std::exit(1);
    return get();
}

void BM_ProcessStereo(benchmark::State& state) {
    // Static, so the module and factory are set up once per process.
    static IPluginFactory* factory = load_factory();
    void* obj = nullptr;
    if (factory->createInstance(kProcessorCid.data(), IComponent::iid.data(), &obj) != kResultOk) std::exit(1);
    auto* component = static_cast<IComponent*>(obj);
    // Initialized with no host context.
    component->initialize(nullptr);
    IAudioProcessor* processor = nullptr;
    component->queryInterface(IAudioProcessor::iid.data(), reinterpret_cast<void**>(&processor));

    // These nine floats are written raw as the component state, so their byte order is the host's.
    const float values[9] = {0.6f, 0.5f, 0.4f, 0.6f, 0.7f, 0.6f, 1.0f, 1.0f, 0.0f};
    MemoryStream* stream = new MemoryStream(values, sizeof(values)); // little-endian host
    component->setState(stream);
    // The bench gives up its own reference once setState has returned.
    stream->release();
    // The usual VST3 order: setupProcessing before setActive(true), and setProcessing(true) last.
    // Teardown at the end runs in reverse.
    ProcessSetup setup{kRealtime, kSample32, kHostBlock, 48000.0};
    processor->setupProcessing(setup);
    component->setActive(true);
    processor->setProcessing(true);

    // The fourth buffer is named orr because or is an alternative token in C++.
    std::vector<float> l(kHostBlock), r(kHostBlock), ol(kHostBlock), orr(kHostBlock);
    for (int i = 0; i < kHostBlock; ++i) {
        l[i] = 0.4f * std::sin(0.031f * i) + 0.01f;
        r[i] = 0.4f * std::sin(0.043f * i) - 0.01f;
    }
    float* ins[] = {l.data(), r.data()};
    float* outs[] = {ol.data(), orr.data()};
    // Zero-initialised buses have their silence flags clear.
    AudioBusBuffers in{}, out{};
    in.numChannels = 2;
    in.channelBuffers32 = ins;
    out.numChannels = 2;
    out.channelBuffers32 = outs;
    // Zero-initialised, so no parameter changes, events or process context are passed. Only the
    // buffers and sizes are set.
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = kHostBlock;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    for (auto _ : state) {
        processor->process(data);
        benchmark::DoNotOptimize(ol.data());
        benchmark::ClobberMemory();
    }
    // Total frames as an inverted rate gives seconds per frame; 512 frames in 23 µs shows about 45
    // ns.
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kHostBlock,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    processor->setProcessing(false);
    component->setActive(false);
    processor->release();
    component->terminate();
    component->release();
}
BENCHMARK(BM_ProcessStereo);

} // namespace
