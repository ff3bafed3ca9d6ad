#pragma once
// A screen drawable's pixel memory: packed pixels of 2, 3 or 4 bytes in the
// screen's byte order and pixel format (an X11 XImage, a Win32 DIB section).
#include <cstdint>

#include "ui/kvx_pixel_format.h"

struct kvx_surface {
    uint8_t* data;
    int stride; // bytes per row
    int width;
    int height;
    int bytes_per_pixel; // 2, 3 or 4
    bool msb_first;      // most significant byte first
    kvx_pixel_format format;
};

// True when the drawing code can read and write this surface: a supported
// format in pixels wide enough to hold it.
inline bool kvx_surface_supported(const kvx_surface& s) {
    if (!s.data || s.format.kind == kvx_format_kind::unsupported) return false;
    if (s.bytes_per_pixel < 2 || s.bytes_per_pixel > 4) return false;
    return s.format.kind != kvx_format_kind::rgb888 || s.bytes_per_pixel >= 3;
}

inline uint8_t* kvx_surface_at(const kvx_surface& s, int x, int y) {
    return s.data + static_cast<intptr_t>(y) * s.stride + static_cast<intptr_t>(x) * s.bytes_per_pixel;
}

inline uint32_t kvx_surface_get(const kvx_surface& s, int x, int y) {
    const uint8_t* p = kvx_surface_at(s, x, y);
    uint32_t v = 0;
    if (s.msb_first) {
        for (int i = 0; i < s.bytes_per_pixel; ++i) v = (v << 8) | p[i];
    } else {
        for (int i = s.bytes_per_pixel - 1; i >= 0; --i) v = (v << 8) | p[i];
    }
    return v;
}

inline void kvx_surface_put(const kvx_surface& s, int x, int y, uint32_t v) {
    uint8_t* p = kvx_surface_at(s, x, y);
    if (s.bytes_per_pixel == 4 && !s.msb_first) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        p[3] = uint8_t(v >> 24);
        return;
    }
    if (s.msb_first) {
        for (int i = s.bytes_per_pixel - 1; i >= 0; --i, v >>= 8) p[i] = static_cast<uint8_t>(v);
    } else {
        for (int i = 0; i < s.bytes_per_pixel; ++i, v >>= 8) p[i] = static_cast<uint8_t>(v);
    }
}
