// The Cocoa editor view shell: construction and teardown, the panel surface
// and back buffer, drawRect:, the backing scale, the timer, and AppKit's
// events turned into the editor core's view-family calls.
#include "platform/macos/dunmere_cocoa_view.h"

#include <CoreGraphics/CoreGraphics.h>

#include <cstdio>
#include <new>

#include "editor/editor_core.h"
#include "editor/editor_host_gate.h"
#include "editor/editor_inline_images.h"
#include "editor/editor_layout.h"
#include "editor/editor_window.h"
#include "platform/macos/kvx_cocoa_platform.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_font_engine.h"

// The editor-window seam of the core: invalidation and resizing go to the view.
class DunmereCocoaWindow : public EditorWindow {
public:
    explicit DunmereCocoaWindow(DUNMERE_COCOA_VIEW* v) : view(v) {}
    void invalidate(int x, int y, int width, int height) override {
        [view editorInvalidate:NSMakeRect(x, y, width, height)];
    }
    void resize(int, int, int width, int height) override { [view editorResizeToWidth:width height:height]; }

private:
    DUNMERE_COCOA_VIEW* view; // owns this seam
};

namespace {

// A backing scale outside 1..2 (or none at all) counts as 1.
double usable_backing_scale(double s) {
    return s >= 1.0 && s <= 2.0 ? s : 1.0;
}

} // namespace

@interface DUNMERE_COCOA_VIEW ()
- (void)initEditorMain;
- (void)lockBackBuffer;
- (void)unlockBackBuffer;
- (void)rebuildMainPixmap;
- (NSPoint)viewPoint:(NSEvent*)event;
@end

@implementation DUNMERE_COCOA_VIEW

// ---- Construction and teardown ----

- (id)initWithFrame:(NSRect)frame rules:(const DunmereCocoaViewRules*)viewRules host:(EditorHost*)host {
    if (!(self = [super initWithFrame:frame])) return nil;
    rules = viewRules;
    main_window_size_x = static_cast<int>(frame.size.width + 0.5);
    main_window_size_y = static_cast<int>(frame.size.height + 0.5);
    TheGraphicsEngine = new (std::nothrow) KVX_engine;
    if (TheGraphicsEngine) TheFontEngine = new (std::nothrow) KVX_font_engine(TheGraphicsEngine, kvx_cocoa_font_style);
    TheGUIUpdateTarget = [[DUNMERE_COCOA_TIMER_TARGET alloc] init];
    [TheGUIUpdateTarget SetCallback:self];
    if (TheGraphicsEngine) TheGraphicsEngine->kvx_set_view_dimensions(kEditorPanelWidth, kEditorPanelHeight);
    GUICS = [[NSLock alloc] init];

    _retinaDisplayScale = 1.0;
    if (rules->backing_scale) {
        NSScreen* screen = [NSScreen mainScreen];
        if ([screen respondsToSelector:@selector(backingScaleFactor)])
            _retinaDisplayScale = [screen backingScaleFactor];
        _retinaDisplayScale = usable_backing_scale(_retinaDisplayScale);
        std::printf("** INFO ** %s: Using retinaDisplayScale of %f\n", rules->scale_log_name, _retinaDisplayScale);
    }

    window_seam = new (std::nothrow) DunmereCocoaWindow(self);
    gate = new (std::nothrow) EditorHostGate(*host);
    if (gate) core = new (std::nothrow) EditorCore(*rules->profile, *gate, editor_inline_image);
    if (core) {
        core->set_engines(TheGraphicsEngine, TheFontEngine);
        // The core counts view points; the backing scale is the view's own.
        core->set_screen_scale(1.0f);
        core->set_host_size(main_window_size_x, main_window_size_y);
        core->set_window(window_seam, 0);
    }
    [self initEditorMain];
    return self;
}

- (void)initEditorMain {
    // Without its controls and images (no memory) the view stays empty and
    // ignores its events.
    _editor_ready = core && TheGraphicsEngine && TheFontEngine && window_seam && core->create_gui_objects() == 0;
    if (_editor_ready) core->init_editor();
}

- (void)dealloc {
    [self closeEditor];
    [TheGUIUpdateTarget SetCallback:nil];
    [TheGUIUpdateTarget release];
    delete core; // the controls and images
    delete gate;
    if (TheGraphicsEngine) {
        TheGraphicsEngine->kvx_pixmap_destroy(main_pixmap);
        TheGraphicsEngine->kvx_pixmap_destroy(IRTsurf);
    }
    delete TheFontEngine;
    delete TheGraphicsEngine;
    delete window_seam;
    [GUICS release];
    [super dealloc];
}

// ---- Sizes and the back buffer ----

- (void)setScale:(float)magnification {
    if (!core) return;
    core->set_ui_size(magnification - 1.0f);
    core->set_screen_scale(1.0f);
}

- (void)lockBackBuffer {
    if (rules->guarded) [GUICS lock];
}

- (void)unlockBackBuffer {
    if (rules->guarded) [GUICS unlock];
}

// The view's size at the backing scale: the grey dot grid with the amber
// grip, which the stretched panel covers but for the margins. Under GUICS.
- (void)rebuildMainPixmap {
    TheGraphicsEngine->kvx_pixmap_destroy(main_pixmap);
    const double s = _retinaDisplayScale;
    main_pixmap = TheGraphicsEngine->kvx_pixmap_create_fixed(
        static_cast<int>(main_window_size_x * s), static_cast<int>(main_window_size_y * s), 112, 112, 112,
        static_cast<int>(20 * s), static_cast<int>(s), static_cast<int>(8 * s), static_cast<int>(s));
}

- (void)editorResizeToWidth:(int)width height:(int)height {
    [self lockBackBuffer];
    main_window_size_x = width;
    main_window_size_y = height;
    if (TheGraphicsEngine && main_pixmap) [self rebuildMainPixmap];
    [self unlockBackBuffer];
    [self setNeedsDisplay:YES];
    [super setFrameSize:NSMakeSize(width, height)];
}

- (void)editorInvalidate:(NSRect)rect {
    [self setNeedsDisplayInRect:rect];
}

- (void)viewDidChangeBackingProperties {
    if (!rules->backing_scale) return;
    const double s = [[self window] backingScaleFactor];
    std::printf("** INFO ** %s: backingScaleFactor changed to %f\n", rules->change_log_name, s);
    if (s == _retinaDisplayScale) return;
    [self lockBackBuffer];
    _retinaDisplayScale = usable_backing_scale(s);
    if (TheGraphicsEngine && main_pixmap) [self rebuildMainPixmap];
    [self unlockBackBuffer];
    [self setNeedsDisplay:YES];
}

- (void)viewDidEndLiveResize {
    [self setNeedsDisplay:YES];
}

// ---- Running ----

- (void)draw_editor_window_contents {
    if (!_editor_ready) return;
    [self lockBackBuffer];
    if (rules->backing_scale && !main_pixmap) [self rebuildMainPixmap];
    [self unlockBackBuffer];
    if (!IRTsurf) {
        IRTsurf =
            TheGraphicsEngine->kvx_pixmap_create_fixed(kEditorPanelWidth, kEditorPanelHeight, 0, 0, 0, 20, 1, 8, 1);
        if (IRTsurf) {
            IRTsurf_pixels = kvx_pixbuf{static_cast<int32_t>(IRTsurf->width),
                                        static_cast<int32_t>(IRTsurf->height),
                                        static_cast<int32_t>(IRTsurf->rowstride),
                                        IRTsurf->data,
                                        nullptr,
                                        0};
            core->set_panel_buffer(&IRTsurf_pixels);
        }
    }
    if (IRTsurf) core->draw_editor_window_contents();
    core->set_open(true);
    [self setNeedsDisplay:YES];
}

- (void)startEditorMain {
    [self draw_editor_window_contents];
    if (GUIUpdateTimer != nil) return;
    GUIUpdateTimer = [NSTimer timerWithTimeInterval:0.02
                                             target:TheGUIUpdateTarget
                                           selector:@selector(TimerCallback:)
                                           userInfo:nil
                                            repeats:YES];
    // Also while a modal panel is up and while the mouse is tracked.
    NSRunLoop* loop = [NSRunLoop currentRunLoop];
    [loop addTimer:GUIUpdateTimer forMode:NSModalPanelRunLoopMode];
    [loop addTimer:GUIUpdateTimer forMode:NSDefaultRunLoopMode];
    [loop addTimer:GUIUpdateTimer forMode:NSEventTrackingRunLoopMode];
}

- (void)stopEditor {
    [GUIUpdateTimer invalidate];
    GUIUpdateTimer = nil;
}

- (void)closeEditor {
    [self stopEditor];
    // A press still held never gets its release: its edit ends now, while
    // the host adapter still reaches the plug-in.
    if (gate) gate->shut();
}

- (void)guiUpdateCallback {
    if (_editor_ready) core->gui_update_handler();
}

// ---- Drawing ----

- (BOOL)isFlipped {
    return YES;
}

- (BOOL)isOpaque {
    return YES;
}

- (void)drawRect:(NSRect)rect {
    if (!_editor_ready) return;
    [self lockBackBuffer];
    NSGraphicsContext* context = [NSGraphicsContext currentContext];
    [context saveGraphicsState];
    [context setCompositingOperation:NSCompositeCopy];
    CGContextRef port = static_cast<CGContextRef>([context graphicsPort]);
    if (rules->no_interpolation) CGContextSetInterpolationQuality(port, kCGInterpolationNone);

    const NSRect* rects = NULL;
    NSInteger count = 0;
    [self getRectsBeingDrawn:&rects count:&count];
    if (count == 0) {
        rects = &rect;
        count = 1;
    }
    const EditorGeometry& g = core->geometry();
    const double s = _retinaDisplayScale;
    const bool stretch = main_pixmap && (rules->always_stretch || g.zoom > 1.0f || g.panel_x != 0 || g.panel_y != 0);
    kvx_pixmap* source = stretch ? main_pixmap : IRTsurf;
    for (NSInteger i = 0; i < count; ++i) {
        const CGFloat x = rects[i].origin.x, y = rects[i].origin.y;
        CGFloat w = rects[i].size.width, h = rects[i].size.height;
        if (static_cast<int>(w) > main_window_size_x) w = main_window_size_x;
        if (static_cast<int>(h) > main_window_size_y) h = main_window_size_y;
        const int px = static_cast<int>(x * s + 0.5), py = static_cast<int>(y * s + 0.5);
        const int pw = static_cast<int>(w * s + 0.5), ph = static_cast<int>(h * s + 0.5);
        if (stretch)
            TheGraphicsEngine->kvx_stretch_copy_pixmap_CATROM2(
                IRTsurf, main_pixmap, px, py, pw, ph, static_cast<int>(g.panel_x * s + 0.5),
                static_cast<int>(g.panel_y * s + 0.5), static_cast<float>(g.zoom * s));
        if (core->grey())
            TheGraphicsEngine->kvx_draw_mono_pixmap_to_view(source, kvx_cocoa_context(port), px, py, x, y, pw, ph, w, h,
                                                            s);
        else
            TheGraphicsEngine->kvx_draw_pixmap_to_view(source, kvx_cocoa_context(port), px, py, x, y, pw, ph, w, h);
    }
    [context restoreGraphicsState];
    [self unlockBackBuffer];
}

// ---- Events ----

- (BOOL)acceptsFirstResponder {
    return YES;
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event {
    return YES;
}

- (BOOL)mouseDownCanMoveWindow {
    return NO;
}

- (uint32_t)pressModifiers:(NSEvent*)event {
    return 0;
}

// The event's place in view points.
- (NSPoint)viewPoint:(NSEvent*)event {
    return [self convertPoint:[event locationInWindow] fromView:nil];
}

- (void)mouseDown:(NSEvent*)event {
    if (!_editor_ready) return;
    const NSPoint p = [self viewPoint:event];
    core->mouse_down(static_cast<int>(p.x), static_cast<int>(p.y), [self pressModifiers:event]);
}

- (void)mouseDragged:(NSEvent*)event {
    if (!_editor_ready) return;
    const NSPoint p = [self viewPoint:event];
    core->mouse_dragged(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<float>([event deltaX]),
                        static_cast<float>([event deltaY]));
}

- (void)mouseUp:(NSEvent*)event {
    if (!_editor_ready) return;
    core->mouse_up(static_cast<int>([event clickCount]));
}

- (void)scrollWheel:(NSEvent*)event {
    if (!_editor_ready) return;
    float dy = static_cast<float>([event deltaY]);
    const NSPoint p = [self viewPoint:event];
    if (dy == 0.0f) return;
    // "Natural" scrolling reports the device's direction reversed.
    if ([NSEvent instancesRespondToSelector:@selector(isDirectionInvertedFromDevice)] &&
        [event isDirectionInvertedFromDevice])
        dy = -dy;
    core->scroll_wheel(static_cast<int>(p.x), static_cast<int>(p.y), dy);
}

// ---- State ----

- (EditorCore*)editorCore {
    return core;
}

- (double)retinaDisplayScale {
    return _retinaDisplayScale;
}

- (kvx_pixmap*)mainPixmap {
    return main_pixmap;
}

- (kvx_pixmap*)panelSurface {
    return IRTsurf;
}

- (NSTimer*)guiUpdateTimer {
    return GUIUpdateTimer;
}

@end
