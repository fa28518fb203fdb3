// The tester benches' prices and model: a wavy close on n bars with its two averages' signals,
// and a tester with them loaded and a two-average system written as system 1.
#pragma once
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
        trev::Qvx4.SetzeSuchordner(VX_BENCH_LIB_DIR);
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

inline float bb_gd(const std::vector<float>& c, int32_t i, int p, double& summe)
{
    summe += c[static_cast<size_t>(i)];
    if (i > p) summe -= c[static_cast<size_t>(i - p)];
    return static_cast<float>(summe / std::min(i, p));
}

inline BbKurse bb_kurse(int32_t n)
{
    BbKurse k;
    k.c.assign(static_cast<size_t>(n) + 1, 0);
    k.h = k.l = k.signal = k.c;
    double s5 = 0, s20 = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const float c = static_cast<float>(100 + 8 * std::sin(i / 15.0) + 3 * std::sin(i / 4.0) + (i % 13) * 0.05);
        k.c[static_cast<size_t>(i)] = c;
        k.h[static_cast<size_t>(i)] = c + 0.5f;
        k.l[static_cast<size_t>(i)] = c - 0.5f;
        const float g5 = bb_gd(k.c, i, 5, s5), g20 = bb_gd(k.c, i, 20, s20);
        k.signal[static_cast<size_t>(i)] = g5 > g20 ? 1.0f : g5 < g20 ? 3.0f : 0.0f;
    }
    return k;
}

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
