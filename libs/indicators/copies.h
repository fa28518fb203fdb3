// Series copies, byte moves, numbers inside byte buffers, 8-byte splits, plot coordinates and
// small range utilities. Copies move the raw bits of each element, never converting floats.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Copies elements 1..count one by one in ascending order (an overlapping target repeats values).
QVX6_EXPORT void kcopy(const float* source, float* target, int16_t count);
// Copies elements 1..count as one block; overlapping areas are copied correctly.
QVX6_EXPORT void kcopy2(const float* source, float* target, int16_t count);
QVX6_EXPORT void kcopy2_l(const float* source, float* target, int32_t count);
// Sets elements 1..count to the bits of value.
QVX6_EXPORT void vcopy(float* target, float value, int16_t count);
QVX6_EXPORT void vcopy_l(float* target, float value, int32_t count);

// Byte moves as one block (overlap-safe); nothing for a count of 0 or less.
QVX6_EXPORT void mov(const void* source, void* target, int16_t bytes);
QVX6_EXPORT void mov2(const void* source, void* target, int16_t bytes);
QVX6_EXPORT void movl(const void* source, void* target, int32_t bytes);

// Numbers stored in the first bytes of a buffer (little-endian, any alignment).
QVX6_EXPORT int16_t cvi(const void* buffer);
QVX6_EXPORT int32_t cvl(const void* buffer);
QVX6_EXPORT float cvs(const void* buffer);
QVX6_EXPORT void mki(void* buffer, int16_t value);
QVX6_EXPORT void mkl(void* buffer, int32_t value);
QVX6_EXPORT void mks(void* buffer, float value);

// Splits an 8-byte value into two 4-byte halves (bytes 0..3 to low, 4..7 to high) and joins
// them again, bit for bit.
QVX6_EXPORT void dbltosingle(const void* value8, float* low, float* high);
QVX6_EXPORT void singletodbl(void* value8, const float* low, const float* high);

// Plot coordinates: points is an array of (x, y) pairs of 32-bit integers, pair i for bar i
// (pair 0 is not written). singletoint maps onto a 30000 by 30000 grid; nothing is written for
// an empty x or y range.
QVX6_EXPORT void singletoint(const float* source, int16_t count, float ymin, float ymax, float xmin, float xmax,
                             int32_t* points);
QVX6_EXPORT void singletoint2(const float* source, int16_t count, int16_t xfactor, int16_t yfactor, int32_t* points);

QVX6_EXPORT void max_s(float a, float b, float* result);
QVX6_EXPORT void min_s(float a, float b, float* result);
QVX6_EXPORT void max_i(int16_t a, int16_t b, int16_t* result);
QVX6_EXPORT void min_i(int16_t a, int16_t b, int16_t* result);

// Smallest and largest value other than 0 over bars first..last (a negative bound counts as 0);
// both 0 when the stretch holds no value.
QVX6_EXPORT void mima(const float* source, int16_t first, int16_t last, float* minimum, float* maximum);
// For bars 1..count, every 0 in high, low and other receives that bar's close.
QVX6_EXPORT void checkhilo(const float* close, float* high, float* low, float* other, int16_t count);
