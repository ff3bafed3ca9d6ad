#pragma once
// Pixel buffers and engines for the installer control tests (no display).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

// An owned RGBA buffer filled with one colour.
struct test_pixbuf {
    std::vector<uint8_t> bytes;
    kvx_pixbuf pb;
    test_pixbuf(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 255) : bytes(size_t(w) * h * 4) {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = r;
            bytes[i + 1] = g;
            bytes[i + 2] = b;
            bytes[i + 3] = a;
        }
        pb = kvx_pixbuf{w, h, w * 4, bytes.data(), nullptr, 0};
    }
    kvx_pixbuf* get() { return &pb; }
    const uint8_t* at(int x, int y) const { return bytes.data() + (size_t(y) * pb.width + x) * 4; }
    bool black(int x, int y) const {
        const uint8_t* p = at(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

// A font engine in UTF-8 or bytewise mode: the mode follows the locale at
// construction. The locale goes back to "C" afterwards.
inline std::unique_ptr<KVX_font_engine> make_font_engine(bool utf8) {
    std::setlocale(LC_ALL, utf8 ? "C.UTF-8" : "C");
    auto font = std::make_unique<KVX_font_engine>(nullptr);
    std::setlocale(LC_ALL, "C");
    return font;
}
