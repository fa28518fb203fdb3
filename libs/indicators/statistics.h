// Statistics on series: rolling standard deviation, historical and range volatility,
// least-squares lines, a linear-system solver, an option price, a threshold system's
// performance and three scalar helpers.
#pragma once
#include <cstdint>
#ifndef QVX6_EXPORT
#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Population standard deviation of the last n bars with data (n at most 200).
QVX6_EXPORT void stab(float* source, float* result, int16_t count, int16_t n);
QVX6_EXPORT void stab_l(float* source, float* result, int32_t count, int32_t n);
// The same over the fixed window of the last n bars, counting only their values other than 0.
QVX6_EXPORT void stabalt(float* source, float* result, int16_t count, int16_t n);
QVX6_EXPORT void stabalt_l(float* source, float* result, int32_t count, int32_t n);
// Annualised sample deviation of the last n log returns in percent, times x; returns whose
// ratio lies outside (1 - p/100, 1 + p/100) are left out.
QVX6_EXPORT void vola(int16_t count, int16_t n, float x, int16_t p, float* source, float* result);
QVX6_EXPORT void vola_l(int32_t count, int32_t n, float x, int32_t p, float* source, float* result);
// One volatility over the returns b bars apart going back from last.
QVX6_EXPORT void volatil(int16_t last, int16_t b, int16_t p, float* source, float* result);
// Range volatility from ln(high / low) over the last n bars.
QVX6_EXPORT void volatilchl(int16_t count, int16_t n, int16_t p, float* close, float* high, float* low,
                            float* result);
QVX6_EXPORT void volatilchl_l(int32_t count, int32_t n, int32_t p, float* close, float* high, float* low,
                            float* result);
// Least-squares line through the bars with data, x = the bar number.
QVX6_EXPORT void lineareregression(float* source, int16_t count, float* intercept, float* slope, float* rsquared);
// Least-squares line of y on x over the bars whose y is not 0.
QVX6_EXPORT void lineareregression2(float* y, float* x, int16_t count, float* intercept, float* slope,
                                    float* rsquared);
// The regression sums; elements 1..3 of the source receive the count, sum of x and sum of y.
QVX6_EXPORT void lineareregressiontest(float* source, int16_t count, float* sumxx, float* sumyy, float* sumxy);
// Value at bar i of the least-squares line through the bars with data among the last n.
QVX6_EXPORT void lineareregressionfeld(float* source, float* result, int16_t n, int16_t last);
QVX6_EXPORT void lineareregressionfeld_l(float* source, float* result, int32_t n, int32_t last);
// Root mean square distance of bars 2..count from the line a + b * i.
QVX6_EXPORT void residual(float* source, int16_t count, float a, float b, float* result);
// Gauss-Jordan elimination without pivot search; element (r, c) of the matrix at r + n * c,
// the right-hand vector counted from 0.
QVX6_EXPORT void matrix(float* coefficients, float* righthand, int16_t n);
// European call or put (put flag not 0); volatility and rate in percent, days to expiry / 365.
QVX6_EXPORT void blackscholes(float* price, float volatility, int16_t days, float rate, float s, float k,
                              int16_t put);
// Long and short performance of a system that switches on two thresholds of the signal.
QVX6_EXPORT void opti(float* signal, float* price, float* condition1, float* condition2, float* factor,
                      float* longresult, float* shortresult, int16_t last, int32_t unused, int16_t first,
                      float upper, float lower, int16_t* switches);
// Axis step 1, 2 or 5 times a power of ten; nothing for x of 0 or less.
QVX6_EXPORT void roundzahl(float x, float* result);
// Decimal logarithm; nothing for x of 0 or less.
QVX6_EXPORT void log_10(float x, float* result);
// Square root in place; a negative value is left as it is.
QVX6_EXPORT void wurzel(float* value);
