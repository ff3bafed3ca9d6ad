#include "editor/editor_banner.h"

#include <gtest/gtest.h>

#include <cstring>

#include <limits>
#include <string>

#include "tests/support/dunmere_title.h"

namespace {

std::string knob_text(int parameter, float k) {
    char buf[kBannerBufferSize];
    std::memset(buf, 'x', sizeof buf);
    editor_knob_text(kEditorBannerTexts, parameter, k, buf, kBannerTextLimit);
    return buf;
}

TEST(EditorBanner, KnobTextsFollowTheControlValue) {
    struct Case {
        int parameter;
        float k;
        const char* text;
    } cases[] = {
        {0, 49.5f, " Low Peak  5.0"},
        {2, 99.0f, " Mid Dip  10.0"},
        {4, 0.0f, " High Peak  0.0"},
        {1, 99.0f, " Low Frequency  1000 Cycles"},
        {1, 0.0f, " Low Frequency  200 Cycles"},
        {3, 44.55f, " Mid Frequency  1.0K Cycles"},
        {3, 99.0f, " Mid Frequency  7.0K Cycles"},
        {5, 74.25f, " High Frequency  4.0K Cycles"},
        {5, 24.75f, " High Frequency  2.0K Cycles"},
        // Positions outside the table leave the buffer empty.
        {1, 100.0f, ""},
        {3, -200.0f, ""},
        {5, std::numeric_limits<float>::quiet_NaN(), ""},
        {6, 99.0f, ""},
        {-1, 0.0f, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(knob_text(c.parameter, c.k), c.text) << c.parameter << " " << c.k;
}

TEST(EditorBanner, FixedTexts) {
    EXPECT_STREQ(editor_effect_text(kEditorBannerTexts, true), "Effect In ");
    EXPECT_STREQ(editor_effect_text(kEditorBannerTexts, false), "Effect Out");
    EXPECT_STREQ(editor_power_text(kEditorBannerTexts, true), "Power On");
    EXPECT_STREQ(editor_power_text(kEditorBannerTexts, false), "Power Off");
    EXPECT_EQ(std::string(kEditorBannerTexts.blank), std::string(45, ' '));
    char title[kBannerBufferSize];
    editor_title_text(kEditorBannerTexts, title, kBannerTitleLimit);
    EXPECT_EQ(title, kDunmereTitle64);
}

// Program names come from the host: they are shown as data, never read as a
// format, and cut to the banner's limit.
TEST(EditorBanner, CopiedTextIsNeverAFormat) {
    char buf[kBannerBufferSize];
    editor_copy_text("%s%n%x %%", buf, kBannerTextLimit);
    EXPECT_STREQ(buf, "%s%n%x %%");
    const std::string long_name(300, 'n');
    editor_copy_text(long_name.c_str(), buf, kBannerTextLimit);
    EXPECT_EQ(std::string(buf), std::string(kBannerTextLimit - 1, 'n'));
    editor_copy_text(nullptr, buf, kBannerTextLimit);
    EXPECT_STREQ(buf, "");
}

// Runs the countdown from `start` and records on which tick each step came.
struct TickLog {
    int title_tick = -1;
    int blank_tick = -1;
    int32_t left = 0;
};
TickLog run_countdown(int32_t start, int ticks) {
    TickLog log;
    int32_t countdown = start;
    for (int t = 1; t <= ticks; ++t) {
        const EditorBannerStep step = editor_banner_tick(kEditorBannerTiming50ms, &countdown);
        if (step == kBannerStepTitle) log.title_tick = t;
        if (step == kBannerStepBlank) log.blank_tick = t;
    }
    log.left = countdown;
    return log;
}

TEST(EditorBanner, CountdownBringsTheTitleThenBlanks) {
    // A shown text: title after 50 ticks (2.5 s), blank after 450 (22.5 s),
    // then the countdown rests at 0.
    const TickLog shown = run_countdown(kEditorBannerTiming50ms.start, 1000);
    EXPECT_EQ(shown.title_tick, 50);
    EXPECT_EQ(shown.blank_tick, 450);
    EXPECT_EQ(shown.left, 0);
    // The status button: blank after 2.5 s, no title on the way.
    const TickLog status = run_countdown(kEditorBannerTiming50ms.status, 200);
    EXPECT_EQ(status.title_tick, -1);
    EXPECT_EQ(status.blank_tick, 50);
    // A stopped countdown does nothing.
    const TickLog idle = run_countdown(0, 10);
    EXPECT_EQ(idle.title_tick, -1);
    EXPECT_EQ(idle.blank_tick, -1);
}

} // namespace
