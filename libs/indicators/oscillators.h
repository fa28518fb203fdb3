// Range oscillators, momentum and relative strength over series whose elements 1..count hold
// the bars (0 = no data). Windows are the last n bars with data; computed values of exactly 0
// are written as small floors so that they do not read as bars without data.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Position of the value in the range of the last n bars with data, 0..100 (floor 0.001);
// 0 from bar 1 up to the n-th bar with data and at bars without data.
QVX6_EXPORT void percentr2(const float* source, float* result, int16_t count, int16_t n);
QVX6_EXPORT void percentr2_l(const float* source, float* result, int32_t count, int32_t n);
QVX6_EXPORT void percentr(const float* source, float* result, int16_t count, int16_t n);
QVX6_EXPORT void percentr_l(const float* source, float* result, int32_t count, int32_t n);
// The same measured from the top: (max - x) / (max - min) * 100.
QVX6_EXPORT void percentr2ori(const float* source, float* result, int16_t count, int16_t n);
QVX6_EXPORT void percentr2ori_l(const float* source, float* result, int32_t count, int32_t n);
// Close within the range of closes, highs and lows of the last n bars with a close.
QVX6_EXPORT void percentrCHL(const float* close, const float* high, const float* low, float* result,
                             int16_t count, int16_t n);
QVX6_EXPORT void percentrCHL_l(const float* close, const float* high, const float* low, float* result,
                             int32_t count, int32_t n);
// Range position from the (n+1)-th bar with data at or after start on (floor 0.000011).
QVX6_EXPORT void overbought(const float* source, float* result, int16_t count, int16_t n, int16_t start);
QVX6_EXPORT void overbought_l(const float* source, float* result, int32_t count, int32_t n, int32_t start);

// Change against the value n bars with data earlier: mode 0 difference, mode 1 percent of the
// earlier value, other modes ratio * 100 - 100 (floor 0.0001).
QVX6_EXPORT void momentum(const float* source, float* result, int16_t count, int16_t n, int16_t mode,
                          int16_t start);
QVX6_EXPORT void momentum_l(const float* source, float* result, int32_t count, int32_t n, int32_t mode,
                          int32_t start);
// Percent change of the triple exponential average against two bars with data earlier; the
// two work series receive the intermediate averages.
QVX6_EXPORT void trix(const float* source, float* work1, float* work2, float* result, int16_t n,
                      int16_t count, int16_t start);
QVX6_EXPORT void trix_l(const float* source, float* work1, float* work2, float* result, int32_t n,
                      int32_t count, int32_t start);
// Weighted sum (10..1) of ten values k bars apart, divided by 55; only with all ten present.
QVX6_EXPORT void coppock(const float* source, float* result, int16_t count, int16_t k, int16_t lastonly,
                         int16_t start);
QVX6_EXPORT void coppock_l(const float* source, float* result, int32_t count, int32_t k, int32_t lastonly,
                         int32_t start);
// Commodity channel index with the constant 0.015; the simple average is written as well.
QVX6_EXPORT void cci(const float* source, float* result, float* average, int16_t last, int16_t n,
                     int16_t start);
QVX6_EXPORT void cci_l(const float* source, float* result, float* average, int32_t last, int32_t n,
                     int32_t start);

// Wilder's relative strength index from smoothed gain and loss sums (bars with data: > 0).
QVX6_EXPORT void rsiwilder(const float* source, float* result, int16_t count, int16_t n, int16_t start);
QVX6_EXPORT void rsiwilder_l(const float* source, float* result, int32_t count, int32_t n, int32_t start);
// Relative strength index over a ring of the last n moves (1 <= n <= 250).
QVX6_EXPORT void rsiwilder2(const float* source, float* result, int16_t count, int16_t n, int16_t start);
QVX6_EXPORT void rsiwilder2_l(const float* source, float* result, int32_t count, int32_t n, int32_t start);
