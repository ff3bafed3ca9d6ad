/*
 * Turns serialised GdkPixdata images into pixel-buffer records, and makes and frees buffers. Both
 * wrap functions check the header with kvx_pixdata_parse, then build a record whose data points
 * just past the 24-byte header, so the record owns only itself. kvx_pixbuf_allocate leaves data
 * null and lets kvx_pixbuf_make_black allocate and paint the pixels. A wrapped record is released
 * with kvx_pixbuf_free_record, an allocated one with kvx_pixbuf_free_with_pixels.
 */
#include "ui/kvx_pixdata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/kvx_platform.h"

namespace {

// Big-endian: the bytes 0, 0, 1, 2 give 258.
uint32_t read_be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint32_t int32_max = 0x7FFFFFFFu;

} // namespace

bool kvx_pixdata_parse(const uint8_t* image, kvx_pixdata_header* h) {
    if (!image || std::memcmp(image, "GdkP", 4) != 0) return false;
    h->length = read_be32(image + 4);
    h->type = read_be32(image + 8);
    h->rowstride = read_be32(image + 12);
    h->width = read_be32(image + 16);
    h->height = read_be32(image + 20);
    if (h->type != kvx_pixdata_type_rgba8_raw) return false;
    // Each value must fit the int32_t field of the record it is copied into.
    if (h->rowstride > int32_max || h->width > int32_max || h->height > int32_max) return false;
    // The 64-bit product cannot wrap. A row needs 4 bytes per pixel, so a width of 10 needs a
    // rowstride of at least 40.
    if (uint64_t(h->rowstride) < uint64_t(h->width) * 4) return false;
    // The stated length includes the header: 2 rows with a rowstride of 8 need a length of at
    // least 8 x 2 + 24 = 40.
    return uint64_t(h->length) >= uint64_t(h->rowstride) * h->height + kvx_pixdata_header_size;
}

namespace {

kvx_pixbuf* refuse_image() {
    if (kvx_platform_logs_refused_images()) {
        std::printf("kvx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n");
        std::fflush(stdout);
    }
    return nullptr;
}

kvx_pixbuf* wrap(const uint8_t* image, const kvx_pixdata_header& h, int window) {
    auto* p = static_cast<kvx_pixbuf*>(std::calloc(1, sizeof(kvx_pixbuf)));
    if (!p) return nullptr;
    p->width = int32_t(h.width);
    p->height = int32_t(h.height);
    p->rowstride = int32_t(h.rowstride);
    // Program data is read-only: the pixels are only ever read through this buffer.
    p->data = const_cast<uint8_t*>(image) + kvx_pixdata_header_size;
    p->aux = nullptr;
    p->window = window;
    return p;
}

} // namespace

kvx_pixbuf* kvx_pixbuf_wrap_inline(const uint8_t* image, int window) {
    kvx_pixdata_header h;
    if (!kvx_pixdata_parse(image, &h)) return refuse_image();
    return wrap(image, h, window);
}

kvx_pixbuf* kvx_pixbuf_wrap_image(const uint8_t* image, size_t size, int window) {
    kvx_pixdata_header h;
    // The size test ensures that the 24 header bytes exist before they are read. The test length >
    // size refuses images whose pixels would run past the resource.
    if (!image || size < size_t(kvx_pixdata_header_size) || !kvx_pixdata_parse(image, &h) || h.length > size)
        return refuse_image();
    return wrap(image, h, window);
}

kvx_pixbuf* kvx_pixbuf_allocate(int width, int height, int window) {
    // The cap keeps the rowstride, 4 x width, within int.
    if (width < 0 || height < 0 || width > int(int32_max / 4)) return nullptr;
    auto* p = static_cast<kvx_pixbuf*>(std::calloc(1, sizeof(kvx_pixbuf)));
    if (!p) return nullptr;
    p->width = width;
    p->height = height;
    p->rowstride = 4 * width;
    p->window = window;
    kvx_pixbuf_make_black(p);
    // make_black skips zero-sized buffers, so those keep null data and are still returned; only a
    // failed allocation for a non-empty size is refused.
    if (!p->data && width > 0 && height > 0) {
        std::free(p);
        return nullptr;
    }
    return p;
}

void kvx_pixbuf_make_black(kvx_pixbuf* p) {
    if (!p || p->width <= 0 || p->height <= 0 || p->rowstride < 4 * p->width) return;
    const size_t bytes = size_t(p->rowstride) * size_t(p->height);
    if (!p->data) p->data = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!p->data) return;
    for (int y = 0; y < p->height; ++y) {
        uint8_t* row = p->data + size_t(y) * size_t(p->rowstride);
        for (int x = 0; x < p->width; ++x) {
            row[4 * x + 0] = 0;
            row[4 * x + 1] = 0;
            row[4 * x + 2] = 0;
            row[4 * x + 3] = 255;
        }
    }
}

// data is left alone, so pixels that lie inside a wrapped image are never passed to free.
void kvx_pixbuf_free_record(kvx_pixbuf* p) {
    if (!p) return;
    std::free(p->aux);
    std::free(p);
}

void kvx_pixbuf_free_with_pixels(kvx_pixbuf* p) {
    if (!p) return;
    std::free(p->data);
    kvx_pixbuf_free_record(p);
}
