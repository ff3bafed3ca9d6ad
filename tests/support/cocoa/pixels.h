#pragma once
// Reading back what a view draws: from its window's backing store, or as the
// X server shows it.
#import <AppKit/AppKit.h>

#include <cstdint>
#include <vector>

namespace cocoa_test {

// RGBA, 4 bytes a pixel, rows from top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The view drawn now (display: its drawRect: runs) and read back with
// bitmapImageRepForCachingDisplayInRect: and cacheDisplayInRect:toBitmapImageRep:,
// which on GNUstep copy the window's backing store: exact pixels, whatever
// other windows cover on the screen.
Pixels render_view(NSView* view);

// What the X server shows of the view's bounds, read from its window with
// XGetImage once the view has drawn and the screen has caught up with the
// window's backing store (at most a couple of seconds); alpha is 255. Another
// window over it shows through, so tests that read the screen run one at a
// time (the cocoa_input label).
Pixels screen_pixels(NSView* view);

// How many pixels of an RGBA image (width x height, 4 bytes a pixel, rows
// top to bottom) differ in colour from those shown from (x, y) on.
int differing_pixels(const Pixels& shown, int x, int y, const uint8_t* rgba, int width, int height);

// Writes pixels as a PNG file (the README's pictures); false when it cannot.
bool write_png(const Pixels& pixels, const char* path);

} // namespace cocoa_test
