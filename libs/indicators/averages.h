// Moving averages over series whose elements 1..count hold the bars (0 = no data): exponential,
// linearly weighted, simple over the bars with data, volume weighted, and a block compressor.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Exponential chain over the bars with data from start on, seeded with the first such value;
// bars without data get 0 and the chain carries over them. alpha 1 copies start..count.
QVX6_EXPORT void meanexpo(const float* source, float* target, int16_t count, float alpha, int16_t start);
QVX6_EXPORT void meanexpo_l(const float* source, float* target, int32_t count, float alpha, int32_t start);
// Two such chains from bar 1 side by side, each target 0 before its first bar with data and NaN
// or infinity stored as 0; source2 nullptr runs the first alone.
QVX6_EXPORT void meanexpo2_l(const float* source1, float* target1, float alpha1, const float* source2,
                             float* target2, float alpha2, int32_t count);

// Linearly weighted average of the last n bars with data (weights n..1, newest heaviest) at
// bars n..last bar with data; trailing bars without data get 0. The last slot is not read.
QVX6_EXPORT void meanarithmetisch(const float* source, float* target, int16_t count, int16_t n,
                                  int32_t unused);
QVX6_EXPORT void meanarithmetisch_l(const float* source, float* target, int32_t count, int32_t n,
                                    int32_t unused);

// Simple average of the last n bars with data, first written at the n-th bar with data from
// start on; bars without data after that get 0. n below 2 copies start..count.
QVX6_EXPORT void meanextra(const float* source, float* target, int16_t count, int16_t n, int16_t start);
QVX6_EXPORT void meanextra_l(const float* source, float* target, int32_t count, int32_t n, int32_t start);

// Price average over the n bars i-n+1..i weighted by volume capped at 500; first value at
// bar start + n, bars start..start+n-1 get 0.
QVX6_EXPORT void vtmov(const float* price, const float* volume, float* target, int16_t n, int16_t start,
                       int16_t last);
QVX6_EXPORT void vtmov_l(const float* price, const float* volume, float* target, int32_t n, int32_t start,
                       int32_t last);

// Compresses blocks of k bars into one element each: the oldest value with data of the block.
QVX6_EXPORT void meanlang(const float* source, float* target, int16_t count, int16_t k);

// Internal (not exported): meanextra where a value of exactly 999999 belongs to the window but
// not to the sum, and the divisor is n minus the number of such values (0 when all are).
void meanextraohne(const float* source, float* target, int32_t count, int32_t start, int32_t n);
