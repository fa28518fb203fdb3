#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/vector_units.h"
#include "libs/indicators/averages.h"
#include "libs/indicators/trend.h"
#include "libs/indicators/gap_loops.h"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace ind_trend {
constexpr float kAndereSeite = 999999.0f;

// A missing high or low takes the bar's close, in the caller's series.
void ergaenzeHochTief(float* close, float* high, float* low, int count)
{
    for (int i = 1; i <= count; ++i) {
        if (high[i] == 0) high[i] = close[i];
        if (low[i] == 0) low[i] = close[i];
    }
}

int ersterKurs(const float* close, int count)
{
    for (int i = 1; i <= count; ++i)
        if (close[i] != 0) return i;
    return 0;
}

double groessteSpanne(double a, double b, double c)
{
    double m = a > b ? a : b;
    return m > c ? m : c;
}
}  // namespace ind_trend

namespace ind_trend {
using V4f = float __attribute__((vector_size(16)));
using V4d = double __attribute__((vector_size(32)));
using V4i = int32_t __attribute__((vector_size(16)));

// Built from the four floats: GCC 12 turns a conversion of a loaded float vector into two
// halves put together, where this is one conversion from memory.
inline void ladeVier(const float* p, V4d& d) { d = V4d{p[0], p[1], p[2], p[3]}; }

// The A/D shares ((c - l) - (h - c)) / (h - l) * v of bars i..i+3 side by side, with their ranges.
inline void adAnteile(const float* close, const float* high, const float* low, const float* volume, int32_t i,
                      V4d& anteil, V4d& spanne)
{
    V4d h, l, c, v;
    ladeVier(high + i, h);
    ladeVier(low + i, l);
    ladeVier(close + i, c);
    ladeVier(volume + i, v);
    spanne = h - l;
    anteil = ((c - l) - (h - c)) / spanne * v;
}
}  // namespace ind_trend

QVX6_VEKTOR void accdist_l(float* close, float* high, float* low, float* volume, float* result, int32_t count, int32_t start)
{
    // The total runs in double and is rounded only where it is stored: a float total would put
    // two conversions into the chain every bar waits on.
    double summe = 0;
    const int von = start < 1 ? 1 : start;
    // With the result apart from the inputs, four bars a step: their shares side by side (the
    // divisions too) for the next four bars while the chain adds the four before; a bar without
    // a range adds 0 and keeps its result.
    if (ind_schritt::ausgabenGetrennt(count, {result}, {close, high, low, volume}) && count - von >= 7) {
        using namespace ind_trend;
        const auto anteile = [&](int i, V4d& t, V4d& spanne) {
            V4d x;
            adAnteile(close, high, low, volume, i, x, spanne);
            t = spanne == 0 ? V4d{} : x;
        };
        V4d t, sp;
        anteile(von, t, sp);
        int i = von;
        for (; i + 7 <= count; i += 4) {
            V4d tn, spn;
            anteile(i + 4, tn, spn);
            V4d s;
            s[0] = summe += t[0];
            s[1] = summe += t[1];
            s[2] = summe += t[2];
            s[3] = summe += t[3];
            V4f alt;
            std::memcpy(&alt, result + i, 16);
            const V4f neu = __builtin_convertvector(s, V4f);
            const V4i ohne = __builtin_convertvector(sp == 0, V4i);
            const V4f r = ohne ? alt : neu;
            std::memcpy(result + i, &r, 16);
            t = tn;
            sp = spn;
        }
        for (; i <= count; ++i) {
            const double h = high[i], l = low[i], c = close[i];
            if (h - l == 0) continue;
            summe += ((c - l) - (h - c)) / (h - l) * volume[i];
            result[i] = float(summe);
        }
        return;
    }
    for (int i = von; i <= count; ++i) {
        const double h = high[i], l = low[i], c = close[i];
        if (h - l == 0) continue;
        summe += ((c - l) - (h - c)) / (h - l) * volume[i];
        result[i] = float(summe);
    }
}

void accdist(float* close, float* high, float* low, float* volume, float* result, int16_t count, int16_t start)
{
    accdist_l(close, high, low, volume, result, count, start);
}

namespace ind_trend {

// accdist and chaikin's two averages in one pass where every bar has a range (so accdist writes
// every bar), the total starts with a value other than 0 and the arrays lie apart: the same
// steps as the three passes, which then no longer wait for each other. False where a condition
// fails (and off x86-64, where the passes take every series): before anything is written, or at a
// block with a bar without a range, where the passes write again every bar written so far (all
// of them had a range and a total other than 0 at start) and no bar of that block was written.
inline bool chaikinGerade(const float* close, const float* high, const float* low, const float* volume,
                          float* result, float* work1, float* work2, float a1, float a2, int32_t count, int32_t start)
{
#if defined(__x86_64__)
    if (start < 1 || start > count || a1 == 1.0f || a2 == 1.0f ||
        !ind_schritt::ausgabenGetrennt(count, {result, work1, work2}, {close, high, low, volume}))
        return false;
    // A high equal to the low has no range (a range of infinities, which the double difference
    // would not call 0, only takes the passes). Each block is tested as it comes, while its bars
    // go into the cache for its steps: a long series is read once.
    const auto ohneSpanne = [&](int32_t von, int32_t bis) {
        int32_t ohne = 0;
        for (int32_t i = von; i <= bis; ++i) ohne |= high[i] == low[i];
        return ohne != 0;
    };
    if (ohneSpanne(start, start)) return false;
    const auto schritt = [&](int32_t i) {
        const double h = high[i], l = low[i], c = close[i];
        return ((c - l) - (h - c)) / (h - l) * volume[i];
    };
    double summe = schritt(start);
    float gespeichert = float(summe);
    if (gespeichert == 0.0f) return false;
#if defined(__GNUC__)
    // The factors as the floats they are: GCC 12 otherwise takes the caller's unrounded
    // quotients into the vector of both factors below.
    __asm__("" : "+x"(a1), "+x"(a2));
#endif
    const double x1 = a1, x2 = a2;
    // The averages run in double as meanexpo's chain, both in the two lanes of one vector (one
    // multiply, one multiply and one add a bar for both); the total runs in both lanes of
    // another, so that its float and back is both lanes' factor. The difference is taken of the
    // stored values.
    const __m128d xv = _mm_set_pd(x2, x1), yv = _mm_set_pd(1.0 - x2, 1.0 - x1);
    __m128d e = _mm_set1_pd(double(gespeichert));
    work1[start] = gespeichert;
    work2[start] = gespeichert;
    result[start] = 0.0f;  // both averages start on the same value
    // Bar i's step from the total's vector; its float goes to *g.
    const auto schrittE = [&](__m128d& s, double anteil, float* g) {
        s = _mm_add_pd(s, _mm_set1_pd(anteil));
        const __m128 f = _mm_cvtpd_ps(s);
        _mm_store_ss(g, f);
        e = _mm_add_pd(_mm_mul_pd(xv, _mm_cvtps_pd(f)), _mm_mul_pd(yv, e));
        return e;
    };
    const auto differenz = [&](int32_t i) {
        const float f1 = work1[i], f2 = work2[i];
        result[i] = (f1 == 0 || f2 == 0) ? 0.0f : float(double(f1) - f2);
    };
    // Four bars a step: the shares of the four bars after the next four side by side (the
    // divisions too; eight bars ahead, so that bars still on their way from memory do not hold
    // the chains up) while the chains take the four before; the four bars' averages are rounded
    // to floats and their differences taken side by side. A block of bars keeps its totals'
    // floats: a total of 0 in it (a bar without data, over which the averages carry) takes the
    // block again bar by bar from where it began.
    constexpr int32_t kBlock = 256;
    float summen[kBlock];
    alignas(32) double anteile[kBlock + 4];
    const auto vierAnteile = [&](int32_t i, double* ziel) {
        V4d t, spanne;
        adAnteile(close, high, low, volume, i, t, spanne);
        std::memcpy(ziel, &t, 32);
    };
    const __m128 null4 = _mm_setzero_ps();
    // Bars i..i+3 from their averages' vectors: both floats stored, and their difference where
    // neither is 0 (the double difference of two floats rounds to the same float).
    const auto vierAusgaben = [&](int32_t i, const __m128d& ea, const __m128d& eb, const __m128d& ec,
                                  const __m128d& ed) {
        const __m128 ab = _mm_movelh_ps(_mm_cvtpd_ps(ea), _mm_cvtpd_ps(eb));
        const __m128 cd = _mm_movelh_ps(_mm_cvtpd_ps(ec), _mm_cvtpd_ps(ed));
        const __m128 f1 = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 f2 = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
        _mm_storeu_ps(work1 + i, f1);
        _mm_storeu_ps(work2 + i, f2);
        const __m128 gilt = _mm_and_ps(_mm_cmpneq_ps(f1, null4), _mm_cmpneq_ps(f2, null4));
        _mm_storeu_ps(result + i, _mm_and_ps(gilt, _mm_sub_ps(f1, f2)));
    };
    for (int32_t anfang = start + 1; anfang <= count; anfang += kBlock) {
        const int32_t laenge = count - anfang + 1 < kBlock ? count - anfang + 1 : kBlock;
        if (ohneSpanne(anfang, anfang + laenge - 1)) return false;
        const double summeVorher = summe;
        const __m128d eVorher = e;
        __m128d s = _mm_set1_pd(summe);
        int32_t k = 0;
        if (laenge >= 4) vierAnteile(anfang, anteile);
        if (laenge >= 8) vierAnteile(anfang + 4, anteile + 4);
        // The floats of four bars are made and stored while the chains take the next four:
        // made right after their last step, they took the units the next step waits for.
        if (k + 4 <= laenge) {
            if (k + 12 <= laenge) vierAnteile(anfang + k + 8, anteile + k + 8);
            __m128d ea = schrittE(s, anteile[k], summen + k);
            __m128d eb = schrittE(s, anteile[k + 1], summen + k + 1);
            __m128d ec = schrittE(s, anteile[k + 2], summen + k + 2);
            __m128d ed = schrittE(s, anteile[k + 3], summen + k + 3);
            for (k += 4; k + 4 <= laenge; k += 4) {
                if (k + 12 <= laenge) vierAnteile(anfang + k + 8, anteile + k + 8);
                const __m128d na = schrittE(s, anteile[k], summen + k);
                vierAusgaben(anfang + k - 4, ea, eb, ec, ed);
                eb = schrittE(s, anteile[k + 1], summen + k + 1);
                ec = schrittE(s, anteile[k + 2], summen + k + 2);
                ed = schrittE(s, anteile[k + 3], summen + k + 3);
                ea = na;
            }
            vierAusgaben(anfang + k - 4, ea, eb, ec, ed);
        }
        for (; k < laenge; ++k) {
            const __m128d ea = schrittE(s, schritt(anfang + k), summen + k);
            work1[anfang + k] = float(_mm_cvtsd_f64(ea));
            work2[anfang + k] = float(_mm_cvtsd_f64(_mm_unpackhi_pd(ea, ea)));
            differenz(anfang + k);
        }
        summe = _mm_cvtsd_f64(s);
        int32_t null = 0;
        for (k = 0; k < laenge; ++k) null |= summen[k] == 0.0f;
        if (null == 0) continue;
        summe = summeVorher;
        e = eVorher;
        for (k = 0; k < laenge; ++k) {
            const int32_t i = anfang + k;
            summe += schritt(i);
            gespeichert = float(summe);
            if (gespeichert == 0.0f) {
                work1[i] = work2[i] = 0.0f;
            } else {
                e = _mm_add_pd(_mm_mul_pd(xv, _mm_set1_pd(double(gespeichert))), _mm_mul_pd(yv, e));
                work1[i] = float(_mm_cvtsd_f64(e));
                work2[i] = float(_mm_cvtsd_f64(_mm_unpackhi_pd(e, e)));
            }
            differenz(i);
        }
    }
    return true;
#else
    (void)close, (void)high, (void)low, (void)volume, (void)result, (void)work1, (void)work2;
    (void)a1, (void)a2, (void)count, (void)start;
    return false;
#endif
}

}  // namespace ind_trend

QVX6_VEKTOR void chaikin_l(float* close, float* high, float* low, float* volume, float* result, float* work1, float* work2,
             int32_t a, int32_t b, int32_t count, int32_t start)
{
    if (ind_trend::chaikinGerade(close, high, low, volume, result, work1, work2, float(2.0 / (a + 1.0)),
                                 float(2.0 / (b + 1.0)), count, start))
        return;
    accdist_l(close, high, low, volume, result, count, start);
    meanexpo_l(result, work1, count, float(2.0 / (a + 1.0)), start);
    meanexpo_l(result, work2, count, float(2.0 / (b + 1.0)), start);
    for (int i = start < 1 ? 1 : start; i <= count; ++i)
        result[i] = (work1[i] == 0 || work2[i] == 0) ? 0.0f : float(double(work1[i]) - work2[i]);
}

void chaikin(float* close, float* high, float* low, float* volume, float* result, float* work1, float* work2, int16_t a, int16_t b, int16_t count, int16_t start)
{
    chaikin_l(close, high, low, volume, result, work1, work2, a, b, count, start);
}

QVX6_VEKTOR void onbalancevolume_l(float* volume, float* close, float* result, int32_t count, int32_t type, float* minimum,
                     float* maximum)
{
    using ind_schritt::getrennt;
    *minimum = 999999.0f;
    *maximum = -999999.0f;
    int s = 1;
    while (s <= count && !(close[s] > 0)) ++s;
    if (s > count) return;
    float summe = 0;
    float vorher = 0;  // nearest earlier close above 0; 0 while there is none
    int i = s;
    // While every bar has a close and a volume, total and extremes stay in registers and the
    // direction picks one of the two sums without a jump; the first bar without goes on below.
    if (getrennt(minimum, 0, maximum, 0) && getrennt(result, volume, count) && getrennt(result, close, count) &&
        getrennt(minimum, 0, volume, count) && getrennt(minimum, 0, close, count) &&
        getrennt(minimum, 0, result, count) && getrennt(maximum, 0, volume, count) &&
        getrennt(maximum, 0, close, count) && getrennt(maximum, 0, result, count)) {
        float mn = *minimum, mx = *maximum;
        const auto gerade = [&](auto schritt) {
            for (; i <= count; ++i) {
                const float c = close[i], v = volume[i];
                if (!(c > 0 && v > 0)) break;
                summe = schritt(c, v);
                result[i] = summe;
                mx = summe > mx ? summe : mx;
                mn = summe < mn ? summe : mn;
                vorher = c;
            }
        };
        if (type == 1 || type == 3) {
            // The total is never -0, so adding 0 keeps it; a float sum rounds as the double sum
            // rounded back. The first bar (vorher 0) adds its volume. The direction is a select
            // on the bits: up and down fall at random, and a jump there costs more than the add.
            // Each bar's step depends on its inputs alone, so a block's steps are taken side by side
            // first; then only the total runs bar by bar.
            using ind_schritt::waehle;
            constexpr int kBlock = 256;
            float schritt[kBlock];
            while (i <= count) {
                const int m = count - i + 1 < kBlock ? count - i + 1 : kBlock;
                int32_t alle = -1;
                for (int k = 0; k < m; ++k) alle &= (close[i + k] > 0.0f) & (volume[i + k] > 0.0f) ? -1 : 0;
                int mit = m;
                if (alle != -1) {
                    mit = 0;
                    while (close[i + mit] > 0.0f && volume[i + mit] > 0.0f) ++mit;
                }
                if (mit == 0) break;
                const float* c = close + i;
                const float* v = volume + i;
                schritt[0] = waehle(c[0] > vorher, v[0], waehle(c[0] < vorher, -v[0], 0.0f));
                for (int k = 1; k < mit; ++k)
                    schritt[k] = waehle(c[k] > c[k - 1], v[k], waehle(c[k] < c[k - 1], -v[k], 0.0f));
                for (int k = 0; k < mit; ++k) {
                    summe = summe + schritt[k];
                    result[i + k] = summe;
                    mx = summe > mx ? summe : mx;
                    mn = summe < mn ? summe : mn;
                }
                i += mit;
                vorher = close[i - 1];
                if (mit < m) break;
            }
        } else {
            gerade([&](float c, float v) { return float(summe + v * (vorher > 0 ? double(c) - vorher : 1.0)); });
        }
        *minimum = mn;
        *maximum = mx;
    }
    for (; i <= count; ++i) {
        if (close[i] > 0 && volume[i] > 0) {
            const double aenderung = vorher > 0 ? double(close[i]) - vorher : 1.0;
            if (type == 1 || type == 3) {
                if (aenderung > 0) summe = float(double(summe) + volume[i]);
                else if (aenderung < 0) summe = float(double(summe) - volume[i]);
            } else {
                summe = float(summe + volume[i] * aenderung);
            }
            result[i] = summe;
            if (summe > *maximum) *maximum = summe;
            if (summe < *minimum) *minimum = summe;
        } else {
            result[i] = 0;
        }
        if (close[i] > 0) vorher = close[i];
    }
}

void onbalancevolume(float* volume, float* close, float* result, int16_t count, int16_t type, float* minimum, float* maximum)
{
    onbalancevolume_l(volume, close, result, count, type, minimum, maximum);
}

void adva(float* source, float* advance, float* total, int16_t n, int16_t last)
{
    if (n < 0) return;  // would compare with bars after last
    const int von = n + 1 < 1 ? 1 : n + 1;
    // No bar to compare: the series may end before von, and nothing of it is read.
    if (von > last) return;
    using ind_schritt::getrennt;
    if (getrennt(source, advance, last) && getrennt(source, total, last) && getrennt(advance, total, last)) {
        // Separate arrays, per block of bars: the plain loop where every compared bar has data,
        // testing the bars of the next block as it goes; otherwise every bar written without
        // jumps. Subtracting +0 leaves every value as it is (-0 too), and t - (-1) is t + 1, so a
        // bar not compared keeps its values.
        constexpr int kBlock = 1024;
        const auto mitDaten = [source](int erster, int letzter) {
            int32_t ja = -1;
#pragma omp simd reduction(& : ja)
            for (int i = erster; i <= letzter; ++i) ja &= source[i] > 0.0f ? -1 : 0;
            return ja == -1;
        };
        // The last bar so far without data; a block takes the plain loop only when every bar it
        // compares with lies after it.
        int luecke = 0;
        for (int j = von - 1; j >= 1; --j)
            if (!(source[j] > 0.0f)) {
                luecke = j;
                break;
            }
        bool frei = mitDaten(von, von + kBlock - 1 < last ? von + kBlock - 1 : int{last});
        for (int anfang = von; anfang <= last; anfang += kBlock) {
            const int ende = anfang + kBlock - 1 < last ? anfang + kBlock - 1 : int{last};
            const int m = ende - anfang + 1;
            const int weiter = ende + 1;  // the next block
            const int m2 = (weiter + kBlock - 1 < last ? weiter + kBlock - 1 : int{last}) - weiter + 1;
            const float* x = source + anfang;
            const float* y = x - n;
            float* t = total + anfang;
            float* a = advance + anfang;
            if (frei && luecke < anfang - n) {
                if (m2 == m) {
                    const float* x2 = source + weiter;
                    int32_t ja = -1;
#pragma GCC ivdep
#pragma GCC unroll 2
                    for (int k = 0; k < m; ++k) {
                        const float xv = x[k], yv = y[k];
                        ja &= x2[k] > 0.0f ? -1 : 0;
                        t[k] += 1.0f;
                        a[k] += xv > yv ? 1.0f : -1.0f;
                    }
                    frei = ja == -1;
                    continue;
                }
#pragma omp simd
                for (int k = 0; k < m; ++k) {
                    t[k] += 1.0f;
                    a[k] += x[k] > y[k] ? 1.0f : -1.0f;
                }
            } else {
                for (int k = 0; k < m; ++k) {
                    const bool vergleichbar = (x[k] > 0) & (y[k] > 0);
                    const float zaehler = vergleichbar ? -1.0f : 0.0f;
                    const float schritt = vergleichbar ? (x[k] > y[k] ? -1.0f : 1.0f) : 0.0f;
                    t[k] -= zaehler;
                    a[k] -= schritt;
                }
                for (int k = m - 1; k >= 0; --k)
                    if (!(x[k] > 0.0f)) {
                        luecke = anfang + k;
                        break;
                    }
            }
            frei = m2 > 0 && mitDaten(weiter, weiter + m2 - 1);
        }
        return;
    }
    for (int i = von; i <= last; ++i) {
        if (!(source[i] > 0 && source[i - n] > 0)) continue;
        total[i] += 1.0f;
        advance[i] += source[i] > source[i - n] ? 1.0f : -1.0f;
    }
}

namespace ind_trend {

// The three averages without marks of plusminusdm, where all three series have their first value
// at the same bar f and no gap after it and the arrays lie apart: each average takes the same
// steps as meanextraohne from bar 1 (marks by selects), but the three run side by side. The
// window ending at p = f + n - 1 first, then the bars after it in blocks of up to kBlock, in order.
class DreiOhneMarken {
public:
    static constexpr int32_t kBlock = 512;
    static constexpr float kMarke = 999999.0f;

    DreiOhneMarken(const std::array<const float*, 3>& q, const std::array<float*, 3>& z, int32_t n)
        : q_(q), z_(z), n_(n)
    {
    }

    // The first bar f with data (0 = none) where bars 1..f - 1 of all three are 0 and f..bis have
    // no gap; bars after bis are not looked at.
    static int32_t ersterWert(const std::array<const float*, 3>& q, int32_t bis)
    {
        int32_t f = 1;
        while (f <= bis && q[0][f] == 0.0f) ++f;
        for (const float* s : q) {
            for (int32_t i = 1; i < f && i <= bis; ++i)
                if (s[i] != 0.0f) return 0;
            if (!ind_schritt::ohneLuecke(s, f, bis)) return 0;
        }
        return f;
    }

    // The window of bars f..p, written at bar p.
    void beginne(int32_t f, int32_t p)
    {
        for (int k = 0; k < 3; ++k) {
            sum_[k] = 0;
            mk_[k] = 0;
            for (int32_t i = f; i <= p; ++i) {
                if (q_[k][i] == kMarke) ++mk_[k];
                else sum_[k] += q_[k][i];
            }
            z_[k][p] = mk_[k] >= n_ ? 0.0f : static_cast<float>(sum_[k] / (n_ - mk_[k]));
        }
    }

    // Bars von..bis, the next after the bars so far.
    void block(int32_t von, int32_t bis)
    {
        using ind_schritt::waehle;
        const int32_t n = n_;
        // Where the window sums of all three are exact (exakterBlock) they come from running
        // differences, four bars a step (below); other blocks take the steps bar by bar.
        bool exakt = true, markiert[3];
        for (int k = 0; k < 3; ++k) {
            const ind_schritt::BlockUmfang u = ind_schritt::blockUmfang(q_[k], von - n, bis, kMarke);
            exakt = exakt && ind_schritt::exaktImUmfang(u, sum_[k], n);
            markiert[k] = u.markiert;
        }
        // Bars i..bis of average k one by one, from the running sum and count of marks.
        const auto einzeln = [&](int k, int32_t i, double sum, int32_t mk) {
            const float* s = q_[k];
            float* t = z_[k];
            for (; i <= bis; ++i) {
                const float neu = s[i], alt = s[i - n];
                const bool neuMarke = neu == kMarke, altMarke = alt == kMarke;
                mk += neuMarke;
                sum += waehle(neuMarke, 0.0, double(neu));
                mk -= altMarke;
                sum -= waehle(altMarke, 0.0, double(alt));
                t[i] = mk >= n ? 0.0f : static_cast<float>(sum / (n - mk));
            }
            sum_[k] = sum;
            mk_[k] = mk;
        };
        if (!exakt) {
            for (int k = 0; k < 3; ++k) einzeln(k, von, sum_[k], mk_[k]);
            return;
        }
        // Exact sums may be added in any order: four bars a step, the changes of the sum and of
        // the count of marks summed within the vector, then the running values before them
        // added, so that each chain waits for one add every four bars; the divisions of the four
        // bars side by side.
        using V4l = int64_t __attribute__((vector_size(32)));
        const V4f marke = {kMarke, kMarke, kMarke, kMarke};
        const V4d markeD = V4d{} + double(kMarke);
        const V4i nv = V4i{} + n;
        // Without a mark in the windows (as the true ranges) the count stays and needs no step.
        const auto vier = [&](const float* q, float* t, V4d& summe, V4i& marken, int32_t& i, auto mitMarken) {
            for (; i + 3 <= bis; i += 4) {
                const float* e = q + i;
                const float* a = e - n;
                // Each four floats into doubles in one conversion (ladeVier); a mark then counts
                // as the float 0 would, +0.
                V4d neu, alt;
                ladeVier(e, neu);
                ladeVier(a, alt);
                V4i c = {};
                if constexpr (decltype(mitMarken)::value) {
                    V4f nf, af;
                    std::memcpy(&nf, e, 16);
                    std::memcpy(&af, a, 16);
                    c = (af == marke) - (nf == marke);  // +1 for a mark entering, -1 for a mark leaving
                    c += __builtin_shufflevector(V4i{}, c, 0, 4, 5, 6);
                    c += __builtin_shufflevector(V4i{}, c, 0, 1, 4, 5);
                    neu = neu == markeD ? V4d{} : neu;
                    alt = alt == markeD ? V4d{} : alt;
                }
                V4d d = neu - alt;
                d += __builtin_shufflevector(V4d{}, d, 0, 4, 5, 6);
                d += __builtin_shufflevector(V4d{}, d, 0, 1, 4, 5);
                const V4d w = summe + d;
                summe += __builtin_shufflevector(d, d, 3, 3, 3, 3);
                const V4i teiler = nv - (marken + c);
                if constexpr (decltype(mitMarken)::value) marken += __builtin_shufflevector(c, c, 3, 3, 3, 3);
                // A divisor of 0 gives a value the select drops.
                // The divisors built from their lanes: one conversion, not two halves.
                const V4d geteilt = w / V4d{double(teiler[0]), double(teiler[1]), double(teiler[2]), double(teiler[3])};
                const V4f r = __builtin_convertvector(geteilt, V4f);
                const V4f aus = teiler <= 0 ? V4f{} : r;
                std::memcpy(t + i, &aus, 16);
            }
        };
        for (int k = 0; k < 3; ++k) {
            const float* q = q_[k];
            float* t = z_[k];
            V4d summe = V4d{} + sum_[k];
            V4i marken = V4i{} + mk_[k];
            int32_t i = von;
            if (markiert[k]) vier(q, t, summe, marken, i, std::true_type{});
            else vier(q, t, summe, marken, i, std::false_type{});
            einzeln(k, i, summe[0], marken[0]);
        }
    }

private:
    std::array<const float*, 3> q_;
    std::array<float*, 3> z_;
    int32_t n_;
    double sum_[3] = {0, 0, 0};
    int32_t mk_[3] = {0, 0, 0};
};

// The averages of the three series in one pass where DreiOhneMarken may take them; false, with
// nothing written, where a condition fails.
inline bool dreiOhneMarken(const std::array<const float*, 3>& q, const std::array<float*, 3>& z, int32_t count,
                           int32_t n)
{
    if (n < 1 || int64_t{n} - 1 >= count ||
        !ind_schritt::ausgabenGetrennt(count, {z[0], z[1], z[2]}, {q[0], q[1], q[2]}))
        return false;
    const int32_t f = DreiOhneMarken::ersterWert(q, count);
    if (f == 0 || f > count - n + 1) return false;
    DreiOhneMarken m(q, z, n);
    m.beginne(f, f + n - 1);
    for (int32_t von = f + n; von <= count; von += DreiOhneMarken::kBlock)
        m.block(von, std::min(count, von + DreiOhneMarken::kBlock - 1));
    return true;
}

// Directional movement and true range of bar i against bar vor. Up and down moves change sides
// at random, so both are taken by selects, not branches.
inline void bewegung(const float* close, const float* high, const float* low, float* plusdm, float* minusdm,
                     float* truerange, int32_t i, int32_t vor)
{
    using ind_schritt::waehle;
    double auf = double(high[i]) - high[vor];
    double ab = double(low[vor]) - low[i];
    auf = waehle(auf < 0, 0.0, auf);
    ab = waehle(ab < 0, 0.0, ab);
    const bool oben = auf > ab;
    plusdm[i] = waehle(oben, float(auf), kAndereSeite);
    minusdm[i] = waehle(oben | (ab == 0), kAndereSeite, float(ab));
    const double h = high[i], l = low[i], pc = close[vor];
    truerange[i] = float(groessteSpanne(std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)));
}

// plusminusdm in one pass over blocks of bars where close, high and low have data from the first
// close on, no true range is 0 and all arrays lie apart: each block's movements, then
// their averages, while the block is in the cache. The same steps as the passes one after the
// other; false where a condition fails, and the passes then write every bar this wrote.
inline bool plusminusdmBloecke(float* close, float* high, float* low, float* plusdm, float* minusdm,
                               float* truerange, float* splusdm, float* sminusdm, float* struerange, int32_t n,
                               int32_t count)
{
    if (n < 1 || int64_t{n} - 1 >= count ||
        !ind_schritt::ausgabenGetrennt(count, {plusdm, minusdm, truerange, splusdm, sminusdm, struerange},
                                       {close, high, low}))
        return false;
    const int32_t g = ersterKurs(close, count);
    if (g == 0 || g == count) return false;
    // Bars before the first close have none, so only bar g may take its close for a missing high
    // or low, as in the passes.
    ergaenzeHochTief(close, high, low, g);
    const std::array<const float*, 3> q = {plusdm, minusdm, truerange};
    // Bars up to g are not written: what they hold decides where the averages begin.
    const int32_t f = DreiOhneMarken::ersterWert(q, g);
    if (f == 0 || int64_t{f} + n - 1 > count) return false;
    const int32_t p = f + n - 1;
    DreiOhneMarken m(q, {splusdm, sminusdm, struerange}, n);
    const auto mittel = [&](int32_t von, int32_t bis) {
        if (bis < p) return;
        if (von <= p) {
            m.beginne(f, p);
            von = p + 1;
        }
        if (von <= bis) m.block(von, bis);
    };
    for (int32_t von = 1; von <= g; von += DreiOhneMarken::kBlock)
        mittel(von, std::min(g, von + DreiOhneMarken::kBlock - 1));
    for (int32_t von = g + 1; von <= count; von += DreiOhneMarken::kBlock) {
        const int32_t bis = std::min(count, von + DreiOhneMarken::kBlock - 1);
        if (!ind_schritt::ohneLuecke(close, von, bis) || !ind_schritt::ohneLuecke(high, von, bis) ||
            !ind_schritt::ohneLuecke(low, von, bis))
            return false;
#pragma omp simd
        for (int32_t i = von; i <= bis; ++i) bewegung(close, high, low, plusdm, minusdm, truerange, i, i - 1);
        // A movement is never 0: the mark, or a positive difference of two floats, which is at
        // least the smallest float. A true range may be.
        if (!ind_schritt::ohneLuecke(truerange, von, bis)) return false;
        mittel(von, bis);
    }
    return true;
}

}  // namespace ind_trend

QVX6_VEKTOR void plusminusdm_l(float* close, float* high, float* low, float* plusdm, float* minusdm, float* truerange,
                 float* splusdm, float* sminusdm, float* struerange, int32_t n, int32_t count)
{
    if (ind_trend::plusminusdmBloecke(close, high, low, plusdm, minusdm, truerange, splusdm, sminusdm, struerange, n,
                                      count))
        return;
    ind_trend::ergaenzeHochTief(close, high, low, count);
    int g = ind_trend::ersterKurs(close, count);
    if (g == 0) g = count;
    const auto bewegung = [&](int i, int vor) {
        ind_trend::bewegung(close, high, low, plusdm, minusdm, truerange, i, vor);
    };
    if (ind_schritt::ohneLuecke(close, g + 1, int{count})) {
        // Bars independent and, with the outputs apart from the inputs, side by side.
        if (ind_schritt::ausgabenGetrennt(count, {plusdm, minusdm, truerange}, {close, high, low})) {
#pragma omp simd
            for (int i = g + 1; i <= count; ++i) bewegung(i, i - 1);
        } else {
            for (int i = g + 1; i <= count; ++i) bewegung(i, i - 1);
        }
    } else {
        int vor = g;
        for (int i = g + 1; i <= count; ++i) {
            if (close[i] == 0) {
                plusdm[i] = minusdm[i] = truerange[i] = 0;
                continue;
            }
            bewegung(i, vor);
            vor = i;
        }
    }
    if (ind_trend::dreiOhneMarken({plusdm, minusdm, truerange}, {splusdm, sminusdm, struerange}, count, n)) return;
    meanextraohne(plusdm, splusdm, count, 1, n);
    meanextraohne(minusdm, sminusdm, count, 1, n);
    meanextraohne(truerange, struerange, count, 1, n);
}

void plusminusdm(float* close, float* high, float* low, float* plusdm, float* minusdm, float* truerange, float* splusdm, float* sminusdm, float* struerange, int16_t n, int16_t count)
{
    plusminusdm_l(close, high, low, plusdm, minusdm, truerange, splusdm, sminusdm, struerange, n, count);
}

namespace ind_trend {

// DI+, DI- and DX of bar i from the averages.
inline void richtung(const float* splusdm, const float* sminusdm, const float* struerange, float* diplus,
                     float* diminus, float* dx, int32_t i)
{
    const double tr = struerange[i];
    const double dp = tr == 0 ? 0.0 : splusdm[i] / tr * 100.0;
    const double dm = tr == 0 ? 0.0 : sminusdm[i] / tr * 100.0;
    diplus[i] = float(dp);
    diminus[i] = float(dm);
    const double teiler = std::fabs(double(diminus[i])) + diplus[i];
    dx[i] = teiler == 0 ? 0.0f : float(std::fabs(double(diplus[i]) - diminus[i]) / teiler * 100.0);
}

// richtung of bars i..i+3 side by side, with the same steps: each four floats into doubles in
// one conversion (GCC's own loop converts them in halves and narrows its masks), the bars
// without a range set to 0 before the rounding to float.
inline void vierRichtungen(const float* splusdm, const float* sminusdm, const float* struerange, float* diplus,
                           float* diminus, float* dx, int32_t i)
{
    using V4l = int64_t __attribute__((vector_size(32)));
    const V4l ohneVorzeichen = V4l{} + INT64_MAX;
    V4d tr, sp, sm;
    ladeVier(struerange + i, tr);
    ladeVier(splusdm + i, sp);
    ladeVier(sminusdm + i, sm);
    const V4l ohne = tr == 0;
    const V4d dp = ohne ? V4d{} : sp / tr * 100.0;
    const V4d dm = ohne ? V4d{} : sm / tr * 100.0;
    const V4f fp = __builtin_convertvector(dp, V4f), fm = __builtin_convertvector(dm, V4f);
    std::memcpy(diplus + i, &fp, 16);
    std::memcpy(diminus + i, &fm, 16);
    const V4d p = {fp[0], fp[1], fp[2], fp[3]}, m = {fm[0], fm[1], fm[2], fm[3]};
    const V4d teiler = V4d(V4l(m) & ohneVorzeichen) + p;
    const V4d q = V4d(V4l(p - m) & ohneVorzeichen) / teiler * 100.0;
    const V4f fq = __builtin_convertvector(teiler == 0 ? V4d{} : q, V4f);
    std::memcpy(dx + i, &fq, 16);
}

// ADXR of bars von..bis, where ADXR lies apart from what it reads: the bars side by side.
inline void adxrBalken(const float* adxline, const float* dx, float* adxr, int32_t n, int32_t von, int32_t bis)
{
    const float* alt = adxline - n;
    for (int32_t i = von; i <= bis; ++i) {
        const float w = float((double(adxline[i]) + alt[i]) / 2.0);
        adxr[i] = dx[i] == 0 ? 0.0f : w;
    }
}

// adx with its simple average of DX in one pass over blocks of bars where DX has no gap after its
// first value and all outputs lie apart from each other and the inputs: each block's DI and DX,
// then their average and ADXR, while the block is in the cache. The same steps as the passes one
// after the other; false where a condition fails, and the passes then write every bar this wrote.
inline bool adxBloecke(const float* splusdm, const float* sminusdm, const float* struerange, float* diplus,
                       float* diminus, float* dx, float* adxline, float* adxr, int32_t mode, int32_t n, int32_t count)
{
    if (mode < 2 || n < 2 || int64_t{n} - 1 >= count ||
        !ind_schritt::ausgabenGetrennt(count, {diplus, diminus, dx, adxline, adxr}, {splusdm, sminusdm, struerange}))
        return false;
    if (mode >= 3)
        for (int32_t i = 1; i <= n - 1 && i <= count; ++i) adxr[i] = 0;
    ind_schritt::Schnitt mittel(dx, adxline, n);
    for (int32_t von = 1; von <= count; von += ind_schritt::Schnitt::kBlock) {
        const int32_t bis = std::min(count, von + ind_schritt::Schnitt::kBlock - 1);
        int32_t i = von;
        for (; i + 3 <= bis; i += 4) vierRichtungen(splusdm, sminusdm, struerange, diplus, diminus, dx, i);
        for (; i <= bis; ++i) richtung(splusdm, sminusdm, struerange, diplus, diminus, dx, i);
        mittel.weiter(von, bis);
        adxrBalken(adxline, dx, adxr, n, std::max(von, n), bis);
    }
    return true;
}

}  // namespace ind_trend

QVX6_VEKTOR void adx_l(float* splusdm, float* sminusdm, float* struerange, float* diplus, float* diminus, float* dx,
         float* adxline, float* adxr, int32_t mode, int32_t n, int32_t count)
{
    if (ind_trend::adxBloecke(splusdm, sminusdm, struerange, diplus, diminus, dx, adxline, adxr, mode, n, count))
        return;
    const auto richtung = [&](int i) {
        ind_trend::richtung(splusdm, sminusdm, struerange, diplus, diminus, dx, i);
    };
    // Bars independent; with the outputs apart from the inputs they run side by side.
    if (ind_schritt::ausgabenGetrennt(count, {diplus, diminus, dx}, {splusdm, sminusdm, struerange})) {
#pragma omp simd
        for (int i = 1; i <= count; ++i) richtung(i);
    } else {
        for (int i = 1; i <= count; ++i) richtung(i);
    }
    if (mode >= 2) meanextra_l(dx, adxline, count, n, 1);
    if (n < 0) return;  // ADXR would read after count
    if (mode >= 3)
        for (int i = 1; i <= n - 1 && i <= count; ++i) adxr[i] = 0;
    const auto mittel = [&](int i) {
        adxr[i] = dx[i] == 0 ? 0.0f : float((double(adxline[i]) + adxline[i - n]) / 2.0);
    };
    // Bars independent; with ADXR apart from what it reads they run side by side.
    if (ind_schritt::ausgabenGetrennt(count, {adxr}, {adxline, dx})) {
        ind_trend::adxrBalken(adxline, dx, adxr, n, n < 1 ? 1 : n, count);
    } else {
        for (int i = n < 1 ? 1 : n; i <= count; ++i) mittel(i);
    }
}

void adx(float* splusdm, float* sminusdm, float* struerange, float* diplus, float* diminus, float* dx, float* adxline, float* adxr, int16_t mode, int16_t n, int16_t count)
{
    adx_l(splusdm, sminusdm, struerange, diplus, diminus, dx, adxline, adxr, mode, n, count);
}

QVX6_VEKTOR void truerange_l(float* close, float* high, float* low, float* truerange, float* struerange, int32_t n,
               int32_t count)
{
    // No 0 in close, high or low: nothing to complete and no gap, so the loop needs no tests.
    int32_t luecke = 0;
    for (int i = 1; i <= count; ++i) luecke |= (close[i] == 0) | (high[i] == 0) | (low[i] == 0);
    if (luecke != 0 || count < 1) {
        ind_trend::ergaenzeHochTief(close, high, low, count);
        const int g = ind_trend::ersterKurs(close, count);
        for (int i = g + 1; i <= count; ++i) {
            if (close[i] == 0) {
                truerange[i] = 0;
                continue;
            }
            const double h = high[i], l = low[i], c = close[i];
            truerange[i] = float(ind_trend::groessteSpanne(std::fabs(h - l), std::fabs(h - c), std::fabs(l - c)));
        }
    } else {
        for (int i = 2; i <= count; ++i) {
            const double h = high[i], l = low[i], c = close[i];
            truerange[i] = float(ind_trend::groessteSpanne(std::fabs(h - l), std::fabs(h - c), std::fabs(l - c)));
        }
    }
    meanextraohne(truerange, struerange, count, 1, n);
}

void truerange(float* close, float* high, float* low, float* truerange, float* struerange, int16_t n, int16_t count)
{
    truerange_l(close, high, low, truerange, struerange, n, count);
}

QVX6_VEKTOR void truerangeohne_l(float* close, float* high, float* low, float* truerange, int32_t count, int32_t previousclose)
{
    using ind_schritt::getrennt;
    const bool getrennteReihen = getrennt(close, high, count) && getrennt(close, low, count) &&
                                 getrennt(close, truerange, count) && getrennt(high, low, count) &&
                                 getrennt(high, truerange, count) && getrennt(low, truerange, count);
    // Separate arrays: first the straight loop, taking a close at every bar after the first one
    // and nothing to complete (the previous close is the bar before). It writes only true
    // ranges, which the loop below writes all again if a bar had a 0 after all.
    if (getrennteReihen) {
        const int g = ind_trend::ersterKurs(close, count);
        if (g != 0) {
            int32_t luecke = 0;
            for (int i = 1; i <= g; ++i) luecke |= (high[i] == 0) | (low[i] == 0);
            if (previousclose == 0) {
                for (int i = g + 1; i <= count; ++i) {
                    const float h = high[i], l = low[i];
                    luecke |= (h == 0) | (l == 0) | (close[i] == 0);
                    truerange[i] = h - l;
                }
            } else {
                // In float, eight bars a step: a difference of two floats rounded once to float is
                // the double difference rounded, and rounding keeps the order of the three spans.
                for (int i = g + 1; i <= count; ++i) {
                    const float h = high[i], l = low[i], pc = close[i - 1];
                    luecke |= (h == 0) | (l == 0) | (close[i] == 0);
                    const float a = h - l, b = std::fabs(h - pc), c = std::fabs(l - pc);
                    const float m = a > b ? a : b;
                    truerange[i] = m > c ? m : c;
                }
            }
            if (luecke == 0) return;
        }
    }
    ind_trend::ergaenzeHochTief(close, high, low, count);
    const int g = ind_trend::ersterKurs(close, count);
    if (g == 0) return;
    double pc = close[g];
    for (int i = g + 1; i <= count; ++i) {
        if (close[i] == 0) {
            truerange[i] = 0;
            continue;
        }
        const double h = high[i], l = low[i];
        if (previousclose == 0) {
            truerange[i] = float(h - l);
        } else {
            truerange[i] = float(ind_trend::groessteSpanne(h - l, std::fabs(h - pc), std::fabs(l - pc)));
            pc = close[i];
        }
    }
}

void truerangeohne(float* close, float* high, float* low, float* truerange, int16_t count, int16_t previousclose)
{
    truerangeohne_l(close, high, low, truerange, count, previousclose);
}

namespace ind_trend {
constexpr int kBlock = 256;

// Raw ease of movement over bars von..bis when every bar of their windows has a close, a high
// and a low: per block of bars the window sums run one window step at a time over the whole
// block (the same additions in the same order per bar, newest bar first), so they vectorise.
void easeBlock(const float* high, const float* low, const float* volume, float* raw, int von, int bis, int w)
{
    double v[kBlock], hh[kBlock], ll[kBlock];
    const int breite = bis - von + 1;
    for (int t = 0; t < breite; ++t) {
        v[t] = 0;
        hh[t] = -999999.0;
        ll[t] = 999999.0;
    }
    for (int d = 0; d < w; ++d) {
        const float* h = high + von - d;
        const float* l = low + von - d;
        const float* vol = volume + von - d;
        for (int t = 0; t < breite; ++t) {
            v[t] += vol[t];
            const double x = h[t], y = l[t];
            hh[t] = x > hh[t] ? x : hh[t];
            ll[t] = y < ll[t] ? y : ll[t];
        }
    }
    for (int t = 0; t < breite; ++t) {
        const int i = von + t, alt = i - w + 1;
        const double mneu = (double(high[i]) + low[i]) / 2.0, malt = (double(high[alt]) + low[alt]) / 2.0;
        const float wert = float((hh[t] - ll[t]) * (mneu - malt) / v[t]);
        raw[i] = (mneu != 0 && malt != 0 && v[t] > 0) ? wert : 0.0f;
    }
}
}  // namespace ind_trend

QVX6_VEKTOR void ease_l(float* close, float* high, float* low, float* volume, float* result, float* raw, int32_t last,
          int32_t w, int32_t x, int32_t exponential)
{
    if (w < 1) return;  // the window would reach past bar i
    for (int i = 1; i <= w && i <= last; ++i) raw[i] = 0;
    using ind_schritt::getrennt;
    using ind_schritt::ohneLuecke;
    // A close, high and low at every bar: nothing to complete and every bar of a window counts.
    const bool gerade = getrennt(raw, close, last) && getrennt(raw, high, last) && getrennt(raw, low, last) &&
                        getrennt(raw, volume, last) && ohneLuecke(close, 1, int{last}) &&
                        ohneLuecke(high, 1, int{last}) && ohneLuecke(low, 1, int{last});
    if (gerade) {
        for (int von = w; von <= last; von += ind_trend::kBlock)
            ind_trend::easeBlock(high, low, volume, raw, von,
                                 von + ind_trend::kBlock - 1 < last ? von + ind_trend::kBlock - 1 : int{last}, w);
    } else {
        for (int i = w; i <= last; ++i) {
            if (close[i] == 0) {
                raw[i] = 0;
                continue;
            }
            double mneu = 0, malt = 0, v = 0, hh = -999999.0, ll = 999999.0;
            bool neuester = true;
            for (int j = i; j >= i - w + 1; --j) {
                if ((high[j] == 0 || low[j] == 0) && close[j] != 0) high[j] = low[j] = close[j];
                if (high[j] == 0 || low[j] == 0) continue;
                const double mitte = (double(high[j]) + low[j]) / 2.0;
                if (neuester) mneu = mitte;
                neuester = false;
                malt = mitte;
                v += volume[j];
                if (high[j] > hh) hh = high[j];
                if (low[j] < ll) ll = low[j];
            }
            raw[i] = (mneu != 0 && malt != 0 && v > 0) ? float((hh - ll) * (mneu - malt) / v) : 0.0f;
        }
    }
    if (exponential == 0) meanextra_l(raw, result, last, x, 1);
    else meanexpo_l(raw, result, last, float(2.0 / (x + 1.0)), 1);
}

void ease(float* close, float* high, float* low, float* volume, float* result, float* raw, int16_t last, int16_t w, int16_t x, int16_t exponential)
{
    ease_l(close, high, low, volume, result, raw, last, w, x, exponential);
}

QVX6_VEKTOR void meanphase_l(float* source, float* fast, float* band, float* state, int32_t start, int32_t count,
               int32_t /*unused*/, int32_t b, int32_t m, float c, float d)
{
    if (!(m < count) || m < 1) return;
    const double auf = (double(c) + 100.0) / 100.0;
    const double ab = (100.0 - d) / 100.0;
    meanextra_l(source, band, count, m, start);
    meanextra_l(source, fast, count, b, start);
    bool aufwaerts = band[m] < fast[m];
    for (int i = 1; i <= m; ++i) band[i] = 0;
    for (int i = m + 1; i <= count; ++i) {
        const float f = fast[i];
        const double s = band[i];
        if (f <= 0) {
            band[i] = 0;
            continue;
        }
        if (aufwaerts && f < s * ab) {
            aufwaerts = false;
            state[i] = -2;
            band[i] = float(s * auf);
        } else if (!aufwaerts && f > s * auf) {
            aufwaerts = true;
            state[i] = 2;
            band[i] = float(s * ab);
        } else if (aufwaerts) {
            state[i] = 1;
            band[i] = float(s * ab);
        } else {
            state[i] = -1;
            band[i] = float(s * auf);
        }
    }
}

void meanphase(float* source, float* fast, float* band, float* state, int16_t start, int16_t count, int32_t unbenutzt6, int16_t b, int16_t m, float c, float d)
{
    meanphase_l(source, fast, band, state, start, count, unbenutzt6, b, m, c, d);
}

// A single float operation rounds exactly as the wider one rounded back, so these stay in float.
// The tests take both bars without a jump, so the loops vectorise; an output over its input
// reads the bars already written, as bar by bar.
void tagesschwankung(float* source, float* result, int16_t first, int16_t last)
{
    for (int i = first + 1 < 1 ? 1 : first + 1; i <= last; ++i) {
        const float x = source[i], y = source[i - 1], d = x - y;
        result[i] = ((x > 0.00001f) & (y > 0.00001f)) ? d : 0.0f;
    }
}

void tbi(float* source, float* base, float* result, int16_t last, int16_t start)
{
    // A bar with base 0 gets its own result back.
    for (int i = start < 1 ? 1 : start; i <= last; ++i) {
        const float b = base[i], q = source[i] / b;
        result[i] = b != 0 ? q : result[i];
    }
}

void vergleich(float* source, float* base, float* result, int16_t last, int16_t start, int16_t normbar)
{
    const int von = start < 1 ? 1 : start;
    using ind_schritt::getrennt;
    // The result over an input at an offset reads ratios already written: two passes as written.
    if ((result != source && !getrennt(result, source, last)) || (result != base && !getrennt(result, base, last))) {
        for (int i = von; i <= last; ++i) result[i] = base[i] != 0 ? source[i] / base[i] : 0.0f;
        float v = 0;
        for (int i = normbar < last ? normbar : last; i >= 1 && v == 0; --i) v = result[i];
        for (int i = normbar < 1 ? 1 : normbar; i <= last && v == 0; ++i) v = result[i];
        if (v != 0)
            for (int i = von; i <= last; ++i) result[i] /= v;
        result[0] = v;
        return;
    }
    // Otherwise the normalising value comes first, from the ratios the first pass would write,
    // and one pass writes ratio / v.
    const auto verhaeltnis = [&](int i) {
        const float b = base[i], q = source[i] / b;
        return b != 0 ? q : 0.0f;
    };
    const auto ergebnis = [&](int i) { return i >= von ? verhaeltnis(i) : result[i]; };
    float v = 0;
    for (int i = normbar < last ? normbar : last; i >= 1 && v == 0; --i) v = ergebnis(i);
    for (int i = normbar < 1 ? 1 : normbar; i <= last && v == 0; ++i) v = ergebnis(i);
    if (v != 0)
        for (int i = von; i <= last; ++i) result[i] = verhaeltnis(i) / v;
    else
        for (int i = von; i <= last; ++i) result[i] = verhaeltnis(i);
    result[0] = v;
}
