#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/vector_units.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/gap_loops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ind_stat {
constexpr int kMaxStabPeriode = 200;

// Deviation around mean over the bars with data in von..bis, divided by their number.
float streuung(const float* source, int von, int bis, double mittel)
{
    double q = 0;
    int k = 0;
    for (int j = von; j <= bis; ++j) {
        if (source[j] == 0) continue;
        const double d = source[j] - mittel;
        q += d * d;
        ++k;
    }
    return k > 0 ? float(std::sqrt(q / k)) : 0.0f;
}

// A log return counts only inside the band lo < ratio < hi.
bool rendite(const float* source, int i, int abstand, double lo, double hi, float& r)
{
    if (source[i] == 0 || source[i - abstand] == 0) return false;
    const double q = double(source[i]) / source[i - abstand];
    if (!(lo < q && q < hi)) return false;
    r = float(std::log(q));
    return true;
}

double jahresStreuung(double faktor, int k, double s, double q)
{
    const double m = s / k;
    return std::sqrt(std::fabs(faktor * (k * m * m + q - 2 * m * s) / (k - 1))) * 100.0;
}

// Sums in double: single-precision sums of x^2 cancel out on long series.
struct Summen {
    double k = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    void add(double x, double y, double sign = 1)
    {
        k += sign;
        sx += sign * x;
        sy += sign * y;
        sxx += sign * x * x;
        syy += sign * y * y;
        sxy += sign * x * y;
    }
    double steigung() const
    {
        const double nenner = k * sxx - sx * sx;
        return nenner != 0 ? (k * sxy - sx * sy) / nenner : 0.0;
    }
    double achse(double b) const { return k > 0 ? (sy - b * sx) / k : 0.0; }
    double bestimmtheit() const
    {
        const double z = k * sxy - sx * sy;
        const double nenner = (k * sxx - sx * sx) * (k * syy - sy * sy);
        return nenner != 0 ? z * z / nenner : 0.0;
    }
    void schreibe(float* a, float* b, float* r2) const
    {
        const double s = steigung();
        *b = float(s);
        *a = float(achse(s));
        *r2 = float(bestimmtheit());
    }
};

// Abramowitz-Stegun 26.2.17.
double normalVerteilung(double x)
{
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double phi = std::exp(-x * x / 2.0) / std::sqrt(2.0 * 3.14159265358979323846);
    const double n =
        1.0 - phi * t * (0.31938153 + t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    return x >= 0 ? n : 1.0 - n;
}
}  // namespace ind_stat

namespace ind_stat {
int stabOhneLuecke(const float* source, float* result, int count, int per, double& summe);

// stab bar by bar from bar i on: summe the window sum of bar i - 1, alt its oldest bar with data.
void stabAb(const float* source, float* result, int count, int per, int i, double summe, int alt)
{
    for (; i <= count; ++i) {
        if (source[i] == 0) {
            result[i] = 0;
            continue;
        }
        summe -= source[alt];
        do ++alt;
        while (source[alt] == 0);
        summe += source[i];
        result[i] = streuung(source, alt, i, summe / per);
    }
}
}  // namespace ind_stat

QVX6_VEKTOR void stab_l(float* source, float* result, int32_t count, int32_t n)
{
    int per = n > ind_stat::kMaxStabPeriode ? ind_stat::kMaxStabPeriode : n;
    if (!(per < count && count > 0) || per < 1) return;
    double summe = 0;
    if (ind_schritt::getrennt(source, result, count)) {
        // The blocks without gaps the fast way; from the first block with a gap on bar by bar,
        // going on with the state the bars before give.
        const int luecke = ind_stat::stabOhneLuecke(source, result, count, per, summe);
        if (luecke == 0) return;
        if (luecke > per) return ind_stat::stabAb(source, result, count, per, luecke, summe, luecke - per);
        summe = 0;
    }
    int gesehen = 0, p = 0, alt = 0;
    for (int i = 1; i <= count; ++i) {
        result[i] = 0;
        if (source[i] == 0) continue;
        if (alt == 0) alt = i;
        summe += source[i];
        if (++gesehen == per) {
            p = i;
            break;
        }
    }
    if (p == 0) return;
    result[p] = ind_stat::streuung(source, alt, p, summe / per);
    ind_stat::stabAb(source, result, count, per, p + 1, summe, alt);
}

void stab(float* source, float* result, int16_t count, int16_t n)
{
    stab_l(source, result, count, n);
}

namespace ind_stat {
constexpr int kBlock = 256;
constexpr int kStabBlock = 256;

// The deviations of bars von..bis around their means (mittel[0] for bar von), whose windows of
// per bars have data at every bar: one window step at a time over all the block's bars (per bar
// the same additions in the same order as bar by bar).
void streuungBlock(const float* source, float* result, int von, int bis, int per, const double* mittel)
{
    double q[kBlock];
    const int breite = bis - von + 1;
    // Groups of 16 bars keep their sums and means in registers (four vectors of four bars each)
    // through all the window's steps.
    using V4d = double __attribute__((vector_size(32)));
    constexpr int kGruppe = 16;
    int fertig = 0;
    // The block's values in double once (each is read per times); the callers' windows fit. The
    // bars after the last full group go below.
    if (per <= kMaxStabPeriode && breite >= kGruppe) {
        double xd[kBlock + kMaxStabPeriode];
        const float* x0 = source + von - per + 1;
        const int umfang = breite + per - 1;
        for (int t = 0; t < umfang; ++t) xd[t] = x0[t];
        for (; fertig + kGruppe <= breite; fertig += kGruppe) {
            V4d g0 = {}, g1 = {}, g2 = {}, g3 = {}, m0, m1, m2, m3;
            std::memcpy(&m0, mittel + fertig, 32);
            std::memcpy(&m1, mittel + fertig + 4, 32);
            std::memcpy(&m2, mittel + fertig + 8, 32);
            std::memcpy(&m3, mittel + fertig + 12, 32);
            const auto schritt = [](const double* x, const V4d& m, V4d& g) {
                V4d xv;
                std::memcpy(&xv, x, 32);
                const V4d a = xv - m;
                g += a * a;
            };
            for (int d = 0; d < per; ++d) {
                const double* x = xd + fertig + d;
                schritt(x, m0, g0);
                schritt(x + 4, m1, g1);
                schritt(x + 8, m2, g2);
                schritt(x + 12, m3, g3);
            }
            double q[kGruppe];
            std::memcpy(q, &g0, 32);
            std::memcpy(q + 4, &g1, 32);
            std::memcpy(q + 8, &g2, 32);
            std::memcpy(q + 12, &g3, 32);
            for (int u = 0; u < kGruppe; ++u) result[von + fertig + u] = float(std::sqrt(q[u] / per));
        }
    }
    if (fertig == breite) return;
    von += fertig;
    mittel += fertig;
    const int rest = breite - fertig;
    for (int t = 0; t < rest; ++t) q[t] = 0;
    for (int d = 0; d < per; ++d) {
        const float* x = source + von - per + 1 + d;
        for (int t = 0; t < rest; ++t) {
            const double a = x[t] - mittel[t];
            q[t] += a * a;
        }
    }
    for (int t = 0; t < rest; ++t) result[von + t] = float(std::sqrt(q[t] / per));
}

// stabalt over bars von..bis whose windows have data at every bar: each mean summed afresh.
void stabaltBlock(const float* source, float* result, int von, int bis, int per)
{
    double s[kBlock];
    const int breite = bis - von + 1;
    for (int t = 0; t < breite; ++t) s[t] = 0;
    for (int d = 0; d < per; ++d) {
        const float* x = source + von - per + 1 + d;
        for (int t = 0; t < breite; ++t) s[t] += x[t];
    }
    for (int t = 0; t < breite; ++t) s[t] = s[t] / per;
    streuungBlock(source, result, von, bis, per, s);
}

// The order of floats as signed integers (NaN and infinity are tested apart).
inline int32_t ordnung(uint32_t u)
{
    return int32_t(u ^ ((0u - (u >> 31)) >> 1));
}
inline float ausOrdnung(int32_t k)
{
    const uint32_t u = uint32_t(k) ^ ((0u - (uint32_t(k) >> 31)) >> 1);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Four candidates for float(sqrt(v)), v >= 0: almost always the float nearest the root (the
// callers test them). The float square root of the float v refined by a Newton step in double.
inline void wurzelKandidaten(const double* v, float* f)
{
    using ind_schritt::V4d;
    using V4f = float __attribute__((vector_size(16)));
    V4d w;
    std::memcpy(&w, v, 32);
    const V4f wf = __builtin_convertvector(w, V4f);
#if defined(__x86_64__)
    // An approximate reciprocal suffices for the step's small correction.
    const V4f f0 = V4f(_mm_sqrt_ps(__m128(wf))), r0 = V4f(_mm_rcp_ps(__m128(f0)));
    // Lane by lane: the compiler widens the four floats at once (convertvector takes two steps).
    const V4d f0d = {f0[0], f0[1], f0[2], f0[3]}, r0d = {r0[0], r0[1], r0[2], r0[3]};
    const V4f k = __builtin_convertvector(f0d + (w - f0d * f0d) * (0.5 * r0d), V4f);
#else
    V4f k;
    for (int l = 0; l < 4; ++l) k[l] = float(std::sqrt(w[l]));
#endif
    std::memcpy(f, &k, 16);
}

// The running sums of two exact changes per bar, four bars a step in registers: aenderung(t, xn,
// xa, d1, d2) gives the changes of bars t .. t + 3 from the values entering (xn, from neu) and
// leaving (xa, from alt); the sums go on from s1 and s2 into e1 and e2, which take four elements
// more (the last bars padded with values 0); s1 and s2 end at the last bar's sums.
template <typename F>
void zweiSummen(const float* neu, const float* alt, int breite, double& s1, double& s2, double* e1, double* e2,
                F aenderung)
{
    using ind_schritt::V4d;
    using V4f = float __attribute__((vector_size(16)));
    V4d a1 = V4d{} + s1, a2 = V4d{} + s2;
    const auto schritt = [&](int t, const float* n4, const float* a4) {
        V4f fn, fa;
        std::memcpy(&fn, n4, 16);
        std::memcpy(&fa, a4, 16);
        // Lane by lane: the compiler widens the four floats at once (convertvector takes two steps).
        const V4d xn = {fn[0], fn[1], fn[2], fn[3]}, xa = {fa[0], fa[1], fa[2], fa[3]};
        V4d d1, d2;
        aenderung(t, xn, xa, d1, d2);
        ind_schritt::vierSummen(d1, a1);
        ind_schritt::vierSummen(d2, a2);
        std::memcpy(e1 + t, &d1, 32);
        std::memcpy(e2 + t, &d2, 32);
    };
    int t = 0;
    for (; t + 4 <= breite; t += 4) schritt(t, neu + t, alt + t);
    if (t < breite) {
        float n4[4] = {}, a4[4] = {};
        for (int u = 0; t + u < breite; ++u) {
            n4[u] = neu[t + u];
            a4[u] = alt[t + u];
        }
        schritt(t, n4, a4);
    }
    s1 = e1[breite - 1];
    s2 = e2[breite - 1];
}

// stab into a separate result, a block of bars at a time, up to the first block with a gap: it
// returns that block's first bar (0 when none has one), summe the window sum of the bar before
// it. Where the running sum of the means is exact (exaktImUmfang) and the block allows (below),
// the deviations come from exact sums: with c a float amid the block's values, the sums of
// y = x - c and of y^2 over each window are exact (every y a multiple of the finest unit U of the
// values and 2 (per + 4) max y^2 below 2^52 U^2), and Syy - 2 mu Sy + per mu^2 (mu = mean - c)
// is the sum of the squared deviations to a bound of its roundings; the bar-by-bar sum of the
// rounded squares lies within (per + 4) 2^-52 of it. Where no float rounding boundary of
// sqrt(q / per) lies within those bounds (with a wide margin) the float is the one the
// bar-by-bar sum gives; the few other bars sum their deviations as before. Other blocks take the
// running sum bar by bar and the deviations by streuungBlock.
int stabOhneLuecke(const float* source, float* result, int count, int per, double& summe)
{
    summe = 0;
    for (int i = 1; i <= per; ++i) {
        result[i] = 0;
        summe += source[i];
    }
    double fenster[kStabBlock + 4], syy[kStabBlock + 4], hoch[kStabBlock], mittel[kStabBlock + 4];
    float kandidat[kStabBlock + 4];
    int64_t fraglich[kStabBlock];
    for (int von = per; von <= count; von += kStabBlock) {
        const int bis = von + kStabBlock - 1 < count ? von + kStabBlock - 1 : count, breite = bis - von + 1;
        // Bars von - per .. bis: the range of the running sum's test (from the bar leaving at
        // von) and of the windows; in the first block no bar leaves (element 0 is no bar).
        const float* x = source + von - per;
        const int umfang = breite + per;
        // The smallest and largest magnitude (as bits: NaN above infinity) and the smallest and
        // largest value (they count only without NaN).
        int32_t amin = INT32_MAX, amax = 0, kmin = INT32_MAX, kmax = INT32_MIN;
        for (int t = von == per ? 1 : 0; t < umfang; ++t) {
            uint32_t u;
            std::memcpy(&u, &x[t], 4);
            const int32_t b = int32_t(u & 0x7fffffffu), k = ordnung(u);
            amin = std::min(amin, b);
            amax = std::max(amax, b);
            kmin = std::min(kmin, k);
            kmax = std::max(kmax, k);
        }
        if (amin == 0) return von;
        const float mn = ausOrdnung(kmin), mx = ausOrdnung(kmax);
        const ind_schritt::BlockUmfang bu = ind_schritt::ausBetraegen(amin, amax);
        const uint32_t schlecht = !bu.brauchbar, emax = bu.emax, emin = bu.emin;
        const bool exakt = (von > per || von < bis) && ind_schritt::exaktImUmfang(bu, summe, per);
        const float c = float((double(mn) + mx) / 2);
        uint32_t cb;
        std::memcpy(&cb, &c, 4);
        const int g = int(std::min(emin, std::max((cb >> 23) & 0xffu, 1u))) - 150;
        const double ymax = std::max(double(mx) - c, double(c) - mn);
        // The squares' unit stays far inside the doubles' normal range.
        bool quadrate = exakt && schlecht == 0 && emax < 254 && g >= -400 &&
                        2.0 * (per + 4) * ymax * ymax <= 0x1p52 * ind_schritt::zweiHoch(g) * ind_schritt::zweiHoch(g);
        // The bounds take the running sum for the exact window sum: after blocks that summed bar by
        // bar with roundings it may be off, and the bars then go by their means.
        if (quadrate) {
            double frisch = 0;
            for (int d = 1; d <= per; ++d) frisch += x[d];
            quadrate = frisch == (von == per ? summe : (summe + x[per]) - x[0]);
        }
        if (!exakt) {
            for (int i = von; i <= bis; ++i) {
                if (i > per) {
                    summe -= source[i - per];
                    summe += source[i];
                }
                fenster[i - von] = summe;
            }
        } else {
            if (quadrate) {
                double a = 0;
                for (int d = 1; d <= per; ++d) {
                    const double y = double(x[d]) - c;
                    a += y * y;
                }
                // The first window's sums as they are; then (xn - c)^2 - (xa - c)^2 =
                // (xn - xa) (xn + xa - 2c).
                const double zweiC = 2.0 * c, erste = summe;
                double q = 0;
                if (von == per) summe = 0;
                zweiSummen(source + von, x, breite, summe, q, fenster, syy,
                           [&](int t, const auto& xn, const auto& xa, auto& d, auto& dq) {
                               d = xn - xa;
                               dq = d * ((xn + xa) - zweiC);
                               if (t == 0) {
                                   if (von == per) d[0] = erste;
                                   dq[0] = a;
                               }
                           });
            } else {
                for (int t = 0; t < breite; ++t) fenster[t] = double(source[von + t]) - source[von - per + t];
                double a[1] = {summe};
                if (von == per) {
                    fenster[0] = summe;
                    a[0] = 0;
                }
                double* const d[1] = {fenster};
                ind_schritt::laufendeSummen<1>(breite, d, a);
                summe = a[0];
            }
        }
        if (!quadrate) {
            for (int t = 0; t < breite; ++t) mittel[t] = fenster[t] / per;
            streuungBlock(source, result, von, bis, per, mittel);
            continue;
        }
        // Per bar: q = Syy - Sy^2 / per is the sum of the squared deviations from the exact mean
        // to 4.1 units in the last place of Syy + Sy^2 / per; the rounded mean m adds at most
        // per (m - S / per)^2 <= 2^-106 S^2 / per <= 2^-106 per max x^2; the bar-by-bar sum lies
        // within (per + 4) 2^-52 of the sum around m. e bounds all three with wide margins
        // (|q| <= Syy + Sy^2 / per), and 2^-45 of it covers the roundings of the division, the
        // square root and of the tests below.
        const double dn = per, kehrN = 1.0 / dn, nc = dn * c,
                     kE = 0x1p-49 + 0x1p-45 + (dn + 4) * 0x1p-52,
                     eM = 0x1p-100 * dn * std::max(double(mx) * mx, double(mn) * mn);
        // Two loops, so that the chain of each bar stays short enough for many bars to run
        // side by side: the bounds and the candidate, then the tests.
        float* const ziel = result + von;
        for (int t = 0; t < breite; ++t) {
            const double sw = fenster[t], qq = syy[t], sy = sw - nc, p = (sy * sy) * kehrN;
            const double q = qq - p, b = std::fabs(q);
            const double e = (qq + p) * kE + eM;
            syy[t] = q - e;
            hoch[t] = q + e;
            mittel[t] = b * kehrN;
        }
        for (int t = breite; t < breite + 4; ++t) mittel[t] = 1;
        for (int t = 0; t < breite; t += 4) wurzelKandidaten(mittel + t, kandidat + t);
        int64_t unsicher = 0;
        for (int t = 0; t < breite; ++t) {
            const float f = kandidat[t];
            ziel[t] = f;
            // Inside the rounding interval of f: above per times the square of the midpoint below
            // it and below that of the midpoint above it. Half a float unit is 2^28 units of the
            // double (for a subnormal f less: a narrower interval), also across a power of two;
            // 0, infinity and NaN give NaN.
            const int64_t bits = std::bit_cast<int64_t>(double(f));
            const double unten = std::bit_cast<double>(bits - (int64_t{1} << 28)),
                         oben = std::bit_cast<double>(bits + (int64_t{1} << 28));
            const bool sicher = (syy[t] > dn * (unten * unten)) & (hoch[t] < dn * (oben * oben));
            fraglich[t] = !sicher;
            unsicher |= fraglich[t];
        }
        if (unsicher != 0)
            for (int t = 0; t < breite; ++t) {
                if (fraglich[t] == 0) continue;
                const double m = fenster[t] / per;
                double q = 0;
                for (int d = 1; d <= per; ++d) {
                    const double a = x[t + d] - m;
                    q += a * a;
                }
                result[von + t] = float(std::sqrt(q / per));
            }
    }
    return 0;
}
}  // namespace ind_stat

QVX6_VEKTOR void stabalt_l(float* source, float* result, int32_t count, int32_t n)
{
    const int per = n > ind_stat::kMaxStabPeriode ? ind_stat::kMaxStabPeriode : n;
    if (!(per < count) || per < 1) return;
    for (int i = 1; i <= per; ++i) result[i] = 0;
    // A result over its input is read again by later windows: bar by bar as written.
    const bool eigeneReihe = ind_schritt::getrennt(source, result, count);
    for (int von = per + 1; von <= count; von += ind_stat::kBlock) {
        const int bis = von + ind_stat::kBlock - 1 < count ? von + ind_stat::kBlock - 1 : int{count};
        if (eigeneReihe && ind_schritt::ohneLuecke(source, von - per + 1, bis)) {
            ind_stat::stabaltBlock(source, result, von, bis, per);
            continue;
        }
        for (int j = von; j <= bis; ++j) {
            double s = 0;
            int k = 0;
            for (int i = j - per + 1; i <= j; ++i)
                if (source[i] != 0) {
                    s += source[i];
                    ++k;
                }
            if (k > 0) result[j] = ind_stat::streuung(source, j - per + 1, j, s / k);
        }
    }
    for (int i = count; i >= 1 && source[i] == 0; --i) result[i] = 0;
}

void stabalt(float* source, float* result, int16_t count, int16_t n)
{
    stabalt_l(source, result, count, n);
}

QVX6_VEKTOR void vola_l(int32_t count, int32_t n, float x, int32_t p, float* source, float* result)
{
    const double lo = 1.0 - p / 100.0, hi = 1.0 + p / 100.0;
    for (int i = 1; i <= count; ++i) result[i] = 0;
    if (n >= count || n < 1) return;
    const double faktor = double(x) * 250.0;
    int k = 0;
    double s = 0, q = 0;
    float r = 0;
    for (int i = 2; i <= n + 1; ++i)
        if (ind_stat::rendite(source, i, 1, lo, hi, r)) {
            ++k;
            s += r;
            q += double(r) * r;
        }
    result[n + 1] = k >= 2 ? float(ind_stat::jahresStreuung(faktor, k, s, q)) : 0.0f;
    for (int i = n + 2; i <= count; ++i) {
        if (ind_stat::rendite(source, i - n, 1, lo, hi, r)) {
            --k;
            s -= r;
            q -= double(r) * r;
        }
        if (ind_stat::rendite(source, i, 1, lo, hi, r)) {
            ++k;
            s += r;
            q += double(r) * r;
        }
        result[i] = (k >= 2 && source[i] != 0) ? float(ind_stat::jahresStreuung(faktor, k, s, q)) : 0.0f;
    }
}

void vola(int16_t count, int16_t n, float x, int16_t p, float* source, float* result)
{
    vola_l(count, n, x, p, source, result);
}

void volatil(int16_t last, int16_t b, int16_t p, float* source, float* result)
{
    *result = 0;
    if (b < 1) return;  // the bars would never step back
    const double lo = 1.0 - p / 100.0, hi = 1.0 + p / 100.0;
    int k = 0;
    double s = 0, q = 0;
    float r = 0;
    for (int i = last; i - b >= 1; i -= b)
        if (ind_stat::rendite(source, i, b, lo, hi, r)) {
            ++k;
            s += r;
            q += double(r) * r;
        }
    if (k >= 2) *result = float(ind_stat::jahresStreuung(250.0 / b, k, s, q));
}

QVX6_VEKTOR void volatilchl_l(int32_t count, int32_t n, int32_t p, float* close, float* high, float* low, float* result)
{
    const float faktor = float(0.627 * std::sqrt(250.0));
    const double lo = 1.0 - p / 100.0, hi = 1.0 + p / 100.0;
    for (int i = 1; i <= count; ++i) {
        if (high[i] == 0) high[i] = close[i];
        if (low[i] == 0) low[i] = close[i];
    }
    if (n < 1) return;
    for (int i = 1; i <= n && i <= count; ++i) result[i] = 0;
    if (n > count) return;
    auto beitrag = [&](int i, double& v) {
        if (high[i] == 0 || low[i] == 0) return false;
        const double q = double(high[i]) / low[i];
        if (!(lo < q && q < hi)) return false;
        v = std::log(q);
        return true;
    };
    int k = 0;
    double s = 0, v = 0;
    for (int i = 1; i <= n; ++i)
        if (beitrag(i, v)) {
            ++k;
            s += v;
        }
    result[n] = (k >= 2 && s != 0) ? float(s * faktor / k) : 0.0f;
    for (int i = n + 1; i <= count; ++i) {
        if (beitrag(i - n, v)) {
            --k;
            s -= v;
        }
        if (beitrag(i, v)) {
            ++k;
            s += v;
        }
        result[i] = (k >= 2 && high[i] != 0) ? float(s * faktor / k) : 0.0f;
    }
}

void volatilchl(int16_t count, int16_t n, int16_t p, float* close, float* high, float* low, float* result)
{
    volatilchl_l(count, n, p, close, high, low, result);
}

void lineareregression(float* source, int16_t count, float* intercept, float* slope, float* rsquared)
{
    ind_stat::Summen sum;
    for (int i = 1; i <= count; ++i)
        if (source[i] != 0) sum.add(i, source[i]);
    sum.schreibe(intercept, slope, rsquared);
}

void lineareregression2(float* y, float* x, int16_t count, float* intercept, float* slope, float* rsquared)
{
    ind_stat::Summen sum;
    for (int i = 1; i <= count; ++i)
        if (y[i] != 0) sum.add(x[i], y[i]);
    sum.schreibe(intercept, slope, rsquared);
}

void lineareregressiontest(float* source, int16_t count, float* sumxx, float* sumyy, float* sumxy)
{
    ind_stat::Summen sum;
    for (int i = 1; i <= count; ++i)
        if (source[i] != 0) sum.add(i, source[i]);
    *sumxx = float(sum.sxx);
    *sumyy = float(sum.syy);
    *sumxy = float(sum.sxy);
    source[1] = float(sum.k);
    source[2] = float(sum.sx);
    source[3] = float(sum.sy);
}

namespace ind_stat {
constexpr int kRegBlock = 512;

}  // namespace ind_stat

QVX6_VEKTOR void lineareregressionfeld_l(float* source, float* result, int32_t n, int32_t last)
{
    if (!(n < last) || n < 1) return;
    ind_stat::Summen sum;
    for (int i = 1; i <= n; ++i) {
        result[i] = 0;
        if (source[i] != 0) sum.add(i, source[i]);
    }
    double b = sum.steigung();
    result[n] = float(n * b + sum.achse(b));
    // One bar the way every bar went before: the window moves on by one bar.
    const auto schritt = [&](int i) {
        if (source[i - n] != 0) sum.add(i - n, source[i - n], -1);
        if (source[i] == 0) {
            result[i] = 0;
            return;
        }
        sum.add(i, source[i]);
        b = sum.steigung();
        result[i] = float(i * b + sum.achse(b));
    };
    // The bar sums and their squares are exact integers below 2^53 (then any order gives them);
    // blocks whose value sums are exact as well (regressionsblockExakt) take those sums from
    // running differences four bars a step, the bar sums from closed forms, and the two
    // divisions of every bar side by side. Every other block goes bar by bar.
    if (!ind_schritt::getrennt(result, source, last) || double(n + 4) * last * double(last) >= 0x1p53) {
        for (int i = n + 1; i <= last; ++i) schritt(i);
        return;
    }
    const double dn = n, cx = double(n) * (n - 1) / 2, c1 = double(n) * (n - 1),
                 c2 = double(n - 1) * n * (2.0 * n - 1) / 6;
    // k * sxx - sx * sx of a window with data at every bar: n^2 (n^2 - 1) / 12, the same exact
    // integer at every bar while n^2 * last^2 stays below 2^53 (products exact).
    const bool konstant = n >= 2 && dn * dn * double(last) * double(last) < 0x1p53;
    const double kehrNenner = konstant ? 1.0 / (dn * dn * (dn * dn - 1) / 12) : 0.0;
    const double kehrN = 1.0 / dn;
    for (int von = n + 1; von <= last; von += ind_stat::kRegBlock) {
        const int bis = std::min(last, von + ind_stat::kRegBlock - 1), breite = bis - von + 1;
        // The sums of y and of bar * y (bar at most bis) exact in every order.
        const ind_schritt::BlockUmfang umfang = ind_schritt::blockUmfang(source, von - n, bis);
        if (!ind_schritt::exaktImUmfang(umfang, sum.sy, n) || !ind_schritt::exaktImUmfang(umfang, sum.sxy, n, bis)) {
            for (int i = von; i <= bis; ++i) schritt(i);
            continue;
        }
        double sy[ind_stat::kRegBlock + 4], sxy[ind_stat::kRegBlock + 4];
        ind_stat::zweiSummen(source + von, source + von - n, breite, sum.sy, sum.sxy, sy, sxy,
                             [&](int t, const auto& xn, const auto& xa, auto& d, auto& dxy) {
                                 const ind_schritt::V4d ii = (ind_schritt::V4d{0, 1, 2, 3} + double(von)) + double(t);
                                 d = xn - xa;
                                 dxy = ii * xn - (ii - dn) * xa;
                             });
        // The value at bar von + u, with the steps and roundings of every bar before.
        const auto genau = [&](int u) {
            const double ii = von + u;
            const double k = dn, sx = dn * ii - cx, sxx = (dn * ii * ii - ii * c1) + c2;
            const double nenner = k * sxx - sx * sx;
            const double bu = nenner != 0 ? (k * sxy[u] - sx * sy[u]) / nenner : 0.0;
            const double au = (sy[u] - bu * sx) / k;
            return float(ii * bu + au);
        };
        if (!konstant) {
            for (int u = 0; u < breite; ++u) result[von + u] = genau(u);
        } else {
            // The divisor is the same exact integer at every bar: multiplying by its reciprocal
            // leaves each result within E of the divided one (a bound of the roundings with a
            // wide margin). Where no float rounding boundary lies within E the float is the
            // same; the few bars where one does are divided as before.
            int32_t unsicher = 0;
            int32_t fraglich[ind_stat::kRegBlock];
            for (int u = 0; u < breite; ++u) {
                const double ii = von + u;
                const double sx = dn * ii - cx;
                const double bu = (dn * sxy[u] - sx * sy[u]) * kehrNenner;
                const double tu = bu * sx;
                const double au = (sy[u] - tu) * kehrN;
                const double wu = ii * bu, r = wu + au;
                const double e = 0x1p-46 * (std::fabs(wu) + (std::fabs(tu) + std::fabs(sy[u])) * kehrN + std::fabs(r));
                const float unten = float(r - e), oben = float(r + e);
                uint32_t bu32, bo32;
                std::memcpy(&bu32, &unten, 4);
                std::memcpy(&bo32, &oben, 4);
                fraglich[u] = bu32 != bo32;
                unsicher |= fraglich[u];
                result[von + u] = unten;
            }
            if (unsicher != 0)
                for (int u = 0; u < breite; ++u)
                    if (fraglich[u] != 0) result[von + u] = genau(u);
        }
        sum.k = dn;
        sum.sx = dn * bis - cx;
        sum.sxx = (dn * bis * double(bis) - double(bis) * c1) + c2;
    }
}

void lineareregressionfeld(float* source, float* result, int16_t n, int16_t last)
{
    lineareregressionfeld_l(source, result, n, last);
}

void residual(float* source, int16_t count, float a, float b, float* result)
{
    if (count < 2) {
        *result = 0;
        return;
    }
    double q = 0;
    for (int i = 2; i <= count; ++i) {
        const double d = source[i] - (double(a) + double(b) * i);
        q += d * d;
    }
    *result = float(std::sqrt(q / (count - 1)));
}

void matrix(float* coefficients, float* righthand, int16_t n)
{
    auto m = [&](int r, int c) -> float& { return coefficients[r + n * c]; };
    for (int p = 0; p < n; ++p) {
        const double pivot = m(p, p);
        if (pivot == 0) continue;
        for (int c = 0; c <= n; ++c) m(p, c) = float(m(p, c) / pivot);
        righthand[p] = float(righthand[p] / pivot);
        for (int r = 0; r < n; ++r) {
            if (r == p) continue;
            const double f = m(r, p);
            if (f == 0) continue;
            for (int c = 0; c <= n; ++c) m(r, c) = float(m(r, c) - f * m(p, c));
            righthand[r] = float(righthand[r] - f * righthand[p]);
        }
    }
}

void blackscholes(float* price, float volatility, int16_t days, float rate, float s, float k, int16_t put)
{
    *price = 0;
    if (!(k > 0 && s > 0 && volatility > 0 && days > 0)) return;
    const double sigma = volatility / 100.0, t = days / 365.0, r = rate / 100.0;
    const double pv = k * std::exp(-r * t);
    const double st = sigma * std::sqrt(t);
    const double d1 = std::log(s / pv) / st + st / 2.0;
    const double d2 = d1 - st;
    const double wert = put == 0 ? s * ind_stat::normalVerteilung(d1) - pv * ind_stat::normalVerteilung(d2)
                                 : pv * ind_stat::normalVerteilung(-d2) - s * ind_stat::normalVerteilung(-d1);
    *price = std::fabs(wert) < 0.01 ? 0.0f : float(wert);
}

void opti(float* signal, float* price, float* condition1, float* condition2, float* factor, float* longresult,
          float* shortresult, int16_t last, int32_t /*unused*/, int16_t first, float upper, float lower,
          int16_t* switches)
{
    *longresult = 1;
    *shortresult = 1;
    *switches = 0;
    if (first < 1) first = 1;
    bool lang = signal[first] >= 1;
    float einstieg = price[first];
    for (int i = first + 1; i <= last; ++i) {
        const bool wechsel = ((!lang && signal[i] >= upper) || (lang && signal[i] < lower)) &&
                             condition1[i] != 0 && condition2[i] != 0;
        if (!wechsel) continue;
        ++*switches;
        const bool warLang = lang;
        lang = !lang;
        float neu = price[i];
        for (int j = i + 1; neu == 0 && j <= last; ++j) neu = price[j];
        if (*switches >= 2 && einstieg != 0 && neu != 0) {
            if (warLang) *longresult = float(double(*longresult) * neu / einstieg * *factor);
            else *shortresult = float(double(*shortresult) * einstieg / neu * *factor);
        }
        einstieg = neu;
    }
    if (last >= 1 && price[last] != 0 && einstieg != 0) {
        if (lang) *longresult = float(double(*longresult) * price[last] / einstieg);
        else *shortresult = float(double(*shortresult) * einstieg / price[last]);
    }
}

void roundzahl(float x, float* result)
{
    if (!(x > 0)) return;
    // log10 gives exact powers of ten where ln x / ln 10 falls just below them (1000 -> 2.9999...)
    const double p = std::pow(10.0, std::trunc(std::log10(double(x))));
    const double q = x / p;
    const double m = q >= 5 ? 5 : q >= 2 ? 2 : 1;
    *result = float(m * p);
}

void log_10(float x, float* result)
{
    if (!(x > 0)) return;
    *result = float(std::log(double(x)) / std::log(10.0));
}

void wurzel(float* value)
{
    if (*value >= 0) *value = float(std::sqrt(double(*value)));
}
