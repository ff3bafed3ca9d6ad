/*
 * Tests for wrapping a raw GdkPixdata image as a kvx_pixbuf without copying its pixels, and for
 * allocating opaque black buffers. inline_image builds the image, with red equal to the pixel
 * index. wrap_output calls kvx_pixbuf_wrap_inline with window 3 and captures stdout, because a
 * refused image prints the fixed refusal text and yields null. Records from wrapping are freed
 * with kvx_pixbuf_free_record, and the image bytes stay readable afterwards. Allocated buffers are
 * freed with kvx_pixbuf_free_with_pixels.
 */
#include "ui/kvx_pixdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void put_be32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x >> 24);
    v[at + 1] = uint8_t(x >> 16);
    v[at + 2] = uint8_t(x >> 8);
    v[at + 3] = uint8_t(x);
}

// A raw RGBA GdkPixdata image whose pixel i has red i.
std::vector<uint8_t> inline_image(uint32_t width, uint32_t height) {
    // The header is six big-endian words: magic, total length, type, rowstride, width and height.
    // The length counts the header and the pixels, so a 3×2 image gives 24 + 24 = 48.
    std::vector<uint8_t> v(24 + size_t(width) * height * 4);
    std::copy_n("GdkP", 4, v.begin());
    put_be32(v, 4, uint32_t(v.size()));
    put_be32(v, 8, 0x01010002);
    put_be32(v, 12, width * 4);
    put_be32(v, 16, width);
    put_be32(v, 20, height);
    for (size_t i = 0; i < size_t(width) * height; ++i) v[24 + 4 * i] = uint8_t(i);
    return v;
}

const char* const refusal = "kvx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n";

std::string wrap_output(const std::vector<uint8_t>& image, kvx_pixbuf** out) {
    testing::internal::CaptureStdout();
    *out = kvx_pixbuf_wrap_inline(image.data(), 3);
    return testing::internal::GetCapturedStdout();
}

TEST(KvxPixdata, WrapsTheImageInPlace) {
    auto image = inline_image(3, 2);
    kvx_pixbuf* p = nullptr;
    EXPECT_EQ(wrap_output(image, &p), "");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->rowstride, 12);
    // The record points into the caller's bytes just past the header, so no pixels are copied.
    EXPECT_EQ(p->data, image.data() + 24);
    EXPECT_EQ(p->aux, nullptr);
    EXPECT_EQ(p->window, 3);
    kvx_pixbuf_free_record(p);
    // The image outlives the record and serves the next buffer.
    EXPECT_EQ(image[24 + 4 * 5], 5);
    p = kvx_pixbuf_wrap_inline(image.data(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->data[4 * 5], 5);
    kvx_pixbuf_free_record(p);
}

TEST(KvxPixdata, BadMagicInAnyByteIsRefusedWithTheMessage) {
    for (int i = 0; i < 4; ++i) {
        auto image = inline_image(1, 1);
        image[i] ^= 0x20;
        // The pointer is set to a non-null value so the check proves that a refused image writes
        // null back.
        kvx_pixbuf* p = reinterpret_cast<kvx_pixbuf*>(1);
        EXPECT_EQ(wrap_output(image, &p), refusal) << i;
        EXPECT_EQ(p, nullptr);
    }
}

TEST(KvxPixdata, ImagesThatCannotBeReadInPlaceAreRefused) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // For the 4×3 image the rows need 48 bytes after the 24-byte header. A stated length of 71 is
    // therefore one byte short, and a rowstride of 15 is below 4 × 4.
    const Case cases[] = {
        {"run-length encoded", 8, 0x81010002},
        {"RGB without alpha", 8, 0x01010001},
        {"length one byte short", 4, 24 + 16 * 3 - 1},
        {"length zero", 4, 0},
        {"rowstride shorter than a row", 12, 15},
        {"huge height", 20, 0x40000000},
        {"negative width", 16, 0xFFFFFFFC},
    };
    for (const Case& c : cases) {
        auto image = inline_image(4, 3);
        put_be32(image, c.at, c.value);
        kvx_pixbuf* p = reinterpret_cast<kvx_pixbuf*>(1);
        EXPECT_EQ(wrap_output(image, &p), refusal) << c.what;
        EXPECT_EQ(p, nullptr) << c.what;
    }
    auto longer = inline_image(4, 3);
    put_be32(longer, 4, 1000); // a stated length beyond the rows is fine
    kvx_pixbuf* p = nullptr;
    EXPECT_EQ(wrap_output(longer, &p), "");
    EXPECT_NE(p, nullptr);
    kvx_pixbuf_free_record(p);
}

TEST(KvxPixdata, AllocatedBufferIsOpaqueBlack) {
    kvx_pixbuf* p = kvx_pixbuf_allocate(2, 2, 7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rowstride, 8);
    EXPECT_EQ(p->window, 7);
    EXPECT_EQ(p->aux, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p->data[4 * i], 0);
        EXPECT_EQ(p->data[4 * i + 1], 0);
        EXPECT_EQ(p->data[4 * i + 2], 0);
        EXPECT_EQ(p->data[4 * i + 3], 255);
    }
    p->data[0] = 99;
    kvx_pixbuf_make_black(p); // existing storage is reset, not replaced
    EXPECT_EQ(p->data[0], 0);
    kvx_pixbuf_free_with_pixels(p);
    // A negative width yields null, and both free functions accept null.
    EXPECT_EQ(kvx_pixbuf_allocate(-1, 5, 0), nullptr);
    kvx_pixbuf_free_with_pixels(nullptr);
    kvx_pixbuf_free_record(nullptr);
}

TEST(KvxPixdata, InitAllocatesMissingStorage) {
    // With no storage, make_black allocates it, and it is freed here with std::free. Byte 11 is
    // the alpha of the last of the three pixels.
    kvx_pixbuf p{3, 1, 12, nullptr, nullptr, 0};
    kvx_pixbuf_make_black(&p);
    ASSERT_NE(p.data, nullptr);
    EXPECT_EQ(p.data[11], 255);
    std::free(p.data);
}

} // namespace
