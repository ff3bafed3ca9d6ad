/*
 * Checks the shared parameter table at compile time and supplies the small conversions between
 * normalised values, switch positions and the editor scale. Each static_assert runs a constexpr
 * walk over kDunmereParams, so a row whose labels, banner formats or kind disagree with its place
 * fails the build.
 */
#include "model/dunmere_parameters.h"

#include <cmath>

namespace {

// Every label list has one text per position, and only switches have them.
constexpr bool labels_fit(const DunmereParamInfo& row) {
    // Label counts must equal positions, and positions are nonzero exactly for frequency rows, so
    // every other row must carry empty label lists.
    return row.labels.count == row.positions && row.banner_labels.count == row.positions &&
           (row.positions > 0) == (row.kind == kDunmereKindFrequency);
}
// Amounts, and only amounts, have a banner format in every wording.
constexpr bool banner_formats_fit(const DunmereParamInfo& row) {
    // Rows written with {} for banner_format hold nulls in every wording, so they pass only when
    // the row is not an amount.
    for (const char* format : row.banner_format)
        if ((format != nullptr) != (row.kind == kDunmereKindAmount)) return false;
    return true;
}
constexpr bool table_fits() {
    for (const DunmereParamInfo& row : kDunmereParams)
        if (!labels_fit(row) || !banner_formats_fit(row)) return false;
    return true;
}
static_assert(table_fits(), "a parameter row's labels or banner formats do not match its kind and positions");

// The knobs are the bands' rows, in order, then the power row.
constexpr bool knobs_fit() {
    for (int i = 0; i < kDunmereBandParamCount; ++i) {
        const DunmereParamKind kind = kDunmereParams[kDunmereKnobParams[i]].kind;
        // The first six knob entries must be parameters 0-5 in order, each an amount or a
        // frequency.
        if (kDunmereKnobParams[i] != i || (kind != kDunmereKindAmount && kind != kDunmereKindFrequency)) return false;
    }
    for (int p = kDunmereBandParamCount; p < kDunmereParamCount; ++p) {
        const DunmereParamKind kind = kDunmereParams[p].kind;
        if (kind == kDunmereKindAmount || kind == kDunmereKindFrequency) return false;
    }
    // The entry after the bands must name a power row.
    return kDunmereParams[kDunmereKnobParams[kDunmereBandParamCount]].kind == kDunmereKindPower;
}
static_assert(knobs_fit(), "the knobs are not the band rows followed by the power row");

} // namespace

int dunmere_switch_positions(int param) {
    // An index outside the table gives 0 instead of reading past it.
    if (param < 0 || param >= kDunmereParamCount) return 0;
    return kDunmereParams[param].positions;
}

float dunmere_clamp_unit(float value) {
    // Written as !(value >= 0) so that NaN, which fails every comparison, also gives 0.
    if (!(value >= 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

float dunmere_clamp_unit(double value) {
    if (!(value >= 0.0)) return 0.0f;
    return value > 1.0 ? 1.0f : static_cast<float>(value);
}

float dunmere_position_value(int position, int positions) {
    // Guards the division: 1 position gives 1 and 0 gives 0; position 2 of 5 gives 2 / 4 = 0.5.
    if (positions <= 1) return static_cast<float>(positions);
    return static_cast<float>(position) / static_cast<float>(positions - 1);
}

float dunmere_ui_scale(float ui_size) {
    // The result runs from 1 to 2; a size of 0.5 gives 1.5.
    return 1.0f + std::fmin(std::fmax(ui_size, 0.0f), 1.0f);
}
