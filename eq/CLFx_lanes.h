/*
 * Gives f4 (four floats), d2 (two doubles) and mask4 (per-lane test results) one set of names, so
 * callers compile unchanged against the SSE2 form or the loop form. Values enter by load, pair or
 * splat, combine through the lane-wise operators, and leave by store, lane0 or lane1. Comparisons
 * yield a mask4 that only both, all_lr, any_lr and zero_where consume, and only lanes 0 and 1
 * decide all_lr and any_lr. Double steps go widen, d2 arithmetic, narrow, which keeps the left and
 * right channels in lanes 0 and 1.
 */
#pragma once
// Lane arithmetic of the per-frame path: lane 0 carries the left channel,
// lane 1 the right; lanes 2 and 3 carry zeros. Each operation rounds every
// lane exactly as the scalar operation would, so the vector form and the
// plain form give bit-identical results. SSE2 is used where the target has
// it; elsewhere (or with DUNMERE_EQ_PORTABLE) plain loops do the same work.

#include <cmath>
#include <cstdint>

#if !defined(DUNMERE_EQ_PORTABLE) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
// Set only when the portable switch is off and the compiler reports SSE2: x64 always has it, and
// 32-bit MSVC reports it through _M_IX86_FP.
#define DUNMERE_EQ_SSE2 1
#include <emmintrin.h>
#endif

namespace eq_lanes {

#if DUNMERE_EQ_SSE2

struct f4 {
    __m128 v;
};
struct d2 {
    __m128d v;
};
using mask4 = __m128;

inline f4 load(const float* p) {
    // _mm_load_ps needs p aligned to 16 bytes, as the alignas(16) rows of biquad are; the same
    // holds for store.
    return {_mm_load_ps(p)};
}
inline void store(float* p, f4 a) {
    _mm_store_ps(p, a.v);
}
inline f4 splat(float x) {
    return {_mm_set1_ps(x)};
}
// Left and right in lanes 0 and 1, zeros above.
inline f4 pair(float l, float r) {
    return {_mm_setr_ps(l, r, 0.0f, 0.0f)};
}
inline float lane0(f4 a) {
    return _mm_cvtss_f32(a.v);
}
inline float lane1(f4 a) {
    // The shuffle copies lane 1 into every lane, so the low lane that is then read holds the right
    // channel.
    return _mm_cvtss_f32(_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(1, 1, 1, 1)));
}

inline f4 operator+(f4 a, f4 b) {
    return {_mm_add_ps(a.v, b.v)};
}
inline f4 operator-(f4 a, f4 b) {
    return {_mm_sub_ps(a.v, b.v)};
}
inline f4 operator*(f4 a, f4 b) {
    return {_mm_mul_ps(a.v, b.v)};
}
inline f4 operator/(f4 a, f4 b) {
    return {_mm_div_ps(a.v, b.v)};
}

inline f4 abs(f4 a) {
    // Clearing bit 31 of each lane drops only the sign: -0.0 becomes +0.0 and a NaN stays a NaN.
    return {_mm_and_ps(a.v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)))};
}
inline mask4 less_equal(f4 a, f4 b) {
    // Each lane is all ones where the test holds and all zeros otherwise; any comparison with NaN
    // is false, so a NaN lane fails.
    return _mm_cmple_ps(a.v, b.v);
}
inline mask4 less(f4 a, f4 b) {
    return _mm_cmplt_ps(a.v, b.v);
}
// Both of both lanes' tests, and either of them (lanes 2 and 3 are ignored).
inline mask4 both(mask4 a, mask4 b) {
    return _mm_and_ps(a, b);
}
inline bool all_lr(mask4 m) {
    // movemask packs the four sign bits into bits 0 to 3; the mask 3 keeps only left and right.
    return (_mm_movemask_ps(m) & 3) == 3;
}
inline bool any_lr(mask4 m) {
    return (_mm_movemask_ps(m) & 3) != 0;
}
// Zero where the mask is set.
inline f4 zero_where(mask4 m, f4 a) {
    // andnot computes ~m & a, so lanes whose mask is all ones become +0.0 and the rest keep their
    // bits.
    return {_mm_andnot_ps(m, a.v)};
}

inline d2 load(const double* p) {
    return {_mm_load_pd(p)};
}
inline void store(double* p, d2 a) {
    _mm_store_pd(p, a.v);
}
inline d2 widen(f4 a) {
    // Float to double is exact, so no rounding enters here.
    return {_mm_cvtps_pd(a.v)};
} // lanes 0 and 1
inline f4 narrow(d2 a) {
    // Lanes 2 and 3 of the result come out as zero.
    return {_mm_cvtpd_ps(a.v)};
}
inline d2 operator+(d2 a, d2 b) {
    return {_mm_add_pd(a.v, b.v)};
}
inline d2 operator-(d2 a, d2 b) {
    return {_mm_sub_pd(a.v, b.v)};
}
inline d2 operator*(d2 a, d2 b) {
    return {_mm_mul_pd(a.v, b.v)};
}

#else

struct f4 {
    float v[4];
};
struct d2 {
    double v[2];
};
struct mask4 {
    bool v[4];
};

inline f4 load(const float* p) {
    return {{p[0], p[1], p[2], p[3]}};
}
inline void store(float* p, f4 a) {
    for (int i = 0; i < 4; ++i) p[i] = a.v[i];
}
inline f4 splat(float x) {
    return {{x, x, x, x}};
}
inline f4 pair(float l, float r) {
    return {{l, r, 0.0f, 0.0f}};
}
inline float lane0(f4 a) {
    return a.v[0];
}
inline float lane1(f4 a) {
    return a.v[1];
}

// Defines each f4 operator as a loop applying the same scalar operator to all four lanes.
#define DUNMERE_EQ_LANEWISE(op)                                                                                        \
    inline f4 operator op(f4 a, f4 b) {                                                                                \
        f4 r;                                                                                                          \
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] op b.v[i];                                                         \
        return r;                                                                                                      \
    }
DUNMERE_EQ_LANEWISE(+)
DUNMERE_EQ_LANEWISE(-)
DUNMERE_EQ_LANEWISE(*)
DUNMERE_EQ_LANEWISE(/)
#undef DUNMERE_EQ_LANEWISE

inline f4 abs(f4 a) {
    for (float& x : a.v) x = std::fabs(x);
    return a;
}
inline mask4 less_equal(f4 a, f4 b) {
    mask4 m;
    // A comparison with NaN is false here too, matching the SSE2 mask.
    for (int i = 0; i < 4; ++i) m.v[i] = a.v[i] <= b.v[i];
    return m;
}
inline mask4 less(f4 a, f4 b) {
    mask4 m;
    for (int i = 0; i < 4; ++i) m.v[i] = a.v[i] < b.v[i];
    return m;
}
inline mask4 both(mask4 a, mask4 b) {
    for (int i = 0; i < 4; ++i) a.v[i] = a.v[i] && b.v[i];
    return a;
}
inline bool all_lr(mask4 m) {
    // Lanes 2 and 3 are ignored, as the SSE2 form's mask with 3 ignores them.
    return m.v[0] && m.v[1];
}
inline bool any_lr(mask4 m) {
    return m.v[0] || m.v[1];
}
inline f4 zero_where(mask4 m, f4 a) {
    for (int i = 0; i < 4; ++i)
        if (m.v[i]) a.v[i] = 0.0f;
    return a;
}

inline d2 load(const double* p) {
    return {{p[0], p[1]}};
}
inline void store(double* p, d2 a) {
    p[0] = a.v[0];
    p[1] = a.v[1];
}
inline d2 widen(f4 a) {
    return {{static_cast<double>(a.v[0]), static_cast<double>(a.v[1])}};
}
inline f4 narrow(d2 a) {
    // Lanes 2 and 3 are set to zero, matching the SSE2 narrow.
    return {{static_cast<float>(a.v[0]), static_cast<float>(a.v[1]), 0.0f, 0.0f}};
}
inline d2 operator+(d2 a, d2 b) {
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}};
}
inline d2 operator-(d2 a, d2 b) {
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}};
}
inline d2 operator*(d2 a, d2 b) {
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}};
}

#endif

} // namespace eq_lanes
