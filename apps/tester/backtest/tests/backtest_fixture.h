// A small tester for the backtest tests: synthetic bars (close, high, low and two signal fields
// V and B) loaded into the price model as a text-time or date-value file, one system written as
// system 1, and runs of RechneSystem with the real formula engine and indicator library.
#pragma once
#include "core/testing/build_path.h"
#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bttest {

struct Balken {
    double C = 0, H = 0, L = 0;
    float V = 0;  // entry signal: 1 GO LONG, 3 GO SHORT
    float B = 0;  // exit signal: 2 EXIT LONG, 4 EXIT SHORT
    int tag = 1;  // day of March 2024
    int stunde = 10, minute = 0;
};

// A bar with close c and a range of 1 around it.
inline Balken Bar(double c, float v = 0, float b = 0)
{
    Balken x;
    x.C = c;
    x.H = c + 0.5;
    x.L = c - 0.5;
    x.V = v;
    x.B = b;
    return x;
}

// Bars k = 0.. get the times 10:00, 10:15, ... of one day unless they say otherwise.
inline std::vector<Balken> Tag(std::vector<Balken> b)
{
    for (size_t i = 0; i < b.size(); ++i) {
        b[i].stunde = 10 + static_cast<int>(i) / 4;
        b[i].minute = static_cast<int>(i % 4) * 15;
    }
    return b;
}

// Conditions of the test system: the signal fields decide.
inline trev::SystemSatz Signalsystem()
{
    trev::SystemSatz s;
    s.Name = "Signale";
    s.Kuerzel = "SIGN";
    s.Bedingungen[1] = "V=1";
    s.Bedingungen[2] = "B=2";
    s.Bedingungen[3] = "V=3";
    s.Bedingungen[4] = "B=4";
    s.MinTage = "1";
    return s;
}

// Every figure of two result records equal to the bit.
inline bool Bitgleich(const trev::ErgebnisSatz& a, const trev::ErgebnisSatz& b)
{
    auto gleich = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return gleich(a.GV, b.GV) && gleich(a.Kommission, b.Kommission) && gleich(a.Trades, b.Trades) &&
           gleich(a.AvgWinLoss, b.AvgWinLoss) && gleich(a.MaxDrawdown, b.MaxDrawdown) &&
           gleich(a.TiefeDrawdowns, b.TiefeDrawdowns) && gleich(a.MittlererTieferDrawdown, b.MittlererTieferDrawdown) &&
           gleich(a.DrawdownProBar, b.DrawdownProBar) && gleich(a.PositiveTrades, b.PositiveTrades) &&
           gleich(a.NegativeTrades, b.NegativeTrades);
}

class BacktestFixture : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        trev::Qvx4.SetzeSuchordner(vx::ImBuild(QVX_TEST_LIB_DIR));
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
        m.Kommission = 0;
    }
    void TearDown() override
    {
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }

    void lade(const std::vector<Balken>& bars, bool numerisch = false)
    {
        trev::KursModell& k = m.kurse;
        const auto n = static_cast<int32_t>(bars.size());
        k.KursMatrix.dimensioniere(n, 6);
        k.KursMatrix2.dimensioniere(n, 0);
        for (int f = 1; f <= 6; ++f) k.KursSpalte[static_cast<size_t>(f)] = static_cast<int16_t>(f);
        for (int f = 1; f <= 6; ++f) k.KursSpalte2[static_cast<size_t>(f)] = 0;
        k.Felderliste = " C H L V M B";
        k.ZeitenNumerisch = numerisch ? 1 : 0;
        k.BarZeiten.assign(static_cast<size_t>(n) + 1, 0.0);
        k.ZeitTexte.assign(static_cast<size_t>(n) + 1, std::string());
        for (int32_t i = 1; i <= n; ++i) {
            const Balken& b = bars[static_cast<size_t>(i - 1)];
            k.KursMatrix.at(i, 1) = static_cast<float>(b.C);
            k.KursMatrix.at(i, 2) = static_cast<float>(b.H);
            k.KursMatrix.at(i, 3) = static_cast<float>(b.L);
            k.KursMatrix.at(i, 4) = b.V;
            k.KursMatrix.at(i, 5) = static_cast<float>(b.C);
            k.KursMatrix.at(i, 6) = b.B;
            const double t = core::DateSerial(2024, 3, b.tag) + core::TimeSerial(b.stunde, b.minute, 0);
            k.BarZeiten[static_cast<size_t>(i)] = t;
            k.ZeitTexte[static_cast<size_t>(i)] = trev::ZeitText(t);
        }
        k.AnzahlBars = n;
        k.KurseGeladen = 1;
        m.VonBar = 1;
        m.BisBar = n;
    }

    void system(const trev::SystemSatz& s)
    {
        trev::SchreibSystem(m, 0, 1, s);
        m.SystemNr = 1;
    }

    trev::ErgebnisSatz rechne(trev::Listenziel* liste = nullptr, int16_t behalte = 1)
    {
        trev::ErgebnisSatz e;
        trev::RechneSystem(m, n, liste ? 4 : 0, nullptr, liste, e, behalte, 0);
        return e;
    }

    std::vector<trev::TradeSatz> trades() const
    {
        return {m.bt.TradeListe.begin() + 1, m.bt.TradeListe.begin() + 1 + m.TradeAnzahl};
    }

    std::vector<std::string> meldungen;
    trev::TesterModel m;
    trev::Nachbarn n;
};

}  // namespace bttest
