#pragma once
// The normalised values (parameters 0-7) of the four factory settings, as
// every program list applies them, written out here rather than taken from
// the model's table, so that a test comparing with them fails when that
// table changes.
#include "model/dunmere_parameters.h"

// Indexed by factory setting: "Warm Acoustic", "Warm Vox", "Vox Air",
// "Bass Direct". Warm Vox's mid dip is dial 5.9 x 0.1 in single precision.
inline constexpr float kFactoryProgramValues[4][kDunmereProgramParams] = {
    {0.8f, 0.25f, 0.4f, 0.0f, 0.4f, 0.25f, 1.0f, 1.0f},
    {0.0f, 0.25f, 5.9f * 0.1f, 0.6f, 0.4f, 0.25f, 1.0f, 1.0f},
    {0.0f, 0.25f, 0.0f, 0.6f, 0.6f, 0.75f, 1.0f, 1.0f},
    {0.7f, 0.0f, 0.0f, 0.0f, 0.7f, 0.75f, 1.0f, 1.0f},
};
