/*
 * Checks how a combination's quote and bars are computed from its two legs or from a source
 * security, with a fixed clock and bar files in a test folder. A test fills the rows and current
 * bars of the legs, sets the clock, calls dospread and reads back the row, the stored bar and the
 * next end time. A clock just past an end time closes bars; one between end times exercises the
 * live value, which is limited to one change per second. The refresh hooks record the securities
 * they are called for, so tests can also count refreshes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/time_grid.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/combination_quotes.h"
#include "realtime/minute_check.h"

namespace combination_quotes_tests {

constexpr double kDienstag = 45356.0;  // the fixture's today, 2024-03-05
// Start value of a bar's low: still standing here means that no price has come in, and a stored
// bar then shows 0 for it.
constexpr float kKeinTief = 999999.0f;
constexpr uint32_t kTick = 1000000;

// Date-times are day numbers with the time as a fraction: 10:00 adds 36000 / 86400, about 0.41667,
// to the day.
double Um(double tag, int stunde, int minute, double sekunde = 0)
{
    return tag + (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

const double kZehn = Um(kDienstag, 10, 0);          // end of the first hour bar
// A hundredth of a second past the end, so the end time has clearly passed while the log still
// shows 10:00:00.
const double kNachZehn = Um(kDienstag, 10, 0, 0.01);

// Leg 1 numbered below the combination, leg 2 above it, a source security last; all built
// at 09:30 with bars of 60, 120 and 240 minutes from 09:00 to 17:00, today the rings' newest day.
class CombinationQuotesTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        vxtest::QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetKombinationsKurse();
        tix::NeuWP.clear();
        tix::ServerModus = 0;
        // Both hooks capture this fixture, so they are valid only while it lives. They check the
        // kind they are called with and note the security.
        tix::intake_hooks::liste_auffrischen = [this](int16_t s, int16_t art) {
            EXPECT_EQ(art, 3);
            listen_.push_back(s);
        };
        tix::intake_hooks::chart_auffrischen = [this](int16_t s, int16_t w) {
            EXPECT_EQ(w, 0);
            charts_.push_back(s);
        };
        // The clock has to stand at 09:30 before the end times are computed: the first bars then
        // end at 10:00, 11:00 and 13:00, and a call just after 10:00 closes interval 1 alone.
        Jetzt(Um(kDienstag, 9, 30));
        vxtest::Geometrie g;
        g.minuten[2] = 120;
        g.minuten[3] = 240;
        g.tage[1] = g.tage[2] = g.tage[3] = 5;
        a_ = NeuesWertpapier("LEG1", g);
        // The order of creation matters: the combination's number must lie between those of its
        // legs, because a leg with a lower number has already closed its bar in the same pass and
        // is read from other fields than one with a higher number.
        k_ = NeuesWertpapier("KOMBI", g);
        b_ = NeuesWertpapier("LEG2", g);
        q_ = NeuesWertpapier("QUELLE", g);
        for (int16_t s : {a_, k_, b_, q_})
            for (int16_t i = 1; i <= 3; ++i) {
                tix::nexttime(i, s);
                tix::AktBalken[i][s] = tix::AktBalkenSatz{0, kKeinTief, 0, 0, 0, 0, 0};
            }
        tix::WPTabelle[k_].Art = tix::wpart::Kombination;
        tix::WPTabelle[k_].Boersenplatz = 4;
        Definition(1, 1);
    }
    void TearDown() override
    {
        tix::ResetIntakeGlobals();
        tix::ResetKombinationsKurse();
        vxtest::QuoteFolderTest::TearDown();
    }

    static void Jetzt(double t, uint32_t tick = kTick) { core::clock::SetFixed(t, tick); }

    // The factors choose the formula. Both set gives f1 x leg 1 - f2 x leg 2, f1 = 0 gives leg 1 x
    // (leg 2 x f2), and f2 = 0 gives leg 1 x f1 / leg 2. A source security overrides the factors
    // and supplies the price itself.
    void Definition(float f1, float f2, int16_t quelle = 0)
    {
        tix::WPTabelle[k_].Bein1 = a_;
        tix::WPTabelle[k_].Bein2 = b_;
        tix::WPTabelle[k_].Bein3 = quelle;
        tix::SpreadTabelle[k_] = tix::SpreadSatz{f1, f2, 0};
    }

    static void Last(int16_t s, float last, float balkenVol = 0)
    {
        tix::KurszeilenTabelle[s].Last = last;
        tix::KurszeilenTabelle[s].BalkenVol = balkenVol;
    }

    // The current bar of interval 1: the fields a lower leg is read from (Vor...) get vor,
    // the fields of the bar in progress get akt: {high, low, open}.
    static void Balken(int16_t s, std::array<float, 3> vor, std::array<float, 3> akt, int16_t i = 1)
    {
        tix::AktBalkenSatz& ab = tix::AktBalken[i][s];
        ab.VorHigh = vor[0];
        ab.VorLow = vor[1];
        ab.VorOpen = vor[2];
        ab.High = akt[0];
        ab.Low = akt[1];
        ab.Open = akt[2];
    }

    // Looks the bar up by its end time and reads it from the ring file, so the tests see what was
    // really stored, not the work record.
    static tix::KursSatz Bar(int16_t wp, int16_t k, double ende)
    {
        tix::KursSatz bar;
        tix::lies_kurs(wp, k, tix::SucheBar(ende, k, wp), bar);
        return bar;
    }

    void Spread()
    {
        tix::KursSatz arbeit;
        arbeit.Last = 12345;  // the work record is cleared per closing interval
        tix::dospread(k_, arbeit);
    }

    int16_t a_ = 0, k_ = 0, b_ = 0, q_ = 0;
    std::vector<int16_t> listen_, charts_;
};

// The values 999, 997, 777 and 776 and the lows of 1 sit in the fields that must not be read.
// Taking the wrong set for either leg would show at once in the high, low or open difference.
TEST_F(CombinationQuotesTest, SpreadBarFromBothLegsThroughTheMinuteCheck)
{
    Definition(1, 2);
    Last(a_, 100, 11);
    Last(b_, 30, 22);
    Balken(a_, {104, 96, 98}, {999, 1, 997});   // closed before the combination in this pass
    Balken(b_, {777, 1, 776}, {31, 29, 29.5f});  // closes after it
    tix::GDTabelle[1][k_].Umsatz = 50;
    tix::GDTabelle[1][k_].Volumen = 2;

    Jetzt(kNachZehn);
    int16_t zaehler = 0;
    tix::minutecheck(k_, zaehler, kNachZehn);
    EXPECT_EQ(zaehler, 0);  // the combination's bars are not closed by the check itself

    const tix::KursSatz bar = Bar(k_, 1, kZehn);
    EXPECT_EQ(bar.Last, 40.0f);     // 100 - 2 x 30
    EXPECT_EQ(bar.IntVol, 39.0f);   // open difference 98 - 2 x 29.5
    EXPECT_EQ(bar.High, 42.0f);     // 104 - 2 x 31
    EXPECT_EQ(bar.Low, 38.0f);      // 96 - 2 x 29
    // The remaining fields carry the legs unchanged: Bid, Ask, Open and G1 are leg 1's high, low,
    // last and volume, and G2 to G5 are leg 2's last, high, low and volume.
    EXPECT_EQ(bar.Bid, 104.0f);
    EXPECT_EQ(bar.Ask, 96.0f);
    EXPECT_EQ(bar.Open, 100.0f);
    EXPECT_EQ(bar.G1, 11.0f);
    EXPECT_EQ(bar.G2, 30.0f);
    EXPECT_EQ(bar.G3, 31.0f);
    EXPECT_EQ(bar.G4, 29.0f);
    EXPECT_EQ(bar.G5, 22.0f);

    const tix::KurszeileSatz& z = tix::KurszeilenTabelle[k_];
    EXPECT_EQ(z.Last, 40.0f);
    EXPECT_EQ(z.Trend, 1);
    EXPECT_EQ(z.UpDown, "  +");
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][k_], Um(kDienstag, 11, 0));
    // The two-hour bar ends at 11:00 and was not due, so its end time stays.
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[2][k_], Um(kDienstag, 11, 0));
    EXPECT_EQ(tix::AktBalken[1][k_].High, 0.0f);
    EXPECT_EQ(tix::AktBalken[1][k_].Low, kKeinTief);
    // The turnover 50 divided by the volume 2 set above.
    EXPECT_EQ(tix::GDWerte[1][k_].Schluss, 25.0f);
    EXPECT_EQ(listen_, std::vector<int16_t>{k_});
    EXPECT_EQ(charts_, std::vector<int16_t>{k_});
}

// The start value 0 of a high lies above every negative price, so a plain maximum would never
// leave it. The first value has to replace it.
TEST_F(CombinationQuotesTest, NegativeSpreadHighStartsFromItsFirstValue)
{
    Last(a_, 50);
    uint32_t tick = kTick;
    for (float b : {55.0f, 53.0f, 54.0f}) {  // -5, -3, -4, each more than a second apart
        Last(b_, b);
        // Steps of 1500 ms pass the one-second limit, so each of the three values is taken.
        tick += 1500;
        Jetzt(Um(kDienstag, 9, 40), tick);
        Spread();
    }
    EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, -4.0f);
    for (int16_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(tix::AktBalken[i][k_].High, -3.0f) << i;
        EXPECT_EQ(tix::AktBalken[i][k_].Low, -5.0f) << i;
    }

    // Leg highs 51 and 58 give -7; the combination's own high -3 lies above.
    Balken(a_, {51, 49, 0}, {0, 0, 0});
    Balken(b_, {0, 0, 0}, {58, 53, 0});
    // This call and the next come 100 and 200 ms after the last live change, too soon for a live
    // value to enter the new bar.
    Jetzt(kNachZehn, tick + 100);
    Spread();
    EXPECT_EQ(Bar(k_, 1, kZehn).High, -3.0f);
    // The leg lows 49 and 53 give -4, so the combination's own low of -5 is kept.
    EXPECT_EQ(Bar(k_, 1, kZehn).Low, -5.0f);

    // The next bar had no live value: the high is the legs' difference, not the start value 0.
    Jetzt(Um(kDienstag, 11, 0, 0.01), tick + 200);
    Spread();
    EXPECT_EQ(Bar(k_, 1, Um(kDienstag, 11, 0)).High, -7.0f);
}

TEST_F(CombinationQuotesTest, TrendMarksOfASpreadBarEnd)
{
    struct Fall {
        const char* vorher;
        int16_t zeichenZahl;
        float b;  // leg 2; leg 1 is 50 and the row's last 10
        const char* nachher;
        int16_t trend;
    };
    // With leg 1 at 50 the new value is 20, 5 or 10 against the row's 10, which gives +, - or =.
    // Of the old marks the last TrendZeichenZahl - 1 stay, the new one follows, and blanks fill up
    // to three characters: with 2 marks "+-=" keeps "=" and becomes "=+ ". An empty text counts as
    // three blanks.
    const Fall faelle[] = {
        {"+-=", 3, 30, "-=+", 1},
        {"+-=", 2, 30, "=+ ", 1},
        {"+-=", 1, 30, "+  ", 1},
        {"+-=", 3, 45, "-=-", -1},
        {"+-=", 3, 40, "-==", 0},
        {"", 3, 30, "  +", 1},
    };
    Last(a_, 50);
    for (const Fall& f : faelle) {
        tix::TrendZeichenZahl = f.zeichenZahl;
        tix::KurszeilenTabelle[k_].Last = 10;
        tix::KurszeilenTabelle[k_].UpDown = f.vorher;
        Last(b_, f.b);
        // Closing moves the end time on and changes the row's last, so each case puts both back
        // and closes the same 10:00 bar again.
        tix::NaechsteZeit[1][k_] = kZehn;
        Jetzt(kNachZehn);
        Spread();
        EXPECT_EQ(tix::KurszeilenTabelle[k_].UpDown, f.nachher) << f.vorher << " " << f.zeichenZahl << " " << f.b;
        EXPECT_EQ(tix::KurszeilenTabelle[k_].Trend, f.trend) << f.b;
    }
}

TEST_F(CombinationQuotesTest, ThreeIntervalsClosingTogetherAtTheSessionEnd)
{
    Last(a_, 50);
    Last(b_, 10);
    tix::KurszeilenTabelle[k_].Last = 10;
    tix::KurszeilenTabelle[k_].UpDown = "   ";
    // The three intervals are made to end together, as they do at the close of the session.
    for (int16_t i = 1; i <= 3; ++i) tix::NaechsteZeit[i][k_] = Um(kDienstag, 17, 0);
    Jetzt(Um(kDienstag, 17, 0, 0.01));
    Spread();
    // No bar follows 17:00 on the same day, so the next ends are counted from 09:00 tomorrow: 60,
    // 120 and 240 minutes later.
    const double morgen[4] = {0, Um(kDienstag + 1, 10, 0), Um(kDienstag + 1, 11, 0), Um(kDienstag + 1, 13, 0)};
    for (int16_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(Bar(k_, i, Um(kDienstag, 17, 0)).Last, 40.0f) << i;
        EXPECT_DOUBLE_EQ(tix::NaechsteZeit[i][k_], morgen[i]) << i;
    }
    // The first interval sets the real mark, the further ones compare with the value just set.
    EXPECT_EQ(tix::KurszeilenTabelle[k_].UpDown, "+==");
    EXPECT_EQ(tix::KurszeilenTabelle[k_].Trend, 0);
    // One call refreshes the list once, however many intervals it closed.
    EXPECT_EQ(listen_.size(), 1u);
}

// Leg 1 has no last price, so no spread can be formed: the bar's own prices are 0, but the leg
// fields are still filled from what is known.
TEST_F(CombinationQuotesTest, SpreadLegWithoutLastPriceStillWritesTheLegFields)
{
    Last(a_, 0, 5);
    Last(b_, 30, 6);
    Balken(a_, {104, 96, 98}, {0, 0, 0});
    Balken(b_, {0, 0, 0}, {31, kKeinTief, 29});
    tix::KurszeileSatz& z = tix::KurszeilenTabelle[k_];
    z.Last = 7;
    z.Trend = -1;
    z.UpDown = "-  ";
    Jetzt(kNachZehn);
    Spread();
    const tix::KursSatz bar = Bar(k_, 1, kZehn);
    EXPECT_EQ(bar.Last, 0.0f);
    // The legs' opens 98 and 29 are not used without a spread; the field holds 1, as in the
    // product and quotient bars.
    EXPECT_EQ(bar.IntVol, 1.0f);
    EXPECT_EQ(bar.High, 0.0f);
    EXPECT_EQ(bar.Low, 0.0f);
    EXPECT_EQ(bar.Bid, 104.0f);
    EXPECT_EQ(bar.Ask, 96.0f);
    EXPECT_EQ(bar.Open, 0.0f);
    EXPECT_EQ(bar.G1, 5.0f);
    EXPECT_EQ(bar.G2, 30.0f);
    EXPECT_EQ(bar.G3, 31.0f);
    EXPECT_EQ(bar.G4, 0.0f);  // no low in leg 2's bar
    EXPECT_EQ(bar.G5, 6.0f);
    // The row keeps its price, trend and marks, so a missing leg does not look like a fall to 0.
    EXPECT_EQ(z.Last, 7.0f);
    EXPECT_EQ(z.Trend, -1);
    EXPECT_EQ(z.UpDown, "-  ");
    // The end time moves on all the same; otherwise the same bar would be closed again at each
    // call.
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][k_], Um(kDienstag, 11, 0));
}

TEST_F(CombinationQuotesTest, SpreadHighAndLowGuards)
{
    struct Fall {
        std::array<float, 2> bein1;  // high, low of leg 1 (previous-bar fields)
        std::array<float, 2> bein2;  // high, low of leg 2 (bar in progress)
        std::array<float, 2> eigen;  // the combination's own high and low
        float high, low;
        const char* was;
    };
    // The legs' lows 20 and 10 give 10, their highs 30 and 10 give 20. The combination's own high
    // or low wins only when it lies further out: 25 beats 20, but 15 does not. A difference of
    // 950000 either way is discarded as 0, and a leg low of 0 or at its start value leaves the
    // combination's low at 0.
    const Fall faelle[] = {
        {{950010, 20}, {10, 10}, {0, kKeinTief}, 0, 10, "high difference 950000"},
        {{10, 20}, {950010, 10}, {0, kKeinTief}, 0, 10, "high difference -950000"},
        {{30, 20}, {10, 10}, {25, 15}, 25, 10, "own high above the legs' difference"},
        {{30, 20}, {10, 10}, {15, 5}, 20, 5, "own low below the legs' difference"},
        {{30, kKeinTief}, {10, 10}, {0, kKeinTief}, 20, 0, "leg 1 without a low"},
        {{30, 0}, {10, 10}, {0, kKeinTief}, 20, 0, "leg 1 low 0"},
    };
    Last(a_, 50);
    Last(b_, 30);
    for (const Fall& f : faelle) {
        Balken(a_, {f.bein1[0], f.bein1[1], 0}, {0, 0, 0});
        Balken(b_, {0, 0, 0}, {f.bein2[0], f.bein2[1], 0});
        // Closing a bar puts the combination's own high and low back to their start values, so
        // they are set anew for each case.
        tix::AktBalken[1][k_].High = f.eigen[0];
        tix::AktBalken[1][k_].Low = f.eigen[1];
        tix::NaechsteZeit[1][k_] = kZehn;
        Jetzt(kNachZehn);
        Spread();
        const tix::KursSatz bar = Bar(k_, 1, kZehn);
        EXPECT_EQ(bar.High, f.high) << f.was;
        EXPECT_EQ(bar.Low, f.low) << f.was;
        // Ask holds leg 1's low, written as 0 when it is still the start value.
        EXPECT_EQ(bar.Ask, f.bein1[1] == kKeinTief ? 0.0f : f.bein1[1]) << f.was;
    }
}

TEST_F(CombinationQuotesTest, ProductQuotientAndSourceBars)
{
    struct Fall {
        float f1, f2;
        bool quelle;
        float b;  // leg 2's last; leg 1 is 12, the source 77
        tix::KursSatz erwartet;
        float zeile;  // the row's last afterwards (it starts at -1)
        const char* was;
    };
    // The expected fields run from Last, IntVol, High and Low through Bid, Ask and Open to G1 to
    // G5. Products and quotients store just a price and 1. With a source, the first four are its
    // last, volume, high and low, and the other eight come from the legs; G4 is 0 because leg 2
    // has no low.
    const Fall faelle[] = {
        {0, 2, false, 3, {72, 1}, -1, "product 12 x (3 x 2)"},
        {3, 0, false, 4, {9, 1}, -1, "quotient 12 x 3 / 4"},
        {3, 0, false, 0, {0, 1}, -1, "quotient with leg 2 at 0"},
        {0, 0, false, 4, {0, 1}, -1, "both factors 0: a quotient"},
        {1, 1, true, 4, {77, 8, 80, 70, 5, 6, 12, 2, 4, 9, 0, 3}, 77, "source"},
    };
    Last(a_, 12, 2);
    Last(q_, 77, 8);
    Balken(a_, {5, 6, 0}, {0, 0, 0});
    Balken(b_, {0, 0, 0}, {9, kKeinTief, 0});
    Balken(q_, {0, 0, 0}, {80, 70, 0});
    for (const Fall& f : faelle) {
        Definition(f.f1, f.f2, f.quelle ? q_ : int16_t{0});
        Last(b_, f.b, 3);
        // No case computes -1, so it shows whether the row was written: the source's price reaches
        // it at a bar end, a product or quotient does not.
        tix::KurszeilenTabelle[k_].Last = -1;
        tix::NaechsteZeit[1][k_] = kZehn;
        Jetzt(kNachZehn);
        Spread();
        const tix::KursSatz bar = Bar(k_, 1, kZehn);
        for (int n = 0; n < 12; ++n) EXPECT_EQ(bar.Feld(n), f.erwartet.Feld(n)) << f.was << " field " << n + 1;
        EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, f.zeile) << f.was;
    }
}

// Between bar ends the row takes the value of each formula, products and quotients included,
// unlike at a bar end.
TEST_F(CombinationQuotesTest, LiveValueBetweenBarEnds)
{
    struct Fall {
        float f1, f2;
        bool quelle;
        float last;
        const char* was;
    };
    const Fall faelle[] = {
        {1, 1, false, 8, "spread 12 - 4"},
        {0, 2, false, 96, "product 12 x (4 x 2)"},
        {3, 0, false, 9, "quotient 12 x 3 / 4"},
        {1, 1, true, 77, "source"},
    };
    Last(a_, 12);
    Last(b_, 4);
    Last(q_, 77);
    uint32_t tick = kTick;
    for (const Fall& f : faelle) {
        Definition(f.f1, f.f2, f.quelle ? q_ : int16_t{0});
        tix::KurszeilenTabelle[k_].Last = 0;
        // Two seconds per case, so the one-second limit never hides a result.
        tick += 2000;
        Jetzt(Um(kDienstag, 9, 45), tick);
        Spread();
        EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, f.last) << f.was;
    }
    EXPECT_EQ(tix::KurszeilenTabelle[k_].UpDown, "");  // no trend marks between bar ends
}

TEST_F(CombinationQuotesTest, LiveUpdateGatesAndServerPointers)
{
    tix::ServerModus = 1;
    tix::ClientStatusNeu();
    // The status text holds three counters per security: for security 2, kind 2 is at offset 3 x 1
    // + 1 = 4. The cast keeps counts above 127 from turning negative.
    auto zaehler = [&](int art) { return static_cast<uint8_t>(tix::ClientStatusText[3 * (k_ - 1) + art - 1]); };
    Last(a_, 12);
    Last(b_, 4);
    Jetzt(Um(kDienstag, 9, 45), kTick);
    Spread();
    EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, 8.0f);
    EXPECT_EQ(listen_.size(), 1u);
    EXPECT_EQ(tix::KombiTick[k_], kTick);
    EXPECT_EQ(tix::KombiWert[k_], 8.0f);
    EXPECT_EQ(zaehler(2), 1);  // one tick-pointer record
    EXPECT_EQ(zaehler(3), 1);  // one bar-pointer record of interval 1

    Last(b_, 5);
    // 900 ms after the change the new value 12 - 5 = 7 is held back; at 1100 ms it is taken.
    Jetzt(Um(kDienstag, 9, 45, 0.9), kTick + 900);
    Spread();
    EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, 8.0f) << "within a second of the last change";
    EXPECT_EQ(listen_.size(), 1u);

    Jetzt(Um(kDienstag, 9, 45, 1.1), kTick + 1100);
    Spread();
    EXPECT_EQ(tix::KurszeilenTabelle[k_].Last, 7.0f);
    EXPECT_EQ(listen_.size(), 2u);
    EXPECT_EQ(zaehler(2), 2);

    // The time limit has long passed here, so it is the unchanged value alone that prevents a
    // refresh and new pointer records.
    Jetzt(Um(kDienstag, 9, 45, 3), kTick + 3000);
    Spread();
    EXPECT_EQ(listen_.size(), 2u) << "legs unchanged";
    EXPECT_EQ(charts_.size(), 2u);
    EXPECT_EQ(zaehler(2), 2);
    EXPECT_EQ(zaehler(3), 2);
    core::RecordFile qvp("QVP.rel", tix::kZeigerSatzBytes);
    EXPECT_EQ(tix::UnpackZeigerSatz(qvp.read(k_)).Art, 2);
}

// The millisecond counter runs over from 0xFFFFFFFF to 0. The unsigned difference stays right:
// 0x100 - 0xFFFFFF00 is 0x200, or 512 ms, and 0x400 gives 1280 ms. Comparing the raw counters
// would take the later one for the earlier.
TEST_F(CombinationQuotesTest, TickCounterWrapKeepsTheOneSecondGate)
{
    Last(a_, 12);
    Last(b_, 4);
    Jetzt(Um(kDienstag, 9, 45), 0xFFFFFF00u);
    Spread();
    ASSERT_EQ(listen_.size(), 1u);
    Last(b_, 5);
    Jetzt(Um(kDienstag, 9, 45, 0.5), 0x100u);  // 512 ms later, across the wrap
    Spread();
    EXPECT_EQ(listen_.size(), 1u);
    Jetzt(Um(kDienstag, 9, 45, 1.2), 0x400u);
    Spread();
    EXPECT_EQ(listen_.size(), 2u);
}

TEST_F(CombinationQuotesTest, ErrorsAreAlwaysTrappedAndLogged)
{
    core::FehlerZeigen = 1;  // even with errors switched to show
    // No security has this number, so reading leg 1 raises the index error.
    tix::WPTabelle[k_].Bein1 = 999;
    Last(b_, 30);
    Jetzt(kNachZehn);
    EXPECT_NO_THROW(Spread());
    // Switched back before the checks, because a failing ASSERT leaves the test at once and would
    // keep the setting for the tests after it.
    core::FehlerZeigen = 0;
    const std::string erwartet = "10:00:00 F:dospread" + core::Str(k_) + " 0Index außerhalb des gültigen Bereichs";
    const std::vector<std::string> log = logLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], erwartet);
    // The bar is still written (without leg 1) and the end time moves on.
    EXPECT_EQ(Bar(k_, 1, kZehn).G2, 30.0f);
    EXPECT_DOUBLE_EQ(tix::NaechsteZeit[1][k_], Um(kDienstag, 11, 0));
}

}  // namespace combination_quotes_tests
