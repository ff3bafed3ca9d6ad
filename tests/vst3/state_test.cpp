/*
 * Checks how the processor component saves and restores its parameters as a stream of floats, and
 * how the controller reads that same stream. get_state and set_state wrap getState and setState in
 * memory streams, so tests compare raw bytes, while state_bytes builds the expected bytes from a
 * list of values. Each case makes a fresh PluginPair, so no state carries over between cases. The
 * controller tests check both the values it ends with and the order in which it reports them to an
 * attached editor view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// A failing getState counts as a test failure, but whatever bytes were written are still returned
// for comparison.
std::vector<uint8> get_state(IComponent* c) {
    Ref<MemoryStream> s(new MemoryStream);
    EXPECT_EQ(c->getState(s.get()), kResultOk);
    return stream_bytes(s.get());
}

// The result is returned unchecked, so callers can expect refusals as well as kResultOk.
tresult set_state(IComponent* c, const std::vector<uint8>& bytes) {
    Ref<MemoryStream> s = stream_of(bytes);
    return c->setState(s.get());
}

TEST(Vst3State, FreshProcessorState) {
    PluginPair plug;
    EXPECT_EQ(get_state(plug.component.get()),
              (std::vector<uint8>{0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0, 0}));
}

TEST(Vst3State, RoundTripsThirtySixBytes) {
    PluginPair plug;
    // Nine floats make the 36 bytes of a full state; every value lies in 0..1, so none is clamped
    // on the way back.
    const std::vector<uint8> state = state_bytes({0.1f, 0.25f, 0.59f, 0.6f, 0.4f, 0.75f, 0.0f, 1.0f, 1.0f});
    ASSERT_EQ(set_state(plug.component.get(), state), kResultOk);
    EXPECT_EQ(get_state(plug.component.get()), state);
}

TEST(Vst3State, StatesOfEachLength) {
    const std::vector<uint8> full = state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f});
    const std::vector<uint8> before = state_bytes({0, 0, 0, 0, 0, 0, 1, 1, 1});
    // With 4-byte fields, 35 bytes is eight fields plus three stray bytes, so the partial ninth is
    // ignored and the result matches the 32-byte case; 31 bytes lacks a whole eighth field and is
    // refused.
    struct Case {
        size_t bytes;
        tresult result;
        std::vector<uint8> after;
    } cases[] = {
        {36, kResultOk, full},
        // Without the ninth field the host bypass keeps its value.
        {32, kResultOk, state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1})},
        {35, kResultOk, state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1})},
        // Shorter than eight fields: refused, nothing changes.
        {31, kResultFalse, before},
        {28, kResultFalse, before},
        {0, kResultFalse, before},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bytes);
        PluginPair plug;
        // Starting each case from `before` gives a known state, so a refused load can be checked
        // as changing nothing.
        ASSERT_EQ(set_state(plug.component.get(), before), kResultOk);
        EXPECT_EQ(set_state(plug.component.get(),
                            std::vector<uint8>(full.begin(), full.begin() + static_cast<long>(k.bytes))),
                  k.result);
        EXPECT_EQ(get_state(plug.component.get()), k.after);
    }
    PluginPair plug;
    // A null stream is refused too.
    EXPECT_EQ(plug.component->setState(nullptr), kResultFalse);
}

TEST(Vst3State, ValuesOutsideTheRangeAreClamped) {
    PluginPair plug;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_EQ(set_state(plug.component.get(), state_bytes({2.5f, -1.0f, nan, inf, -inf, 1.0f, 7.0f, -3.0f, 0.5f})),
              kResultOk);
    // 2.5, inf and 7 become 1; -1, -inf, -3 and NaN become 0; the in-range 1 and 0.5 stay as they
    // are.
    EXPECT_EQ(get_state(plug.component.get()), state_bytes({1, 0, 0, 1, 0, 1, 1, 0, 0.5f}));
}

// The controller reads the processor's state: 97 first, then 0..5, 7 and 6.
TEST(Vst3State, ControllerTakesTheProcessorState) {
    // The parameter calls are only visible through the fake platform, so without that hook there
    // is nothing to observe.
    if (!module().setEditorPlatform) GTEST_SKIP() << "the module takes no editor platform of a test";
    PluginPair plug;
    FakePlatform platform;
    platform.install();
    Ref<IPlugView> view(plug.controller->createView("editor"));
    ASSERT_EQ(view->attached(nullptr, "FakeWindow"), kResultOk);
    // Clearing after attach leaves only the calls made by setComponentState.
    platform.calls.clear();

    Ref<MemoryStream> s = stream_of(state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}));
    s->seek(20, IBStream::kIBSeekSet, nullptr); // the controller rewinds itself
    // Field by field, 0.9 goes to 97, the first six fields go to 0..5, the seventh (0.7) goes to 7
    // and the eighth (0.8) goes to 6.
    ASSERT_EQ(plug.controller->setComponentState(s.get()), kResultOk);
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"param 97 0.9", "param 0 0.1", "param 1 0.2", "param 2 0.3", "param 3 0.4",
                                        "param 4 0.5", "param 5 0.6", "param 7 0.7", "param 6 0.8"}));
    EXPECT_FLOAT_EQ(plug.controller->getParamNormalized(7), 0.7f);
    EXPECT_FLOAT_EQ(plug.controller->getParamNormalized(6), 0.8f);

    // 32 bytes: no host bypass; fewer: refused, nothing changes.
    platform.calls.clear();
    Ref<MemoryStream> s32 = stream_of(state_bytes({0.25f, 0, 0, 0, 0, 0, 1, 1}));
    ASSERT_EQ(plug.controller->setComponentState(s32.get()), kResultOk);
    // Eight fields give eight calls, and parameter 97 keeps the 0.9 from the previous load.
    EXPECT_EQ(platform.calls.size(), 8u);
    EXPECT_FLOAT_EQ(plug.controller->getParamNormalized(97), 0.9f);

    platform.calls.clear();
    std::vector<uint8> short_state = state_bytes({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    Ref<MemoryStream> s28 = stream_of(short_state);
    // Seven fields (28 bytes) are refused before any parameter changes, so parameter 0 still holds
    // the 0.25 of the 32-byte load.
    EXPECT_EQ(plug.controller->setComponentState(s28.get()), kResultFalse);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(plug.controller->getParamNormalized(0), 0.25f);
    // Unlike the processor's setState, the controller answers a null stream with kResultOk.
    EXPECT_EQ(plug.controller->setComponentState(nullptr), kResultOk);
    view->removed();
}

TEST(Vst3State, ProcessorStateFeedsTheController) {
    PluginPair plug;
    ASSERT_EQ(set_state(plug.component.get(), state_bytes({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.0f, 1.0f, 0.0f})),
              kResultOk);
    Ref<MemoryStream> s(new MemoryStream);
    // The stream is left at its end; setComponentState rewinds it before reading.
    plug.component->getState(s.get());
    ASSERT_EQ(plug.controller->setComponentState(s.get()), kResultOk);
    // The seventh and eighth fields (0.0, 1.0) land on ids 7 and 6, so ids 6 and 7 read 1.0 and
    // 0.0. Float literals are widened to double so exact equality holds for values that passed
    // through 32-bit floats.
    const double expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 1.0f, 0.0f};
    for (ParamID id = 0; id < 8; ++id) EXPECT_EQ(plug.controller->getParamNormalized(id), expected[id]) << id;
}

} // namespace
} // namespace vst3test
