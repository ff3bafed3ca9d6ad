/*
 * Checks the edit controller the way a host sees it through PluginPair: the parameter list and its
 * display texts, the single unit with its program list, the MIDI mapping, preset recall through
 * parameter 8, clamping of host values, and the editor-size channel on ids 98 and 99. Each test
 * builds its own PluginPair, so no state carries from one test to the next. The recall tests read
 * the edits the controller reports, in order, from plug.handler->calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

// The buffer is filled with 0xFF first, so an expected empty text only matches if the controller
// wrote the terminator itself. The id goes into the failure message.
std::string param_text(IEditController* c, ParamID id, double value) {
    String128 text;
    std::memset(text, 0xFF, sizeof(text));
    EXPECT_EQ(c->getParamStringByValue(id, value, text), kResultOk) << id;
    return to_utf8(text);
}

TEST(Vst3Controller, DeclaresTheParameters) {
    PluginPair plug;
    struct Expected {
        ParamID id;
        const char* title;
        int32 steps;
        int32 flags;
        double start; // default and value of a fresh controller
    } expected[] = {
        // Bypass (the effect switch) and Power start on, as the processor does.
        {0, "LFPeak", 0, 1, 0.0},      {1, "LFFreq", 0, 1, 0.0},
        {2, "MidDip", 0, 1, 0.0},      {3, "MidFreq", 0, 1, 0.0},
        {4, "HFPeak", 0, 1, 0.0},      {5, "HFFreq", 0, 1, 0.0},
        {6, "Bypass", 0, 1, 1.0},      {7, "Power", 0, 1, 1.0},
        {8, "Preset", 5, 0x8001, 0.0}, {97, "Host Bypass", 1, 0x10001, 0.0},
    };
    // The expected entries are matched by index, so the controller must list the parameters in
    // exactly this order. The index just past the end must then fail.
    ASSERT_EQ(plug.controller->getParameterCount(), 10);
    for (int32 i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ParameterInfo info{};
        ASSERT_EQ(plug.controller->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(to_utf8(info.title), expected[i].title);
        EXPECT_EQ(to_utf8(info.units), "");
        EXPECT_EQ(info.stepCount, expected[i].steps);
        EXPECT_EQ(info.flags, expected[i].flags);
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].start);
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(plug.controller->getParamNormalized(info.id), expected[i].start);
    }
    ParameterInfo none{};
    EXPECT_NE(plug.controller->getParameterInfo(10, none), kResultOk);
}

// Ids 1 and 5 can still give kResultOk with an empty text for values above the top position. The
// switches turn at values above one half. The trailing spaces in "In " and "On " are part of the
// expected text, while the host bypass (97) has none.
TEST(Vst3Controller, DisplayStrings) {
    PluginPair plug;
    IEditController* c = plug.controller.get();
    struct Case {
        ParamID id;
        double value;
        const char* text;
    } cases[] = {
        {0, 0.55, "5.5"},    {2, 0.0, "0.0"},        {4, 1.0, "10.0"},    {1, 0.0, "200 CPS"},  {1, 0.25, "300 CPS"},
        {1, 0.8, "700 CPS"}, {1, 0.999, "1000 CPS"}, {3, 0.5, "1.5 KCS"}, {3, 0.2, "500 CPS"},  {3, 0.3, "700 CPS"},
        {3, 1.0, "7.0 KCS"}, {3, 0.6, "2.0 KCS"},    {5, 0.0, "1.5 KCS"}, {5, 0.75, "4.0 KCS"}, {5, 1.0, "5.0 KCS"},
        {1, 1.02, ""},       {5, 1e12, ""}, // beyond the top position
        {6, 0.5, "Out"},     {6, 0.51, "In "},       {7, 0.5, "Off"},     {7, 1.0, "On "},      {97, 0.51, "On"},
        {97, 0.5, "Off"},
    };
    for (const Case& k : cases) EXPECT_EQ(param_text(c, k.id, k.value), k.text) << k.id << " " << k.value;
    String128 text;
    // An unknown id gets no text.
    EXPECT_NE(c->getParamStringByValue(55, 0.5, text), kResultOk);
    ParamValue v = 0;
    TChar typed[] = u"0.5";
    // Typed values are refused, at least for id 0.
    EXPECT_EQ(c->getParamValueByString(0, typed, v), kResultFalse);
}

// There is one root unit (id 0, parent -1). Its program list id is 8, the same number as the
// preset parameter. These program names differ from the ones the editor is given on a recall.
TEST(Vst3Controller, UnitAndProgramList) {
    PluginPair plug;
    auto units = query<IUnitInfo>(plug.controller.get());
    ASSERT_TRUE(units);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.id, 0);
    EXPECT_EQ(unit.parentUnitId, -1);
    EXPECT_EQ(to_utf8(unit.name), "Root");
    EXPECT_EQ(unit.programListId, 8);

    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.id, 8);
    EXPECT_EQ(list.programCount, 5);
    EXPECT_EQ(to_utf8(list.name), "Factory Presets");
    EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

    String128 name;
    const char* names[] = {"Factory Defaults", "Factory Preset 01", "Factory Preset 02", "Factory Preset 03",
                           "Factory Preset 04"};
    for (int32 i = 0; i < 5; ++i) {
        ASSERT_EQ(units->getProgramName(8, i, name), kResultOk);
        EXPECT_EQ(to_utf8(name), names[i]);
    }
    EXPECT_EQ(units->getProgramName(7, 0, name), kResultFalse);
}

TEST(Vst3Controller, MidiControllerSevenDrivesLFPeak) {
    PluginPair plug;
    auto mapping = query<IMidiMapping>(plug.controller.get());
    ASSERT_TRUE(mapping);
    // The sentinel 1234 shows that the call really wrote id 0.
    ParamID id = 1234;
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 15, 7, id), kResultTrue);
    EXPECT_EQ(id, 0u);
    // Controller 7 maps on channel 0 as well as channel 15. Bus 1 and controller 1 have no
    // mapping.
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 7, id), kResultTrue);
    EXPECT_EQ(mapping->getMidiControllerAssignment(1, 0, 7, id), kResultFalse);
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 1, id), kResultFalse);
}

// The factory presets, as the host sees them through the edits of a recall.
struct PresetValues {
    // Indexed by parameter id 0..7. Each row's last two entries are Bypass and Power, which are on
    // in every preset.
    float v[8];
};
const PresetValues kPresets[5] = {
    {{0, 0, 0, 0, 0, 0, 1, 1}},
    {{0.8f, 0.25f, 0.4f, 0, 0.4f, 0.25f, 1, 1}},
    {{0, 0.25f, 0, 0.6f, 0.4f, 0.25f, 1, 1}}, // mid dip: see below
    {{0, 0.25f, 0, 0.6f, 0.6f, 0.75f, 1, 1}},
    {{0.7f, 0, 0, 0, 0.7f, 0.75f, 1, 1}},
};

// Reinterprets a 32-bit pattern as a float, so an expected value can be given exactly, bit for
// bit.
float from_bits(uint32 bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(Vst3Controller, PresetRecallThroughParameterEight) {
    struct Case {
        double value;
        int index;
    } cases[] = {{0.5, 3}, {0.2, 1}, {1.0, 4}, {0.0, 0}, {0.4, 2}, {0.6, 3}, {0.8, 4}, {0.166, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        PluginPair plug;
        ASSERT_EQ(plug.controller->setParamNormalized(8, k.value), kResultOk);
        const auto& calls = plug.handler->calls;
        // The controller reports begin, perform and end for each of nine parameters, then one
        // program list change.
        ASSERT_EQ(calls.size(), 3u * 9u + 1u);
        for (int i = 0; i < 9; ++i) {
            // The preset parameter is reported first, then ids 0 to 7 in order.
            const ParamID id = i == 0 ? 8 : static_cast<ParamID>(i - 1);
            SCOPED_TRACE(id);
            EXPECT_EQ(calls[3 * i].kind, HandlerCall::kBegin);
            EXPECT_EQ(calls[3 * i].id, id);
            EXPECT_EQ(calls[3 * i + 1].kind, HandlerCall::kPerform);
            EXPECT_EQ(calls[3 * i + 1].id, id);
            EXPECT_EQ(calls[3 * i + 2].kind, HandlerCall::kEnd);
            EXPECT_EQ(calls[3 * i + 2].id, id);
            if (id == 8) {
                EXPECT_EQ(calls[3 * i + 1].value, k.value);
            } else {
                float expected = kPresets[k.index].v[id];
                // Preset 2's value for id 2 is checked against this exact bit pattern instead of
                // the table's 0.
                if (k.index == 2 && id == 2) expected = from_bits(0x3F170A3E);
                EXPECT_EQ(calls[3 * i + 1].value, static_cast<double>(expected));
                EXPECT_EQ(plug.controller->getParamNormalized(id), static_cast<double>(expected));
            }
        }
        EXPECT_EQ(calls.back().kind, HandlerCall::kProgramListChange);
        EXPECT_EQ(calls.back().id, 8u);
        // The program list change carries the chosen preset index as its value.
        EXPECT_EQ(calls.back().value, k.index);
        // The preset parameter keeps the host's raw value, not a value snapped to the preset's
        // position.
        EXPECT_EQ(plug.controller->getParamNormalized(8), k.value);
    }
}

// Values outside 0..1 are clamped and still accepted, while an unknown id is refused.
TEST(Vst3Controller, HostValuesAreHeldToTheRange) {
    PluginPair plug;
    EXPECT_EQ(plug.controller->setParamNormalized(0, 1.5), kResultOk);
    EXPECT_EQ(plug.controller->getParamNormalized(0), 1.0);
    EXPECT_EQ(plug.controller->setParamNormalized(3, -0.5), kResultOk);
    EXPECT_EQ(plug.controller->getParamNormalized(3), 0.0);
    EXPECT_EQ(plug.controller->setParamNormalized(77, 0.5), kResultFalse);
    // A preset value out of range recalls the nearest end.
    EXPECT_EQ(plug.controller->setParamNormalized(8, -3.0), kResultOk);
    // The last reported call is the program list change, so its value is the recalled index: -3
    // recalls preset 0 and 7 recalls preset 4.
    EXPECT_EQ(plug.handler->calls.back().value, 0);
    EXPECT_EQ(plug.controller->setParamNormalized(8, 7.0), kResultOk);
    EXPECT_EQ(plug.handler->calls.back().value, 4);
}

// Ids 98 and 99 carry the width and height in pixels, not normalized values. They are rounded to
// the nearest pixel, so 1000.4 gives 1000 and 300.6 gives 301.
TEST(Vst3Controller, ViewSizeChannelSetsTheNextViewSize) {
    PluginPair plug;
    Ref<IPlugView> first(plug.controller->createView("editor"));
    ASSERT_TRUE(first);
    ViewRect r{};
    ASSERT_EQ(first->getSize(&r), kResultOk);
    EXPECT_EQ((std::vector<int32>{r.left, r.top, r.right, r.bottom}), (std::vector<int32>{0, 0, 868, 161}));

    EXPECT_EQ(plug.controller->setParamNormalized(98, 1000.4), kResultOk);
    EXPECT_EQ(plug.controller->setParamNormalized(99, 300.6), kResultOk);
    EXPECT_TRUE(plug.handler->calls.empty()); // no edits for the size channel
    Ref<IPlugView> second(plug.controller->createView("editor"));
    ASSERT_EQ(second->getSize(&r), kResultOk);
    EXPECT_EQ((std::vector<int32>{r.left, r.top, r.right, r.bottom}), (std::vector<int32>{0, 0, 1000, 301}));

    // Only the "editor" view name makes a view; any other name or null makes none.
    EXPECT_EQ(plug.controller->createView("other"), nullptr);
    EXPECT_EQ(plug.controller->createView(nullptr), nullptr);
}

// A size that is no pixel count a screen could have keeps the size as it was;
// the ends of the range are taken.
TEST(Vst3Controller, ViewSizeChannelTakesOnlySanePixelCounts) {
    // A value is accepted only if it already lies in 0..65535 before rounding. So 65534.6 becomes
    // 65535, but 65535.2 and -0.4 are refused even though they would round into range. Infinities
    // and NaN are refused too.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int32 pixels; // -1: the size stays
    } cases[] = {
        {65535.0, 65535}, {65534.6, 65535}, {0.0, 0},   {65535.2, -1},
        {65536.0, -1},    {1e12, -1},       {-0.4, -1}, {-1.0, -1},
        {-1e12, -1},      {inf, -1},        {-inf, -1}, {std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        PluginPair plug;
        // Each case starts from a known 1000×300, so a refused value can be seen to leave that
        // size in place.
        ASSERT_EQ(plug.controller->setParamNormalized(98, 1000.0), kResultOk);
        ASSERT_EQ(plug.controller->setParamNormalized(99, 300.0), kResultOk);
        EXPECT_EQ(plug.controller->setParamNormalized(98, c.value), kResultOk);
        EXPECT_EQ(plug.controller->setParamNormalized(99, c.value), kResultOk);
        Ref<IPlugView> view(plug.controller->createView("editor"));
        ASSERT_TRUE(view);
        ViewRect r{};
        ASSERT_EQ(view->getSize(&r), kResultOk);
        const int32 width = c.pixels < 0 ? 1000 : c.pixels, height = c.pixels < 0 ? 300 : c.pixels;
        EXPECT_EQ((std::vector<int32>{r.right, r.bottom}), (std::vector<int32>{width, height}));
    }
}

// The controller writes nothing to its own state and accepts the empty stream back.
TEST(Vst3Controller, StateOfItsOwnIsEmpty) {
    PluginPair plug;
    Ref<MemoryStream> s(new MemoryStream);
    EXPECT_EQ(plug.controller->getState(s.get()), kResultOk);
    EXPECT_EQ(s->getSize(), 0);
    EXPECT_EQ(plug.controller->setState(s.get()), kResultOk);
}

} // namespace
} // namespace vst3test
