/*
 * Renders the reference banner in this process. A throwaway EditorCore draws its panel, with a
 * host that names every program by the given text and a window that ignores every request. The
 * banner rectangle is then read back as 0xRRGGBB pixels, to compare with the DLL's window.
 */
#include "banner_oracle.h"

#include <cstdio>
#include <memory>
#include <string>

#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_layout.h"
#include "editor/editor_window.h"
#include "ui/kvx_engine.h"

namespace {

// A host whose current program is named by the text: the banner shows it
// as it is.
class NamingHost : public EditorHost {
public:
    explicit NamingHost(const char* name) : name_(name) {}
    void begin_edit(int) override {}
    void perform_edit(int, float) override {}
    void end_edit(int) override {}
    bool program_name(int, char* name, size_t size) override {
        std::snprintf(name, size, "%s", name_.c_str());
        return true;
    }

private:
    std::string name_;
};

class NoWindow : public EditorWindow {
public:
    void invalidate(int, int, int, int) override {}
    void resize(int, int, int, int) override {}
    void capture_pointer(bool) override {}
};

} // namespace

BannerArea banner_area(const EditorProfile& profile) {
    return BannerArea{profile.banner_x, kEditorBannerY, profile.banner_width, kEditorBannerHeight};
}

std::vector<uint32_t> drawn_banner(const EditorProfile& profile, const kvx_font_style& style, const char* text) {
    EditorProfile named = profile;
    // Host programs, with the name always shown, make host_program(0, true) below put NamingHost's
    // text on the banner.
    named.programs = EditorProgramSource::host_programs;
    named.program_name_always = true;
    NamingHost host(text);
    NoWindow window;
    KVX_engine engine;
    KVX_font_engine fonts(&engine, style);
    EditorCore core(named, host, editor_inline_image);
    core.set_engines(&engine, &fonts);
    core.set_screen_scale(1.0f);
    if (named.sizing == EditorSizing::host_size) core.set_host_size(kEditorWindowWidth, kEditorPanelHeight);
    core.set_window(&window, 0);
    std::vector<uint32_t> pixels;
    // A core that cannot make its GUI objects yields an empty vector, which no window's pixels can
    // match.
    if (core.create_gui_objects() != 0) return pixels;
    core.init_editor();
    core.draw_editor_window_contents();
    core.set_open(true);
    core.host_program(0, true);
    core.redraw_dirty();
    const kvx_pixbuf* panel = core.panel();
    const BannerArea a = banner_area(named);
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) {
            // Four bytes per pixel: the first three are packed as red, green and blue into
            // 0xRRGGBB, and the fourth is skipped.
            const uint8_t* p = panel->data + y * panel->rowstride + 4 * x;
            pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return pixels;
}
