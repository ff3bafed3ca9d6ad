// The CoreGraphics stand-in draws through GNUstep into a real window as the
// Cocoa engine uses it: the flip puts a buffer's first row at the top of a
// flipped view, pixel for pixel, with no interpolation and no change to any
// byte.
#include "engine_flip_view.h"

#include "support/cocoa/host_window.h"
#include "support/cocoa/pixels.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgba = std::array<uint8_t, 4>;

Rgba at(const cocoa_test::Pixels& p, int x, int y) {
    const uint8_t* q = p.at(x, y);
    return {q[0], q[1], q[2], q[3]};
}

// Every pixel different: red by column, green by row.
std::vector<uint8_t> gradient(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {uint8_t(40 * x + 10), uint8_t(60 * y + 20), 7, 255});
    return rgba;
}

Rgba pixel_of(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* q = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

const Rgba background{51, 102, 153, 255};

class CoreGraphicsDrawTest : public testing::Test {
protected:
    CoreGraphicsDrawTest() : window(320, 140) {
        view = [[DunmereEngineFlipView alloc] initWithFrame:NSMakeRect(10, 10, 300, 120)];
        window.add(view);
    }
    ~CoreGraphicsDrawTest() override { [view release]; }

    cocoa_test::HostWindow window;
    DunmereEngineFlipView* view;
};

TEST_F(CoreGraphicsDrawTest, FirstRowOfTheBufferShowsAtTheTopOfAFlippedView) {
    const std::vector<uint8_t> rgba = gradient(5, 3);
    [view setBuffer:rgba width:5 height:3 at:NSMakePoint(12, 8)];
    const cocoa_test::Pixels shown = cocoa_test::render_view(view);
    ASSERT_EQ(shown.width, 300);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(at(shown, 12 + x, 8 + y), pixel_of(rgba, 5, x, y)) << x << "," << y;
    for (const auto& outside : {std::array<int, 2>{11, 8}, {17, 8}, {12, 7}, {12, 11}})
        EXPECT_EQ(at(shown, outside[0], outside[1]), background);
}

TEST_F(CoreGraphicsDrawTest, NoInterpolationScalesByWholePixels) {
    const std::vector<uint8_t> rgba = gradient(3, 2);
    [view setBuffer:rgba width:3 height:2 at:NSMakePoint(20, 30)];
    view->destination.size = NSMakeSize(6, 4);
    const cocoa_test::Pixels shown = cocoa_test::render_view(view);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(shown, 20 + x, 30 + y), pixel_of(rgba, 3, x / 2, y / 2));
}

TEST_F(CoreGraphicsDrawTest, GreyAndColourBytesArriveUnchanged) {
    // Every byte value in every channel, and grey: no gamma, no colour management.
    std::vector<uint8_t> rgba;
    for (int v = 0; v < 256; ++v) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
    for (int v = 0; v < 256; ++v) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), 255});
    [view setBuffer:rgba width:256 height:2 at:NSMakePoint(4, 50)];
    const cocoa_test::Pixels shown = cocoa_test::render_view(view);
    int wrong = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x) wrong += at(shown, 4 + x, 50 + y) != pixel_of(rgba, 256, x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(CoreGraphicsDrawTest, RegionOfTheBufferDrawsThatRegionOnly) {
    const std::vector<uint8_t> rgba = gradient(6, 5);
    [view setBuffer:rgba width:6 height:5 at:NSMakePoint(40, 40)];
    view->region_x = 2;
    view->region_y = 1;
    view->region_w = 3;
    view->region_h = 2;
    view->destination.size = NSMakeSize(3, 2);
    const cocoa_test::Pixels shown = cocoa_test::render_view(view);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(at(shown, 40 + x, 40 + y), pixel_of(rgba, 6, 2 + x, 1 + y));
    EXPECT_EQ(at(shown, 43, 40), background);
    EXPECT_EQ(at(shown, 40, 42), background);
}

TEST_F(CoreGraphicsDrawTest, ContextCompositingOperationDecidesHowAlphaLands) {
    const std::vector<uint8_t> transparent{0, 0, 0, 0};
    struct Case {
        NSCompositingOperation operation;
        Rgba expected_rgb;
    };
    for (const Case& c : {Case{NSCompositeSourceOver, background}, Case{NSCompositeCopy, {0, 0, 0, 0}}}) {
        [view setBuffer:transparent width:1 height:1 at:NSMakePoint(60, 60)];
        view->operation = c.operation;
        const Rgba shown = at(cocoa_test::render_view(view), 60, 60);
        for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(shown[channel], c.expected_rgb[channel]);
    }
}

TEST_F(CoreGraphicsDrawTest, ViewContextIsReachedThroughGraphicsPortAndCGContext) {
    [view setBuffer:gradient(1, 1) width:1 height:1 at:NSMakePoint(0, 0)];
    cocoa_test::render_view(view);
    EXPECT_NE(view->graphics_port, nullptr);
    EXPECT_EQ(view->graphics_port, view->cg_context);
}

TEST(CoreGraphicsBitmapContext, RefusesWhatItCannotHold) {
    CGColorSpaceRef rgb = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(CGColorSpaceCreateWithName(CFSTR("kCGColorSpaceGenericGray")), nullptr);
    std::vector<uint8_t> memory(64 * 4);
    struct Case {
        size_t width, height, bits, row_bytes;
        CGColorSpaceRef space;
        uint32_t info;
        bool made;
    };
    const Case cases[] = {
        {4, 4, 8, 16, rgb, kCGImageAlphaPremultipliedLast, true},
        {4, 4, 8, 32, rgb, CGBitmapInfo(kCGImageAlphaPremultipliedLast) | kCGBitmapByteOrder32Big, true},
        {0, 4, 8, 16, rgb, kCGImageAlphaPremultipliedLast, false}, // nothing to the right of a pixmap's edge
        {4, 0, 8, 16, rgb, kCGImageAlphaPremultipliedLast, false},
        {4, 4, 8, 15, rgb, kCGImageAlphaPremultipliedLast, false},
        {4, 4, 16, 32, rgb, kCGImageAlphaPremultipliedLast, false},
        {4, 4, 8, 16, nullptr, kCGImageAlphaPremultipliedLast, false},
        {4, 4, 8, 16, rgb, kCGImageAlphaPremultipliedFirst, false},
        {4, 4, 8, 16, rgb, kCGImageAlphaLast, false},
    };
    for (const Case& c : cases) {
        CGContextRef made =
            CGBitmapContextCreate(memory.data(), c.width, c.height, c.bits, c.row_bytes, c.space, c.info);
        EXPECT_EQ(made != nullptr, c.made)
            << c.width << "x" << c.height << " bits " << c.bits << " row " << c.row_bytes;
        CGContextRelease(made);
    }
    // Without memory the context owns zeroed pixels of its own.
    CGContextRef owning = CGBitmapContextCreate(nullptr, 3, 2, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
    EXPECT_NE(owning, nullptr);
    CGImageRef image = CGBitmapContextCreateImage(owning);
    EXPECT_NE(image, nullptr);
    // A bitmap context is no drawing target here: these leave it alone.
    CGContextSaveGState(owning);
    CGContextTranslateCTM(owning, 1, 1);
    CGContextDrawImage(owning, CGRectMake(0, 0, 3, 2), image);
    CGContextRestoreGState(owning);
    CGImageRelease(image);
    CGContextRelease(owning);
    EXPECT_EQ(CGBitmapContextCreateImage(nullptr), nullptr);
    CGColorSpaceRelease(rgb);
}

} // namespace
