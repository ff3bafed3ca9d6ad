/*
 * Test fixtures that own pixel bytes. rgba_image holds RGBA rows with a stride of width × 4,
 * filled with one colour. surface_image holds zeroed packed pixels with a kvx_surface over them.
 * Views and surfaces point into the owning vector, so they are valid only while that object lives.
 */
#pragma once
// Small images for the pixel tests.
#include <cstdint>
#include <vector>

#include "ui/kvx_pixel_view.h"
#include "ui/kvx_surface.h"

struct rgba_image {
    int width, height;
    std::vector<uint8_t> bytes;
    // Alpha defaults to 255, so images are opaque unless told otherwise.
    rgba_image(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 255)
        : width(w), height(h), bytes(size_t(w) * h * 4) {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = r;
            bytes[i + 1] = g;
            bytes[i + 2] = b;
            bytes[i + 3] = a;
        }
    }
    kvx_rgba_view view() { return kvx_rgba_view{bytes.data(), width * 4, width, height}; }
    // Nothing is bounds-checked, so x and y must lie inside the image.
    uint8_t* at(int x, int y) { return bytes.data() + (size_t(y) * width + x) * 4; }
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        uint8_t* p = at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    std::vector<uint8_t> rgba(int x, int y) {
        uint8_t* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
};

// A zeroed surface of packed pixels, 32-bit 8-8-8 unless told otherwise.
struct surface_image {
    std::vector<uint8_t> bytes;
    kvx_surface s;
    // The defaults give 4 bytes per pixel, 8-8-8 masks and low-byte-first order.
    surface_image(int w, int h, int bytes_per_pixel = 4, uint32_t rm = 0xFF0000, uint32_t gm = 0xFF00,
                  uint32_t bm = 0xFF, bool msb_first = false)
        : bytes(size_t(w) * h * bytes_per_pixel) {
        s = kvx_surface{bytes.data(),
                        w * bytes_per_pixel,
                        w,
                        h,
                        bytes_per_pixel,
                        msb_first,
                        kvx_pixel_format_from_masks(rm, gm, bm)};
    }
    static surface_image rgb565(int w, int h) { return surface_image(w, h, 2, 0xF800, 0x7E0, 0x1F); }
    static surface_image rgb555(int w, int h) { return surface_image(w, h, 2, 0x7C00, 0x3E0, 0x1F); }
    std::vector<int> rgb(int x, int y) const {
        int r, g, b;
        // Each field is widened to 8 bits, so a 5-bit field of 31 on a 565 surface reads back as
        // 255.
        kvx_unpack_rgb(s.format, kvx_surface_get(s, x, y), &r, &g, &b);
        return {r, g, b};
    }
};
