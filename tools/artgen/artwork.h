#pragma once
// Every image of the product, drawn procedurally. Each function returns the
// finished image (strips with their frames stacked vertically).
#include "canvas.h"
#include "dial_geometry.h"
#include "editor/editor_layout.h"
#include "text.h"

struct Fonts {
    Typeface& regular;
    Typeface& bold;
    Typeface& condensed_bold;
};

// Knob bodies, reusable at any size; `radius` is the outer radius of the body.
void paint_peak_knob(Canvas& c, float cx, float cy, float radius, float angle_deg);
void paint_pointer_knob(Canvas& c, float cx, float cy, float radius, float angle_deg);

// The editor's strips, each of the size and frames of its image in the
// editor's layout.
Canvas draw_peak_knob_strip();
Canvas draw_position_knob_strip(EditorImage image, const Dial& dial);
Canvas draw_power_switch_strip();
Canvas draw_bypass_switch_strip();
Canvas draw_lamp_strip();

enum class KeyLegend { info, left, right, power };
Canvas draw_key_button_strip(EditorImage image, KeyLegend legend, Fonts& fonts);

Canvas draw_front_panel(Fonts& fonts);

enum class IconKind { editor, file_selector, installer, folder_chooser };
Canvas draw_icon(IconKind kind, int size);
Canvas draw_installer_background(Fonts& fonts);
Canvas draw_installer_splash(Fonts& fonts);

// Shared finishes.
Colour panel_blue_at(int x, int y, int height); // brushed dark-blue rack metal
