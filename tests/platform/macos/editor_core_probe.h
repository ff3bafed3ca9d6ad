/*
 * Lets the view tests reach the controls an EditorCore holds, so they can read what its knobs,
 * switches, buttons and lamp show. Each static member returns one of the core's own pointers as it
 * stands and keeps no state.
 */
#pragma once
// The controls behind a Cocoa view's editor core, for the view tests.
#include "editor/editor_core.h"
#include "ui/kvx_lamp.h"
#include "ui/kvx_pushbutton_latching.h"
#include "ui/kvx_rotary_control.h"

struct EditorCoreProbe {
    // Index 7 is the power switch, a rotary control kept apart from knobs; every other index reads
    // knobs[p].
    static CRotaryControlObject* knob(EditorCore& c, int p) { return p == 7 ? c.power_switch : c.knobs[p]; }
    static CPushButtonLatchingObject* bypass(EditorCore& c) { return c.bypass_switch; }
    static CPushButtonLatchingObject* power_button(EditorCore& c) { return c.power_button; }
    static CPushButtonLatchingObject* status(EditorCore& c) { return c.status_button; }
    static CPushButtonLatchingObject* left(EditorCore& c) { return c.left_button; }
    static CPushButtonLatchingObject* right(EditorCore& c) { return c.right_button; }
    static CLampObject* lamp(EditorCore& c) { return c.lamp; }
};
