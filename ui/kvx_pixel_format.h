#pragma once
// Screen pixel formats: 8-8-8 (24- and 32-bit TrueColor), 5-6-5 and 5-5-5.
// Channel positions come from the visual's masks, so BGR layouts work too.
#include <cstdint>

enum class kvx_format_kind { unsupported, rgb888, rgb565, rgb555 };

struct kvx_channel {
    uint32_t mask;
    int shift; // position of the lowest bit of the mask
    int bits;  // width of the mask
};

struct kvx_pixel_format {
    kvx_format_kind kind;
    kvx_channel red, green, blue;
    // Bits set in every pixel written: the alpha byte of a drawable whose
    // pixels carry one (Cocoa's RGBA buffers are opaque); 0 on X11 and Win32.
    uint32_t opaque_bits;
};

// Chooses the format from the union of the three masks: 0xFFFFFF is 8-8-8,
// 0xFFFF is 5-6-5, 0x7FFF is 5-5-5. Masks that overlap, have gaps or give a
// channel a width outside 5..8 make the format unsupported.
kvx_pixel_format kvx_pixel_format_from_masks(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask);

inline bool kvx_format_is_16bit(const kvx_pixel_format& f) {
    return f.kind == kvx_format_kind::rgb565 || f.kind == kvx_format_kind::rgb555;
}

// The top bits of an 8-bit component, placed into the channel's mask.
inline uint32_t kvx_pack_channel(const kvx_channel& c, int value) {
    return ((static_cast<uint32_t>(value) >> (8 - c.bits)) << c.shift) & c.mask;
}

inline uint32_t kvx_pack_rgb(const kvx_pixel_format& f, int r, int g, int b) {
    return kvx_pack_channel(f.red, r) | kvx_pack_channel(f.green, g) | kvx_pack_channel(f.blue, b) | f.opaque_bits;
}

// The raw field of a channel.
inline int kvx_channel_field(const kvx_channel& c, uint32_t pixel) {
    return static_cast<int>((pixel & c.mask) >> c.shift);
}

// A channel expanded to 8 bits by repeating its top bits: a 5-bit v gives
// (v << 3) | (v >> 2), a 6-bit v gives (v << 2) | (v >> 4).
inline int kvx_unpack_channel(const kvx_channel& c, uint32_t pixel) {
    int v = kvx_channel_field(c, pixel);
    if (c.bits >= 8) return v;
    return (v << (8 - c.bits)) | (v >> (2 * c.bits - 8));
}

inline void kvx_unpack_rgb(const kvx_pixel_format& f, uint32_t pixel, int* r, int* g, int* b) {
    *r = kvx_unpack_channel(f.red, pixel);
    *g = kvx_unpack_channel(f.green, pixel);
    *b = kvx_unpack_channel(f.blue, pixel);
}
