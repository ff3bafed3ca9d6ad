// Every program list is built from the one table of factory settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "model/dunmere_programs.h"

namespace {

// Builds the string from the buffer up to its first zero byte, so this expects
// dunmere_program_name to write a terminated name within the 64 bytes it is given.
std::string name_of(const DunmereProgramSet& set, int index) {
    char name[64];
    dunmere_program_name(set, index, name, sizeof name);
    return name;
}

// Copying the representation with memcpy avoids reading a float through an integer pointer, and
// comparing the bits tells 0.0 from -0.0, which compare equal as floats.
uint32_t bits_of(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The VST2 list numbers all eight programs and leads with four user presets; the VST3 list leads
// with a flat "Factory Defaults" and numbers nothing; the AAX editors' list leads with "Manual"
// and numbers only the four factory settings.
TEST(DunmerePrograms, NamesOfEachList) {
    const char* const vst2[] = {"01 User Preset 1", "02 User Preset 2", "03 User Preset 3", "04 User Preset 4",
                                "05 Warm Acoustic", "06 Warm Vox",      "07 Vox Air",       "08 Bass Direct"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(name_of(kDunmereVst2Programs, i), vst2[i]);
    const char* const vst3[] = {"Factory Defaults", "Warm Acoustic", "Warm Vox", "Vox Air", "Bass Direct"};
    const char* const aax[] = {"Manual", "01 Warm Acoustic", "02 Warm Vox", "03 Vox Air", "04 Bass Direct"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(name_of(kDunmereVst3Presets, i), vst3[i]);
        EXPECT_EQ(name_of(kDunmereAaxEditorPrograms, i), aax[i]);
    }
    // The macOS list shares the VST2 names, checked here at its last index.
    EXPECT_EQ(name_of(kDunmereVst2MacPrograms, 7), "08 Bass Direct");
}

// Indices 0 to 3 are the flat user presets and 4 to 7 the factory settings; program 5's mid dip is
// written as 5.9f * 0.1f so the expected bits come from the same single-precision product.
TEST(DunmerePrograms, ValuesOfTheFactorySettings) {
    struct Case {
        int program;
        float values[kDunmereProgramParams];
    } const cases[] = {
        {0, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f}},
        {4, {0.8f, 0.25f, 0.4f, 0.0f, 0.4f, 0.25f, 1.0f, 1.0f}},
        {5, {0.0f, 0.25f, 5.9f * 0.1f, 0.6f, 0.4f, 0.25f, 1.0f, 1.0f}},
        {6, {0.0f, 0.25f, 0.0f, 0.6f, 0.6f, 0.75f, 1.0f, 1.0f}},
        {7, {0.7f, 0.0f, 0.0f, 0.0f, 0.7f, 0.75f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        float values[kDunmereProgramParams];
        dunmere_program_values(kDunmereVst2Programs, c.program, values);
        for (int p = 0; p < kDunmereProgramParams; ++p)
            EXPECT_EQ(bits_of(values[p]), bits_of(c.values[p])) << "program " << c.program << " parameter " << p;
    }
}

// "Warm Vox"'s mid dip is dial 5.9 x 0.1 in single precision: the bits the
// VST3 presets have always carried, one unit above the float nearest 0.59.
TEST(DunmerePrograms, WarmVoxMidDipKeepsItsBits) {
    float values[kDunmereProgramParams];
    // Index 2 is "Warm Vox" here because the VST3 list leads with "Factory Defaults".
    dunmere_program_values(kDunmereVst3Presets, 2, values);
    EXPECT_EQ(bits_of(values[kDunmereParamMidDip]), 0x3F170A3Eu);
}

// The same factory setting gives the same values in every list.
TEST(DunmerePrograms, EveryListTakesTheSameValues) {
    // Factory setting f sits at VST2 index 4 + f, after the four user presets, and at 1 + f in the
    // VST3 and AAX lists, after their one leading program; memcmp compares every byte, so the
    // lists must agree bit for bit.
    for (int f = 0; f < kDunmereFactorySettingCount; ++f) {
        float vst2[kDunmereProgramParams], vst3[kDunmereProgramParams], aax[kDunmereProgramParams];
        dunmere_program_values(kDunmereVst2Programs, 4 + f, vst2);
        dunmere_program_values(kDunmereVst3Presets, 1 + f, vst3);
        dunmere_program_values(kDunmereAaxEditorPrograms, 1 + f, aax);
        EXPECT_EQ(0, std::memcmp(vst2, vst3, sizeof vst2)) << f;
        EXPECT_EQ(0, std::memcmp(vst2, aax, sizeof vst2)) << f;
        // Stored positions map back to the positions the setting names.
        const DunmereFactorySetting& s = kDunmereFactorySettings[f];
        // The counts 5, 11 and 5 are the switch positions the parameter table gives the LF, mid
        // and HF frequency switches.
        EXPECT_EQ(dunmere_switch_position(5, vst2[kDunmereParamLFFreq]), s.lf_position);
        EXPECT_EQ(dunmere_switch_position(11, vst2[kDunmereParamMidFreq]), s.mid_position);
        EXPECT_EQ(dunmere_switch_position(5, vst2[kDunmereParamHFFreq]), s.hf_position);
    }
}

// Each list's count and its first program, the flat one a list starts at
// (the AAX editors' "Manual" is never applied, so only this holds its values).
TEST(DunmerePrograms, EachListsCountAndFlatProgram) {
    const struct {
        const char* list;
        const DunmereProgramSet& set;
        int count;
        float power;
    } cases[] = {
        {"VST2", kDunmereVst2Programs, 8, 1.0f},
        {"VST2 Windows", kDunmereVst2WindowsPrograms, 8, 1.0f},
        {"VST2 macOS", kDunmereVst2MacPrograms, 8, 0.0f},
        {"VST3", kDunmereVst3Presets, 5, 1.0f},
        {"AAX editors", kDunmereAaxEditorPrograms, 5, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.set.count(), c.count);
        float values[kDunmereProgramParams];
        dunmere_program_values(c.set, 0, values);
        // Slot 6 is the effect switch, held at 1, and slot 7 the power switch, which starts off
        // only in the macOS VST2 list.
        const float flat[kDunmereProgramParams] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, c.power};
        for (int p = 0; p < kDunmereProgramParams; ++p) EXPECT_EQ(bits_of(values[p]), bits_of(flat[p])) << p;
    }
}

// The builds differ in data only: the macOS list's first program has power off while its factory
// settings have it on, and the VST2 list applies parameter 7 before 6 while the Windows list
// applies them in index order.
TEST(DunmerePrograms, BuildDifferencesAreRows) {
    float values[kDunmereProgramParams];
    dunmere_program_values(kDunmereVst2MacPrograms, 0, values);
    EXPECT_EQ(values[kDunmereParamPower], 0.0f); // macOS user programs start with power off
    EXPECT_EQ(values[kDunmereParamEffect], 1.0f);
    dunmere_program_values(kDunmereVst2MacPrograms, 4, values);
    EXPECT_EQ(values[kDunmereParamPower], 1.0f);

    const int linux_order[] = {0, 1, 2, 3, 4, 5, 7, 6}; // power before the effect switch
    const int index_order[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < kDunmereProgramParams; ++i) {
        EXPECT_EQ(kDunmereVst2Programs.apply_order[i], linux_order[i]);
        EXPECT_EQ(kDunmereVst2WindowsPrograms.apply_order[i], index_order[i]);
    }
}

TEST(DunmerePrograms, ProgramRecord) {
    const CPlugProgram fresh;
    EXPECT_STREQ(fresh.name, "Default");
    EXPECT_EQ(fresh.value[kDunmereParamEffect], 1.0f);
    EXPECT_EQ(fresh.value[kDunmereParamPower], 1.0f);
    EXPECT_EQ(fresh.value[kDunmereParamLFPeak], 0.0f);

    // The same record is filled twice, so the second fill must overwrite the 0.75 the first one
    // set; index 9 is past the five VST3 presets.
    CPlugProgram filled;
    dunmere_fill_program(kDunmereVst2Programs, 6, filled);
    EXPECT_STREQ(filled.name, "07 Vox Air");
    EXPECT_EQ(filled.value[kDunmereParamHFFreq], 0.75f);
    // Outside a list: a flat program.
    dunmere_fill_program(kDunmereVst3Presets, 9, filled);
    EXPECT_EQ(filled.value[kDunmereParamHFFreq], 0.0f);
}

} // namespace
