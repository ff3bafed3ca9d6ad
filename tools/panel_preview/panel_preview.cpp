// dunmere_panel_preview: draws the editor panel at its start state
// with the editor core of the Linux VST2 editor and the built-in images, and
// writes it as a PNG for review.
//
// usage: dunmere_panel_preview <output.png>
#include <cstdio>
#include <memory>
#include <vector>

#include "editor/editor_core.h"
#include "editor/editor_host.h"
#include "editor/editor_inline_images.h"
#include "tools/artgen/encode.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

namespace {

// Nobody edits the preview.
class NoHost : public EditorHost {
public:
    void begin_edit(int) override {}
    void perform_edit(int, float) override {}
    void end_edit(int) override {}
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    auto engine = std::make_unique<KVX_engine>();
    KVX_font_engine font(engine.get());
    NoHost host;
    EditorCore core(kEditorProfileLinuxVst2, host, editor_inline_image);
    core.set_engines(engine.get(), &font);
    core.set_window(nullptr, 0);
    if (core.create_gui_objects() != 0) {
        std::fprintf(stderr, "dunmere_panel_preview: a built-in image is unreadable\n");
        return 1;
    }
    core.init_editor();
    core.draw_editor_window_contents();

    const kvx_pixbuf* target = core.panel();
    if (!target) {
        std::fprintf(stderr, "dunmere_panel_preview: no panel buffer\n");
        return 1;
    }
    std::vector<uint8_t> rgba(target->data, target->data + static_cast<size_t>(target->rowstride) * target->height);
    if (!write_png(argv[1], target->width, target->height, rgba)) {
        std::fprintf(stderr, "dunmere_panel_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
