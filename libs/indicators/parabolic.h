// Parabolic stop and reverse: per bar the stop level and the trend state (+1 up, -1 down,
// +2 on the bar turning up, -2 on the bar turning down, 0 before the first stop).
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// On one series; the stop moves towards the value and the acceleration grows without limit.
QVX6_EXPORT void meanparabolic(float* source, float* stop, float* state, int16_t count, int16_t n, float af);
QVX6_EXPORT void meanparabolic_l(float* source, float* stop, float* state, int32_t count, int32_t n, float af);
// On close, high and low; mode 0 moves the stop towards the extreme point, other modes towards
// the bar's value; the acceleration is capped at 0.2.
QVX6_EXPORT void meanparabolic2(float* close, float* high, float* low, float* stop, float* state, int16_t count,
                                int16_t n, float af, int16_t mode);
QVX6_EXPORT void meanparabolic2_l(float* close, float* high, float* low, float* stop, float* state, int32_t count,
                                int32_t n, float af, int32_t mode);
