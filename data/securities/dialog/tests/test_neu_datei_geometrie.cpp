/*
 * Fills the interval-1 ring of a security with recognisable prices, runs the dialog logic on it
 * with AendernNr set to 1, and prints which bars are still found at their old times. The fixture
 * supplies tables dimensioned to 5 and hooks that answer in place of boxes and the free-space
 * query. Old bars are collected by time before Command1_Click, new ones from the ring file after
 * it, and the two maps are joined on the time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/combinations_file.h"
#include "data/securities/dialog/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::Feld;
using tix::NeuDateiLogik;

// The hooks and AendernNr are program-wide, so TearDown takes them back; left set, they would
// reach the next test of the same process.
class NeuDateiGeometrieTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetzeProgrammordner();
        tix::Datenquelle = 0;
        tix::AendernNr = 0;
        tix::ZonenGeaendert = 0;
        tix::NeuWP.clear();
        tix::neudatei_hooks::Reset();
        tix::neudatei_hooks::FreierPlatz = [](const std::string&) { return int64_t{123456}; };
        tix::DimensioniereWPTabellen(5);
        tix::DimensioniereLimits(5);
        tix::DimensioniereSpreads(5);
        tix::DimensioniereDoppelWP(5);
        tix::SetHinweisHook([](const std::string&) {});
        // Every question is answered with yes, so no step of the dialog waits for a user.
        tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::SetFrageHook(nullptr);
        tix::neudatei_hooks::Reset();
        tix::AendernNr = 0;
        QuoteFolderTest::TearDown();
    }
};

TEST_F(NeuDateiGeometrieTest, Experiment)
{
    vxtest::Geometrie g;
    g.tage[1] = 8;
    const int16_t wp = NeuesWertpapier("ALT", g);
    for (int k = 1; k <= 3; ++k) tix::IntervallTabelle[k][wp].Checkpoint = tix::PlusBoersentage(kMontag, 2, g.tage[k]);
    std::map<double, float> alt;
    {
        const auto& iv = tix::IntervallTabelle[1][wp];
        // The enclosing block destroys this RecordFile before the dialog logic works on the same
        // ring.
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        for (int r = 1; r <= iv.Kapazitaet; ++r) {
            const int32_t p = tix::PhysischerSatz(r, iv.Kapazitaet, iv.Zeiger);
            const double t = tix::BarZeit(p, 1, wp);
            if (t > core::clock::Now()) continue;
            tix::KursSatz k;
            // The price names the logical row, 101 for row 1 and 108 for row 8, so a moved bar is
            // recognised by its value.
            k.Last = k.Open = k.High = k.Low = 100.0f + r;
            k.IntVol = 10;
            std::vector<uint8_t> b(tix::kKursSatzBytes);
            tix::PackKursSatz(k, b);
            f.write(p, b);
            alt[t] = k.Last;
        }
    }
    tix::schreib_ordner(wp);
    NeuDateiLogik d;
    tix::AendernNr = 1;
    d.Form_Load();
    d.Eingabe(Feld::Text8, "8");
    d.Eingabe(Feld::Text6, "8");
    d.Command1_Click();
    const auto& iv = tix::IntervallTabelle[1][1];
    std::printf("basis %f cp %f kap %d zeiger %d\n", iv.Basis - 45356, iv.Checkpoint - 45356, iv.Kapazitaet, iv.Zeiger);
    core::RecordFile f(tix::KursDateiName(1, 1), tix::kKursSatzBytes);
    int ok = 0;
    std::map<double, float> neu;
    for (int p = 1; p <= iv.Kapazitaet; ++p) {
        std::vector<uint8_t> b(tix::kKursSatzBytes);
        f.read(p, b);
        const auto k = tix::UnpackKursSatz(b);
        if (!k.leer()) neu[tix::BarZeit(p, 1, 1)] = k.Last;
    }
    // The join needs bit-equal doubles: a bar whose computed time differs even in the last place
    // is printed as XX with 0.
    for (auto [t, v] : alt) std::printf("%s %.4f %g -> %g\n", neu.count(t) ? "  " : "XX", t - 45356, v, neu.count(t) ? neu[t] : 0.f);
}

}  // namespace
