/*
 * Turns image areas grey in place with darkened row bands, and converts a screen or backing scale
 * into the band step. kvx_grey_row_is_dark and kvx_rgba_make_grey both choose a row's band through
 * kvx_grey_band_is_dark.
 */
#include "ui/kvx_grey.h"

#include <cmath>

namespace {

// A scale that is not a usable positive number shows the bands of scale 1.
constexpr int kStepOfScaleOne = 256;

} // namespace

int kvx_grey_band_step(float scale) {
    // Zero, negative and NaN scales, and scales so small that their inverse passes the limit, fall
    // back to 256. Scale 2 gives 128.
    if (!(scale > 0.0f) || !(1.0f / scale < 8388608.0f)) return kStepOfScaleOne;
    return static_cast<int>((1.0f / scale) * 256.0f);
}

int kvx_grey_band_step_of_backing_scale(double scale) {
    if (!(scale > 0.0) || !(256.0 / scale < 8388608.0)) return kStepOfScaleOne;
    return static_cast<int>(256.0 / scale);
}

bool kvx_grey_band_is_dark(int y, int step) {
    const long long m = static_cast<long long>(step) << 8;
    // At scale 0.5 the step is 512, so m is 131072 and bit 17 of y x m is clear exactly for even
    // y: the bands are one row high and the even rows are dark.
    return ((static_cast<long long>(y) * m) & (1LL << 17)) == 0;
}

bool kvx_grey_row_is_dark(int y, float scale) {
    return kvx_grey_band_is_dark(y, kvx_grey_band_step(scale));
}

void kvx_rgba_make_grey(const kvx_rgba_view& v, int x, int y, int w, int h, int step) {
    kvx_area a{0, 0, x, y, w, h};
    if (!v.data || !kvx_clip_area(a, w > 0 ? w : 0, h > 0 ? h : 0, v.width, v.height)) return;
    for (int row = a.dy; row < a.dy + a.h; ++row) {
        const bool dark = kvx_grey_band_is_dark(row, step);
        uint8_t* p = kvx_pixel_at(v, a.dx, row);
        for (int i = 0; i < a.w; ++i, p += 4) {
            int level = kvx_grey_level(p[0], p[1], p[2]);
            if (dark) level = kvx_grey_darkened(level);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(level);
        }
    }
}
