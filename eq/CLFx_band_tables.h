#pragma once
// The bands' switch positions: for each, the centre frequency, the Q and (the
// peaks only) the constant of the gain curve. Constant expressions, so that
// the product model's position labels are held to them at compile time.

struct clfx_band_point {
    float freq; // Hz
    float q;
    float a; // shelf constant of the gain curve (peaks only)
};

// Q = sqrt(k) / 750.
inline constexpr clfx_band_point kClfxLfTable[] = {
    {200.0f, 0.961480319f, 1.0f / 76.0f}, {300.0f, 1.26041758f, 1.0f / 66.0f},  {500.0f, 1.53960061f, 1.0f / 43.0f},
    {700.0f, 1.33333337f, 1.0f / 43.0f},  {1000.0f, 1.03279555f, 1.0f / 33.0f},
};

// Q = sqrt(k) / 780.
inline constexpr clfx_band_point kClfxMidTable[] = {
    {200.0f, 0.675031006f, 0.0f},  {300.0f, 0.674753726f, 0.0f},  {500.0f, 0.592018068f, 0.0f},
    {700.0f, 0.849830747f, 0.0f},  {1000.0f, 0.864358783f, 0.0f}, {1500.0f, 0.767972827f, 0.0f},
    {2000.0f, 0.573350787f, 0.0f}, {3000.0f, 0.906547189f, 0.0f}, {4000.0f, 1.3648479f, 0.0f},
    {5000.0f, 1.86889505f, 0.0f},  {7000.0f, 2.36398602f, 0.0f},
};

// Q = sqrt(k) / 4700.
inline constexpr clfx_band_point kClfxHfTable[] = {
    {1500.0f, 1.68206251f, 1.0f / 86.0f}, {2000.0f, 1.89722574f, 1.0f / 86.0f}, {3000.0f, 2.35303855f, 1.0f / 66.0f},
    {4000.0f, 3.28583932f, 1.0f / 66.0f}, {5000.0f, 4.64687872f, 1.0f / 66.0f},
};
