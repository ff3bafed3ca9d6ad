#pragma once
// One row per editor: everything in which the editors of the different
// builds differ, as data for the one editor core. A new editor is a new row
// (and, where its rules are new, a new value of one of the enums below).
#include <cstdint>

#include "editor/editor_banner.h"

struct DunmereProgramSet;
struct kvx_control_style;

// The release order that several editors share: every parameter, with power
// ended before the effect switch. (Most editors test the knobs in the
// model's order, kDunmereKnobParams.)
inline constexpr int kEditorEndPowerFirst[kDunmereProgramParams] = {0, 1, 2, 3, 4, 5, 7, 6};

// The two families of mouse rules. The panel family (X11, Win32) tests every
// control a press hits and ends gestures on release; the view family (Cocoa)
// stops at the first button hit, moves knobs by the pointer's vertical
// travel and takes double clicks from the release.
enum class EditorMouseRules { panel, view };

// Where the LEFT and RIGHT buttons take their programs from.
enum class EditorProgramSource {
    none,          // no program buttons (the Audio Unit view has POWER there)
    host_programs, // the plug-in's programs: selected by index, their name read back
    host_presets,  // the controller's presets: selected through the preset parameter
    own_programs,  // the editor's own (its program list), applied by writing the parameters
};

// How the window size is decided.
enum class EditorSizing {
    ui_size,   // the panel enlarged by the UI size, plus side margins, times the screen scale
    host_size, // whatever the host gives (at least the minimum); the panel is centred
    fixed,     // the panel at the screen scale
};

// What STATUS off shows, and for how long.
enum class EditorStatusRule {
    timed,   // the blank text, then the status countdown runs out as for the title
    latched, // the status blank, and the countdown stops at once
};

// When the window takes the pointer for itself.
enum class EditorCapture { never, on_press, on_knob };

struct EditorProfile {
    const char* name = nullptr;
    EditorMouseRules mouse = {};
    EditorSizing sizing = {};
    EditorProgramSource programs = {};
    EditorStatusRule status = {};
    EditorCapture capture = {};

    // Banner.
    const EditorBannerTexts* texts = nullptr;
    const char* status_blank = nullptr; // what STATUS off shows
    EditorBannerTiming timing = {};
    int32_t banner_x = 0, banner_width = 0;
    bool power_off_mutes_banner = false; // while power is off, edits leave the banner alone
    bool program_name_always = false;    // a program name is shown also while power is off
    bool status_toggles = false;         // STATUS toggles (else a press always turns it on)

    // Controls.
    const kvx_control_style* control_style = nullptr; // how the controls blend and restore; null: the toolkit's
    bool power_button = false;                        // a POWER button stands where RIGHT stands, and LEFT is absent
    bool mid_freq_inertia = false;                    // the 11-position switch drags with inertia
    float initial_power = 0.0f; // the power mirror before the host says anything (the rest: dunmere_start_value)
    const DunmereProgramSet* program_list = nullptr; // the programs the buttons step through

    // Pointer buttons as the window delivers them; -1 when a button never comes.
    int32_t left_button = 0;
    int32_t right_button = 0;
    int32_t wheel_up_button = 0, wheel_down_button = 0;

    // Press and release.
    const int* knob_order = nullptr;            // parameters of the rotary controls in test order (kDunmereKnobCount)
    const int* end_order = nullptr;             // parameters ended at every release (kDunmereProgramParams), or null
    bool release_focused_only = false;          // a release ends only the parameters whose controls hold the focus
    bool grip = false;                          // the bottom-right corner drags the UI size
    bool offer_presses = false;                 // a press on a parameter's control is offered to the host first
    bool mouse_in_panel_pixels = false;         // the pointer tracker counts panel pixels
    bool wheel_also_presses = false;            // a wheel step is also offered to the host as a press
    bool bypass_ends_at_once = false;           // the effect switch's press is a whole gesture (view family)
    bool reset_inertia_gain_knobs_only = false; // a press stops the carried drag of the gain knobs only

    // Double clicks.
    bool double_click_power_on = false;    // a double click turns power on (else off)
    bool double_click_resets_size = false; // on an empty part of the panel: UI size 0

    // Edits.
    bool local_echo = false;        // the host passes every edit straight back (VST2, VST3): taken at once
    bool binary_power_edit = false; // power is sent as 0 or 1 only
    bool power_on_at_half = false;  // power counts as on from exactly 0.5 (else only above it)

    // Host changes.
    bool host_changes_respect_focus = false;        // a knob the user holds ignores the host
    bool host_changes_respect_effect_focus = false; // so does the effect switch while the user holds it
    bool host_changes_write_text = false;           // a host change writes its text into the banner buffer
    bool host_changes_binary_switches = false;      // the effect and power controls show 0 or 99 only
    bool binary_lamp = false;                       // the lamp shows 0 or 99 only
    bool handles_ui_size = false;                   // parameter 8 reaches the editor
};

extern const EditorProfile kEditorProfileLinuxVst2;
extern const EditorProfile kEditorProfileWindowsVst2;
extern const EditorProfile kEditorProfileWindowsVst3;
extern const EditorProfile kEditorProfileWindowsAax;
extern const EditorProfile kEditorProfileAudioUnit;
extern const EditorProfile kEditorProfileMacVst2;
extern const EditorProfile kEditorProfileMacVst3;
extern const EditorProfile kEditorProfileMacAax;
