// The tester benches' prices and model: a wavy close on n bars with its two averages' signals,
// and a tester with them loaded and a two-average system written as system 1.
#pragma once
#include "core/testing/build_path.h"
#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/date_serial.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace benchtester {

// The bench's own folder as the current folder: the system files lie below it.
inline void bb_ordner()
{
    static const bool da = [] {
        const std::string p = "/tmp/vx_bench_backtest_" + std::to_string(::getpid());
        std::filesystem::create_directories(p);
        std::filesystem::current_path(p);
        trev::Qvx4.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
        trev::SetMeldungHook([](const std::string&) {});
        return true;
    }();
    (void)da;
}

// n bars of a wavy close with high/low around it; V and B hold the two averages' crossing
// signals (1 long, 3 short) so the bar-loop run needs no formula; 15-minute bars, 40 a day.
struct BbKurse {
    std::vector<float> c, h, l, signal;
};

// The exponential average MOV(x, p, 1) over bars 1..n, as the indicator library computes it on a
// series without gaps: the first bar starts it, then a x + (1 - a) previous in double, each
// bar stored as float.
inline void bb_ema(const float* x, float* r, int32_t n, int p)
{
    const double a = static_cast<float>(2.0 / (p + 1.0));
    const double b = 1.0 - a;
    double vorher = x[1];
    r[1] = x[1];
    for (int32_t i = 2; i <= n; ++i) {
        vorher = a * x[i] + b * vorher;
        r[i] = static_cast<float>(vorher);
    }
}

inline BbKurse bb_kurse(int32_t n)
{
    BbKurse k;
    k.c.assign(static_cast<size_t>(n) + 1, 0);
    k.h = k.l = k.signal = k.c;
    for (int32_t i = 1; i <= n; ++i) {
        const float c = static_cast<float>(100 + 8 * std::sin(i / 15.0) + 3 * std::sin(i / 4.0) + (i % 13) * 0.05);
        k.c[static_cast<size_t>(i)] = c;
        k.h[static_cast<size_t>(i)] = c + 0.5f;
        k.l[static_cast<size_t>(i)] = c - 0.5f;
    }
    std::vector<float> g5(k.c.size()), g20(k.c.size());
    bb_ema(k.c.data(), g5.data(), n, 5);
    bb_ema(k.c.data(), g20.data(), n, 20);
    for (size_t i = 1; i < k.c.size(); ++i) k.signal[i] = g5[i] > g20[i] ? 1.0f : g5[i] < g20[i] ? 3.0f : 0.0f;
    return k;
}

// The reference of the backtest: the rule as one plain loop over the bars: the two exponential
// averages (fast and slow bars) carried in double and taken as float, long on the fast one
// above the slow one and short below from bar 20 on, entries and exits at the close rounded as
// the tester rounds, one position at a time per side, the booked results with their winners and
// losers, the equity of both sides and its drawdown figures. Its figures are checked against the
// engine's run.
struct BbSchlicht {
    std::vector<float> lang, kurz;
    trev::ErgebnisSatz e;

    explicit BbSchlicht(int32_t n) : lang(static_cast<size_t>(n) + 1), kurz(lang) {}

    void rechne(const BbKurse& k, int32_t n, int schnell = 5, int langsam = 20)
    {
        struct Seite {
            double d, kasse = 0, einheiten = 0, einstieg = 0, summe = 0;
            int32_t trades = 0, gewinner = 0;
        };
        const float* c = k.c.data();
        const double a5 = static_cast<float>(2.0 / (schnell + 1.0)), b5 = 1.0 - a5;
        const double a20 = static_cast<float>(2.0 / (langsam + 1.0)), b20 = 1.0 - a20;
        double m5 = c[1], m20 = c[1];
        Seite L{1}, S{-1};
        // A side's step at bar b; returns its equity. Inline, as if written out in the loop.
        auto schritt = [c](Seite& s, bool rein, bool raus, int32_t b) __attribute__((always_inline)) {
            if (s.einheiten == 0) {
                if (rein) {
                    s.einstieg = trev::Runde4(c[b]);
                    s.kasse -= s.d * s.einstieg;
                    s.einheiten = 1;
                }
            } else if (raus) {
                const double kurs = trev::Runde4(c[b]);
                s.kasse = trev::Runde4(s.kasse) + s.d * kurs;
                const double r = trev::Runde4(s.d * (kurs - s.einstieg));
                s.summe += r;
                s.gewinner += r >= 0;
                s.einheiten = 0;
                ++s.trades;
            }
            return static_cast<float>(s.kasse + s.d * s.einheiten * c[b]);
        };
        // Drawdowns below the peak, and those deeper than a fifth of it.
        double spitze = -999999, maximum = 0, summe = 0, tiefSumme = 0, anteil = 0;
        int32_t tief = 0;
        for (int32_t b = 1; b <= n; ++b) {
            if (b > 1) {
                m5 = a5 * c[b] + b5 * m5;
                m20 = a20 * c[b] + b20 * m20;
            }
            const float f = static_cast<float>(m5), s = static_cast<float>(m20);
            float gl = 0, gk = 0;
            if (b >= 20) {
                gl = schritt(L, f > s, f < s, b);
                gk = schritt(S, f < s, f > s, b);
            }
            lang[static_cast<size_t>(b)] = gl;
            kurz[static_cast<size_t>(b)] = gk;
            const float g = gl + gk;
            if (spitze >= g) {
                const double dd = spitze - g;
                summe += dd;
                if (spitze != 0) anteil = dd / spitze;
                maximum = std::max(maximum, dd);
                if (anteil > 0.2) ++tief, tiefSumme += dd;
            } else {
                spitze = g;
            }
        }
        e = trev::ErgebnisSatz{};
        for (int seite = 1; seite <= 2; ++seite) {
            const Seite& x = seite == 1 ? L : S;
            e.GV[static_cast<size_t>(seite)] = static_cast<float>(x.summe);
            e.Trades[static_cast<size_t>(seite)] = x.trades;
            e.PositiveTrades += static_cast<float>(x.gewinner);
            e.NegativeTrades += static_cast<float>(x.trades - x.gewinner);
        }
        e.MaxDrawdown = static_cast<float>(maximum);
        e.DrawdownProBar = static_cast<float>(summe / n);
        e.TiefeDrawdowns = tief;
        e.MittlererTieferDrawdown = static_cast<float>(tiefSumme / std::max(1, tief));
    }
};

// A tester with the bars loaded and the system written as system 1.
struct BbTester {
    trev::TesterModel m;
    trev::Nachbarn n;
    BbTester(int32_t anzahl, bool signalfelder)
    {
        bb_ordner();
        const BbKurse k = bb_kurse(anzahl);
        trev::KursModell& km = m.kurse;
        km.KursMatrix.dimensioniere(anzahl, 6);
        km.KursMatrix2.dimensioniere(anzahl, 0);
        for (int f = 1; f <= 6; ++f) km.KursSpalte[static_cast<size_t>(f)] = static_cast<int16_t>(f);
        for (int f = 1; f <= 6; ++f) km.KursSpalte2[static_cast<size_t>(f)] = 0;
        km.Felderliste = " C H L V M B";
        km.ZeitenNumerisch = 1;
        km.BarZeiten.assign(static_cast<size_t>(anzahl) + 1, 0.0);
        km.ZeitTexte.assign(static_cast<size_t>(anzahl) + 1, std::string());
        const double start = core::DateSerial(2000, 1, 3);
        for (int32_t i = 1; i <= anzahl; ++i) {
            const auto u = static_cast<size_t>(i);
            km.KursMatrix.at(i, 1) = k.c[u];
            km.KursMatrix.at(i, 2) = k.h[u];
            km.KursMatrix.at(i, 3) = k.l[u];
            km.KursMatrix.at(i, 4) = k.signal[u];
            km.KursMatrix.at(i, 5) = k.c[u];
            km.KursMatrix.at(i, 6) = k.signal[u];
            km.BarZeiten[u] = start + (i - 1) / 40 + core::TimeSerial(9 + (i - 1) % 40 / 4, (i - 1) % 4 * 15, 0);
        }
        km.AnzahlBars = anzahl;
        km.KurseGeladen = 1;
        m.VonBar = 1;
        m.BisBar = anzahl;
        m.Kommission = 0;
        trev::SystemSatz s;
        s.Name = "Zwei Durchschnitte";
        s.Kuerzel = "GDGD";
        s.MinTage = "20";
        if (signalfelder) {
            s.Bedingungen = {"", "V=1", "V=3", "V=3", "V=1"};
        } else {
            s.Formeln[1] = "MOV(C,5,1)";
            s.Formeln[2] = "MOV(C,20,1)";
            s.Bedingungen = {"", "I1>I2", "I1<I2", "I1<I2", "I1>I2"};
        }
        trev::SchreibSystem(m, 0, 1, s);
        m.SystemNr = 1;
        m.AktSystem.MinTageWert = 20;
    }
};

inline BbTester& bb_tester(int32_t n, bool signalfelder)
{
    // One tester per size at a time: the 10^7-bar model is large.
    static std::unique_ptr<BbTester> t;
    static std::pair<int32_t, bool> art{0, false};
    if (!t || art != std::pair{n, signalfelder}) {
        t.reset();
        t = std::make_unique<BbTester>(n, signalfelder);
        art = {n, signalfelder};
    }
    return *t;
}

}  // namespace benchtester
