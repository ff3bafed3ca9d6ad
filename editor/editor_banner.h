#pragma once
// The banner's texts and its countdown, shared by every editor. The amounts
// and frequency positions are written as their parameter rows say (in the
// wording an editor picks); what else differs between editors is a small
// EditorBannerTexts of its own. One whose tick differs brings its own
// EditorBannerTiming.
#include <cstddef>
#include <cstdint>

#include "dunmere_version.h"
#include "model/dunmere_parameters.h"

constexpr const char* kEditorVersion = DUNMERE_VERSION;
constexpr const char* kEditorPluginName = "VeltraneDSP Dunmere Mid-Range EQ";
// Takes the version and the build's word size.
constexpr const char* kEditorTitleFormat = "VeltraneDSP  :  Dunmere  Mid Range EQ  V%s - %dBit";
// Writes in the banner buffer are bounded to these sizes (terminator included).
constexpr size_t kBannerTextLimit = 64;
constexpr size_t kBannerTitleLimit = 128;
constexpr size_t kBannerBufferSize = 256;

// Blank banners.
constexpr const char* kEditorBlank16 = "                ";
constexpr const char* kEditorBlank32 = "                                ";
constexpr const char* kEditorBlank45 = "                                             ";

// The effect and power switches' words in one editor's banner.
struct EditorSwitchTexts {
    const char* effect_in;
    const char* effect_out;
    const char* power_on;
    const char* power_off;
};

struct EditorBannerTexts {
    DunmereBannerWording wording; // which of the amount rows' banner formats
    const EditorSwitchTexts* switches;
    int title_bits; // the word size the title names
    const char* blank;
};

extern const EditorBannerTexts kEditorBannerTexts;

// Text of a band knob (an amount or a frequency row) at control value k
// (0..99), written into buf (at most size bytes, terminated). A frequency
// position outside its labels, or another parameter, leaves buf empty.
void editor_knob_text(const EditorBannerTexts& texts, int parameter, float k, char* buf, size_t size);
const char* editor_effect_text(const EditorBannerTexts& texts, bool effect_in);
const char* editor_power_text(const EditorBannerTexts& texts, bool power_on);
void editor_title_text(const EditorBannerTexts& texts, char* buf, size_t size);
// Copies any text (a program name, say) as data, never as a format.
void editor_copy_text(const char* text, char* buf, size_t size);

// Countdown of the banner in GUI-update ticks. Each shown text sets it to
// start; the title comes back when it reaches title_at, and the banner goes
// blank (with the status button off) when it reaches blank_at.
struct EditorBannerTiming {
    int32_t start;
    int32_t title_at;
    int32_t blank_at;
    int32_t status; // set by the status button
};
// 50 ms ticks: the title after 2.5 s, blank 20 s later.
constexpr EditorBannerTiming kEditorBannerTiming50ms = {500, 450, 50, 100};
// 20 ms ticks: the same 2.5 s and 20 s; STATUS shows for 2.5 s.
constexpr EditorBannerTiming kEditorBannerTiming20ms = {1250, 1125, 125, 250};

enum EditorBannerStep { kBannerStepNone, kBannerStepTitle, kBannerStepBlank };

// One tick: counts a non-zero countdown down and says what to show.
EditorBannerStep editor_banner_tick(const EditorBannerTiming& timing, int32_t* countdown);
