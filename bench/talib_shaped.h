// Reference loops for the indicator benchmarks, written the way TA-Lib computes each indicator
// (its seeds, running sums, rescans and double outputs over float input), compiled as TA-Lib's
// best build on this machine (-O3 -march=native). Input bars 1..n (element 0 unused), outputs
// double from the first bar with a value; lb is the look-back TA-Lib would skip.
#pragma once

namespace talib_form {

void sma(const float* x, double* out, int n, int period);
void ema(const float* x, double* out, int n, int period);
void wma(const float* x, double* out, int n, int period);
void rsi(const float* x, double* out, int n, int period);
void mom(const float* x, double* out, int n, int period);
void roc(const float* x, double* out, int n, int period);
void stddev(const float* x, double* out, int n, int period);
void obv(const float* c, const float* v, double* out, int n);
// Work: three rows of n + 1 doubles.
void trix(const float* x, double* out, double* work, int n, int period);
void sar(const float* h, const float* l, double* out, int n, double af, double afMax);
void cci(const float* h, const float* l, const float* c, double* out, int n, int period);
void willr(const float* h, const float* l, const float* c, double* out, int n, int period);
void adx(const float* h, const float* l, const float* c, double* out, int n, int period);
// Work: two rows of n + 1 doubles.
void stoch(const float* h, const float* l, const float* c, double* k, double* d, double* work, int n, int period);
void ad(const float* h, const float* l, const float* c, const float* v, double* out, int n);
void adosc(const float* h, const float* l, const float* c, const float* v, double* out, int n, int fast, int slow);
void linearreg(const float* x, double* out, int n, int period);
void trange(const float* h, const float* l, const float* c, double* out, int n);

}  // namespace talib_form
