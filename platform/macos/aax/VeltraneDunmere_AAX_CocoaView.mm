// The AAX view: the view shell with the AAX view's rules and programs, its
// host seam over the host's parameter object and view container, host values
// in, and the press's modifier flags as the host wants them.
#include "platform/macos/aax/VeltraneDunmere_AAX_CocoaView.h"

#include <cmath>

#include "AAX_IViewContainer.h"
#include "editor/editor_profile.h"
#include "model/dunmere_parameters.h"

namespace {

// The panel 1:1, always in colour, with no lock: the view draws only on the
// main thread and keeps no back buffer.
const DunmereCocoaViewRules kAaxViewRules = {
    &kEditorProfileMacAax,      "Dunmere-AAX", "Dunmere-AAX",
    /*backing_scale*/ false,
    /*guarded*/ false,
    /*always_stretch*/ false,
    /*no_interpolation*/ false,
};

struct ModifierFlag {
    NSUInteger cocoa;
    uint32_t aax;
};
// Shift means nothing to the host here.
const ModifierFlag kModifierFlags[] = {
    {NSEventModifierFlagControl, AAX_eModifiers_Control},
    {NSEventModifierFlagOption, AAX_eModifiers_Option},
    {NSEventModifierFlagCommand, AAX_eModifiers_Command},
};

bool is_right_button_event(NSEventType type) {
    return type == NSEventTypeRightMouseDown || type == NSEventTypeRightMouseUp || type == NSEventTypeRightMouseDragged;
}

} // namespace

@implementation VeltraneDunmere_AAX_CocoaView

- (id)initWithFrame:(NSRect)frame {
    return [super initWithFrame:frame rules:&kAaxViewRules host:&host_seam];
}

// ---- The host's interface pointers ----

- (void)setEffectParameterPtr:(AAX_IEffectParameters*)parameters {
    host_seam.set_parameters(parameters);
}

- (void)setViewContainerPtr:(AAX_IViewContainer*)container {
    host_seam.set_view_container(container);
}

// ---- Host values ----

- (void)setParameter:(int)index:(float)value {
    if (!_editor_ready || index < 0 || index >= kDunmereProgramParams || std::isnan(value)) return;
    // Marked dirty here, drawn at the next tick.
    core->host_parameter(index, dunmere_clamp_unit(value));
}

// ---- Presses ----

- (uint32_t)GetAAXModifiersFromNSEvent:(NSEvent*)event {
    if (event == nil) return AAX_eModifiers_None;
    const NSUInteger flags = [event modifierFlags];
    uint32_t modifiers = AAX_eModifiers_None;
    for (const ModifierFlag& f : kModifierFlags)
        if (flags & f.cocoa) modifiers |= f.aax;
    if (is_right_button_event([event type])) modifiers |= AAX_eModifiers_SecondaryButton;
    return modifiers;
}

- (uint32_t)pressModifiers:(NSEvent*)event {
    return [self GetAAXModifiersFromNSEvent:event];
}

// A right-button press goes to the host only, which may show its own menu
// for the parameter under it.
- (void)rightMouseDown:(NSEvent*)event {
    if (!_editor_ready) return;
    const NSPoint p = [self convertPoint:[event locationInWindow] fromView:nil];
    core->secondary_mouse_down(static_cast<int>(p.x), static_cast<int>(p.y), [self GetAAXModifiersFromNSEvent:event]);
}

@end
