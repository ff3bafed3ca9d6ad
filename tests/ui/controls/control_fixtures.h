#pragma once
// Pixel buffers for the control tests, allocated by the toolkit itself so the
// address sanitizer sees every read past their ends.
#include <cstdint>
#include <memory>

#include "ui/kvx_engine.h"

struct owned_pixbuf {
    kvx_pixbuf* p;
    owned_pixbuf(int w, int h) : p(KVX_engine::kvx_pixbuf_new_with_allocation(w, h, 0)) {}
    ~owned_pixbuf() { KVX_engine::kvx_pixbuf_destroy_with_allocation(p); }
    owned_pixbuf(const owned_pixbuf&) = delete;
    owned_pixbuf& operator=(const owned_pixbuf&) = delete;

    uint8_t* at(int x, int y) const { return p->data + static_cast<size_t>(y) * p->rowstride + x * 4; }
    void fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                uint8_t* q = at(x, y);
                q[0] = r;
                q[1] = g;
                q[2] = b;
                q[3] = a;
            }
    }
};

// A strip of `frames` opaque frames of w x h; frame k is red 10 + 4k.
inline std::unique_ptr<owned_pixbuf> make_strip(int w, int h, int frames) {
    auto strip = std::make_unique<owned_pixbuf>(w, h * frames);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* q = strip->at(x, k * h + y);
                q[0] = static_cast<uint8_t>(10 + 4 * k);
                q[1] = 0;
                q[2] = 0;
                q[3] = 255;
            }
    return strip;
}

// The red a frame leaves on black after the toolkit's blend at alpha 255.
inline int red_of_frame(int k) {
    return ((10 + 4 * k) * 255) >> 8;
}

// One engine for all tests: it is large and needs no display for pixel work.
inline KVX_engine* test_engine() {
    static KVX_engine* engine = new KVX_engine();
    return engine;
}
