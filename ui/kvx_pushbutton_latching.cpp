/*
 * Flips the latched value: frame 1 of two becomes 0, frame 0 becomes 99.
 */
#include "ui/kvx_pushbutton_latching.h"

#include "ui/kvx_control_frames.h"

void CPushButtonLatchingObject::update_pushbutton_latching_value() {
    value = kvx_control::frame_for_value(value, 2) == 1 ? 0.0f : 99.0f;
}
