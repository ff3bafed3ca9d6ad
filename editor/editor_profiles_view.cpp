// The Cocoa views of the macOS builds, as rows of the editor core. The Audio
// Unit view is the reference; the others differ from it in a few fields.
#include "editor/editor_layout.h"
#include "editor/editor_profile.h"
#include "model/dunmere_rules.h"
#include "ui/kvx_control_style.h"

namespace {

// The Audio Unit and VST3 views show power off until their host says
// otherwise, whatever the plug-in starts with.
constexpr float kViewStartPower = 0.0f;

// Two blanks between the words, as in the Windows set, but both power texts also end in a blank,
// giving lengths of 12, 12, 11 and 12 characters.
const EditorSwitchTexts kAudioUnitSwitchTexts = {" Effect  In ", " Effect  Out", " Power  On ", " Power  Off "};
// The plug-in views write the effect and power texts with one inner blank.
const EditorSwitchTexts kPluginViewSwitchTexts = {" Effect In ", " Effect Out", " Power On ", " Power Off "};

// Both view sets share the view wording, word size 64 and kEditorBlank32, which every view row
// also names as its status_blank; only their switch texts tell them apart.
const EditorBannerTexts kAudioUnitTexts = {kDunmereBannerView, &kAudioUnitSwitchTexts, 64, kEditorBlank32};
// Shared by the VST2, VST3 and AAX views.
const EditorBannerTexts kPluginViewTexts = {kDunmereBannerView, &kPluginViewSwitchTexts, 64, kEditorBlank32};

} // namespace

// The reference row has no program buttons but a POWER button, and a wider banner (78 and 704,
// against 72 or 74 and 680). Power is shown off at the start, and this is the only row that keeps
// the host off the effect switch while the user holds it; local_echo is off.
const EditorProfile kEditorProfileAudioUnit = {
    .name = "audio-unit",
    .mouse = EditorMouseRules::view,
    .sizing = EditorSizing::ui_size,
    .programs = EditorProgramSource::none,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::never,
    .texts = &kAudioUnitTexts,
    .status_blank = kEditorBlank32,
    .timing = kEditorBannerTiming20ms,
    .banner_x = 78,
    .banner_width = 704,
    .power_off_mutes_banner = true,
    .control_style = &kvx_cocoa_control_style,
    .power_button = true,
    .initial_power = kViewStartPower,
    .knob_order = kDunmereKnobParams,
    .end_order = kEditorEndPowerFirst,
    .grip = true,
    .double_click_resets_size = true,
    .host_changes_respect_focus = true,
    .host_changes_respect_effect_focus = true,
    .host_changes_binary_switches = true,
    .binary_lamp = true,
    .handles_ui_size = true,
};

// Against the Audio Unit row: LEFT and RIGHT step through the host's programs from
// kDunmereVst2MacPrograms, and the program name shows while power is off. The host passes edits
// straight back, a bypass press ends its gesture at once, and start power comes from the binding.
const EditorProfile kEditorProfileMacVst2 = {
    .name = "mac-vst2",
    .mouse = EditorMouseRules::view,
    .sizing = EditorSizing::ui_size,
    .programs = EditorProgramSource::host_programs,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::never,
    .texts = &kPluginViewTexts,
    .status_blank = kEditorBlank32,
    .timing = kEditorBannerTiming20ms,
    .banner_x = 72,
    .banner_width = 680,
    .power_off_mutes_banner = true,
    .program_name_always = true,
    .control_style = &kvx_cocoa_control_style,
    .initial_power = kDunmereVst2MacBinding.start.power,
    .program_list = &kDunmereVst2MacPrograms,
    .knob_order = kDunmereKnobParams,
    .end_order = kEditorEndPowerFirst,
    .grip = true,
    .bypass_ends_at_once = true,
    .double_click_resets_size = true,
    .local_echo = true,
    .host_changes_respect_focus = true,
    .host_changes_binary_switches = true,
    .binary_lamp = true,
    .handles_ui_size = true,
};

// Host-sized like the Windows VST3 row, so it has no grip, no size reset and no UI size parameter;
// STATUS toggles, and power starts off, as in the Audio Unit view.
const EditorProfile kEditorProfileMacVst3 = {
    .name = "mac-vst3",
    .mouse = EditorMouseRules::view,
    .sizing = EditorSizing::host_size,
    .programs = EditorProgramSource::host_presets,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::never,
    .texts = &kPluginViewTexts,
    .status_blank = kEditorBlank32,
    .timing = kEditorBannerTiming20ms,
    .banner_x = 74,
    .banner_width = 680,
    .power_off_mutes_banner = true,
    .program_name_always = true,
    .status_toggles = true,
    .control_style = &kvx_cocoa_control_style,
    .initial_power = kViewStartPower,
    .program_list = &kDunmereVst3Presets,
    .knob_order = kDunmereKnobParams,
    .end_order = kEditorEndPowerFirst,
    .local_echo = true,
    .host_changes_respect_focus = true,
    .host_changes_binary_switches = true,
    .binary_lamp = true,
};

// The view counterpart of the Windows AAX row, sharing its program list and its release rule (null
// end_order). Only here does a press stop the carried drag of the gain knobs alone, and only here
// does power count as on from exactly 0.5 rather than only above it.
const EditorProfile kEditorProfileMacAax = {
    .name = "mac-aax",
    .mouse = EditorMouseRules::view,
    .sizing = EditorSizing::fixed,
    .programs = EditorProgramSource::own_programs,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::never,
    .texts = &kPluginViewTexts,
    .status_blank = kEditorBlank32,
    .timing = kEditorBannerTiming20ms,
    .banner_x = 72,
    .banner_width = 680,
    .power_off_mutes_banner = true,
    .status_toggles = true,
    .control_style = &kvx_cocoa_control_style,
    .initial_power = kDunmereAaxBinding.start.power,
    .program_list = &kDunmereAaxEditorPrograms,
    .knob_order = kDunmereKnobParams,
    .release_focused_only = true,
    .offer_presses = true,
    .bypass_ends_at_once = true,
    .reset_inertia_gain_knobs_only = true,
    .binary_power_edit = true,
    .power_on_at_half = true,
    .host_changes_respect_focus = true,
    .host_changes_binary_switches = true,
    .binary_lamp = true,
};
