// Every text each editor's banner shows: every band knob at every position
// in the editor's wording, the effect and power switches, the title and the
// blank. The texts are written out here as the editors show them, not taken
// from the model's tables, so that a change to a table fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_banner.h"
#include "editor/editor_profile.h"
#include "tests/support/dunmere_title.h"

namespace {

// The frequency switches' texts by position, the same in every editor.
const std::vector<std::string> kLFFreqTexts = {
    " Low Frequency  200 Cycles", " Low Frequency  300 Cycles",  " Low Frequency  500 Cycles",
    " Low Frequency  700 Cycles", " Low Frequency  1000 Cycles",
};
const std::vector<std::string> kMidFreqTexts = {
    " Mid Frequency  200 Cycles",  " Mid Frequency  300 Cycles",  " Mid Frequency  500 Cycles",
    " Mid Frequency  700 Cycles",  " Mid Frequency  1.0K Cycles", " Mid Frequency  1.5K Cycles",
    " Mid Frequency  2.0K Cycles", " Mid Frequency  3.0K Cycles", " Mid Frequency  4.0K Cycles",
    " Mid Frequency  5.0K Cycles", " Mid Frequency  7.0K Cycles",
};
const std::vector<std::string> kHFFreqTexts = {
    " High Frequency  1.5K Cycles", " High Frequency  2.0K Cycles", " High Frequency  3.0K Cycles",
    " High Frequency  4.0K Cycles", " High Frequency  5.0K Cycles",
};

// The words before an amount (LF peak, mid dip, HF peak) in each wording.
struct AmountWords {
    const char* lf_peak;
    const char* mid_dip;
    const char* hf_peak;
};
const AmountWords kLongWords = {" Low Peak  ", " Mid Dip  ", " High Peak  "};
const AmountWords kShortWords = {" LF Peak  ", " Mid Dip  ", " HF Peak  "};
const AmountWords kViewWords = {"LF Peak  ", "Mid Dip  ", "HF Peak  "};

// Knob values (0..99) and the amount each shows, with one decimal.
const struct {
    float k;
    const char* shown;
} kAmounts[] = {{0.0f, "0.0"}, {21.78f, "2.2"}, {49.5f, "5.0"}, {58.41f, "5.9"}, {99.0f, "10.0"}};

struct EditorTexts {
    const EditorProfile* profile;
    const AmountWords* amounts;
    const char* effect_in;
    const char* effect_out;
    const char* power_on;
    const char* power_off;
    const std::string* title;
    size_t blanks;        // the banner once the title has gone
    size_t status_blanks; // what STATUS off shows
};

std::string knob_text(const EditorBannerTexts& texts, int parameter, float k) {
    char buf[kBannerBufferSize];
    editor_knob_text(texts, parameter, k, buf, kBannerTextLimit);
    return buf;
}

TEST(EditorBannerTexts, EveryTextOfEveryEditorAtEveryPosition) {
    const EditorTexts editors[] = {
        {&kEditorProfileLinuxVst2, &kLongWords, "Effect In ", "Effect Out", "Power On", "Power Off", &kDunmereTitle64,
         45, 45},
        {&kEditorProfileWindowsVst2, &kLongWords, " Effect  In ", " Effect  Out", " Power  On", " Power  Off",
         &kDunmereTitle32, 16, 16},
        {&kEditorProfileWindowsVst3, &kLongWords, " Effect  In ", " Effect  Out", " Power  On", " Power  Off",
         &kDunmereTitle64, 45, 16},
        {&kEditorProfileWindowsAax, &kShortWords, " Effect  In ", " Effect  Out", " Power  On", " Power  Off",
         &kDunmereTitle32, 45, 45},
        {&kEditorProfileAudioUnit, &kViewWords, " Effect  In ", " Effect  Out", " Power  On ", " Power  Off ",
         &kDunmereTitle64, 32, 32},
        {&kEditorProfileMacVst2, &kViewWords, " Effect In ", " Effect Out", " Power On ", " Power Off ",
         &kDunmereTitle64, 32, 32},
        {&kEditorProfileMacVst3, &kViewWords, " Effect In ", " Effect Out", " Power On ", " Power Off ",
         &kDunmereTitle64, 32, 32},
        {&kEditorProfileMacAax, &kViewWords, " Effect In ", " Effect Out", " Power On ", " Power Off ",
         &kDunmereTitle64, 32, 32},
    };
    for (const EditorTexts& e : editors) {
        SCOPED_TRACE(e.profile->name);
        const EditorBannerTexts& texts = *e.profile->texts;

        const struct {
            int parameter;
            const char* words;
        } amounts[] = {{kDunmereParamLFPeak, e.amounts->lf_peak},
                       {kDunmereParamMidDip, e.amounts->mid_dip},
                       {kDunmereParamHFPeak, e.amounts->hf_peak}};
        for (const auto& a : amounts)
            for (const auto& v : kAmounts)
                EXPECT_EQ(knob_text(texts, a.parameter, v.k), std::string(a.words) + v.shown)
                    << "parameter " << a.parameter << " at " << v.k;

        // Each position at the knob value its normalised value p / (n - 1) gives.
        const struct {
            int parameter;
            const std::vector<std::string>* texts;
        } switches[] = {{kDunmereParamLFFreq, &kLFFreqTexts},
                        {kDunmereParamMidFreq, &kMidFreqTexts},
                        {kDunmereParamHFFreq, &kHFFreqTexts}};
        for (const auto& s : switches) {
            const int n = static_cast<int>(s.texts->size());
            for (int p = 0; p < n; ++p) {
                const float k = static_cast<float>(p) / static_cast<float>(n - 1) * 99.0f;
                EXPECT_EQ(knob_text(texts, s.parameter, k), (*s.texts)[p])
                    << "parameter " << s.parameter << " at " << k;
            }
        }

        EXPECT_STREQ(editor_effect_text(texts, true), e.effect_in);
        EXPECT_STREQ(editor_effect_text(texts, false), e.effect_out);
        EXPECT_STREQ(editor_power_text(texts, true), e.power_on);
        EXPECT_STREQ(editor_power_text(texts, false), e.power_off);
        char title[kBannerBufferSize];
        editor_title_text(texts, title, kBannerTitleLimit);
        EXPECT_EQ(title, *e.title);
        EXPECT_EQ(texts.blank, std::string(e.blanks, ' '));
        EXPECT_EQ(e.profile->status_blank, std::string(e.status_blanks, ' '));
    }
}

} // namespace
