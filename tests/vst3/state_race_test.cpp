// setState on the host's main thread while process runs on the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// Runs setState and getState on this thread while a second thread calls process with parameter
// changes in a loop.
TEST(Vst3StateRace, SetStateWhileProcessing) {
    PluginPair plug;
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(plug.processor->setupProcessing(setup), kResultOk);
    plug.component->setActive(true);
    plug.processor->setProcessing(true);

    // The audio thread runs until stop is set; the atomic lets both threads use the flag without a
    // data race.
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<float> l(256, 0.1f), r(256, -0.1f);
        float* ins[] = {l.data(), r.data()};
        std::vector<float> ol(256), orr(256);
        float* outs[] = {ol.data(), orr.data()};
        AudioBusBuffers in{}, out{};
        in.numChannels = 2;
        in.channelBuffers32 = ins;
        out.numChannels = 2;
        out.channelBuffers32 = outs;
        int round = 0;
        while (!stop.load()) {
            Ref<ParamChanges> changes(new ParamChanges);
            // Ids cycle through 0 to 7 with values in tenths, and host bypass id 97 cycles through
            // 0, 0.5 and 1, so every block writes parameters while setState writes them too.
            changes->add(static_cast<ParamID>(round % 8), {(round % 10) / 10.0});
            changes->add(97, {(round % 3) / 2.0});
            ProcessData data{};
            data.numSamples = 150;
            data.numInputs = 1;
            data.numOutputs = 1;
            data.inputs = &in;
            data.outputs = &out;
            data.inputParameterChanges = changes.get();
            // The return value is ignored; only completion and a well-formed state are checked.
            plug.processor->process(data);
            ++round;
        }
    });

    // 2000 writes of nine equal values between 0 and 1, each followed by a read that must still be
    // 36 bytes.
    for (int i = 0; i < 2000; ++i) {
        const float v = (i % 11) / 10.0f;
        Ref<MemoryStream> s = stream_of(state_bytes({v, v, v, v, v, v, v, v, v}));
        ASSERT_EQ(plug.component->setState(s.get()), kResultOk);
        Ref<MemoryStream> saved(new MemoryStream);
        plug.component->getState(saved.get());
        ASSERT_EQ(saved->getSize(), 36);
    }
    stop.store(true);
    audio.join();

    // With the audio thread quiet, the last state stands.
    Ref<MemoryStream> s = stream_of(state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}));
    ASSERT_EQ(plug.component->setState(s.get()), kResultOk);
    ProcessData flush{};
    // An empty ProcessData is a flush with no queues; the saved state must match the set state
    // byte for byte, so the flush must not bring back values written earlier by the audio thread.
    plug.processor->process(flush);
    Ref<MemoryStream> saved(new MemoryStream);
    plug.component->getState(saved.get());
    EXPECT_EQ(stream_bytes(saved.get()), state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}));
    plug.processor->setProcessing(false);
    plug.component->setActive(false);
}

} // namespace
} // namespace vst3test
