// The frame of the indicator library: its version and the buffer table `Pufferfeld`, the
// library's only state (3001 signed 32-bit values, all 0 at load, shared by every caller).
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Writes the library's version, 5.73.
QVX6_EXPORT void qvx6_32version(float* version);
// Writes element index of the buffer table into value; 0 for an index outside 0..3000.
QVX6_EXPORT void getbuffer(int32_t* value, int16_t index);
// Stores value into element index of the buffer table; nothing for an index outside 0..3000.
QVX6_EXPORT void putbuffer(int32_t* value, int16_t index);
