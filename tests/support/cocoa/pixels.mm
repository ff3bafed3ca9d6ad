#include "support/cocoa/pixels.h"

#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/host_window.h"

#import <GNUstepGUI/GSDisplayServer.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace cocoa_test {
namespace {

// How long the X server may take to show what the window's backing store holds.
const double screen_catch_up_seconds = 2.0;

int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
}

// What the window's backing store holds for the view's bounds.
Pixels backing_store(NSView* view) {
    Pixels out;
    const NSRect bounds = [view bounds];
    NSBitmapImageRep* rep = [view bitmapImageRepForCachingDisplayInRect:bounds];
    if (rep == nil) return out;
    [view cacheDisplayInRect:bounds toBitmapImageRep:rep];
    const int samples = static_cast<int>([rep samplesPerPixel]);
    if ([rep bitsPerSample] != 8 || [rep isPlanar] || samples < 3) return out;
    out.width = static_cast<int>([rep pixelsWide]);
    out.height = static_cast<int>([rep pixelsHigh]);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    const uint8_t* data = [rep bitmapData];
    const size_t row_bytes = static_cast<size_t>([rep bytesPerRow]);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::memcpy(&out.rgba[(static_cast<size_t>(y) * out.width + x) * 4], data + y * row_bytes + x * samples,
                        static_cast<size_t>(samples > 4 ? 4 : samples));
    return out;
}

// The X window's pixels in a rectangle, read through a connection of our own.
Pixels x_window_pixels(NSWindow* window, int left, int top, int width, int height) {
    Pixels out;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return out;
    const Window x_window = static_cast<Window>(reinterpret_cast<uintptr_t>([window windowRef]));
    XImage* image = XGetImage(display, x_window, left, top, width, height, AllPlanes, ZPixmap);
    if (image != nullptr) {
        out.width = width;
        out.height = height;
        out.rgba.resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                uint8_t* to = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
                to[0] = static_cast<uint8_t>(channel(p, image->red_mask));
                to[1] = static_cast<uint8_t>(channel(p, image->green_mask));
                to[2] = static_cast<uint8_t>(channel(p, image->blue_mask));
                to[3] = 255;
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
}

bool same_colours(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (std::memcmp(&a.rgba[i], &b.rgba[i], 3) != 0) return false;
    return true;
}

} // namespace

Pixels render_view(NSView* view) {
    // GNUstep copies what the window's backing store holds, so draw first.
    [view display];
    return backing_store(view);
}

Pixels screen_pixels(NSView* view) {
    NSWindow* window = [view window];
    if (window == nil) return Pixels();
    [view display];
    const Pixels drawn = backing_store(view);

    const NSRect bounds = [view bounds];
    int left, top, right, bottom;
    // Corners of the bounds in X window pixels, whichever way the view is flipped.
    x_window_point(view, bounds.origin, &left, &top);
    x_window_point(view, NSMakePoint(NSMaxX(bounds), NSMaxY(bounds)), &right, &bottom);
    if (top > bottom) std::swap(top, bottom);
    if (right <= left || bottom <= top) return Pixels();

    // A window just mapped shows its backing store only once GNUstep has had
    // the server's notice of the mapping: flush and read until the screen
    // holds what was drawn, or the time is up (then it is what the screen shows).
    Pixels shown;
    pump_until(
        [&] {
            [window flushWindow];
            XSync(static_cast<Display*>([GSCurrentServer() serverDevice]), False);
            shown = x_window_pixels(window, left, top, right - left, bottom - top);
            return same_colours(shown, drawn);
        },
        screen_catch_up_seconds);
    return shown;
}

int differing_pixels(const Pixels& shown, int x, int y, const uint8_t* rgba, int width, int height) {
    int wrong = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            wrong += std::memcmp(shown.at(x + i, y + j), rgba + (static_cast<size_t>(j) * width + i) * 4, 3) != 0;
    return wrong;
}

bool write_png(const Pixels& pixels, const char* path) {
    if (pixels.empty() || path == NULL) return false;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSBitmapImageRep* image = [[[NSBitmapImageRep alloc] initWithBitmapDataPlanes:NULL
                                                                       pixelsWide:pixels.width
                                                                       pixelsHigh:pixels.height
                                                                    bitsPerSample:8
                                                                  samplesPerPixel:4
                                                                         hasAlpha:YES
                                                                         isPlanar:NO
                                                                   colorSpaceName:NSDeviceRGBColorSpace
                                                                      bytesPerRow:pixels.width * 4
                                                                     bitsPerPixel:32] autorelease];
    std::memcpy([image bitmapData], pixels.rgba.data(), pixels.rgba.size());
    NSData* png = [image representationUsingType:NSPNGFileType properties:[NSDictionary dictionary]];
    const bool written = [png writeToFile:[NSString stringWithUTF8String:path] atomically:YES];
    [pool release];
    return written;
}

} // namespace cocoa_test
