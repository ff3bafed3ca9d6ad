// The Cocoa engine draws its drawables into a flipped view's context: rows
// top down, cut to the drawable, and in the grey look without touching the
// drawable's own colours. Read back from the window's backing store.
#include "cocoa_engine_fixture.h"

#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"
#include "support/cocoa/pixels.h"

#include <gtest/gtest.h>

using namespace cocoa_engine_test;

// A flipped view that draws one region of an engine drawable, as the editor
// views do.
@interface DunmereEngineRegionView : NSView {
@public
    KVX_engine* engine;
    kvx_pixmap* pixmap;
    int x, y, w, h;
    NSRect destination;
    double grey_scale; // 0: colour
}
@end

@implementation DunmereEngineRegionView
- (BOOL)isFlipped {
    return YES;
}
- (void)drawRect:(NSRect)rect {
    NSGraphicsContext* context = [NSGraphicsContext currentContext];
    [context saveGraphicsState];
    [[NSColor colorWithDeviceRed:0 green:0 blue:1 alpha:1] set];
    NSRectFill([self bounds]);
    [context setCompositingOperation:NSCompositeCopy];
    const kvx_native_context port = kvx_cocoa_context([context graphicsPort]);
    if (grey_scale > 0)
        engine->kvx_draw_mono_pixmap_to_view(pixmap, port, x, y, destination.origin.x, destination.origin.y, w, h,
                                             destination.size.width, destination.size.height, grey_scale);
    else
        engine->kvx_draw_pixmap_to_view(pixmap, port, x, y, destination.origin.x, destination.origin.y, w, h,
                                        destination.size.width, destination.size.height);
    [context restoreGraphicsState];
}
@end

namespace {

class CocoaViewDrawing : public testing::Test {
protected:
    CocoaViewDrawing() : window(60, 40) {
        view = [[DunmereEngineRegionView alloc] initWithFrame:NSMakeRect(0, 0, 60, 40)];
        view->engine = &engine;
        window.add(view);
    }
    ~CocoaViewDrawing() override {
        [view removeFromSuperview];
        [view release];
    }
    void show(kvx_pixmap* p, int x, int y, int w, int h, NSRect to, double grey = 0) {
        view->pixmap = p;
        view->x = x;
        view->y = y;
        view->w = w;
        view->h = h;
        view->destination = to;
        view->grey_scale = grey;
    }
    static bool is(const cocoa_test::Pixels& px, int x, int y, int r, int g, int b) {
        const uint8_t* q = px.at(x, y);
        return q[0] == r && q[1] == g && q[2] == b;
    }

    KVX_engine engine;
    cocoa_test::HostWindow window;
    DunmereEngineRegionView* view;
};

TEST_F(CocoaViewDrawing, RowZeroLandsAtTheTopAndRegionsStartWhereAsked) {
    auto d = make(&engine, 8, 8, 0, 0, 0, 20, 1, 8, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            d->at(x, y)[0] = static_cast<uint8_t>(20 * x);
            d->at(x, y)[1] = static_cast<uint8_t>(20 * y);
        }
    show(d->p, 2, 3, 4, 4, NSMakeRect(10, 5, 4, 4));
    const cocoa_test::Pixels px = cocoa_test::render_view(view);
    ASSERT_FALSE(px.empty());
    EXPECT_TRUE(is(px, 10, 5, 40, 60, 0));   // pixel (2, 3) at the top-left
    EXPECT_TRUE(is(px, 13, 8, 100, 120, 0)); // pixel (5, 6) at the bottom-right
    EXPECT_TRUE(is(px, 14, 5, 0, 0, 255));   // nothing beyond the region
}

TEST_F(CocoaViewDrawing, RegionsAreCutToTheDrawableAndOneBeyondItsRightEdgeDrawsNothing) {
    auto d = make(&engine, 8, 8, 0, 0, 0, 20, 1, 8, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) d->at(x, y)[0] = 200;
    show(d->p, 6, 0, 10, 2, NSMakeRect(0, 0, 10, 2)); // two columns are left of it
    cocoa_test::Pixels px = cocoa_test::render_view(view);
    EXPECT_TRUE(is(px, 0, 0, 200, 0, 0));
    show(d->p, 9, 0, 4, 4, NSMakeRect(0, 0, 4, 4));
    px = cocoa_test::render_view(view);
    EXPECT_TRUE(is(px, 0, 0, 0, 0, 255));
    show(nullptr, 0, 0, 4, 4, NSMakeRect(0, 0, 4, 4));
    px = cocoa_test::render_view(view);
    EXPECT_TRUE(is(px, 0, 0, 0, 0, 255));
}

TEST_F(CocoaViewDrawing, GreyBandsOfTwoRowsAtScaleOneAndTheColoursComeBack) {
    auto d = make(&engine, 6, 8, 0, 0, 0, 20, 1, 8, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) std::memset(d->at(x, y), 255, 4);
    show(d->p, 0, 0, 6, 8, NSMakeRect(0, 0, 6, 8), 1.0);
    cocoa_test::Pixels px = cocoa_test::render_view(view);
    for (int y = 0; y < 8; ++y) {
        const int grey = y % 4 < 2 ? 194 : 221;
        EXPECT_TRUE(is(px, 3, y, grey, grey, grey)) << y;
    }
    EXPECT_TRUE(d->is(3, 0, 255, 255, 255)); // the drawable keeps its colours
    // At scale 2 the bands are four rows high.
    show(d->p, 0, 0, 6, 8, NSMakeRect(0, 0, 6, 8), 2.0);
    px = cocoa_test::render_view(view);
    EXPECT_TRUE(is(px, 0, 3, 194, 194, 194));
    EXPECT_TRUE(is(px, 0, 4, 221, 221, 221));
}

} // namespace
