#pragma once
// The built-in images. Each is a complete GdkPixdata serialisation: "GdkP",
// total length, type 0x01010002 (raw 8-bit RGBA, straight alpha), rowstride
// (4 x width), width and height, all big-endian, then the rows. Strips hold
// their frames stacked vertically. The bytes are drawn by tools/artgen at
// build time; the same bytes serve the Windows "BINARY" resources by id.
#include <cstdint>

// The editor's images: each is the size and frames of its row of
// kEditorImages (editor/editor_layout.h).
extern const uint8_t dunmere_front_panel_image[];
extern const uint8_t dunmere_peak_knob_image[];
extern const uint8_t dunmere_knob_5_position_image[];
extern const uint8_t dunmere_knob_11_position_image[];
extern const uint8_t dunmere_bypass_switch_image[];
extern const uint8_t dunmere_left_button_image[];
extern const uint8_t dunmere_right_button_image[];
extern const uint8_t dunmere_lamp_image[];         // frames dark, lit
extern const uint8_t dunmere_power_switch_image[]; // frames off, on
extern const uint8_t dunmere_status_button_image[];
extern const uint8_t dunmere_power_button_image[]; // the Audio Unit view's
extern const uint8_t dunmere_window_icon_image[];
// The file selector's and the installer's, one frame each, as
// tools/artgen/main.cpp and installer_art.cpp size them.
extern const uint8_t dunmere_file_selector_icon_image[];
extern const uint8_t dunmere_installer_icon_image[];
extern const uint8_t dunmere_folder_chooser_icon_image[];
extern const uint8_t dunmere_installer_background_image[];
extern const uint8_t dunmere_installer_splash_image[];

// Every image with its facts, in the order above.
struct dunmere_image_info {
    const char* name;
    const uint8_t* pixdata;
    uint32_t length; // bytes of the whole GdkPixdata image
    int width;
    int height; // of the whole strip
    int frames;
    int resource_id; // Windows resource id; 0 when not a resource
};

extern const dunmere_image_info dunmere_image_table[];
extern const int dunmere_image_table_size;
