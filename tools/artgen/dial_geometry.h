#pragma once
// One table of dial angles serves both the knob strips (pointer of every
// frame) and the front panel (scale marks), so a pointer always lands on its
// mark. Angles are in degrees, clockwise from straight up.
#include <cmath>

// A dial's sweep; a strip of n frames spreads its pointers evenly over it,
// one per frame of the image (editor/editor_layout.h).
struct Dial {
    float first_deg; // frame 0, the first mark
    float last_deg;  // the last frame, the last mark

    float angle_at(float fraction) const { return first_deg + (last_deg - first_deg) * fraction; }
    float frame_angle(int frame, int frames) const { return angle_at(static_cast<float>(frame) / (frames - 1)); }
};

// Peak and dip amounts: frame k of n shows the dial at 10k/(n - 1).
constexpr Dial peak_dial{-150.0f, 150.0f};
constexpr Dial five_position_dial{-120.0f, 120.0f};
constexpr Dial eleven_position_dial{-150.0f, 150.0f};
constexpr Dial power_dial{0.0f, 90.0f}; // off at twelve o'clock, on at three

constexpr float pi = 3.14159265358979f;

// Unit vector of a dial angle in image coordinates (y grows downwards).
inline float dial_dx(float deg) {
    return std::sin(deg * pi / 180.0f);
}
inline float dial_dy(float deg) {
    return -std::cos(deg * pi / 180.0f);
}

// Where a control's image frame sits on the panel: the rectangle corner is
// pos - size / 2 - pad (integer halving), and the drawing centre is the middle
// of the image frame placed there.
struct Point {
    float x, y;
};

inline Point control_centre(int pos_x, int pos_y, int size_x, int size_y, int pad_left, int pad_top, int frame_w,
                            int frame_h) {
    return {static_cast<float>(pos_x - size_x / 2 - pad_left) + frame_w / 2.0f,
            static_cast<float>(pos_y - size_y / 2 - pad_top) + frame_h / 2.0f};
}
