#pragma once
// The built-in images. Each is a complete GdkPixdata serialisation: "GdkP",
// total length, type 0x01010002 (raw 8-bit RGBA, straight alpha), rowstride
// (4 x width), width and height, all big-endian, then the rows. Strips hold
// their frames stacked vertically. The bytes are drawn by tools/artgen at
// build time; the same bytes serve the Windows "BINARY" resources by id.
#include <cstdint>

extern const uint8_t dunmere_front_panel_image[];          // 828 x 143
extern const uint8_t dunmere_peak_knob_image[];            // 86 x 4214: 49 frames of 86 x 86
extern const uint8_t dunmere_knob_5_position_image[];      // 85 x 425: 5 frames of 85 x 85
extern const uint8_t dunmere_knob_11_position_image[];     // 85 x 935: 11 frames of 85 x 85
extern const uint8_t dunmere_bypass_switch_image[];        // 25 x 52: 2 frames of 25 x 26
extern const uint8_t dunmere_left_button_image[];          // 32 x 32: 2 frames of 32 x 16
extern const uint8_t dunmere_right_button_image[];         // 32 x 32: 2 frames of 32 x 16
extern const uint8_t dunmere_lamp_image[];                 // 36 x 72: 2 frames of 36 x 36 (dark, lit)
extern const uint8_t dunmere_power_switch_image[];         // 48 x 96: 2 frames of 48 x 48 (off, on)
extern const uint8_t dunmere_status_button_image[];        // 32 x 32: 2 frames of 32 x 16
extern const uint8_t dunmere_power_button_image[];         // 32 x 32: 2 frames of 32 x 16 (Audio Unit view)
extern const uint8_t dunmere_window_icon_image[];          // 32 x 32
extern const uint8_t dunmere_file_selector_icon_image[];   // 32 x 32
extern const uint8_t dunmere_installer_icon_image[];       // 64 x 64
extern const uint8_t dunmere_folder_chooser_icon_image[];  // 64 x 64
extern const uint8_t dunmere_installer_background_image[]; // 600 x 336
extern const uint8_t dunmere_installer_splash_image[];     // 600 x 400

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
