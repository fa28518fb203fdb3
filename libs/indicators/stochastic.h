// Stochastic oscillator: per bar the numerator (close - lowest), the range (highest - lowest),
// %K (floor 0.1, 0 for an empty range) and the smoothed lines %D and slow %D (floor 0.01).
// Mode 1 takes the extremes from highs and lows as well; lows of 0 never lower the minimum.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Window of the last n bars with a close from start on; bars without a close stay untouched.
// %D (smoothing >= 1) and slow %D (>= 2) average the last three values other than 0.
QVX6_EXPORT void streal(int16_t mode, const float* close, const float* high, const float* low, float* numerator,
                        float* range, int16_t start, int16_t last, int16_t n, int16_t smoothing, float* k,
                        float* d, float* slowd);
QVX6_EXPORT void streal_l(int32_t mode, const float* close, const float* high, const float* low, float* numerator,
                        float* range, int32_t start, int32_t last, int32_t n, int32_t smoothing, float* k,
                        float* d, float* slowd);

// Older form over a fixed window of the n bars i-n+1..i; the 32-bit slot is not read.
QVX6_EXPORT void strealalt(int16_t mode, const float* close, const float* high, const float* low,
                           float* numerator, float* range, int32_t unused, int16_t last, int16_t n,
                           int16_t smoothing, float* k, float* d, float* slowd);

// Fixed window with any number of smoothing levels in a work area of rows of 3001 floats
// (row 0 %K, row r+1 the smoothing of row r); the outputs receive rows levels and levels+1.
// Needs levels + 2 rows and covers bars up to 3000; other calls write nothing.
QVX6_EXPORT void stochastik(int16_t mode, const float* close, const float* high, const float* low,
                            float* first, float* second, float* numerator, float* range, int32_t unused,
                            int16_t last, int16_t n, int16_t levels, float* work);
