// Programs and factory presets of Dunmere.so through the test host.
#include "vst2_test_support.h"

using PlugPrograms = PlugFixture;

namespace {

// Indexed by program number: four user presets, then four factory ones.
const char* const kProgramNames[8] = {"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                                      "05 Warm Acoustic", "06 Warm Vox",      "07 Vox Air",       "08 Bass Direct"};

// Parameters 0-7 of each program as the factory sets them.
const float kFactoryValues[8][8] = {
    {0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1},
    {8.0f * 0.1f, 0.25f, 4.0f * 0.1f, 0.0f, 4.0f * 0.1f, 0.25f, 1, 1},
    {0.0f, 0.25f, 5.9f * 0.1f, 0.6f, 4.0f * 0.1f, 0.25f, 1, 1},
    {0.0f, 0.25f, 0.0f, 0.6f, 6.0f * 0.1f, 0.75f, 1, 1},
    {7.0f * 0.1f, 0.0f, 0.0f, 0.0f, 7.0f * 0.1f, 0.75f, 1, 1},
};

} // namespace

TEST_F(PlugPrograms, EightNamedPrograms) {
    for (int i = 0; i < 8; ++i) {
        // The value argument of -1 makes no difference to the answer.
        Vst2HostString s = host->string_call(effGetProgramNameIndexed, i, -1);
        EXPECT_EQ(s.result, 1);
        EXPECT_EQ(s.text, kProgramNames[i]) << i;
    }
    EXPECT_EQ(host->programName(), kProgramNames[0]);
    // Outside 0..7 the host's text stays as it was, and the answer is still 1.
    for (int i : {8, -1, 100}) {
        Vst2HostString s = host->string_call(effGetProgramNameIndexed, i);
        EXPECT_EQ(s.result, 1);
        EXPECT_EQ(s.bytes_written, 0u) << i;
    }
}

// Each program change reports exactly eight automation calls, parameters 0 to 5, then 7 before 6,
// carrying the program's values; parameter 8 is never reported.
TEST_F(PlugPrograms, SetProgramAppliesValuesAndReportsThemPowerBeforeEffect) {
    for (int p = 0; p < 8; ++p) {
        host->clearCalls();
        EXPECT_EQ(host->dispatch(effSetProgram, 0, p), 1);
        EXPECT_EQ(host->dispatch(effGetProgram), p);
        EXPECT_EQ(host->programName(), kProgramNames[p]);
        std::vector<Vst2HostCall> reports = host->calls(audioMasterAutomate);
        ASSERT_EQ(reports.size(), 8u) << p;
        const int order[8] = {0, 1, 2, 3, 4, 5, 7, 6};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(reports[k].index, order[k]) << p;
            EXPECT_EQ(reports[k].opt, kFactoryValues[p][order[k]]) << p << " parameter " << order[k];
        }
        for (int i = 0; i < 8; ++i) EXPECT_EQ(host->getParameter(i), kFactoryValues[p][i]) << p << " parameter " << i;
    }
}

TEST_F(PlugPrograms, WarmVoxDisplays) {
    host->dispatch(effSetProgram, 0, 5);
    const char* texts[8] = {"0.0", "300 CPS", "5.9", "2.0 KCS", "4.0", "2.0 KCS", "In ", "On "};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(host->parameterDisplay(i), texts[i]) << i;
}

// Requests clamp to 0..7, 64-bit ones too: 2^32 + 1 gives 7, not the 1 that keeping only its low
// 32 bits would give. Program 3 is set first, so each case shows a real change.
TEST_F(PlugPrograms, ProgramIndexIsClamped) {
    struct Case {
        VstIntPtr requested;
        int applied;
    } cases[] = {{9, 7},
                 {-3, 0},
                 {7, 7},
                 {0, 0},
                 {VstIntPtr(1) << 40, 7},
                 {-(VstIntPtr(1) << 40), 0},
                 {(VstIntPtr(1) << 32) + 1, 7}};
    for (const Case& c : cases) {
        host->dispatch(effSetProgram, 0, 3);
        host->dispatch(effSetProgram, 0, c.requested);
        EXPECT_EQ(host->dispatch(effGetProgram), c.applied) << c.requested;
        EXPECT_EQ(host->programName(), kProgramNames[c.applied]);
        EXPECT_EQ(host->getParameter(0), kFactoryValues[c.applied][0]);
    }
}

// Edits are kept in the current program and return with it; parameter 8 holds across program
// changes.
TEST_F(PlugPrograms, EditsGoIntoTheCurrentProgram) {
    host->dispatch(effSetProgram, 0, 4);
    host->setParameter(0, 0.3f);
    host->setParameter(8, 0.6f); // the editor size is no program value
    host->dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host->getParameter(0), 0.0f);
    EXPECT_EQ(host->getParameter(8), 0.6f);
    host->dispatch(effSetProgram, 0, 4);
    EXPECT_EQ(host->getParameter(0), 0.3f);
    EXPECT_EQ(host->getParameter(2), 0.4f); // the rest of the preset is unchanged
}

// Bypass leaves parameter 6 at 1 and is not stored: reloading program 2 still shows 1.
TEST_F(PlugPrograms, HostBypassIsNoProgramValue) {
    host->dispatch(effSetProgram, 0, 2);
    EXPECT_EQ(host->dispatch(effSetBypass, 0, 1), 1);
    EXPECT_EQ(host->getParameter(6), 1.0f);
    EXPECT_EQ(host->parameterDisplay(6), "In ");
    host->dispatch(effSetProgram, 0, 2);
    EXPECT_EQ(host->getParameter(6), 1.0f);
}

// Only the current program, 6, is renamed; program 5 keeps its name, and program 6 keeps its
// values.
TEST_F(PlugPrograms, RenamingTheCurrentProgram) {
    host->dispatch(effSetProgram, 0, 6);
    char live[] = "Live";
    EXPECT_EQ(host->dispatch(effSetProgramName, 0, 0, live), 1);
    EXPECT_EQ(host->programName(), "Live");
    EXPECT_EQ(host->programNameIndexed(6), "Live");
    EXPECT_EQ(host->programNameIndexed(5), "06 Warm Vox");
    // The renamed program keeps its values.
    host->dispatch(effSetProgram, 0, 0);
    host->dispatch(effSetProgram, 0, 6);
    EXPECT_EQ(host->getParameter(4), 0.6f);
    EXPECT_EQ(host->programName(), "Live");
}
