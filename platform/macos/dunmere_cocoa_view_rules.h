#pragma once
// What sets the Cocoa editor views apart beyond their editor profile: one row
// per view, read by the shared view shell (dunmere_cocoa_view.h).
struct EditorProfile;

struct DunmereCocoaViewRules {
    const EditorProfile* profile;
    // The names in the INFO lines: "** INFO ** <name>: Using retinaDisplayScale
    // of %f" at construction, "** INFO ** <name>: backingScaleFactor changed to
    // %f" on a change of the window's backing scale.
    const char* scale_log_name;
    const char* change_log_name;
    // The panel is stretched into a back buffer of the view's size at the
    // screen's backing scale (1 to 2), which follows the window's changes;
    // without it the panel is drawn 1:1 and the backing scale is not read.
    bool backing_scale;
    // The back buffer's rebuilds and drawRect: are kept apart by the GUICS lock.
    bool guarded;
    // Every rectangle goes through the back buffer, also at magnification 1
    // without an offset.
    bool always_stretch;
    // drawRect: turns the context's interpolation off.
    bool no_interpolation;
};
