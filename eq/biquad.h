#pragma once
// One band's second-order filter for both channels, with a built-in linear
// coefficient ramp. Both channels always carry the same design, so the
// coefficients are held once; each channel keeps its own state. Every value
// sits in a four-lane row (lane 0 left, lane 1 right, lanes 2-3 unused and
// zero for the state, copies for the coefficients) so that the two channels
// run as one vector operation.

#include <cstdint>

struct biquad {
    // Active coefficients, the same in every lane. The feedback pair is stored
    // with the sign that is added: y = b0*x + b1*x1 + b2*x2 + fa1*y1 + fa2*y2.
    alignas(16) float fa1[4];
    alignas(16) float fa2[4];
    alignas(16) float b0[4];
    alignas(16) float b1[4];
    alignas(16) float b2[4];
    // State per channel: the last two inputs and outputs.
    alignas(16) float x1[4];
    alignas(16) float x2[4];
    alignas(16) float y1[4];
    alignas(16) float y2[4];
    // Per-sample increments of the running ramp, the same in every lane.
    alignas(16) float step_fa1[4];
    alignas(16) float step_fa2[4];
    alignas(16) float step_b0[4];
    alignas(16) float step_b1[4];
    alignas(16) float step_b2[4];
    // Coefficients of the latest design, reached exactly when the ramp ends.
    float target_fa1, target_fa2, target_b0, target_b1, target_b2;
    int32_t ramp_count; // samples left in the ramp; 0 = no ramp
};
