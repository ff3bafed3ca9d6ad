#pragma once
// The UI scale factor from the screen's DPI: 1.0 to 2.0 in steps of 1/8.

// Dots per inch of a screen of width x height pixels and width_mm x height_mm
// millimetres, measured along the diagonal. False when the screen reports no
// physical size.
bool kvx_screen_dpi(int width, int height, int width_mm, int height_mm, int* dpi);

// A DPI given as text, as strtol reads it in decimal (text that is no number
// gives 0); held to the range of int.
int kvx_parse_dpi(const char* text);

// dpi / 96, below 1 held to 1, above 2 to 2, otherwise rounded down to 1/8.
float kvx_scale_factor_for_dpi(int dpi);

// The DPI used when the screen reports no physical size: scale 1.0.
constexpr int kvx_reference_dpi = 96;
