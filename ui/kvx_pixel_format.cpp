/*
 * Derives a screen pixel format from the three channel masks of a visual. describe_channel checks
 * and measures each mask, then the union of the masks picks the kind. A failed check returns kind
 * unsupported, and any channels already described stay filled in.
 */
#include "ui/kvx_pixel_format.h"

namespace {

// Fills a channel from its mask; false when the mask is empty or has gaps.
bool describe_channel(uint32_t mask, kvx_channel* c) {
    if (mask == 0) return false;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    uint32_t bits_value = mask >> shift;
    int bits = 0;
    while (bits_value & 1u) {
        ++bits;
        bits_value >>= 1;
    }
    // For example, the mask 0xF0F counts four ones and leaves 0xF0, which is nonzero, so the mask
    // has a gap.
    if (bits_value != 0) return false; // a gap in the mask
    *c = kvx_channel{mask, shift, bits};
    // The channel is stored even when its width is out of range.
    return bits >= 5 && bits <= 8;
}

} // namespace

kvx_pixel_format kvx_pixel_format_from_masks(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask) {
    kvx_pixel_format f{kvx_format_kind::unsupported, {}, {}, {}, 0};
    if ((red_mask & green_mask) || (red_mask & blue_mask) || (green_mask & blue_mask)) return f;
    if (!describe_channel(red_mask, &f.red) || !describe_channel(green_mask, &f.green) ||
        !describe_channel(blue_mask, &f.blue))
        return f;

    const uint32_t all = red_mask | green_mask | blue_mask;
    // For 0xFFFF, the masks are disjoint and gapless with widths of 5 to 8. That allows any split
    // of the 16 bits, such as 5-6-5 or 6-5-5.
    if (all == 0xFFFFFFu && f.red.bits == 8 && f.green.bits == 8 && f.blue.bits == 8)
        f.kind = kvx_format_kind::rgb888;
    else if (all == 0xFFFFu)
        f.kind = kvx_format_kind::rgb565;
    else if (all == 0x7FFFu && f.red.bits == 5 && f.green.bits == 5 && f.blue.bits == 5)
        f.kind = kvx_format_kind::rgb555;
    return f;
}
