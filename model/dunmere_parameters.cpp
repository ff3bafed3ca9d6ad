#include "model/dunmere_parameters.h"

#include <cmath>

const DunmereParamInfo kDunmereParams[kDunmereParamCount] = {
    {kDunmereKindAmount, 0},     {kDunmereKindFrequency, 5}, {kDunmereKindAmount, 0},
    {kDunmereKindFrequency, 11}, {kDunmereKindAmount, 0},    {kDunmereKindFrequency, 5},
    {kDunmereKindEffect, 0},     {kDunmereKindPower, 0},     {kDunmereKindUISize, 0},
};

int dunmere_switch_positions(int param) {
    if (param < 0 || param >= kDunmereParamCount) return 0;
    return kDunmereParams[param].positions;
}

float dunmere_clamp_unit(float value) {
    if (!(value >= 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

float dunmere_clamp_unit(double value) {
    if (!(value >= 0.0)) return 0.0f;
    return value > 1.0 ? 1.0f : static_cast<float>(value);
}

float dunmere_position_value(int position, int positions) {
    if (positions <= 1) return static_cast<float>(positions);
    return static_cast<float>(position) / static_cast<float>(positions - 1);
}

float dunmere_ui_scale(float ui_size) {
    return 1.0f + std::fmin(std::fmax(ui_size, 0.0f), 1.0f);
}
