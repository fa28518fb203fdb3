#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/combination_quotes.h"
#include "realtime/minute_check.h"
#include "realtime/tick_intake.h"
#include "data/quotes/tick_averages.h"
#include "formats/puffer_satz.h"

namespace minute_check_tests {

constexpr double kDienstag = 45356.0;  // the fixture's today, 2024-03-05
constexpr float kKeinTief = 999999.0f;

double Um(double tag, int stunde, int minute, double sekunde = 0)
{
    return tag + (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

constexpr double kMs = 1.0 / 86400000.0;

// 09:00 to 17:00 with bars of 60, 240 and 480 minutes; seven trading days from Monday
// 2024-02-26, so today is the rings' newest day and its session end rolls them.
vxtest::Geometrie Stunden()
{
    vxtest::Geometrie g;
    g.tage[1] = g.tage[2] = g.tage[3] = 7;
    return g;
}

class MinuteCheckTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        vxtest::QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetMinutenTakt();
        tix::ResetKombinationsKurse();
        tix::NeuWP.clear();
        tix::ServerModus = 0;
        tix::AlleTicksMerken = 0;
        tix::intake_hooks::chart_auffrischen = [this](int16_t s, int16_t w) { charts_.emplace_back(s, w); };
    }
    void TearDown() override
    {
        tix::ResetIntakeGlobals();
        tix::NeuWP.clear();
        vxtest::QuoteFolderTest::TearDown();
    }

    static void Jetzt(double t) { core::clock::SetFixed(t, 1000000); }

    // A security whose bars in progress started at jetzt.
    int16_t Wertpapier(const std::string& name, double jetzt, const vxtest::Geometrie& g = Stunden())
    {
        Jetzt(jetzt);
        const int16_t wp = NeuesWertpapier(name, g);
        for (int16_t k = 1; k <= 3; ++k) {
            tix::nexttime(k, wp);
            tix::AktBalken[k][wp] = tix::AktBalkenSatz{0, kKeinTief, 0, 0, 0, 0, 0};
        }
        return wp;
    }

    static tix::KursSatz Bar(int16_t wp, int16_t k, double ende)
    {
        const int32_t slot = tix::SucheBar(ende, k, wp);
        EXPECT_GT(slot, 0);
        tix::KursSatz bar;
        tix::lies_kurs(wp, k, slot, bar);
        return bar;
    }

    // Every non-empty bar of the ring.
    static int VolleBars(int16_t wp, int16_t k)
    {
        const std::string bytes = core::fs::ReadBytes(tix::KursDateiName(wp, k)).value_or("");
        int n = 0;
        for (size_t p = 0; p + tix::kKursSatzBytes <= bytes.size(); p += tix::kKursSatzBytes)
            if (!tix::UnpackKursSatz(std::span(reinterpret_cast<const uint8_t*>(bytes.data()) + p, tix::kKursSatzBytes)).leer())
                ++n;
        return n;
    }

    static int Ticks(int16_t wp) { return tix::WPTabelle[wp].TickZeiger; }

    static void Kurs(int16_t wp, float last, float gvol, float bid = 0, float ask = 0)
    {
        tix::KurszeileSatz& z = tix::KurszeilenTabelle[wp];
        z.Last = last;
        z.GVol = gvol;
        z.Bid = bid;
        z.Ask = ask;
    }

    // A trade of 10 at kurs at time t, as the intake stores it; the stored tick is added to ticks.
    static void Handel(int16_t wp, double t, float kurs, float& tagesVol, std::vector<tix::TickSatz>& ticks)
    {
        Jetzt(t);
        tagesVol += 10;
        formats::PufferSatz p;
        p.Letzter = kurs;
        p.Volumen = tagesVol;
        p.Tradevolumen = 10;
        tix::tick_einzeln(p, wp);
        // As stored: a quote past the end of a bar still open is stamped on that end.
        tix::TickSatz gespeichert;
        tix::lies_trade2(wp, tix::WPTabelle[wp].TickZeiger, gespeichert);
        ASSERT_EQ(gespeichert.Kurs, kurs);
        ticks.push_back(gespeichert);
    }

    // The bar of interval k ending at ende must be what one uninterrupted run makes of the ticks
    // after von; a span without a tick is not checked.
    static void BarWieTicks(int16_t wp, int16_t k, double von, double ende, std::vector<tix::TickSatz> ticks)
    {
        // By their time, as a run with the clock set back stores ticks older than those before;
        // the ticks of one stamp in the order they were stored.
        std::stable_sort(ticks.begin(), ticks.end(), [](const tix::TickSatz& a, const tix::TickSatz& b) { return a.Datum < b.Datum; });
        tix::KursSatz soll;
        for (const tix::TickSatz& t : ticks) {
            if (!(t.Datum > von && t.Datum <= ende)) continue;
            if (soll.Open == 0) soll.Open = soll.High = soll.Low = t.Kurs;
            soll.High = std::max(soll.High, t.Kurs);
            soll.Low = std::min(soll.Low, t.Kurs);
            soll.Last = t.Kurs;
            soll.IntVol += t.Volumen;
        }
        if (soll.Open == 0) return;
        const tix::KursSatz b = Bar(wp, k, ende);
        const std::string wo = "interval " + std::to_string(k) + " bar ending " + tix::BarZeitText(tix::SucheBar(ende, k, wp), k, wp);
        EXPECT_EQ(b.Open, soll.Open) << wo;
        EXPECT_EQ(b.High, soll.High) << wo;
        EXPECT_EQ(b.Low, soll.Low) << wo;
        EXPECT_EQ(b.Last, soll.Last) << wo;
        EXPECT_EQ(b.IntVol, soll.IntVol) << wo;
    }

    // Ticks of 100 stored before the run, as an import or the demo's history leaves them, added
    // to ticks; returns the bar made of them.
    static tix::KursSatz VorherGespeichert(int16_t wp, std::initializer_list<std::pair<double, float>> vorher,
                                           std::vector<tix::TickSatz>& ticks)
    {
        tix::KursSatz bar;
        for (const auto& [t, kurs] : vorher) {
            const tix::TickSatz x{kurs, 100.0f, t};
            tix::schreib_trade2(wp, x);
            ticks.push_back(x);
            if (bar.Open == 0) bar.Open = bar.High = bar.Low = kurs;
            bar.High = std::max(bar.High, kurs);
            bar.Low = std::min(bar.Low, kurs);
            bar.Last = kurs;
            bar.IntVol += x.Volumen;
        }
        return bar;
    }

    // A new start of the program at the clock's time: empty rows and bars, the bar clock, then
    // the retrieval start's steps that take up the last run's note and the rings.
    static void NeuerStart(int16_t wp)
    {
        tix::KurszeilenTabelle[wp] = tix::KurszeileSatz{};
        for (int16_t k = 1; k <= 3; ++k) {
            tix::AktBalken[k][wp] = tix::AktBalkenSatz{};
            tix::NaechsteZeit[k][wp] = 0;
            tix::nexttime(k, wp);
        }
        tix::lies_balkenstand();
        tix::alle_gd_init(wp, 0);
        tix::MeldeVerworfeneBalkenStaende();
        tix::VergissBalkenStaende();
    }

    // A run of the retrieval that keeps its bars' state as they form, with opens kept.
    static void LaufBeginnt(int16_t wp)
    {
        tix::WPTabelle[wp].OpenStattMedian = 1;
        tix::AbrufInit = -1;
        tix::BalkenStandStarten();
    }

    // Changes the byte at the offset in the given ones of the security's two records of
    // laufbalk.dat (256 bytes each, records 2wp-1 and 2wp), where the record holds a note; with
    // abschneiden the record's second half is zeros instead, as a kill while it was being
    // stored leaves it. The records changed.
    int BalkenStandBeschaedigen(int16_t wp, std::initializer_list<int> platz, size_t offset, bool abschneiden = false)
    {
        std::string b = readFile("laufbalk.dat");
        int geaendert = 0;
        for (const int p : platz) {
            const size_t anfang = (2 * static_cast<size_t>(wp) - 2 + static_cast<size_t>(p)) * 256;
            if (anfang + 256 > b.size() || b.compare(anfang, 256, std::string(256, '\0')) == 0) continue;
            if (abschneiden) std::fill(b.begin() + static_cast<std::ptrdiff_t>(anfang + 128), b.begin() + static_cast<std::ptrdiff_t>(anfang + 256), '\0');
            else b[anfang + offset] ^= 0x5a;
            ++geaendert;
        }
        writeFile("laufbalk.dat", b);
        return geaendert;
    }

    // A security with a 50-tick ring whose run begins with no merkkurs.da3, and a trade every 10 s
    // from 10:00:10 up to before bis, the first the day's high: the ring goes round within the
    // hour (the intake closes a bar before the first quote after its end).
    int16_t KleinerRingBis(const std::string& name, double bis, float& tagesVol, std::vector<tix::TickSatz>& ticks,
                           int32_t kapazitaet = 50, double von = Um(kDienstag, 10, 0, 10))
    {
        vxtest::Geometrie g = Stunden();
        g.tickKapazitaet = kapazitaet;
        const int16_t wp = Wertpapier(name, Um(kDienstag, 10, 0), g);
        core::fs::Remove("merkkurs.da3");
        LaufBeginnt(wp);
        int n = 0;
        for (double t = von; t < bis - kMs; t += 10.0 / 86400.0)
            Handel(wp, t, n++ == 0 ? 150.0f : 100.0f + static_cast<float>(n % 7), tagesVol, ticks);
        return wp;
    }

    std::vector<std::pair<int16_t, int16_t>> charts_;
};

TEST_F(MinuteCheckTest, ClosesTheBarOneMillisecondAfterItsEnd)
{
    const int16_t wp = Wertpapier("FDAX", Um(kDienstag, 9, 30));
    const double ende = Um(kDienstag, 10, 0);
    ASSERT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], ende);
    tix::WPTabelle[wp].OpenStattMedian = 1;
    Kurs(wp, 101.5f, 5000, 101.25f, 101.75f);
    tix::AktBalken[1][wp] = tix::AktBalkenSatz{102, 99, 7, 6, 100, 4000, 5};
    tix::GDTabelle[1][wp].Umsatz = 500;
    tix::GDTabelle[1][wp].Volumen = 5;
    tix::GDTabelle[2][wp].Umsatz = 0.5f;  // weight sum below 1 divides by 1
    tix::GDTabelle[2][wp].Volumen = 0.25f;

    int16_t zaehler = 0;
    Jetzt(ende);
    tix::minutecheck(wp, zaehler, ende);
    EXPECT_EQ(zaehler, 0);
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], ende);
    EXPECT_EQ(VolleBars(wp, 1), 0);

    Jetzt(ende + kMs);
    tix::minutecheck(wp, zaehler, ende + kMs);
    EXPECT_EQ(zaehler, 1);
    const tix::KursSatz b = Bar(wp, 1, ende);
    EXPECT_EQ(b.Last, 101.5f);
    EXPECT_EQ(b.IntVol, 1000.0f);
    EXPECT_EQ(b.High, 102.0f);
    EXPECT_EQ(b.Low, 99.0f);
    EXPECT_EQ(b.Bid, 101.25f);
    EXPECT_EQ(b.Ask, 101.75f);
    EXPECT_EQ(b.Open, 100.0f);
    EXPECT_EQ(b.G1, 100.0f);
    EXPECT_EQ(b.G2, 0.5f);
    EXPECT_EQ(b.G3, 0.0f);
    EXPECT_EQ(tix::GDWerte[1][wp].Schluss, 100.0f);
    EXPECT_EQ(tix::GDWerte[2][wp].Schluss, 0.5f);
    EXPECT_EQ(VolleBars(wp, 1), 1);
    EXPECT_EQ(VolleBars(wp, 2), 0);

    // The next bar starts from the closed one; the other intervals keep building.
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag, 11, 0));
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[2][wp], Um(kDienstag, 13, 0));
    const tix::AktBalkenSatz& ab = tix::AktBalken[1][wp];
    EXPECT_EQ(ab.VorHigh, 102.0f);
    EXPECT_EQ(ab.VorLow, 99.0f);
    EXPECT_EQ(ab.VorOpen, 100.0f);
    EXPECT_EQ(ab.High, 0.0f);
    EXPECT_EQ(ab.Low, kKeinTief);
    EXPECT_EQ(ab.Open, 0.0f);
    EXPECT_EQ(ab.StartGVol, 5000.0f);
    EXPECT_EQ(Ticks(wp), 0);  // a security with volume gets no tick from the check
}

TEST_F(MinuteCheckTest, SessionEndClosesAllThreeIntervalsAndRollsTheRings)
{
    // Bars of 60, 120 and 240 minutes, all ending at 17:00; today is the rings' newest day.
    vxtest::Geometrie g;
    g.minuten[2] = 120;
    g.minuten[3] = 240;
    g.tage[1] = g.tage[2] = g.tage[3] = 5;
    const int16_t wp = Wertpapier("FDAX", Um(kDienstag, 16, 30), g);
    const double ende = Um(kDienstag, 17, 0);
    for (int16_t k = 1; k <= 3; ++k) {
        ASSERT_DOUBLE_EQ(tix::NaechsteZeit[k][wp], ende) << k;
        tix::AktBalken[k][wp] = tix::AktBalkenSatz{110.0f + k, 90.0f - k, 0, 0, 100, 1000.0f * k, 0};
    }
    Kurs(wp, 105, 9000);
    std::vector<tix::IntervallSatz> vorher;
    for (int16_t k = 1; k <= 3; ++k) vorher.push_back(tix::IntervallTabelle[k][wp]);

    int16_t zaehler = 0;
    Jetzt(ende + kMs);
    tix::minutecheck(wp, zaehler, ende + kMs);
    EXPECT_EQ(zaehler, 3);

    // The daily roll ran after the bars were stored: they are still in their slots.
    for (int16_t k = 1; k <= 3; ++k) {
        const tix::IntervallSatz& nachher = tix::IntervallTabelle[k][wp];
        EXPECT_NE(nachher.Zeiger, vorher[k - 1].Zeiger) << k;
        EXPECT_DOUBLE_EQ(nachher.Basis, vorher[k - 1].Basis + 1) << k;
    }
    for (int16_t k = 1; k <= 3; ++k) {
        const tix::KursSatz b = Bar(wp, k, ende);
        EXPECT_EQ(b.Last, 105.0f) << k;
        EXPECT_EQ(b.IntVol, 9000.0f - 1000.0f * k) << k;
        EXPECT_EQ(b.High, 110.0f + k) << k;
        EXPECT_EQ(b.Low, 90.0f - k) << k;
        EXPECT_EQ(b.Open, 0.0f) << k;  // "Open statt Median" is off
        EXPECT_EQ(VolleBars(wp, k), 1) << k;
        EXPECT_EQ(tix::AktBalken[k][wp].VorHigh, 110.0f + k);
        EXPECT_EQ(tix::AktBalken[k][wp].StartGVol, 9000.0f);
    }
    // Wednesday's first bars.
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag + 1, 10, 0));
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[2][wp], Um(kDienstag + 1, 11, 0));
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[3][wp], Um(kDienstag + 1, 13, 0));
}

TEST_F(MinuteCheckTest, VolumeLessInstrumentStoresOneTickPerCall)
{
    struct Fall {
        int16_t alleTicks;
        int16_t bidAsk;
        int ticks;
    };
    for (const Fall f : {Fall{0, 0, 1}, Fall{0, 1, 1}, Fall{1, 0, 0}}) {
        vxtest::Geometrie g = Stunden();
        g.bidAsk = f.bidAsk;
        const int16_t wp = Wertpapier("OHNEVOL" + std::to_string(tix::WPAnzahl[0] + 1), Um(kDienstag, 12, 30), g);
        tix::AlleTicksMerken = f.alleTicks;
        Kurs(wp, 50.5f, 0, 50.25f, 50.75f);
        int16_t zaehler = 0;
        const double t = Um(kDienstag, 13, 0, 1);
        Jetzt(t);
        tix::minutecheck(wp, zaehler, t);  // intervals 1 and 2 end at 13:00
        EXPECT_EQ(zaehler, 2);
        EXPECT_EQ(Bar(wp, 1, Um(kDienstag, 13, 0)).IntVol, 60.0f);
        EXPECT_EQ(Bar(wp, 2, Um(kDienstag, 13, 0)).IntVol, 240.0f);
        ASSERT_EQ(Ticks(wp), f.ticks);
        if (f.ticks == 0) continue;
        tix::TickSatz tick;
        tix::lies_trade2(wp, 1, tick);
        EXPECT_EQ(tick.Kurs, 50.5f);
        EXPECT_EQ(tick.Volumen, 60.0f);  // the length of the first closing interval
        EXPECT_DOUBLE_EQ(tick.Datum, t);
        if (!f.bidAsk) continue;
        core::RecordFile ba(tix::BidAskDateiName(wp), tix::kBidAskSatzBytes);
        const tix::BidAskSatz b = tix::UnpackBidAskSatz(ba.read(1));
        EXPECT_EQ(b.Bid, 50.25f);
        EXPECT_EQ(b.Ask, 50.75f);
        EXPECT_EQ(b.Datum, 0.0);
    }
}

// The live row holds no day volume while a bar is in progress: after a start before its first
// quote, and after a retrieval stop (which clears the day volumes and the last prices, so the bar
// is closed by the next start) with a new start of the retrieval within the bar or after it. A bar
// of a security with volume keeps the volume of its ticks, one of an instrument without volume
// that the minute check closes its length, as in one run; one the start closes after its end is
// made of its ticks, whichever the kind.
TEST_F(MinuteCheckTest, ABarClosedWhileTheLiveRowHoldsNoDayVolumeKeepsItsTicksVolumeOrItsLength)
{
    enum class Wie { EinLauf, Neustart, AbrufStopp, StoppUndStart };
    const std::vector<std::pair<Wie, const char*>> wege = {
        {Wie::EinLauf, "one run"},
        {Wie::Neustart, "killed, started before the hour's end"},
        {Wie::AbrufStopp, "the retrieval stopped before the hour's end, started again after it"},
        {Wie::StoppUndStart, "the retrieval stopped and started again, a quote before the hour's end"},
    };
    int nummer = 0;
    for (const bool mitVolumen : {true, false}) {
        for (const auto& [wie, was] : wege) {
            SCOPED_TRACE(std::string(was) + (mitVolumen ? ", with volume" : ", without volume"));
            const int16_t wp = Wertpapier("NV" + std::to_string(++nummer), Um(kDienstag, 10, 0));
            tix::AlleTicksMerken = mitVolumen ? 0 : 1;
            LaufBeginnt(wp);
            std::vector<tix::TickSatz> ticks;
            float tagesVol = 1000;
            const auto quote = [&](double t, float kurs) {
                if (mitVolumen) {
                    Handel(wp, t, kurs, tagesVol, ticks);
                    return;
                }
                Jetzt(t);
                formats::PufferSatz p;
                p.Letzter = kurs;
                tix::tick_einzeln(p, wp);
                tix::TickSatz gespeichert;
                tix::lies_trade2(wp, tix::WPTabelle[wp].TickZeiger, gespeichert);
                ticks.push_back(gespeichert);
            };
            for (double t = Um(kDienstag, 10, 10); t < Um(kDienstag, 10, 50); t += 10.0 / 1440.0) quote(t, 50.5f);
            ASSERT_EQ(Ticks(wp), 4) << "the quotes were not stored as ticks";
            switch (wie) {
            case Wie::EinLauf:
                break;
            case Wie::Neustart:
                tix::BalkenStandBeenden();
                Jetzt(Um(kDienstag, 10, 59, 30));
                NeuerStart(wp);
                tix::AbrufInit = -1;
                tix::BalkenStandStarten();
                break;
            case Wie::AbrufStopp:
            case Wie::StoppUndStart:
                // The one-second timer completes the stop.
                Jetzt(Um(kDienstag, 10, 55));
                tix::AbrufInit = 0;
                tix::kurszeilen_abrufstopp();
                tix::AbrufBeendet = 0;
                if (wie == Wie::AbrufStopp) {
                    tix::BalkenStandBeenden();
                    Jetzt(Um(kDienstag, 11, 5));
                    NeuerStart(wp);
                    tix::AbrufInit = -1;
                    tix::BalkenStandStarten();
                    break;
                }
                tix::AbrufInit = -1;
                quote(Um(kDienstag, 10, 58), 51.0f);
                break;
            }
            int16_t zaehler = 0;
            const double t = Um(kDienstag, 11, 0) + kMs;
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
            tix::BalkenStandBeenden();
            if (mitVolumen || wie == Wie::AbrufStopp) BarWieTicks(wp, 1, Um(kDienstag, 10, 0), Um(kDienstag, 11, 0), ticks);
            else EXPECT_EQ(Bar(wp, 1, Um(kDienstag, 11, 0)).IntVol, 60.0f);
            tix::AbrufInit = 0;
            tix::AbrufBeendet = 0;
            tix::AlleTicksMerken = 0;
        }
    }
}

TEST_F(MinuteCheckTest, BarEdgesFromTheBarInProgress)
{
    struct Fall {
        tix::AktBalkenSatz ab;
        int16_t open;  // option "Open statt Median"
        float vol, high, low, eroeffnung;
        const char* was;
    };
    const Fall faelle[] = {
        {{0, kKeinTief, 0, 0, 0, 0, 0}, 0, 100, 80, 80, 0, "no quote in the bar: high and low are the last"},
        {{0, 0, 0, 0, 0, 0, 0}, 0, 100, 80, 80, 0, "bar created at start: low 0"},
        {{85, 79, 0, 0, 81, 300, 0}, 0, 0, 85, 79, 0, "day volume reset below the start volume"},
        {{85, 79, 0, 0, 0, 30, 0}, 1, 70, 85, 79, 80, "open option without an open takes the last"},
        {{85, 79, 0, 0, 81, 30, 0}, 3, 70, 85, 79, 81, "bit 0 of the open option"},
        {{85, 79, 0, 0, 81, 30, 0}, 2, 70, 85, 79, 0, "other bits do not count"},
    };
    for (const Fall& f : faelle) {
        const int16_t wp = Wertpapier("W" + std::to_string(tix::WPAnzahl[0] + 1), Um(kDienstag, 9, 30));
        tix::WPTabelle[wp].OpenStattMedian = f.open;
        Kurs(wp, 80, 100);
        tix::AktBalken[1][wp] = f.ab;
        int16_t zaehler = 0;
        Jetzt(Um(kDienstag, 10, 0, 1));
        tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
        const tix::KursSatz b = Bar(wp, 1, Um(kDienstag, 10, 0));
        EXPECT_EQ(b.Last, 80.0f) << f.was;
        EXPECT_EQ(b.IntVol, f.vol) << f.was;
        EXPECT_EQ(b.High, f.high) << f.was;
        EXPECT_EQ(b.Low, f.low) << f.was;
        EXPECT_EQ(b.Open, f.eroeffnung) << f.was;
    }
}

TEST_F(MinuteCheckTest, NoLastPriceMovesTheEndTimeOnWithoutABar)
{
    tix::ServerModus = 1;
    tix::ClientStatusNeu();
    const int16_t wp = Wertpapier("LEER", Um(kDienstag, 9, 30));
    tix::ClientStatusNeu();
    Kurs(wp, 0, 0);
    tix::AktBalken[1][wp].High = 5;
    int16_t zaehler = 0;
    Jetzt(Um(kDienstag, 10, 0, 1));
    tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
    EXPECT_EQ(zaehler, 0);
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag, 11, 0));
    EXPECT_EQ(VolleBars(wp, 1), 0);
    EXPECT_EQ(Ticks(wp), 0);
    EXPECT_EQ(tix::AktBalken[1][wp].High, 5.0f);  // the bar in progress is not restarted
    // The bar pointer of interval 1 still went to the pointer file.
    core::RecordFile qvp("QVP.rel", tix::kZeigerSatzBytes);
    EXPECT_EQ(tix::UnpackZeigerSatz(qvp.read(wp)).Art, 2);
}

TEST_F(MinuteCheckTest, SecuritiesTheCheckLeavesAlone)
{
    tix::ServerModus = 1;
    struct Fall {
        int16_t art;
        int16_t boerse;
        int16_t neu;
        const char* was;
    };
    const Fall faelle[] = {
        {tix::wpart::Normal, 4, 0, "exchange KOMBI/SPREAD"},
        {tix::wpart::Eingefroren, 1, 0, "frozen"},
        {tix::wpart::Extern, 1, 0, "external"},
        {tix::wpart::Normal, 1, 1, "added during the retrieval"},
    };
    for (const Fall& f : faelle) {
        const int16_t wp = Wertpapier("N" + std::to_string(tix::WPAnzahl[0] + 1), Um(kDienstag, 9, 30));
        tix::ClientStatusNeu();
        tix::WPTabelle[wp].Art = f.art;
        tix::WPTabelle[wp].Boersenplatz = f.boerse;
        tix::NeuWP.assign(static_cast<size_t>(tix::WPAnzahl[1]) + 1, 0);
        tix::NeuWP[wp] = f.neu;
        Kurs(wp, 10, 100);
        tix::AktBalken[1][wp].High = 11;
        const std::string zaehlerVorher = tix::ClientStatusText;
        int16_t zaehler = 0;
        Jetzt(Um(kDienstag, 10, 0, 1));
        tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
        EXPECT_EQ(zaehler, 0) << f.was;
        EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag, 10, 0)) << f.was;
        EXPECT_EQ(VolleBars(wp, 1), 0) << f.was;
        EXPECT_EQ(tix::AktBalken[1][wp].High, 11.0f) << f.was;
        EXPECT_EQ(tix::ClientStatusText, zaehlerVorher) << f.was << ": no pointer update";
    }
}

TEST_F(MinuteCheckTest, ClientModeBuildsTheBarButStoresNothing)
{
    const int16_t wp = Wertpapier("CLIENT", Um(kDienstag, 9, 30));
    tix::ServerModus = 2;
    Kurs(wp, 10, 100);
    tix::AktBalken[1][wp] = tix::AktBalkenSatz{12, 9, 0, 0, 0, 40, 0};
    int16_t zaehler = 0;
    Jetzt(Um(kDienstag, 10, 0, 1));
    tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
    EXPECT_EQ(zaehler, 1);
    EXPECT_EQ(VolleBars(wp, 1), 0);
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag, 11, 0));
    EXPECT_EQ(tix::AktBalken[1][wp].VorHigh, 12.0f);
    EXPECT_EQ(tix::AktBalken[1][wp].Low, kKeinTief);
    EXPECT_EQ(tix::AktBalken[1][wp].StartGVol, 100.0f);
}

TEST_F(MinuteCheckTest, RedrawsOnlyChartsWhoseTradingSystemWaitsForTheBar)
{
    const int16_t wp = Wertpapier("CHART", Um(kDienstag, 9, 30));
    const int16_t anderes = Wertpapier("ANDERES", Um(kDienstag, 9, 30));
    Kurs(wp, 10, 100);
    auto fenster = [](int w, int16_t s, int16_t k, int16_t aktiv) {
        tix::ChartFenster[w].WP = s;
        tix::ChartFenster[w].Intervall = k;
        tix::ChartFenster[w].HSystemAktiv = aktiv;
    };
    fenster(3, wp, 1, 1);
    fenster(4, wp, 1, 0);        // trading system off
    fenster(5, wp, 2, 1);        // interval 2 does not close
    fenster(6, anderes, 1, 1);   // another security
    fenster(30, wp, 1, -1);
    int16_t zaehler = 0;
    Jetzt(Um(kDienstag, 10, 0, 1));
    tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
    EXPECT_EQ(charts_, (std::vector<std::pair<int16_t, int16_t>>{{wp, 3}, {wp, 30}}));
}

TEST_F(MinuteCheckTest, AFailingStepIsLoggedAndTheRestRuns)
{
    const int16_t wp = Wertpapier("FEHLER", Um(kDienstag, 9, 30));
    Kurs(wp, 10, 100);
    tix::GDTabelle[3].resize(static_cast<size_t>(wp));  // the averages of wp are missing
    int16_t zaehler = 0;
    Jetzt(Um(kDienstag, 10, 0, 1));
    tix::minutecheck(wp, zaehler, Um(kDienstag, 10, 0, 1));
    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "10:00:01 F:0minutecheck " + core::Str(wp) + tix::WPOrdner[wp] + "Index außerhalb des gültigen Bereichs");
    // The bar without its averages is still stored and the end time moves on.
    EXPECT_EQ(Bar(wp, 1, Um(kDienstag, 10, 0)).Last, 10.0f);
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][wp], Um(kDienstag, 11, 0));
}

// The one-second timer: every security once per whole minute, combinations every three seconds.
TEST_F(MinuteCheckTest, TimerScheduleRunsMinutesAndThreeSecondSteps)
{
    const int16_t a = Wertpapier("A", Um(kDienstag, 10, 0));
    const int16_t k = Wertpapier("KOMBI", Um(kDienstag, 10, 0));
    const int16_t b = Wertpapier("B", Um(kDienstag, 10, 0));
    tix::WPTabelle[k].Art = tix::wpart::Kombination;
    tix::WPTabelle[k].Bein1 = a;
    tix::WPTabelle[k].Bein2 = b;
    tix::SpreadTabelle[k] = tix::SpreadSatz{1, 1, 0};

    // A check that ran moves an end time set far back to the real next end.
    auto zurueck = [&] {
        for (int16_t s : {a, k, b}) tix::NaechsteZeit[1][s] = 1.0;
    };
    auto gelaufen = [&] {
        std::vector<int16_t> v;
        for (int16_t s : {a, k, b})
            if (tix::NaechsteZeit[1][s] != 1.0) v.push_back(s);
        return v;
    };
    struct Schritt {
        double t;
        std::vector<int16_t> laeuft;
        const char* was;
    };
    const Schritt schritte[] = {
        {Um(kDienstag, 10, 0, 0.5), {a, k, b}, "first tick"},
        {Um(kDienstag, 10, 0, 2), {}, "within three seconds"},
        {Um(kDienstag, 10, 0, 3.6), {k}, "three seconds later"},
        {Um(kDienstag, 10, 0, 5), {}, "between the steps"},
        {Um(kDienstag, 10, 0, 6.6), {k}, "the step after"},
        {Um(kDienstag, 10, 0, 59.9), {k}, "a late step catches up one step per tick"},
        {Um(kDienstag, 10, 1, 0.2), {a, k, b}, "just after the whole minute"},
        {Um(kDienstag, 10, 1, 1), {}, "the steps count from the minute pass"},
        {Um(kDienstag, 10, 1, 3.3), {k}, "three seconds after the minute pass"},
    };
    for (const Schritt& s : schritte) {
        zurueck();
        Jetzt(s.t);
        tix::MinutenTakt(s.t);
        EXPECT_EQ(gelaufen(), s.laeuft) << s.was;
    }
    EXPECT_DOUBLE_EQ(tix::NaechsteVolleMinute, Um(kDienstag, 10, 2));

    // While a retrieval stop is pending the timer stops the retrieval instead.
    tix::AbrufStopp = -1;
    zurueck();
    Jetzt(Um(kDienstag, 10, 5, 0.5));
    tix::MinutenTakt(Um(kDienstag, 10, 5, 0.5));
    EXPECT_EQ(gelaufen(), std::vector<int16_t>{});
}

// A restart inside a bar: the retrieval start takes the bar up again from the ticks the ring
// holds for its period, whatever the start found in the bar (the last-price file's values of an
// earlier bar after a kill), and the bar closed later holds its open, last, high and low.
TEST_F(MinuteCheckTest, ABarContinuedAfterARestartTakesInItsStoredTicksAndNothingOfAnEarlierBar)
{
    struct Fall {
        const char* was;
        std::vector<std::pair<double, float>> ticks;  // stored before the restart (minute of 10:00, price)
        tix::AktBalkenSatz vorgefunden;               // the bar in progress as the start left it
        float open, hoch, tief;
    };
    const std::vector<Fall> faelle = {
        {"ticks of this bar before the restart", {{-10, 120}, {5, 105}, {10, 98}, {15, 102}}, {}, 105, 105, 98},
        {"an earlier bar's values in the bar", {{5, 105}, {10, 98}}, {131, 129, 0, 0, 130, 9000, 0}, 105, 105, 98},
        {"no tick stored in this bar", {{-10, 120}}, {131, 129, 0, 0, 130, 9000, 0}, 101, 101, 101},
        {"nothing stored at all", {}, {0, 0, 0, 0, 0, 0, 0}, 101, 101, 101},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int16_t wp = Wertpapier(std::string("R") + std::to_string(&f - faelle.data()), Um(kDienstag, 9, 40));
        tix::WPTabelle[wp].OpenStattMedian = 1;
        for (const auto& [minute, kurs] : f.ticks) {
            Jetzt(Um(kDienstag, 10, 0) + minute / 1440.0);
            tix::schreib_trade2(wp, tix::TickSatz{kurs, 10, core::clock::Now()});
        }
        // The new start: empty rows, the bar as found, then the retrieval start's step.
        Jetzt(Um(kDienstag, 10, 20));
        tix::KurszeilenTabelle[wp] = tix::KurszeileSatz{};
        for (int16_t k = 1; k <= 3; ++k) {
            tix::nexttime(k, wp);
            tix::AktBalken[k][wp] = f.vorgefunden;
        }
        tix::alle_gd_init(wp, 0);
        formats::PufferSatz p;
        p.Letzter = 101;
        p.Volumen = 5000;
        tix::tick_einzeln(p, wp);

        int16_t zaehler = 0;
        Jetzt(Um(kDienstag, 11, 0) + kMs);
        tix::minutecheck(wp, zaehler, core::clock::Now());
        const tix::KursSatz b = Bar(wp, 1, Um(kDienstag, 11, 0));
        EXPECT_EQ(b.Open, f.open);
        EXPECT_EQ(b.High, f.hoch);
        EXPECT_EQ(b.Low, f.tief);
        EXPECT_EQ(b.Last, 101.0f);
        EXPECT_TRUE(b.Low <= b.Open && b.Open <= b.High && b.Low <= b.Last && b.Last <= b.High);
    }
}

// A run that ended, orderly or killed, leaves the bars of the periods it ended in unclosed: the
// next start makes each of them of its ticks, in every interval, whether it comes in the same
// hour, hours later or on the next day. A bar the run closed itself stays as it is, a tick after
// the session's end lies in no bar, and a day before the last run's is left alone.
TEST_F(MinuteCheckTest, TheBarsARunLeftUnclosedAreMadeOfTheirTicksAtTheNextStart)
{
    struct Soll {
        int16_t k;
        double ende;
        float open, hoch, tief, last, volumen;  // all 0: the slot stays empty
    };
    struct Fall {
        const char* was;
        std::vector<std::tuple<double, float, float>> ticks;  // time, price, volume
        bool geschlossen;                                     // the run closed its 10:00-11:00 bar
        double neustart;
        std::vector<Soll> soll;
    };
    const double mi = kDienstag + 1;
    const std::vector<Fall> faelle = {
        {"killed in a bar, started again in a later one",
         {{Um(kDienstag, 10, 5), 100, 10}, {Um(kDienstag, 10, 30), 104, 20}, {Um(kDienstag, 10, 40), 98, 30}},
         false,
         Um(kDienstag, 11, 20),
         {{1, Um(kDienstag, 11, 0), 100, 104, 98, 98, 60}, {2, Um(kDienstag, 13, 0), 0, 0, 0, 0, 0}}},
        {"the run closed its bar itself",
         {{Um(kDienstag, 10, 5), 100, 10}, {Um(kDienstag, 10, 30), 104, 20}, {Um(kDienstag, 10, 40), 98, 30}},
         true,
         Um(kDienstag, 11, 20),
         {{1, Um(kDienstag, 11, 0), 1, 2, 1, 2, 3}}},
        {"an end that ran past the bar's end, started in the next bar",
         {{Um(kDienstag, 10, 5), 100, 10}, {Um(kDienstag, 11, 0), 104, 20}, {Um(kDienstag, 11, 0, 1), 130, 5}},
         false,
         Um(kDienstag, 11, 0, 30),
         {{1, Um(kDienstag, 11, 0), 100, 104, 100, 104, 30}}},
        {"two bars of a day without their bars, started later",
         {{Um(kDienstag, 9, 50), 90, 1}, {Um(kDienstag, 10, 5), 100, 10}, {Um(kDienstag, 11, 10), 101, 4}},
         false,
         Um(kDienstag, 12, 30),
         {{1, Um(kDienstag, 10, 0), 90, 90, 90, 90, 1},
          {1, Um(kDienstag, 11, 0), 100, 100, 100, 100, 10},
          {1, Um(kDienstag, 12, 0), 101, 101, 101, 101, 4}}},
        {"ended on the day before, after-hours ticks",
         {{Um(kDienstag - 1, 10, 5), 80, 3},
          {Um(kDienstag, 16, 10), 100, 10},
          {Um(kDienstag, 16, 50), 102, 5},
          {Um(kDienstag, 17, 10), 150, 7}},
         false,
         Um(mi, 9, 30),
         {{1, Um(kDienstag, 17, 0), 100, 102, 100, 102, 15},
          {2, Um(kDienstag, 17, 0), 100, 102, 100, 102, 15},
          {3, Um(kDienstag, 17, 0), 100, 102, 100, 102, 15},
          {1, Um(kDienstag - 1, 11, 0), 0, 0, 0, 0, 0},
          {3, Um(kDienstag - 1, 17, 0), 0, 0, 0, 0, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int16_t wp = Wertpapier(std::string("N") + std::to_string(&f - faelle.data()), Um(kDienstag - 1, 9, 30));
        tix::WPTabelle[wp].OpenStattMedian = 1;
        for (const auto& [zeit, kurs, menge] : f.ticks) {
            Jetzt(zeit);
            tix::schreib_trade2(wp, tix::TickSatz{kurs, menge, zeit});
        }
        if (f.geschlossen) {
            tix::KursSatz bar;
            bar.Open = 1;
            bar.High = bar.Last = 2;
            bar.Low = 1;
            bar.IntVol = 3;
            tix::schreib_kurs(Um(kDienstag, 11, 0), wp, 1, bar);
        }
        // The new start: empty rows, the bar clock, then the retrieval start's step.
        Jetzt(f.neustart);
        tix::KurszeilenTabelle[wp] = tix::KurszeileSatz{};
        for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
        tix::alle_gd_init(wp, 0);
        for (const Soll& s : f.soll) {
            const tix::KursSatz b = Bar(wp, s.k, s.ende);
            const std::string wo = "interval " + std::to_string(s.k) + " bar of " + std::to_string(s.ende);
            EXPECT_EQ(b.Open, s.open) << wo;
            EXPECT_EQ(b.High, s.hoch) << wo;
            EXPECT_EQ(b.Low, s.tief) << wo;
            EXPECT_EQ(b.Last, s.last) << wo;
            EXPECT_EQ(b.IntVol, s.volumen) << wo;
        }
    }
}

}  // namespace minute_check_tests

namespace minute_check_tests {

// What a run noted of its bars in progress (merkkurs.da3) survives the end, orderly or killed:
// the next start joins it with the ticks stored after it, so a bar whose first ticks the ring
// has overwritten since keeps its open, high and volume, the bar an orderly end ran past is
// closed at a start inside the next bar, a tick stamped on a bar's end counts in that bar
// only, and the next trading day's start closes the day whole. Each bar must be what one
// uninterrupted run makes of the same ticks.
TEST_F(MinuteCheckTest, ANotedBarInProgressIsJoinedWithTheTicksStoredAfterItAtTheNextStart)
{
    struct Fall {
        const char* was;
        double ende;      // the last tick of the run before its end
        bool inOrdnung;   // notes the bars once more at the end, then stores a tick past 11:00
        double neustart;
        // The day's ticks and bars up to 10:00 stored before the run, as an import or the demo's
        // history leaves them; the run takes them up at its start.
        bool vorher = false;
    };
    const std::vector<Fall> faelle = {
        {"killed after the note, started in the same hour", Um(kDienstag, 10, 47), false, Um(kDienstag, 10, 50)},
        {"ended in order past the hour's end, started in the next hour", Um(kDienstag, 11, 0), true,
         Um(kDienstag, 11, 0, 30)},
        {"killed after the note, started on the next trading day", Um(kDienstag, 10, 47), false,
         Um(kDienstag + 1, 9, 30)},
        {"bars stored before the run, killed after the note, started on the next trading day", Um(kDienstag, 10, 47), false,
         Um(kDienstag + 1, 9, 30), true},
        {"bars stored before the run, ended in order, started on the next trading day", Um(kDienstag, 11, 0), true,
         Um(kDienstag + 1, 9, 30), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vxtest::Geometrie g = Stunden();
        g.tickKapazitaet = 100;
        const int16_t wp = Wertpapier(std::string("J") + std::to_string(&f - faelle.data()), Um(kDienstag, 10, 0), g);
        tix::WPTabelle[wp].OpenStattMedian = 1;
        tix::AbrufInit = -1;
        std::vector<tix::TickSatz> ticks;  // every tick stored, as one run would take them
        float tagesVol = 0;
        const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
        if (f.vorher) {
            // Three ticks before 10:00, the day's high among them, and the bars made of them:
            // the hour closed, the four hours and the day in progress.
            const tix::KursSatz bar = VorherGespeichert(
                wp, {{Um(kDienstag, 9, 10), 101.0f}, {Um(kDienstag, 9, 30), 160.0f}, {Um(kDienstag, 9, 50), 99.0f}}, ticks);
            tix::schreib_kurs(Um(kDienstag, 9, 30), wp, 1, bar);
            tix::schreib_kurs(Um(kDienstag, 11, 0), wp, 2, bar);
            tix::schreib_kurs(Um(kDienstag, 12, 0), wp, 3, bar);
            Jetzt(Um(kDienstag, 10, 0));
            tix::BalkenAusRingen(wp);
        }
        // 60 ticks from 10:00:20, the first the hour's high, noted at 10:20; then ticks every 20 s
        // up to the end, which push the noted ones out of the 100-tick ring.
        int n = 0;
        for (double t = Um(kDienstag, 10, 0, 20); t < Um(kDienstag, 10, 20) - kMs; t += 20.0 / 86400.0)
            handel(t, n++ == 0 ? 150.0f : 100.0f + static_cast<float>(n % 7));
        Jetzt(Um(kDienstag, 10, 20));
        tix::schreib_merkkurs();
        for (double t = Um(kDienstag, 10, 20, 20); t < f.ende - kMs; t += 20.0 / 86400.0)
            handel(t, 95.0f + static_cast<float>(n++ % 5));
        handel(f.ende, 90);
        if (f.inOrdnung) {
            tix::schreib_merkkurs();
            // The end goes on past the hour: a quote stored there with no minute check running.
            tix::AbrufInit = 0;
            handel(Um(kDienstag, 11, 0, 1), 130);
        }
        ASSERT_GT(ticks.size(), 100u);
        if (f.vorher) {
            EXPECT_EQ(tix::AktBalken[3][wp].High, 160.0f) << "the run did not take up the stored day";
        }

        // The new start, then a quote and the bars closed after 17:00.
        Jetzt(f.neustart);
        NeuerStart(wp);
        tix::lieskursstand();
        tix::AbrufInit = -1;
        const double tag = core::Int(f.neustart);
        if (tag != kDienstag) tagesVol = 0;
        handel(Um(tag, 11, 30), 120);
        int16_t zaehler = 0;
        for (const double t : {Um(tag, 12, 0) + kMs, Um(tag, 13, 0) + kMs, Um(tag, 17, 0) + kMs}) {
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
        }

        struct Spanne {
            int16_t k;
            double von, ende;
        };
        const std::vector<Spanne> spannen = {
            {1, Um(kDienstag, 9, 0), Um(kDienstag, 10, 0)}, {1, Um(kDienstag, 10, 0), Um(kDienstag, 11, 0)}, {1, Um(kDienstag, 11, 0), Um(kDienstag, 12, 0)},
            {2, Um(kDienstag, 9, 0), Um(kDienstag, 13, 0)},  {3, kDienstag, Um(kDienstag, 17, 0)},
            {1, Um(tag, 11, 0), Um(tag, 12, 0)},             {3, tag, Um(tag, 17, 0)},
        };
        for (const Spanne& s : spannen) BarWieTicks(wp, s.k, s.von, s.ende, ticks);
        tix::AbrufInit = 0;
    }
}

}  // namespace minute_check_tests

namespace minute_check_tests {

// While the retrieval runs, setting one average anew or a tool that re-reads the rings of a
// security must not lose what the bars in progress hold: a bar whose first ticks the ring has
// overwritten goes on from memory, one whose ticks the ring still holds is made of them again
// (so a tick the tool mended counts as mended).
TEST_F(MinuteCheckTest, ReadingTheRingsAgainDuringTheRetrievalKeepsTheBarsInProgress)
{
    struct Fall {
        const char* was;
        int16_t gd;        // the averages set anew: one of them, or 0 for all (a tool)
        int32_t kapazitaet;
        bool ersterGeflickt;  // the tool mends the hour's first tick in the ring before
    };
    const std::vector<Fall> faelle = {
        {"one average set anew, the ring has gone round", 2, 100, false},
        {"a tool re-reads the rings, the ring has gone round", 0, 100, false},
        {"a tool mends the first tick, the ring holds the whole hour", 0, 1000, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vxtest::Geometrie g = Stunden();
        g.tickKapazitaet = f.kapazitaet;
        const int16_t wp = Wertpapier(std::string("R") + std::to_string(&f - faelle.data()), Um(kDienstag, 10, 0), g);
        tix::WPTabelle[wp].OpenStattMedian = 1;
        tix::AbrufInit = -1;
        std::vector<tix::TickSatz> ticks;
        float tagesVol = 0;
        const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
        // 150 ticks from 10:00:20, the first the hour's high: a 100-tick ring has lost the first 50.
        int n = 0;
        for (double t = Um(kDienstag, 10, 0, 20); n < 150; t += 20.0 / 86400.0)
            handel(t, n++ == 0 ? 150.0f : 100.0f + static_cast<float>(n % 7));
        if (f.ersterGeflickt) {
            tix::TickSatz t = ticks.front();
            t.Kurs = ticks.front().Kurs = 104;
            core::RecordFile ring(tix::TickDateiName(wp), tix::kTickSatzBytes, core::RecordFile::Mode::ReadWrite);
            std::array<uint8_t, tix::kTickSatzBytes> satz{};
            tix::PackTickSatz(t, satz);
            ring.write(1, satz);
        }
        tix::alle_gd_init(wp, f.gd);
        for (int i = 0; i < 20; ++i) handel(Um(kDienstag, 10, 50, 20) + i * 20.0 / 86400.0, 98.0f + static_cast<float>(i % 3));
        int16_t zaehler = 0;
        for (const double t : {Um(kDienstag, 11, 0) + kMs, Um(kDienstag, 13, 0) + kMs, Um(kDienstag, 17, 0) + kMs}) {
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
        }
        BarWieTicks(wp, 1, Um(kDienstag, 10, 0), Um(kDienstag, 11, 0), ticks);
        BarWieTicks(wp, 2, Um(kDienstag, 9, 0), Um(kDienstag, 13, 0), ticks);
        BarWieTicks(wp, 3, kDienstag, Um(kDienstag, 17, 0), ticks);
        tix::AbrufInit = 0;
    }
}

// A day that ends at midnight: a Friday's day bar, which the grid ends on Monday's midnight, was
// stored before the run (an import, the demo's history) and took the run's quotes; killed after
// the start's note, the program is started on Monday. The Friday's bar holds every tick of the
// Friday, the stored ones and the run's.
TEST_F(MinuteCheckTest, AFridaysDayBarStoredBeforeTheRunHoldsTheRunsTicksAfterAStartOnMonday)
{
    const double freitag = kDienstag - 4, montag = kDienstag - 1;
    vxtest::Geometrie g;
    g.startMinuten = 0;
    g.dauerMinuten = 1440;
    g.minuten[1] = 1;
    g.minuten[2] = 15;
    g.minuten[3] = 1440;
    g.tage[1] = g.tage[2] = g.tage[3] = 7;
    const int16_t wp = Wertpapier("FREITAG", Um(freitag, 9, 0), g);
    tix::WPTabelle[wp].OpenStattMedian = 1;
    std::vector<tix::TickSatz> ticks;
    const tix::KursSatz vorher =
        VorherGespeichert(wp, {{Um(freitag, 8, 10), 101.0f}, {Um(freitag, 8, 30), 160.0f}, {Um(freitag, 8, 50), 99.0f}}, ticks);
    tix::schreib_kurs(Um(freitag, 12, 0), wp, 3, vorher);
    tix::BalkenAusRingen(wp);
    tix::AbrufInit = -1;
    tix::schreib_merkkurs();
    float tagesVol = 0;
    for (double t = Um(freitag, 9, 0, 20); t < Um(freitag, 9, 5); t += 20.0 / 86400.0)
        Handel(wp, t, 90.0f + static_cast<float>(ticks.size() % 7), tagesVol, ticks);
    ASSERT_EQ(Bar(wp, 3, Um(freitag, 12, 0)).IntVol, 300.0f) << "the stored day is not in its slot";

    // Killed; the start on Monday.
    Jetzt(Um(montag, 9, 30));
    NeuerStart(wp);
    tix::AbrufInit = 0;

    // The Friday's day bar holds every tick of the Friday.
    BarWieTicks(wp, 3, freitag, Um(freitag, 12, 0), ticks);
}

}  // namespace minute_check_tests

namespace minute_check_tests {

// The state of the bars in progress is kept as they form: a run killed at any moment (also between
// storing a tick and noting it) or ended in order past a bar's end leaves every bar whole for the
// next start, also where the tick ring went round within the bar's span, so that the ticks
// there can no longer make it. No merkkurs.da3 is written in the killed runs.
TEST_F(MinuteCheckTest, AKilledRunLeavesEveryBarInProgressWholeAlsoWhereTheRingWentRound)
{
    struct Fall {
        const char* was;
        double ende;          // the last trade of the run
        bool inOrdnung;       // an orderly end that writes merkkurs.da3 after the hour's end
        bool ohneNotiz;       // a last tick stored but not noted: killed between the two
        double neustart;
        int zerschnitten = -1;  // the one of the security's two records a kill cut while storing it
    };
    const std::vector<Fall> faelle = {
        {"killed, started in the same hour", Um(kDienstag, 10, 47), false, false, Um(kDienstag, 10, 50)},
        {"killed, started in the next hour", Um(kDienstag, 10, 47), false, false, Um(kDienstag, 11, 20)},
        {"killed between a tick and its note", Um(kDienstag, 10, 47), false, true, Um(kDienstag, 10, 50)},
        {"killed, started on the next trading day", Um(kDienstag, 10, 47), false, false, Um(kDienstag + 1, 9, 30)},
        {"ended in order past the hour's end", Um(kDienstag, 10, 59, 59), true, false, Um(kDienstag, 11, 0, 2)},
        {"killed while storing a note in the first record", Um(kDienstag, 10, 47), false, false, Um(kDienstag, 10, 50), 0},
        {"killed while storing a note in the second record", Um(kDienstag, 10, 47), false, false, Um(kDienstag, 10, 50), 1},
        // The hour ends before the start's first quote: the bar is closed while the live row has
        // had no quote of this run, also the one begun by a tick the run stored and did not note.
        {"killed, the hour ending before the first quote of the start", Um(kDienstag, 10, 47), false, false,
         Um(kDienstag, 10, 59, 30)},
        {"killed between the first tick of an hour and its note, the hour ending before the first quote",
         Um(kDienstag, 10, 59, 59.5), false, true, Um(kDienstag, 11, 59, 30)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<tix::TickSatz> ticks;
        float tagesVol = 0;
        const int16_t wp = KleinerRingBis(std::string("K") + std::to_string(&f - faelle.data()), f.ende, tagesVol, ticks);
        const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
        handel(f.ende, 90);
        if (f.ohneNotiz) {
            const tix::TickSatz x{91.0f, 10.0f, f.ende + 1.0 / 86400.0};
            tix::schreib_trade2(wp, x);
            ticks.push_back(x);
        }
        if (f.inOrdnung) {
            // The end runs past the hour: a last quote with no minute check, then the file.
            tix::AbrufInit = 0;
            handel(Um(kDienstag, 11, 0, 1), 130);
            Jetzt(Um(kDienstag, 11, 0, 1.5));
            tix::schreib_merkkurs();
        }
        tix::BalkenStandBeenden();
        ASSERT_GT(ticks.size(), 200u);
        if (f.zerschnitten >= 0) {
            ASSERT_EQ(BalkenStandBeschaedigen(wp, {f.zerschnitten}, 0, true), 1);
        }

        Jetzt(f.neustart);
        NeuerStart(wp);
        tix::ResetLastPrices();
        tix::lieskursstand();
        tix::AbrufInit = -1;
        tix::BalkenStandStarten();
        const double tag = core::Int(f.neustart);
        if (tag != kDienstag) tagesVol = 0;
        handel(f.neustart + 60.0 / 86400.0, 120);
        int16_t zaehler = 0;
        for (const double t : {Um(tag, 12, 0) + kMs, Um(tag, 13, 0) + kMs, Um(tag, 17, 0) + kMs}) {
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
        }
        tix::BalkenStandBeenden();
        for (const auto& [k, von, ende] : std::vector<std::tuple<int16_t, double, double>>{
                 {1, Um(kDienstag, 10, 0), Um(kDienstag, 11, 0)}, {1, Um(kDienstag, 11, 0), Um(kDienstag, 12, 0)},
                 {2, Um(kDienstag, 9, 0), Um(kDienstag, 13, 0)}, {3, kDienstag, Um(kDienstag, 17, 0)},
                 {1, Um(tag, 9, 0), Um(tag, 10, 0)}, {3, tag, Um(tag, 17, 0)}})
            BarWieTicks(wp, k, von, ende, ticks);
        for (const std::string& z : logLines()) EXPECT_EQ(z.find("beschädigt"), std::string::npos) << z;
        tix::AbrufInit = 0;
    }
}

// A note of the bars in progress holding values no bar can hold is not joined: it is named, and
// the bars are made of their ticks, which the ring here holds whole. Each kind of damage in turn,
// in merkkurs.da3 (the only note: no state file) and in the state file.
TEST_F(MinuteCheckTest, ADamagedNoteIsNamedAndTheBarsAreMadeOfTheirTicks)
{
    // A field of the security's group in merkkurs.da3: its line in the group and place in the line.
    struct Feld {
        int zeile, feld;
    };
    const Feld tickZeit{1, 2}, tickSatz{1, 1}, hoch{7, 2}, tief{7, 3}, schluss{7, 4}, volumen{7, 5};
    struct Fall {
        const char* was;
        Feld wo;
        std::function<std::string(const std::string&)> neu;
    };
    const auto wert = [](const std::string& alt) { return core::Val(alt); };
    const std::vector<Fall> faelle = {
        {"a high of 1e30", hoch, [](const std::string&) { return " 1E+30"; }},
        {"a low above the high", tief, [&](const std::string&) { return core::Str(1000.0); }},
        {"a newest tick 15 s earlier", tickZeit, [&](const std::string& a) { return core::Str(wert(a) - 15.0 / 86400.0); }},
        {"a newest tick with a decimal comma", tickZeit, [](const std::string& a) {
             std::string r = a;
             std::replace(r.begin(), r.end(), '.', ',');
             return r;
         }},
        {"a newest tick in the future", tickZeit, [&](const std::string& a) { return core::Str(wert(a) + 1.0); }},
        {"a slot past the ring", tickSatz, [](const std::string&) { return " 1005"; }},
        {"a slot of 10^9", tickSatz, [](const std::string&) { return " 1000000000"; }},
        {"NaN", schluss, [](const std::string&) { return "NaN"; }},
        {"INF", hoch, [](const std::string&) { return "INF"; }},
        {"-1e39", tief, [](const std::string&) { return "-1E+39"; }},
        {"an empty field", schluss, [](const std::string&) { return ""; }},
        {"a negative volume", volumen, [](const std::string&) { return "-5"; }},
        {"a volume with a decimal comma", volumen, [](const std::string& a) { return a + ",5"; }},
        {"junk", hoch, [](const std::string&) { return "x7#"; }},
    };
    int nummer = 0;
    for (const bool zustandsdatei : {false, true}) {
        for (size_t i = 0; i < (zustandsdatei ? 1 : faelle.size()); ++i) {
            const Fall& f = faelle[i];
            SCOPED_TRACE(std::string(f.was) + (zustandsdatei ? " (state file)" : " (merkkurs.da3)"));
            const int16_t wp = Wertpapier("D" + std::to_string(++nummer) + "X", Um(kDienstag, 10, 0));
            LaufBeginnt(wp);
            std::vector<tix::TickSatz> ticks;
            float tagesVol = 0;
            const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
            int n = 0;
            for (double t = Um(kDienstag, 10, 0, 20); t < Um(kDienstag, 10, 40); t += 20.0 / 86400.0)
                handel(t, 100.0f + static_cast<float>(n++ % 7));
            Jetzt(Um(kDienstag, 10, 40, 5));
            tix::schreib_merkkurs();
            tix::BalkenStandBeenden();
            if (zustandsdatei) {
                // One byte of each of the security's records changed: no check sum fits.
                ASSERT_EQ(BalkenStandBeschaedigen(wp, {0, 1}, 40), 2);
                core::fs::Remove("merkkurs.da3");
            } else {
                core::fs::Remove("laufbalk.dat");
                std::string text = readFile("merkkurs.da3");
                std::vector<std::string> zeilen;
                for (size_t p = 0; p < text.size();) {
                    const size_t e = text.find("\r\n", p);
                    zeilen.push_back(text.substr(p, e - p));
                    p = e + 2;
                }
                // The group of wp: its head line names the ticker.
                size_t kopf = 0;
                const std::string name = "D" + std::to_string(nummer) + "X ";
                while (kopf < zeilen.size() && zeilen[kopf].rfind(name, 0) != 0) ++kopf;
                ASSERT_LT(kopf + 12, zeilen.size() + 1);
                std::string& z = zeilen[kopf + static_cast<size_t>(f.wo.zeile)];
                std::vector<std::string> felder;
                for (size_t p = 0;;) {
                    const size_t e = z.find(',', p);
                    felder.push_back(z.substr(p, e == std::string::npos ? std::string::npos : e - p));
                    if (e == std::string::npos) break;
                    p = e + 1;
                }
                ASSERT_LT(static_cast<size_t>(f.wo.feld), felder.size());
                felder[static_cast<size_t>(f.wo.feld)] = f.neu(felder[static_cast<size_t>(f.wo.feld)]);
                z.clear();
                for (size_t i = 0; i < felder.size(); ++i) z += (i ? "," : "") + felder[i];
                text.clear();
                for (const std::string& x : zeilen) text += x + "\r\n";
                writeFile("merkkurs.da3", text);
            }

            Jetzt(Um(kDienstag, 10, 45));
            NeuerStart(wp);
            tix::ResetLastPrices();
            tix::lieskursstand();
            tix::AbrufInit = -1;
            handel(Um(kDienstag, 10, 50), 120);
            int16_t zaehler = 0;
            Jetzt(Um(kDienstag, 11, 0) + kMs);
            tix::minutecheck(wp, zaehler, Um(kDienstag, 11, 0) + kMs);
            BarWieTicks(wp, 1, Um(kDienstag, 10, 0), Um(kDienstag, 11, 0), ticks);
            // Named with this security, the only one whose note is damaged.
            const std::string ticker = tix::WPTabelle[wp].Ticker.substr(0, tix::WPTabelle[wp].Ticker.find(' '));
            bool genannt = false;
            for (const std::string& z : logLines())
                genannt = genannt || (z.find("(Stand der laufenden Balken) ist beschädigt: der Stand eines Wertpapiers (" + ticker + ")") != std::string::npos);
            EXPECT_TRUE(genannt) << "the damaged note was not named";
            if (zustandsdatei) {
                // The state file is rewritten as the retrieval starts: its damaged bytes were kept aside.
                EXPECT_TRUE(core::fs::IsFile(folder() + "laufbalk.dat.verworfen")) << "the damaged state file was not kept aside";
                core::fs::Remove(folder() + "laufbalk.dat.verworfen");
            }
            tix::AbrufInit = 0;
        }
    }
}

}  // namespace minute_check_tests

namespace minute_check_tests {

// Each retrieval start writes the state file with a record of every security whose bars it notes,
// so one that holds none (emptied, or NUL bytes only) lost its notes: named, and kept aside as it
// was before the start writes it anew. A record of NUL bytes among written ones is another
// security's place and passes.
TEST_F(MinuteCheckTest, AStateFileThatHoldsNoRecordIsNamedAndKeptAside)
{
    const int16_t a = Wertpapier("LA", Um(kDienstag, 10, 0));
    const int16_t b = Wertpapier("LB", Um(kDienstag, 10, 0));
    LaufBeginnt(a);
    std::vector<tix::TickSatz> ticks;
    float vol = 0;
    Handel(a, Um(kDienstag, 10, 5), 100, vol, ticks);
    tix::BalkenStandBeenden();
    core::fs::Remove("merkkurs.da3");
    const std::string geschrieben = readFile("laufbalk.dat");
    // Two records a security, written in turn.
    ASSERT_EQ(geschrieben.size(), static_cast<size_t>(b) * 2 * 256);
    struct Fall {
        const char* was;
        std::string inhalt;
        const char* befund;  // nullptr: not named
    };
    const Fall faelle[] = {
        {"emptied", "", "ist beschädigt: sie ist leer"},
        {"NUL bytes", std::string(4096, '\0'), "ist beschädigt: sie enthält keinen Eintrag, nur Nullbytes"},
        {"a security's records of NUL bytes", geschrieben.substr(0, 512) + std::string(512, '\0'), nullptr},
        {"as written", geschrieben, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        writeFile("laufbalk.dat", f.inhalt);
        core::fs::Remove(folder() + "laufbalk.dat.verworfen");
        tix::ResetDateiMeldungen();
        const std::size_t vorher = logLines().size();
        Jetzt(Um(kDienstag, 10, 6));
        NeuerStart(a);
        const auto log = logLines();
        const bool genannt = std::any_of(log.begin() + static_cast<std::ptrdiff_t>(vorher), log.end(), [](const std::string& z) {
            return z.find("laufbalk.dat (Stand der laufenden Balken) ist beschädigt") != std::string::npos;
        });
        if (!f.befund) {
            EXPECT_FALSE(genannt);
            EXPECT_FALSE(core::fs::IsFile(folder() + "laufbalk.dat.verworfen"));
            continue;
        }
        EXPECT_TRUE(std::any_of(log.begin() + static_cast<std::ptrdiff_t>(vorher), log.end(),
                                [&](const std::string& z) { return z.find(f.befund) != std::string::npos; }));
        ASSERT_TRUE(core::fs::IsFile(folder() + "laufbalk.dat.verworfen"));
        EXPECT_EQ(readFile("laufbalk.dat.verworfen"), f.inhalt);
    }
    core::fs::Remove(folder() + "laufbalk.dat.verworfen");
}

// A weekend start takes the folder's newest tick from the state file instead of every tick ring:
// the newest of all securities' noted ticks, none when the file is missing or a record damaged.
TEST_F(MinuteCheckTest, TheStateFileNamesTheNewestTickOfAllSecurities)
{
    core::fs::Remove("laufbalk.dat");
    EXPECT_FALSE(tix::NeuesterNotierterTick().has_value());
    const int16_t a = Wertpapier("NA", Um(kDienstag, 10, 0));
    const int16_t b = Wertpapier("NB", Um(kDienstag, 10, 0));
    LaufBeginnt(a);
    std::vector<tix::TickSatz> ticks;
    float volA = 0, volB = 0;
    Handel(a, Um(kDienstag, 10, 5), 100, volA, ticks);
    Handel(b, Um(kDienstag, 10, 7), 200, volB, ticks);
    Handel(a, Um(kDienstag, 10, 6), 101, volA, ticks);
    tix::BalkenStandBeenden();
    tix::AbrufInit = 0;
    const std::optional<double> neuester = tix::NeuesterNotierterTick();
    ASSERT_TRUE(neuester.has_value());
    EXPECT_EQ(*neuester, ticks[1].Datum);
    // Either record of a security damaged (a kill may have cut the one with the newest tick).
    for (const int platz : {0, 1}) {
        const std::string heil = readFile("laufbalk.dat");
        ASSERT_EQ(BalkenStandBeschaedigen(b, {platz}, 14), 1) << platz;
        EXPECT_FALSE(tix::NeuesterNotierterTick().has_value()) << "a damaged record must send the start to the rings";
        writeFile("laufbalk.dat", heil);
    }
}

}  // namespace minute_check_tests

namespace minute_check_tests {

// Killed, started with the clock set back (trades, an orderly end), then started with the right
// clock: every bar is what its ticks make by their time, also the bars of the spans the run with
// the clock set back traded into, which the killed run had closed or had in progress: their open
// and close stay the killed run's, whose ticks are older and newer, though a 50-tick ring no
// longer holds the first ones.
// A run whose clock is set back before the day's first tick, after the day before's bars were
// closed by the morning's start (the ring gone round within that day): the day before keeps its
// bars, and the day's open is the older tick where the run stored one.
TEST_F(MinuteCheckTest, ARunWithTheClockBeforeTheDaysFirstTickLeavesEveryDayWhole)
{
    for (const bool mitHandel : {true, false}) {
        SCOPED_TRACE(mitHandel ? "the run with the clock set back trades" : "the run with the clock set back gets no quote");
        std::vector<tix::TickSatz> ticks;
        float tagesVol = 0;
        const int16_t wp = KleinerRingBis(mitHandel ? "VORTAGH" : "VORTAGO", Um(kDienstag, 16, 50), tagesVol, ticks);
        const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
        tix::BalkenStandBeenden();
        // The start of a day: its bars taken up, its rows from merkkurs.da3, the run's notes.
        const auto start = [&](double t) {
            Jetzt(t);
            NeuerStart(wp);
            tix::ResetLastPrices();
            tix::lieskursstand();
            LaufBeginnt(wp);
        };
        // The next morning, ended in order with a quote after its last note.
        const double mi = kDienstag + 1, don = kDienstag + 2;
        start(Um(mi, 8, 59, 45));
        tagesVol = 0;
        for (double t = Um(mi, 8, 59, 50); t < Um(mi, 9, 0, 30); t += 10.0 / 86400.0) handel(t, 101);
        tix::AbrufInit = 0;
        handel(Um(mi, 9, 0, 35), 99);
        Jetzt(Um(mi, 9, 0, 36));
        tix::schreib_merkkurs();
        tix::BalkenStandBeenden();
        // The clock set back before that day's first tick, ended in order.
        start(Um(mi, 8, 50));
        if (mitHandel) handel(Um(mi, 8, 50, 5), 80);
        Jetzt(Um(mi, 8, 50, 10));
        tix::schreib_merkkurs();
        tix::BalkenStandBeenden();
        // The day after, until its bars are closed.
        start(Um(don, 8, 59, 45));
        tagesVol = 0;
        handel(Um(don, 9, 0, 10), 120);
        int16_t zaehler = 0;
        for (double t = Um(don, 10, 0) + kMs; t < Um(don, 17, 0) + 2 * kMs; t += 1.0 / 24) {
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
        }
        tix::BalkenStandBeenden();
        tix::AbrufInit = 0;
        for (const double tag : {kDienstag, mi}) {
            BarWieTicks(wp, 3, tag, Um(tag, 17, 0), ticks);
            BarWieTicks(wp, 2, tag, Um(tag, 13, 0), ticks);
        }
        BarWieTicks(wp, 1, mi, Um(mi, 10, 0), ticks);
    }
}

TEST_F(MinuteCheckTest, AStartWithTheClockSetBackLeavesEveryBarWhole)
{
    struct Fall {
        const char* was;
        int32_t kapazitaet;
        double kill;                       // the killed run trades every 10 s up to here
        double zurueck;                    // the start with the clock set back
        std::vector<double> handel;        // its trades
        double richtig;                    // the start with the right clock
        double von = Um(kDienstag, 10, 0, 10);  // the killed run's first trade
        // Ended in order instead, a quote stored after its last note (an end's last quotes), so
        // that merkkurs.da3 holds the newest note.
        bool inOrdnung = false;
    };
    const std::vector<Fall> faelle = {
        {"into the hour the killed run closed, the ring gone round", 50, Um(kDienstag, 11, 10), Um(kDienstag, 10, 50),
         {Um(kDienstag, 10, 51), Um(kDienstag, 10, 51, 30)}, Um(kDienstag, 11, 30)},
        {"into the hour the killed run closed, the ring holding it", 2000, Um(kDienstag, 11, 10), Um(kDienstag, 10, 50),
         {Um(kDienstag, 10, 51), Um(kDienstag, 10, 51, 30)}, Um(kDienstag, 11, 30)},
        {"across an hour's end into the next hour the killed run closed", 50, Um(kDienstag, 12, 10),
         Um(kDienstag, 10, 59, 30), {Um(kDienstag, 10, 59, 45), Um(kDienstag, 11, 0, 20), Um(kDienstag, 11, 0, 40)},
         Um(kDienstag, 12, 30)},
        {"into the hour the killed run had in progress, the right start after its end", 50, Um(kDienstag, 11, 10),
         Um(kDienstag, 11, 5), {Um(kDienstag, 11, 6), Um(kDienstag, 11, 6, 30)}, Um(kDienstag, 12, 5)},
        // The killed run began late in the hour: the run with the clock set back trades before
        // its first tick, which is the hour's open no longer, in the hour and in the day.
        {"into the hour the killed run had in progress, before the killed run's first tick", 2000, Um(kDienstag, 10, 40),
         Um(kDienstag, 10, 10), {Um(kDienstag, 10, 11), Um(kDienstag, 10, 11, 30)}, Um(kDienstag, 10, 45),
         Um(kDienstag, 10, 20)},
        {"as before, the ring gone round", 50, Um(kDienstag, 10, 40), Um(kDienstag, 10, 10),
         {Um(kDienstag, 10, 11), Um(kDienstag, 10, 11, 30)}, Um(kDienstag, 10, 45), Um(kDienstag, 10, 20)},
        {"as before, the run before ended in order", 2000, Um(kDienstag, 10, 40), Um(kDienstag, 10, 10),
         {Um(kDienstag, 10, 11), Um(kDienstag, 10, 11, 30)}, Um(kDienstag, 10, 45), Um(kDienstag, 10, 20), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<tix::TickSatz> ticks;
        float tagesVol = 0;
        const int16_t wp =
            KleinerRingBis("UHR" + std::to_string(&f - faelle.data()), f.kill, tagesVol, ticks, f.kapazitaet, f.von);
        const auto handel = [&](double t, float kurs) { Handel(wp, t, kurs, tagesVol, ticks); };
        if (f.inOrdnung) {
            tix::AbrufInit = 0;
            handel(f.kill, 101);
            Jetzt(f.kill + 1.0 / 86400.0);
            tix::schreib_merkkurs();
        }
        tix::BalkenStandBeenden();

        // The clock set back: its run trades at the highest and lowest prices and ends in order.
        Jetzt(f.zurueck);
        NeuerStart(wp);
        LaufBeginnt(wp);
        for (std::size_t i = 0; i < f.handel.size(); ++i) handel(f.handel[i], i % 2 == 0 ? 80.0f : 170.0f);
        Jetzt(f.handel.back() + 1.0 / 86400.0);
        tix::schreib_merkkurs();
        tix::BalkenStandBeenden();

        // The right clock again, until the day's end.
        Jetzt(f.richtig);
        NeuerStart(wp);
        tix::ResetLastPrices();
        tix::lieskursstand();
        LaufBeginnt(wp);
        handel(f.richtig + 60.0 / 86400.0, 120);
        int16_t zaehler = 0;
        for (double t = core::Int(f.richtig) + (std::floor((f.richtig - core::Int(f.richtig)) * 24) + 1) / 24 + kMs;
             t < Um(kDienstag, 17, 0) + 2 * kMs; t += 1.0 / 24) {
            Jetzt(t);
            tix::minutecheck(wp, zaehler, t);
        }
        tix::BalkenStandBeenden();
        tix::AbrufInit = 0;
        for (int h = 10; h < 14; ++h) BarWieTicks(wp, 1, Um(kDienstag, h, 0), Um(kDienstag, h + 1, 0), ticks);
        BarWieTicks(wp, 2, Um(kDienstag, 9, 0), Um(kDienstag, 13, 0), ticks);
        BarWieTicks(wp, 3, kDienstag, Um(kDienstag, 17, 0), ticks);
    }
}

}  // namespace minute_check_tests
