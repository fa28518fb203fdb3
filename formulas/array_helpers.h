// Series arithmetic of the double-smoothed stochastics (chart types 95 and 96, the formula words
// DSS and DSS_CHL) and the rolling extremes they rest on, for both programs. Series are float
// arrays from element 0 with bars 1..letzter; 0 means no data at a bar. Counts are 32-bit, so
// every bar count the caller's host allows is computed. The exponential smoothing goes through
// the host's indicator library.
#pragma once
#include <cstdint>

namespace formulas {

class Kursfeldaufruf;

// Lowest (highest) non-zero value of the n bars up to k for k = n..letzter; a window with no
// value leaves result(k) as it was, bars 1..n-1 get 0; n < 1 computes nothing. The _chl forms
// look at both series of each bar. Values at or beyond +-999999 count as no value.
void tiefst_rollend(const float* werte, float* ergebnis, int32_t letzter, int32_t n);
void hoechst_rollend(const float* werte, float* ergebnis, int32_t letzter, int32_t n);
void tiefst_rollend_chl(const float* werte, const float* zweite, float* ergebnis, int32_t letzter, int32_t n);
void hoechst_rollend_chl(const float* werte, const float* zweite, float* ergebnis, int32_t letzter, int32_t n);

// The stochastic %K of x over n bars, exponentially smoothed over s, times 100, into bars
// start..letzter of ergebnis. The _chl form takes the range from x and the highs and lows.
void stoch_glatt(Kursfeldaufruf& lib, const float* x, float* ergebnis, int32_t start, int32_t letzter, int32_t n,
                 int32_t s);
void stoch_chl_glatt(Kursfeldaufruf& lib, const float* x, const float* hoch, const float* tief, float* ergebnis,
                     int32_t start, int32_t letzter, int32_t n, int32_t s);

// The double-smoothed stochastic with n = p1 and s = p2 (rounded, halves to even) into bars
// start..letzter of the target row; the second stage takes the first stage's own range.
void dss_c(Kursfeldaufruf& lib, const float* reihe, float* ziel, int32_t start, int32_t letzter, float p1, float p2);
void dss_chl(Kursfeldaufruf& lib, const float* schluss, const float* hoch, const float* tief, float* ziel,
             int32_t start, int32_t letzter, float p1, float p2);

// The formula words' forms: the rows are copied (bars 0..letzter) before the computation, so a
// target row may be one of the sources.
void dss_zeile(Kursfeldaufruf& lib, const float* quelle, float* ziel, int32_t start, int32_t letzter, float p1,
               float p2);
void dss_chl_zeilen(Kursfeldaufruf& lib, const float* schluss, const float* hoch, const float* tief, float* ziel,
                    int32_t start, int32_t letzter, float p1, float p2);

}  // namespace formulas
