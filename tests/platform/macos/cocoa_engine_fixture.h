#pragma once
// The Cocoa toolkit engine alone: an engine, and drawables it makes, with
// their pixels at hand.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/macos/kvx_cocoa_platform.h"
#include "ui/kvx_engine.h"

namespace cocoa_engine_test {

// The engine owns its drawables' records; this frees them with it.
struct Drawable {
    KVX_engine* engine;
    kvx_pixmap* p;
    Drawable(KVX_engine* e, kvx_pixmap* pixmap) : engine(e), p(pixmap) {}
    ~Drawable() { engine->kvx_pixmap_destroy(p); }
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    uint8_t* at(int x, int y) const { return p->data + static_cast<size_t>(y) * p->rowstride + x * 4; }
    bool is(int x, int y, int r, int g, int b, int a = 255) const {
        const uint8_t* q = at(x, y);
        return q[0] == r && q[1] == g && q[2] == b && q[3] == a;
    }
    // Its memory as a pixel buffer the controls draw into.
    kvx_pixbuf pixels() const {
        return kvx_pixbuf{static_cast<int32_t>(p->width),
                          static_cast<int32_t>(p->height),
                          static_cast<int32_t>(p->rowstride),
                          p->data,
                          nullptr,
                          0};
    }
};

inline std::unique_ptr<Drawable> make(KVX_engine* e, int w, int h, int r, int g, int b, int grip, int margin,
                                      int period, int dot) {
    return std::make_unique<Drawable>(e, e->kvx_pixmap_create_fixed(w, h, r, g, b, grip, margin, period, dot));
}

} // namespace cocoa_engine_test
