#pragma once
// Window pixels of the line-drawn widgets: an unscaled rectangle (x, y, w, h)
// at magnification m starts at (int)(x m) and ends at (int)((x + w) m + 0.5),
// so neighbouring widgets meet without gaps at any magnification.

struct kvx_scaled_area {
    int x, y, w, h;
};

// Start of an unscaled coordinate in window pixels.
inline int kvx_scaled_start(float v, float m) {
    return (int)(v * m);
}
// End of an unscaled coordinate in window pixels, rounded.
inline int kvx_scaled_end(float v, float m) {
    return (int)(v * m + 0.5f);
}

inline kvx_scaled_area kvx_scale_area(int x, int y, int w, int h, float m) {
    const int x0 = kvx_scaled_start((float)x, m), y0 = kvx_scaled_start((float)y, m);
    return kvx_scaled_area{x0, y0, kvx_scaled_end((float)(x + w), m) - x0, kvx_scaled_end((float)(y + h), m) - y0};
}

// Both ends included: lo <= p <= hi.
inline bool kvx_in_span(int p, int lo, int hi) {
    return lo <= p && p <= hi;
}

// The hit test of a scaled rectangle: both ends included on both axes.
inline bool kvx_scaled_area_hit(int x, int y, int w, int h, float m, int px, int py) {
    return kvx_in_span(px, kvx_scaled_start((float)x, m), kvx_scaled_end((float)(x + w), m)) &&
           kvx_in_span(py, kvx_scaled_start((float)y, m), kvx_scaled_end((float)(y + h), m));
}
