#pragma once
// Pixel buffers: wrapping an inline GdkPixdata image in place, allocating a
// blank buffer, and freeing either kind.
//
// GdkPixdata serialisation, integers big-endian: "GdkP", total length, type,
// rowstride, width, height, then rowstride x height bytes of pixels. Only raw
// 8-bit RGBA (type 0x01010002) can be used in place.
#include <cstddef>
#include <cstdint>

#include "ui/kvx_pixbuf.h"

constexpr uint32_t kvx_pixdata_type_rgba8_raw = 0x01010002u;
constexpr int kvx_pixdata_header_size = 24;

struct kvx_pixdata_header {
    uint32_t length;
    uint32_t type;
    uint32_t rowstride;
    uint32_t width;
    uint32_t height;
};

// Reads the header; false when the image is not a raw 8-bit RGBA GdkPixdata
// image whose stated length holds all its rows.
bool kvx_pixdata_parse(const uint8_t* image, kvx_pixdata_header* header);

// A new record wrapping the image's pixels, or null (with the toolkit's message
// on standard output) when the image cannot be used.
kvx_pixbuf* kvx_pixbuf_wrap_inline(const uint8_t* image, int window);
// The same for an image of `size` bytes (a resource): its header and its
// stated length must lie within them.
kvx_pixbuf* kvx_pixbuf_wrap_image(const uint8_t* image, size_t size, int window);

// A new opaque black buffer of width x height that owns its pixels; null when
// the size is negative or the memory cannot be had.
kvx_pixbuf* kvx_pixbuf_allocate(int width, int height, int window);

// Allocates zeroed pixels when data is null, then makes every pixel opaque black.
void kvx_pixbuf_make_black(kvx_pixbuf* pixbuf);

// Frees the record and the auxiliary buffer; the pixels (an inline image) stay.
void kvx_pixbuf_free_record(kvx_pixbuf* pixbuf);

// Frees the pixels, the auxiliary buffer and the record.
void kvx_pixbuf_free_with_pixels(kvx_pixbuf* pixbuf);
