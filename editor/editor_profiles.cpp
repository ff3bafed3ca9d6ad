// The editors of the Linux and Windows builds, as rows of the editor core.
#include "editor/editor_layout.h"
#include "editor/editor_profile.h"
#include "model/dunmere_rules.h"

namespace {

// The Windows VST3 editor tests the knobs in parameter order but for mid
// frequency before mid dip; at a release it ends mid frequency before mid
// dip, HF frequency before HF peak and power before the effect switch.
const int kVst3Knobs[kDunmereKnobCount] = {0, 1, 3, 2, 4, 5, 7};

// Plain index order, used by the Linux VST2 row: unlike kEditorEndPowerFirst, it ends the effect
// switch (6) before power (7).
const int kEndAll[kDunmereProgramParams] = {0, 1, 2, 3, 4, 5, 6, 7};
// This is kEndAll with its last three pairs swapped (2 and 3, 4 and 5, 6 and 7); it sits in the
// unnamed namespace, so only the Windows VST3 row below uses it.
const int kEndVst3[kDunmereProgramParams] = {0, 1, 3, 2, 5, 4, 7, 6};

// Effect in, effect out, power on, power off, with two blanks between the words: both effect texts
// are 12 characters long, the power texts 10 and 11.
const EditorSwitchTexts kWindowsSwitchTexts = {" Effect  In ", " Effect  Out", " Power  On", " Power  Off"};

// The Windows editors differ in wording, word size and blank only.
const EditorBannerTexts kWindowsVst2Texts = {kDunmereBannerLong, &kWindowsSwitchTexts, 32, kEditorBlank16};
// The VST3 set differs from the VST2 set only in word size (64 against 32) and blank; the
// kEditorBlank45 here belongs to the texts, while what STATUS off shows comes from the row's
// status_blank, kEditorBlank16.
const EditorBannerTexts kWindowsVst3Texts = {kDunmereBannerLong, &kWindowsSwitchTexts, 64, kEditorBlank45};
// AAX takes the short banner wording, shares word size 32 with the VST2 set and shares its blank
// with the VST3 set.
const EditorBannerTexts kWindowsAaxTexts = {kDunmereBannerShort, &kWindowsSwitchTexts, 32, kEditorBlank45};

} // namespace

// Rows list what a field is for the editor; a field left out is off (0).
const EditorProfile kEditorProfileLinuxVst2 = {
    .name = "linux-vst2",
    .mouse = EditorMouseRules::panel,
    .sizing = EditorSizing::ui_size,
    .programs = EditorProgramSource::host_programs,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::never,
    .texts = &kEditorBannerTexts,
    .status_blank = kEditorBlank45,
    .timing = kEditorBannerTiming50ms,
    .banner_x = 74,
    .banner_width = 680,
    .status_toggles = true,
    .mid_freq_inertia = true,
    .initial_power = kDunmereVst2Binding.start.power,
    .program_list = &kDunmereVst2Programs,
    .left_button = 1,
    .right_button = -1,
    .wheel_up_button = 4,
    .wheel_down_button = 5,
    .knob_order = kDunmereKnobParams,
    .end_order = kEndAll,
    .grip = true,
    .double_click_power_on = true,
    .double_click_resets_size = true,
    .local_echo = true,
    .host_changes_write_text = true,
    .handles_ui_size = true,
};

// Against the Linux row: STATUS is latched with kEditorBlank16, the pointer is captured on each
// press, and buttons count from 0 (left 0, wheel 2 and 3, against 1, 4 and 5). Power is ended
// first, and handles_ui_size is off, so parameter 8 does not reach the editor, although the window
// still follows the UI size.
const EditorProfile kEditorProfileWindowsVst2 = {
    .name = "windows-vst2",
    .mouse = EditorMouseRules::panel,
    .sizing = EditorSizing::ui_size,
    .programs = EditorProgramSource::host_programs,
    .status = EditorStatusRule::latched,
    .capture = EditorCapture::on_press,
    .texts = &kWindowsVst2Texts,
    .status_blank = kEditorBlank16,
    .timing = kEditorBannerTiming50ms,
    .banner_x = 74,
    .banner_width = 680,
    .status_toggles = true,
    .mid_freq_inertia = true,
    .initial_power = kDunmereVst2Binding.start.power,
    .program_list = &kDunmereVst2WindowsPrograms,
    .left_button = 0,
    .right_button = -1,
    .wheel_up_button = 2,
    .wheel_down_button = 3,
    .knob_order = kDunmereKnobParams,
    .end_order = kEditorEndPowerFirst,
    .grip = true,
    .double_click_power_on = true,
    .double_click_resets_size = true,
    .local_echo = true,
    .host_changes_write_text = true,
};

// The host sizes this window, so grip, double_click_resets_size and handles_ui_size are all off.
// LEFT and RIGHT step through the controller's presets, and a program name shows even while power
// is off.
const EditorProfile kEditorProfileWindowsVst3 = {
    .name = "windows-vst3",
    .mouse = EditorMouseRules::panel,
    .sizing = EditorSizing::host_size,
    .programs = EditorProgramSource::host_presets,
    .status = EditorStatusRule::latched,
    .capture = EditorCapture::on_press,
    .texts = &kWindowsVst3Texts,
    .status_blank = kEditorBlank16,
    .timing = kEditorBannerTiming50ms,
    .banner_x = 74,
    .banner_width = 680,
    .program_name_always = true,
    .status_toggles = true,
    .mid_freq_inertia = true,
    .initial_power = kDunmereVst3Binding.start.power,
    .program_list = &kDunmereVst3Presets,
    .left_button = 0,
    .right_button = -1,
    .wheel_up_button = 2,
    .wheel_down_button = 3,
    .knob_order = kVst3Knobs,
    .end_order = kEndVst3,
    .double_click_power_on = true,
    .local_echo = true,
    .host_changes_write_text = true,
};

// The only row here with a right button (1), and the only Windows row with a fixed size. end_order
// stays null, so a release ends only the parameters whose controls hold the focus. Presses and
// wheel steps are offered to the host first, power is sent as 0 or 1, and local_echo stays off.
const EditorProfile kEditorProfileWindowsAax = {
    .name = "windows-aax",
    .mouse = EditorMouseRules::panel,
    .sizing = EditorSizing::fixed,
    .programs = EditorProgramSource::own_programs,
    .status = EditorStatusRule::timed,
    .capture = EditorCapture::on_knob,
    .texts = &kWindowsAaxTexts,
    .status_blank = kEditorBlank45,
    .timing = kEditorBannerTiming50ms,
    .banner_x = 74,
    .banner_width = 680,
    .program_name_always = true,
    .status_toggles = true,
    .mid_freq_inertia = true,
    .initial_power = kDunmereAaxBinding.start.power,
    .program_list = &kDunmereAaxEditorPrograms,
    .left_button = 0,
    .right_button = 1,
    .wheel_up_button = 2,
    .wheel_down_button = 3,
    .knob_order = kDunmereKnobParams,
    .release_focused_only = true,
    .offer_presses = true,
    .mouse_in_panel_pixels = true,
    .wheel_also_presses = true,
    .binary_power_edit = true,
    .host_changes_respect_focus = true,
    .binary_lamp = true,
};
