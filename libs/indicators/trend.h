// Trend and volume indicators: accumulation/distribution, Chaikin, on-balance volume, the
// advance/decline accumulator, directional movement with ADX, true range, ease of movement,
// the phase system and three bar-to-bar ratios. Where a high or a low is 0 several routines
// store the bar's close into the caller's high or low series before computing.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Running A/D sum over bars start..count; bars whose high equals their low keep their result.
QVX6_EXPORT void accdist(float* close, float* high, float* low, float* volume, float* result, int16_t count,
                         int16_t start);
QVX6_EXPORT void accdist_l(float* close, float* high, float* low, float* volume, float* result, int32_t count,
                         int32_t start);
// The A/D line into result, its exponential averages a and b into the work series, then
// result = work1 - work2 (0 where either is 0) over start..count.
QVX6_EXPORT void chaikin(float* close, float* high, float* low, float* volume, float* result, float* work1,
                         float* work2, int16_t a, int16_t b, int16_t count, int16_t start);
QVX6_EXPORT void chaikin_l(float* close, float* high, float* low, float* volume, float* result, float* work1,
                         float* work2, int32_t a, int32_t b, int32_t count, int32_t start);
// Types 1 and 3 add or subtract the volume by the close's direction, others add volume * change.
QVX6_EXPORT void onbalancevolume(float* volume, float* close, float* result, int16_t count, int16_t type,
                                 float* minimum, float* maximum);
QVX6_EXPORT void onbalancevolume_l(float* volume, float* close, float* result, int32_t count, int32_t type,
                                 float* minimum, float* maximum);
// Adds +1/-1 advances and 1 per compared bar to the caller's totals (accumulates over calls).
QVX6_EXPORT void adva(float* source, float* advance, float* total, int16_t n, int16_t last);
// Directional movement (999999 marks a bar of the other side), true range and their simple
// averages over period n that leave the marked bars out of the divisor.
QVX6_EXPORT void plusminusdm(float* close, float* high, float* low, float* plusdm, float* minusdm,
                             float* truerange, float* splusdm, float* sminusdm, float* struerange, int16_t n,
                             int16_t count);
QVX6_EXPORT void plusminusdm_l(float* close, float* high, float* low, float* plusdm, float* minusdm,
                             float* truerange, float* splusdm, float* sminusdm, float* struerange, int32_t n,
                             int32_t count);
// DI+, DI-, DX; mode 2 and up also ADX (simple average), mode 3 and up clears ADXR[1..n-1].
QVX6_EXPORT void adx(float* splusdm, float* sminusdm, float* struerange, float* diplus, float* diminus,
                     float* dx, float* adxline, float* adxr, int16_t mode, int16_t n, int16_t count);
QVX6_EXPORT void adx_l(float* splusdm, float* sminusdm, float* struerange, float* diplus, float* diminus,
                     float* dx, float* adxline, float* adxr, int32_t mode, int32_t n, int32_t count);
// True range against the bar's own close, and its simple average over period n.
QVX6_EXPORT void truerange(float* close, float* high, float* low, float* truerange, float* struerange,
                           int16_t n, int16_t count);
QVX6_EXPORT void truerange_l(float* close, float* high, float* low, float* truerange, float* struerange,
                           int32_t n, int32_t count);
// True range without smoothing; flag 0 gives high - low, otherwise the previous close counts.
QVX6_EXPORT void truerangeohne(float* close, float* high, float* low, float* truerange, int16_t count,
                               int16_t previousclose);
QVX6_EXPORT void truerangeohne_l(float* close, float* high, float* low, float* truerange, int32_t count,
                               int32_t previousclose);
// Ease of movement over a window of w bars, smoothed over x (simple, or exponential with a flag).
QVX6_EXPORT void ease(float* close, float* high, float* low, float* volume, float* result, float* raw,
                      int16_t last, int16_t w, int16_t x, int16_t exponential);
QVX6_EXPORT void ease_l(float* close, float* high, float* low, float* volume, float* result, float* raw,
                      int32_t last, int32_t w, int32_t x, int32_t exponential);
// Two simple averages b (fast) and m (slow); the slow one becomes a trailing band c % above or
// d % below it, state +-1 in a phase and +-2 on the bar where the phase turns.
QVX6_EXPORT void meanphase(float* source, float* fast, float* band, float* state, int16_t start, int16_t count,
                           int32_t unused, int16_t b, int16_t m, float c, float d);
QVX6_EXPORT void meanphase_l(float* source, float* fast, float* band, float* state, int32_t start, int32_t count,
                           int32_t unused, int32_t b, int32_t m, float c, float d);
// source[i] - source[i-1] over first+1..last where both exceed 0.00001, else 0.
QVX6_EXPORT void tagesschwankung(float* source, float* result, int16_t first, int16_t last);
// source / base over start..last where base is not 0; other bars keep their result.
QVX6_EXPORT void tbi(float* source, float* base, float* result, int16_t last, int16_t start);
// source / base normalised by the ratio at the normalising bar, which element 0 receives.
QVX6_EXPORT void vergleich(float* source, float* base, float* result, int16_t last, int16_t start,
                           int16_t normbar);
