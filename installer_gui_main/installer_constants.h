#pragma once
// The installer's fixed sizes, colours and names (unscaled pixels; colours
// as red, green, blue 0..255).
struct installer_rgb {
    int r, g, b;
};

struct installer_constants_table {
    int main_width, main_height;
    int splash_width, splash_height;
    int splash_seconds;
    int entry_width, entry_height;
    installer_rgb entry_background, entry_normal_text, entry_focus_text;
    int progress_width, progress_height;
    installer_rgb progress_background, progress_bar, progress_text;
    int ok_width, ok_height;
    installer_rgb ok_background, ok_frame, ok_highlight, ok_text;
    const char* default_install_folder;
    const char* product;
    const char* version;
};

extern const installer_constants_table installer_constants;
