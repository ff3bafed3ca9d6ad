// Cost of the stereo AAX process callback per 512-frame host block at 48 kHz,
// with the parameter object feeding the context as a host does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "AAX_IController.h"
#include "Dunmere_Alg.h"
#include "Dunmere_Parameters.h"
#include "Dunmere_EngineBlock.h"

namespace {

// Frames per host block; it also sizes every buffer and the items count.
constexpr int kFrames = 512;

// Holds one instance's context and the storage its fields point to.
class BenchInstance : public AAX_IController {
public:
    // The order matters: the buffers and context pointers first, then the parameters and their
    // packets, then the block reset, then the init callback, which reads the packet values through
    // values_of.
    BenchInstance() : left_(kFrames), right_(kFrames), out_left_(kFrames), out_right_(kFrames) {
        for (int i = 0; i < kFrames; ++i) {
            // Two sines per channel with different rates on each side, so the two channels differ;
            // the peak is at most 0.6.
            left_[i] = 0.4f * std::sin(0.031f * i) + 0.2f * std::sin(0.47f * i);
            right_[i] = 0.4f * std::sin(0.043f * i) + 0.2f * std::sin(0.29f * i);
        }
        inputs_[0] = left_.data();
        inputs_[1] = right_.data();
        outputs_[0] = out_left_.data();
        outputs_[1] = out_right_.data();
        // Treats the context's leading members as an array of pointers, so field f (0 for the
        // bypass through 8 for power) points at ports_[f].
        void** fields = reinterpret_cast<void**>(&context_);
        for (int f = eAlgFieldID_MasterBypass; f <= eAlgFieldID_Power; ++f) fields[f] = &ports_[f];
        context_.mSampleRateP = &sample_rate_;
        context_.mEngineBlockP = engine_block_;
        context_.mInputPP = inputs_;
        context_.mOutputPP = outputs_;
        context_.mBufferLengthP = &frames_;
        context_.mMetersPP = meters_;

        // With this object as the controller, GenerateCoefficients delivers the changed values
        // through PostPacket into ports_.
        parameters_.Initialize(this);
        parameters_.SetParameterNormalizedValue("Power", 1.0);
        parameters_.SetParameterNormalizedValue("LFPeak", 0.6);
        parameters_.SetParameterNormalizedValue("MidDip", 0.4);
        parameters_.SetParameterNormalizedValue("MidFreq", 0.6);
        parameters_.SetParameterNormalizedValue("HFPeak", 0.7);
        parameters_.GenerateCoefficients();
        // sizeof engine_block_ equals cDunmere_EngineBlockSize, the exact size ResetFieldData
        // accepts.
        parameters_.ResetFieldData(eAlgFieldID_PrivateData, engine_block_, sizeof engine_block_);
        Dunmere_AlgorithmInitFunction(&context_, AAX_eComponentInstanceInitAction_AddingNewInstance);
    }
    ~BenchInstance() override {
        // The removing action calls the engine's vq_delegate_dctor; the members are destroyed
        // after this body.
        Dunmere_AlgorithmInitFunction(&context_, AAX_eComponentInstanceInitAction_RemovingInstance);
    }

    AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t size) override {
        // Only the nine packet fields with 4-byte payloads are accepted; the raw copy lets the
        // int32 bypass and the float values share uint32 storage.
        if (field < 0 || field > eAlgFieldID_Power || size != 4) return -1;
        std::memcpy(&ports_[field], payload, 4);
        return 0;
    }
    AAX_Result GetSampleRate(AAX_CSampleRate* rate) const override {
        *rate = sample_rate_;
        return 0;
    }

    void Process() {
        // A one-instance list; the end pointer is one past it, as the process loop compares.
        SDunmere_Alg_Context* instances[1] = {&context_};
        Dunmere_AlgorithmProcessFunctionS(instances, instances + 1);
    }
    Dunmere_Parameters& parameters() { return parameters_; }
    // The last left output sample, handed to DoNotOptimize so the processing is kept.
    float output() const { return out_left_[kFrames - 1]; }

private:
    SDunmere_Alg_Context context_{};
    uint32_t ports_[9] = {};
    float sample_rate_ = 48000.0f;
    int32_t frames_ = kFrames;
    unsigned char engine_block_[cDunmere_EngineBlockSize];
    std::vector<float> left_, right_, out_left_, out_right_;
    float* inputs_[2];
    float* outputs_[2];
    float meter_values_[2] = {};
    float* meters_[2] = {&meter_values_[0], &meter_values_[1]};
    Dunmere_Parameters parameters_;
};

void BM_AaxStereoProcess(benchmark::State& state) {
    BenchInstance instance;
    for (auto _ : state) {
        instance.Process();
        benchmark::DoNotOptimize(instance.output());
    }
    // Items are frames: 512 per iteration, with each stereo frame counted once.
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AaxStereoProcess);

// The same while the host moves a band amount every block (filter redesigns).
void BM_AaxStereoProcessAutomated(benchmark::State& state) {
    BenchInstance instance;
    int step = 0;
    for (auto _ : state) {
        // Cycles the amount through 0.00..0.99, repeating every 100 iterations, and posts the
        // changed packet before each block.
        instance.parameters().SetParameterNormalizedValue("LFPeak", (step++ % 100) / 100.0);
        instance.parameters().GenerateCoefficients();
        instance.Process();
        benchmark::DoNotOptimize(instance.output());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AaxStereoProcessAutomated);

} // namespace
