// Formula operators of the indicator library: the element-wise operators, crossings, run
// counting, look-back/look-ahead and gap filling that the formula evaluators apply to whole
// series. Series are float* to element 0 with data from element 1; truth values are -1 and 0.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
// C linkage keeps the exported names unmangled, so a caller can look them up by plain name, but it
// also rules out overloading: the 16-bit and 32-bit forms of an operator therefore need two names.
// Default visibility exports them even when the rest is built hidden. frame.h carries the same
// guarded definition and whichever header comes first supplies it, so keep the two alike.
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// result[i] from a[i] and b[i] for i = 1..count; 0 is an ordinary number here.
QVX6_EXPORT void t_plus(const float* a, const float* b, float* result, int16_t count);
// The 16-bit form ends at 32767 bars: a count of 40000 would arrive there as -25536, so longer
// series need the _l form. With data from element 1, bar count is element count, and each array
// needs count + 1 floats.
QVX6_EXPORT void t_plus_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_minus(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_minus_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_mal(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_mal_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_teil(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_teil_l(const float* a, const float* b, float* result, int32_t count);

// The result is again a float series, so it can serve as an operand of the logical operators
// below. Its 0 means false, whereas the averaging loops in gap_loops.h would skip such a bar as
// one without data.
QVX6_EXPORT void t_gleich(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_gleich_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_ungleich(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_ungleich_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_kleiner(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_kleiner_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_kleinergleich(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_kleinergleich_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_groesser(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_groesser_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_groessergleich(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_groessergleich_l(const float* a, const float* b, float* result, int32_t count);

// With true as -1, adding up a truth series counts downwards: three true bars sum to -3.
QVX6_EXPORT void t_and(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_and_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_or(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_or_l(const float* a, const float* b, float* result, int32_t count);
QVX6_EXPORT void t_xor(const float* a, const float* b, float* result, int16_t count);
QVX6_EXPORT void t_xor_l(const float* a, const float* b, float* result, int32_t count);

// A crossing marks its own bar and the next hold - 1 bars.
QVX6_EXPORT void t_crossup(const float* a, const float* b, float* result, int16_t count, int16_t hold);
// With hold = 3, a crossing at bar 10 marks bars 10, 11 and 12; hold = 1 marks bar 10 alone.
QVX6_EXPORT void t_crossup_l(const float* a, const float* b, float* result, int32_t count, int32_t hold);
QVX6_EXPORT void t_crossdown(const float* a, const float* b, float* result, int16_t count, int16_t hold);
QVX6_EXPORT void t_crossdown_l(const float* a, const float* b, float* result, int32_t count, int32_t hold);

QVX6_EXPORT void seit(const float* source, const float* condition, float* result, int16_t count);
QVX6_EXPORT void seit_l(const float* source, const float* condition, float* result, int32_t count);
// The reference comes before the source here, the reverse of xef; both are const float*, so
// swapped arguments compile without a warning.
QVX6_EXPORT void refcopy(const float* reference, const float* source, float* result, int16_t last, int16_t n);
QVX6_EXPORT void refcopy_l(const float* reference, const float* source, float* result, int32_t last, int32_t n);
QVX6_EXPORT void xef(const float* source, const float* reference, float* result, int16_t count, int16_t n);
QVX6_EXPORT void xef_l(const float* source, const float* reference, float* result, int32_t count, int32_t n);
QVX6_EXPORT void linearisiere(const float* source, float* result, int16_t count, int16_t gap);
// The gap widens together with count, so a gap above 32767 needs this form too.
QVX6_EXPORT void linearisiere_l(const float* source, float* result, int32_t count, int32_t gap);
