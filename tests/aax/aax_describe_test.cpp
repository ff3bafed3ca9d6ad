// The two effect descriptions as a host collects them.
#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "Dunmere_Alg.h"
#include "Dunmere_EngineBlock.h"
#include "Dunmere_Defs.h"
#include "Dunmere_Describe.h"
#include "Dunmere_GUI.h"
#include "Dunmere_Parameters.h"
#include "tools/testhosts/aax_test_host.h"

namespace {

using aax_test::Collection;
using aax_test::EffectDescriptor;
using aax_test::FailurePlan;
using Properties = std::vector<std::pair<int32_t, int32_t>>;

// These are the values expected to differ between the two effects: stem is checked against
// property keys 51 and 52, the two IDs against keys 13 and 14, and process against the single
// process procedure the component registers.
struct Variant {
    const char* effectID;
    int32_t stem;
    uint32_t nativeID;
    uint32_t audioSuiteID;
    AAX_CProcessProc process;
};

// Entries are in the order the effects reach the collection, mono first, because the loop below
// pairs kVariants[i] with collection.effects[i].
const Variant kVariants[] = {
    {"com.veltranedsp.aax.dunmere.mono", 1, 0x66376334u /* f7c4 */, 0x38313064u /* 810d */,
     reinterpret_cast<AAX_CProcessProc>(&Dunmere_AlgorithmProcessFunctionM)},
    {"com.veltranedsp.aax.dunmere.stereo", 0x10002, 0x39383131u /* 9811 */, 0x39393637u /* 9967 */,
     reinterpret_cast<AAX_CProcessProc>(&Dunmere_AlgorithmProcessFunctionS)},
};

TEST(AaxDescriptions, BothEffectsRegisterWithTheirIdentity) {
    Collection collection;
    ASSERT_EQ(GetEffectDescriptions(&collection), AAX_SUCCESS);

    ASSERT_EQ(collection.effects.size(), 2u);
    EXPECT_EQ(collection.manufacturerName, "Veltrane DSP");
    EXPECT_EQ(collection.packageNames, (std::vector<std::string>{"Dunmere Plug-In", "Dunmere", "Dnm"}));
    EXPECT_EQ(collection.packageVersion, 1u);

    // Every describing call the test host recorded for the component is compared as a whole
    // vector, so the order, the count and the arguments all have to match; both variants expect
    // the same list.
    const std::vector<std::string> expectedCalls = {
        "audio_in 11", "audio_out 12", "buffer_length 13", "meters 14 2", "sample_rate 9", "port 0 4 1",
        "port 1 4 1",  "port 2 4 1",   "port 3 4 1",       "port 4 4 1",  "port 5 4 1",    "port 6 4 1",
        "port 7 4 1",  "port 8 4 1",   "private 10 2",     "process_proc"};

    for (size_t i = 0; i < 2; ++i) {
        const Variant& variant = kVariants[i];
        SCOPED_TRACE(variant.effectID);
        EXPECT_EQ(collection.effects[i].first, variant.effectID);
        const EffectDescriptor& effect = *collection.effects[i].second;

        EXPECT_EQ(effect.names, (std::vector<std::string>{"Veltrane Dunmere", "Veltrane Dunmere", "Dunmere", "Dunmere",
                                                          "Dnm", "Dnm", "Dnm"}));
        EXPECT_EQ(effect.categories, std::vector<uint32_t>{1u});

        ASSERT_EQ(effect.components.size(), 1u);
        const aax_test::ComponentDescriptor& component = *effect.components[0];
        EXPECT_EQ(component.calls, expectedCalls);
        // The private block the host sets aside must be exactly the engine block's size.
        EXPECT_EQ(component.privateSize, static_cast<int32_t>(cDunmere_EngineBlockSize));
        EXPECT_EQ(component.meterIDs, (std::vector<AAX_CTypeID>{0x6D747249u, 0x6D74724Fu}));

        ASSERT_EQ(component.processProcs.size(), 1u);
        const aax_test::ProcessProc& proc = component.processProcs[0];
        EXPECT_EQ(proc.process, variant.process);
        // Both effects share one init function, and neither registers a background function.
        EXPECT_EQ(proc.init, reinterpret_cast<AAX_CInstanceInitProc>(&Dunmere_AlgorithmInitFunction));
        EXPECT_EQ(proc.background, nullptr);
        ASSERT_NE(proc.properties, nullptr);
        // The property list is compared in order. The variant-specific values are cast to int32_t
        // because each property is stored as an int32_t pair.
        EXPECT_EQ(proc.properties->entries, (Properties{{11, 0x564C5452 /* VLTR */},
                                                        {12, 0x65383633 /* e863 */},
                                                        {60, 1},
                                                        {51, variant.stem},
                                                        {52, variant.stem},
                                                        {13, static_cast<int32_t>(variant.nativeID)},
                                                        {14, static_cast<int32_t>(variant.audioSuiteID)}}));

        // Slot 0 of procPtrs must hold the parameters factory and slot 1 the GUI factory.
        EXPECT_EQ(effect.procPtrs.at(0), reinterpret_cast<void*>(&Dunmere_Parameters::Create));
        EXPECT_EQ(effect.procPtrs.at(1), reinterpret_cast<void*>(&Dunmere_GUI_Create));

        ASSERT_EQ(effect.meters.size(), 2u);
        EXPECT_EQ(effect.meters[0].id, 0x6D747249u);
        EXPECT_EQ(effect.meters[0].name, "Input");
        // The two meters' properties differ only in key 200: 0 for the input meter, 1 for the
        // output meter.
        EXPECT_EQ(effect.meters[0].properties->entries, (Properties{{200, 0}, {201, 0}}));
        EXPECT_EQ(effect.meters[1].id, 0x6D74724Fu);
        EXPECT_EQ(effect.meters[1].name, "Output");
        EXPECT_EQ(effect.meters[1].properties->entries, (Properties{{200, 1}, {201, 0}}));
    }
}

TEST(AaxDescriptions, FourCharacterCodesPutTheFirstCharacterHighest) {
    // 'm' is 0x6D, and it lands in the top byte, while the last character 'I' (0x49) lands in the
    // lowest byte.
    EXPECT_EQ(Dunmere_FourCC("mtrI"), 0x6D747249u);
    EXPECT_EQ(cDunmere_ManufacturerID, 0x564C5452u);
}

// Object requests are counted over the whole collection: descriptors mono 1,
// stereo 2; components mono 1, stereo 2; property maps mono 1 (process),
// 2 and 3 (meters), stereo 4, 5 and 6.
struct FailureCase {
    // plan chooses which object request fails, counted as the comment above describes; registered
    // lists the effect IDs expected in registration order; monoHasProcess says whether mono's
    // component kept its process procedure.
    const char* what;
    FailurePlan plan;
    AAX_Result result;
    std::vector<std::string> registered;
    bool monoHasProcess;
};

TEST(AaxDescriptions, MissingObjectsSkipTheRestOfThatEffect) {
    const std::string mono = kEffectID_DunmereMono, stereo = kEffectID_DunmereStereo;
    // A failure on mono's process map still registers mono, only without a process procedure. A
    // failure on either mono meter map drops mono and still reports success, while a failure on a
    // stereo meter map drops stereo and returns AAX_ERROR_NULL_OBJECT.
    const FailureCase cases[] = {
        {"mono descriptor", {1, 0, 0}, AAX_SUCCESS, {stereo}, true},
        {"stereo descriptor", {2, 0, 0}, AAX_SUCCESS, {mono}, true},
        {"mono component", {0, 1, 0}, AAX_SUCCESS, {stereo}, true},
        {"stereo component", {0, 2, 0}, AAX_SUCCESS, {mono}, true},
        {"mono process map", {0, 0, 1}, AAX_SUCCESS, {mono, stereo}, false},
        {"mono input meter map", {0, 0, 2}, AAX_SUCCESS, {stereo}, true},
        {"mono output meter map", {0, 0, 3}, AAX_SUCCESS, {stereo}, true},
        {"stereo input meter map", {0, 0, 5}, AAX_ERROR_NULL_OBJECT, {mono}, true},
        {"stereo output meter map", {0, 0, 6}, AAX_ERROR_NULL_OBJECT, {mono}, true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Collection collection(c.plan);
        EXPECT_EQ(GetEffectDescriptions(&collection), c.result);
        std::vector<std::string> registered;
        for (const auto& effect : collection.effects) registered.push_back(effect.first);
        EXPECT_EQ(registered, c.registered);
        // Module-wide values are set whatever happened to the effects.
        EXPECT_EQ(collection.manufacturerName, "Veltrane DSP");
        EXPECT_EQ(collection.packageNames.size(), 3u);
        // Effect gives null when mono was not registered, so the component check runs only in the
        // cases that keep mono.
        if (const EffectDescriptor* effect = collection.Effect(mono)) {
            ASSERT_EQ(effect->components.size(), 1u);
            EXPECT_EQ(effect->components[0]->processProcs.size(), c.monoHasProcess ? 1u : 0u);
        }
    }
}

TEST(AaxDescriptions, NullCollectionIsRefused) {
    EXPECT_EQ(GetEffectDescriptions(nullptr), AAX_ERROR_NULL_OBJECT);
}

} // namespace
