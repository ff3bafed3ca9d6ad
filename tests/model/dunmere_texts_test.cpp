// The value texts per format and the parameter names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/dunmere_texts.h"

namespace {

std::string text_of(const DunmereValueTexts& row, int param, double value, size_t size = 64) {
    char text[64] = "untouched";
    if (!dunmere_value_text(row, param, value, text, size)) return "<none>";
    return text;
}

TEST(DunmereTexts, ValueTextsPerFormat) {
    struct Case {
        const DunmereValueTexts* row;
        int param;
        double value;
        const char* text;
    } const cases[] = {
        {&kDunmereVst2Texts, kDunmereParamLFFreq, 0.8, "700 CPS"},
        {&kDunmereVst2Texts, kDunmereParamLFFreq, 1.0, "1000 CPS"},
        {&kDunmereVst2Texts, kDunmereParamMidFreq, 0.5, "1.5 KCS"},
        {&kDunmereVst2Texts, kDunmereParamHFFreq, 0.25, "2.0 KCS"},
        {&kDunmereVst2Texts, kDunmereParamHFFreq, 1.5, ""}, // outside the list
        {&kDunmereVst2Texts, kDunmereParamMidDip, 0.59, "5.9"},
        {&kDunmereVst2Texts, kDunmereParamEffect, 0.5, "Out"},
        {&kDunmereVst2Texts, kDunmereParamEffect, 0.51, "In "},
        {&kDunmereVst2Texts, kDunmereParamPower, 1.0, "On "},
        {&kDunmereVst2Texts, kDunmereParamPower, 0.0, "Off"},
        {&kDunmereVst2Texts, kDunmereParamUISize, 0.5, "X 1.50"},
        {&kDunmereVst2Texts, kDunmereParamUISize, 2.0, "X 2.00"},
        {&kDunmereVst3Texts, kDunmereParamMidFreq, 1.0, "7.0 KCS"},
        {&kDunmereVst3Texts, kDunmereParamLFFreq, 0.999, "1000 CPS"},
        {&kDunmereVst3Texts, kDunmereParamLFPeak, 0.55, "5.5"},
        {&kDunmereVst3Texts, kDunmereParamEffect, 0.5, "Out"},
        {&kDunmereVst3Texts, kDunmereParamUISize, 0.5, "<none>"}, // VST3 has no UI size
        {&kDunmereAaxTexts, kDunmereParamMidFreq, 1.5, "[---]"},
        {&kDunmereAaxTexts, kDunmereParamMidFreq, NAN, "[---]"},
        {&kDunmereAaxTexts, kDunmereParamMidDip, 0.59, "5.90"},
        {&kDunmereVst2Texts, -1, 0.5, "<none>"},
        {&kDunmereVst2Texts, kDunmereParamCount, 0.5, "<none>"},
    };
    // The parameter and value are streamed into the failure message, so a failing row can be found
    // in the table.
    for (const Case& c : cases) EXPECT_EQ(text_of(*c.row, c.param, c.value), c.text) << c.param << " " << c.value;
}

TEST(DunmereTexts, TextsAreCutToTheCallersBuffer) {
    // With size 5, "1000 CPS" keeps four characters plus the terminator.
    EXPECT_EQ(text_of(kDunmereVst2Texts, kDunmereParamLFFreq, 1.0, 5), "1000");
    char untouched[4] = "abc";
    // A size of 0 still counts as a text, but nothing is written, not even a terminator, so "abc"
    // survives.
    EXPECT_TRUE(dunmere_value_text(kDunmereVst2Texts, kDunmereParamPower, 1.0, untouched, 0));
    EXPECT_STREQ(untouched, "abc");
}

// The host switch words differ per format, and 0.5 counts as off. The frequency lists are indexed
// by position. An index off the AAX list, or a parameter that is not a frequency such as LF peak,
// gives "[---]". The banner labels run in the same order as the lists: index 0 of HF is 1.5K and
// index 10 of Mid is 7.0K.
TEST(DunmereTexts, HostSwitchWordsAndFrequencyLists) {
    EXPECT_STREQ(dunmere_host_switch_text(kDunmereVst3Texts, 0.51f), "On");
    EXPECT_STREQ(dunmere_host_switch_text(kDunmereVst3Texts, 0.5f), "Off");
    EXPECT_STREQ(dunmere_host_switch_text(kDunmereAaxTexts, 1.0f), "on");
    EXPECT_STREQ(dunmere_host_switch_text(kDunmereAaxTexts, 0.0f), "bypass");

    EXPECT_STREQ(dunmere_frequency_text(kDunmereVst2Texts, kDunmereParamMidFreq, 4), "1.0 KCS");
    EXPECT_STREQ(dunmere_frequency_text(kDunmereAaxTexts, kDunmereParamHFFreq, 5), "[---]");
    EXPECT_STREQ(dunmere_frequency_text(kDunmereAaxTexts, kDunmereParamLFPeak, 0), "[---]");
    EXPECT_STREQ(kDunmereParams[kDunmereParamLFFreq].banner_labels.text[4], " Low Frequency  1000 Cycles");
    EXPECT_STREQ(kDunmereParams[kDunmereParamMidFreq].banner_labels.text[10], " Mid Frequency  7.0K Cycles");
    EXPECT_STREQ(kDunmereParams[kDunmereParamHFFreq].banner_labels.text[0], " High Frequency  1.5K Cycles");
}

// The UI size has no VST3 name, a null pointer, which fits VST3 having no value text for it.
TEST(DunmereTexts, NamesPerFormat) {
    EXPECT_STREQ(kDunmereParams[kDunmereParamEffect].names.vst2, "Effect");
    EXPECT_STREQ(kDunmereParams[kDunmereParamEffect].names.vst3, "Bypass");
    EXPECT_STREQ(kDunmereParams[kDunmereParamEffect].names.aax_id, "EQIn");
    EXPECT_STREQ(kDunmereParams[kDunmereParamEffect].names.aax_name, "EQ In");
    EXPECT_STREQ(kDunmereParams[kDunmereParamUISize].names.vst2, "UI Size");
    EXPECT_EQ(kDunmereParams[kDunmereParamUISize].names.vst3, nullptr);
    EXPECT_STREQ(kDunmereHostSwitchNames.vst3, "Host Bypass");
    EXPECT_STREQ(kDunmereHostSwitchNames.aax_name, "Master Bypass");
}

} // namespace
