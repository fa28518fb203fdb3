/*
 * Runs the Vudi day calculation on hand-made bars and checks its trades, protocol texts, trade
 * list and marks. Lauf and Linien give a base set whose numbers are easy to trace, a test changes
 * single fields, and Rechne loads the bars and calls RechneTag on fresh data. Many expectations
 * search the joined protocol text, so spaces, number formats and capitals in it are part of what
 * is checked. The last argument of RechneTag picks the kind of run: 1 fills the trade list, 2 the
 * chart marks, 3 judges the newest bar by the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/text_helpers.h"
#include "systems/vudi/vudi_engine.h"

namespace {

using namespace vudi;

constexpr double kMontag = 45348.0;  // 2024-02-26

struct Bar {
    double stunde;
    float preis;
};

// Lines P 100, S1 90, S2 80, R1 110, R2 120; with 50 % the action lines are 75, 85, 95, 105,
// 115, 125 and R is 20, so 1 % tolerance is 0.2 points.
PLLinienSatz Linien()
{
    PLLinienSatz s;
    s.Tag = static_cast<int32_t>(kMontag);
    s.Werte = {0, 100, 90, 80, 110, 120};
    return s;
}

PLLaufSatz Lauf()
{
    PLLaufSatz l;
    l.System = 1;
    l.MittelProzent = 50;
    l.Toleranz = 1;
    l.Wechselpotential = 1000;
    l.HandelVon = 9;
    l.HandelBis = 17;
    l.ErstesSignal = 1;
    l.LetztesSignal = 10;
    l.TrailingStop = 2;
    l.Schwellwert = 1;
    l.HandelLinie[3] = 1;
    return l;
}

// Bars go to index 1 and up, as the engine counts them. The smoothed series gets the raw price, so
// a signal can come on the very bar that crosses a line.
void Lade(VudiDaten& w, const std::vector<Bar>& bars)
{
    w.Dimensioniere(static_cast<int32_t>(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        w.ZeitReihe[i + 1] = kMontag + bars[i].stunde / 24.0;
        for (int r = 1; r <= 3; ++r)
            w.KursReihe[r][i + 1] = bars[i].preis;
        w.GlattReihe[i + 1] = bars[i].preis;
    }
}

struct Lauf1 {
    VudiDaten w;
    PLTagesErgebnis e;
    std::string text;  // every protocol line joined
};

// A real-time run (index 3) is read from Protokollpuffer, the others from Protokoll; with the
// wrong one the text searches would miss their lines. The two switches are set before RechneTag
// because it fills protocol and marks as it computes.
Lauf1 Rechne(const PLLaufSatz& l, const std::vector<Bar>& bars, int16_t index = 1)
{
    Lauf1 r;
    r.w.Ausfuehrlich = true;
    r.w.SignaleZeigen = true;
    Lade(r.w, bars);
    RechneTag(r.w, l, Linien(), r.e, index);
    for (const auto& z : index == 3 ? r.w.Protokollpuffer : r.w.Protokoll)
        r.text += z + "\n";
    return r;
}

// 93 below line 3, 94.9 inside its band, 95.1 above the line inside the band: a long line signal.
const std::vector<Bar> kEinstieg = {{9.0, 93}, {9.0 + 1 / 60.0, 94.9f}, {9.0 + 2 / 60.0, 95.1f}};

std::vector<Bar> Mit(std::vector<Bar> a, const std::vector<Bar>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(VudiEngine, LineSignalOpensAndOneExitWinsPerBar)
{
    // Each row continues the long from 95.1 and names the exit that must win. At 17:00 with 90,
    // stop and trading end both apply and the trading end is logged; at 91 the loss of 4.1 exceeds
    // the daily limit of 3 and goes before the stop, while a limit of 0 is off. The fixed profit
    // takes 96 - 95.1 = 0.9 over 0.5 with FixTrades 1; with 0 the trade runs to 17:00.
    struct Fall {
        const char* name;
        std::vector<Bar> rest;
        float maxTV, fixGM;
        int16_t fixTrades;
        const char* grund;
        float gewinn;
    } faelle[] = {
        {"Handelsende vor Stopp", {{17, 90}}, 0, 0, 0, "Close LONG GV:-5.1     Ende HZeit Kurs: 90", 90 - 95.1f},
        {"Tagesverlust vor Stopp", {{16, 91}, {17, 80}}, 3, 0, 0, " Max.TV-4.1", 91 - 95.1f},
        {"Stopp", {{16, 91}, {17, 80}}, 0, 0, 0, "Close LONG GV:-4.1     TS Kurs: 91", 91 - 95.1f},
        {"feste Gewinnmitnahme", {{16, 96}, {17, 80}}, 0, 0.5f, 1, " GM Fix Kurs: 96", 96 - 95.1f},
        {"ohne Gewinnmitnahme", {{16, 96}, {17, 96}}, 0, 0.5f, 0, "Ende HZeit Kurs: 96", 96 - 95.1f},
    };
    for (const auto& f : faelle) {
        PLLaufSatz l = Lauf();
        l.MaxTagesverlust = f.maxTV;
        l.FixGM = f.fixGM;
        l.FixTrades = f.fixTrades;
        Lauf1 r = Rechne(l, Mit(kEinstieg, f.rest));
        EXPECT_NE(r.text.find("09:02:00 Go LONG LD Kurs: 95.1"), std::string::npos) << f.name << "\n" << r.text;
        EXPECT_NE(r.text.find(f.grund), std::string::npos) << f.name << "\n" << r.text;
        EXPECT_EQ(r.e.Trades, 1) << f.name;
        EXPECT_FLOAT_EQ(r.e.Gewinn, f.gewinn) << f.name;
        EXPECT_EQ(r.e.TradesLong, 1) << f.name;
        EXPECT_EQ(r.w.Position, 0) << f.name;
    }
}

TEST(VudiEngine, TrailingStopFollowsTheHighAfterTheThreshold)
{
    // The stop trails the high by 2 points: after 98 it stands at 96, so 97 keeps the trade and
    // 95.9 closes it with 95.9 - 95.1 = 0.8. The last bar at 90 then finds no open position.
    Lauf1 r = Rechne(Lauf(), Mit(kEinstieg, {{10, 96}, {10.5, 98}, {11, 97}, {11.5, 95.9f}, {17, 90}}));
    EXPECT_NE(r.text.find("11:30:00 Close LONG GV:+.8 TS Kurs: 95.9"), std::string::npos) << r.text;
    EXPECT_NEAR(r.e.Gewinn, 0.8, 1e-4);
    EXPECT_EQ(r.e.GewinnTrades, 1);
    // The day ends flat at the trading end.
    EXPECT_NE(r.text.find("17:00:00 Ende HZeit"), std::string::npos);
    ASSERT_EQ(r.w.GVListe.size(), 1u);
    EXPECT_EQ(r.w.GVListe[0].Richtung, 1);
    EXPECT_NEAR(r.w.GVListe[0].Zeit, kMontag + 11.5 / 24, 1e-9);
}

TEST(VudiEngine, TsFixReversesAtOnceAndTheCountingWindowSuppresses)
{
    PLLaufSatz l = Lauf();
    l.TSFix = 1;
    // The long from 96 is closed at 93.5 for -2.5 and turned to short on the same bar; the short
    // ends at 93 for +0.5, in total -2.
    const std::vector<Bar> bars = {{9, 93}, {9.5, 96}, {10, 93.5f}, {17, 93}};
    Lauf1 r = Rechne(l, bars);
    EXPECT_NE(r.text.find("Go LONG StartSignal L Liniendurchbruch  4 Kurs: 96"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("10:00:00 Go Short SofortDreh->S Kurs: 93.5"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Ende Hzeit"), std::string::npos);
    EXPECT_EQ(r.e.Trades, 2);
    EXPECT_FLOAT_EQ(r.e.Gewinn, -2.5f + 0.5f);

    // Counting now starts with the second signal. The first trade is still followed, since the
    // reversal at 93.5 comes out of it, but its -2.5 stays out of the result.
    l.ErstesSignal = 2;
    r = Rechne(l, bars);
    EXPECT_EQ(r.e.Trades, 1);
    EXPECT_EQ(r.e.Unterdrueckt, 1);
    EXPECT_FLOAT_EQ(r.e.Gewinn, 0.5f);
    EXPECT_NE(r.text.find("Kurs: 96 unterdrückt!"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Unterdrückte Signale:  1"), std::string::npos);
    // The suppressed trade is neither in the trade list nor in the profit curve.
    EXPECT_EQ(r.w.Tradeliste.size(), 2u);
    EXPECT_EQ(r.w.GVListe.size(), 1u);
    EXPECT_EQ(r.w.ProtTrades, 1);
}

TEST(VudiEngine, TradingEndZeroEndsTheDayAtTheFirstBar)
{
    PLLaufSatz l = Lauf();
    // HandelVon is 9, so an end of 0 takes effect on the 09:00 bar. The day stops there: AktKurs
    // keeps 94.9 and the line crossing at 95.1 is not reached.
    l.HandelBis = 0;
    Lauf1 r = Rechne(l, {{8, 93}, {9, 94.9f}, {9.5, 95.1f}});
    EXPECT_EQ(r.e.Trades, 0);
    EXPECT_NE(r.text.find("09:00:00 Ende HZeit"), std::string::npos) << r.text;
    EXPECT_EQ(r.text.find("Go LONG"), std::string::npos);
    EXPECT_EQ(r.w.AktKurs, 94.9f);
}

TEST(VudiEngine, ZoneAndBandEdges)
{
    // Exactly on line 3 (95) is above it: the crossing bar.
    PLLaufSatz l = Lauf();
    Lauf1 r = Rechne(l, {{9, 93}, {9.1, 94.9f}, {9.2, 95}, {17, 95}});
    EXPECT_NE(r.text.find("Linie A3 Schnitt->oben K: 95 Z:4"), std::string::npos) << r.text;
    // Exactly on the lower band edge is inside the band (entered from below), on the upper edge above.
    r = Rechne(l, {{9, 93}, {9.1, 94.8f}, {9.2, 95.2f}, {17, 95}});
    EXPECT_NE(r.text.find("Schnitt Tol 3.Minus -> Oben"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Schnitt Tol 3.Plus -> Oben"), std::string::npos) << r.text;
}

TEST(VudiEngine, BandExitTradesInVariantAAndLineSignalInVariantB)
{
    PLLaufSatz l = Lauf();
    l.HandelLinie[3] = 3;
    // The band around 95 reaches up to 95.2. System 1 waits for 95.3 outside it, System 3 trades
    // the crossing at 95.1.
    const std::vector<Bar> bars = {{9, 93}, {9.1, 94.9f}, {9.2, 95.1f}, {9.3, 95.3f}, {17, 95.3f}};
    Lauf1 a = Rechne(l, bars);
    EXPECT_NE(a.text.find("Stufe 2"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("Go LONG TOL+ Kurs: 95.3"), std::string::npos) << a.text;
    l.System = 3;
    Lauf1 b = Rechne(l, bars);
    EXPECT_NE(b.text.find("Go LONG LD Kurs: 95.1"), std::string::npos) << b.text;
    EXPECT_EQ(b.text.find("TOL+"), std::string::npos) << b.text;
}

TEST(VudiEngine, SwitchPotentialAndInverse)
{
    PLLaufSatz l = Lauf();
    l.HandelLinie = {};
    l.Wechselpotential = 0;
    Lauf1 r = Rechne(l, {{9, 93}, {9.5, 96}, {17, 96}});
    EXPECT_NE(r.text.find("Go LONG WPOT Kurs: 96"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Linie 3 ->LONG weil Pot.3 >0 K:96"), std::string::npos) << r.text;
    // Variant B needs a traded line for the switch potential.
    l.System = 3;
    r = Rechne(l, {{9, 93}, {9.5, 96}, {17, 96}});
    EXPECT_EQ(r.text.find("Go LONG"), std::string::npos) << r.text;

    l = Lauf();
    l.Invers = 1;
    r = Rechne(l, Mit(kEinstieg, {{17, 90}}));
    EXPECT_NE(r.text.find("Go Short LD[INV] Kurs: 95.1"), std::string::npos) << r.text;
    EXPECT_FLOAT_EQ(r.e.Gewinn, 95.1f - 90);
    EXPECT_EQ(r.e.TradesShort, 1);
}

TEST(VudiEngine, LockedReversalAtTheSwitchPotentialZone)
{
    // A switch-potential long at line 3 (zone 4) locks a later line reversal inside zone 4.
    PLLaufSatz l = Lauf();
    l.HandelLinie = {0, 0, 0, 2, 0, 0, 0};  // line 3 short
    l.Wechselpotential = 0;
    // A stop 50 points away cannot close the long before the lock is tried; one trade in total
    // shows that the short at 94.9 was held back.
    l.TrailingStop = 50;
    Lauf1 r = Rechne(l, {{9, 93}, {9.5, 96}, {10, 95.1f}, {10.5, 94.9f}, {17, 94.9f}});
    EXPECT_NE(r.text.find("Go LONG WPOT"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("Area gesperrt wegen WP-Signal!"), std::string::npos) << r.text;
    EXPECT_EQ(r.e.Trades, 1);
}

TEST(VudiEngine, BacktestIgnoresTheClockRealTimeUsesIt)
{
    const std::vector<Bar> bars = Mit(kEinstieg, {{10, 96}});
    core::clock::SetFixed(kMontag + 10.0 / 24, 1000);
    Lauf1 a = Rechne(Lauf(), bars);
    core::clock::SetFixed(kMontag + 18.0 / 24, 1000);
    Lauf1 b = Rechne(Lauf(), bars);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(std::memcmp(&a.e, &b.e, sizeof(a.e)), 0);
    EXPECT_EQ(a.w.Position, 1);  // open at the end of the bars: not closed, not counted
    EXPECT_EQ(a.e.Trades, 0);
    EXPECT_FLOAT_EQ(a.w.TagesGV, 96 - 95.1f);
    // The real-time re-run judges its newest bar at 18:00: the trading end closes it.
    Lauf1 c = Rechne(Lauf(), bars, 3);
    EXPECT_EQ(c.e.Trades, 1);
    EXPECT_NE(c.text.find("18:00:00 Close LONG"), std::string::npos) << c.text;
    EXPECT_EQ(c.w.SignalArt, "XL");
    // The close is judged by the clock at 18:00, but the signal keeps the time of its bar, 10:00.
    EXPECT_NEAR(c.w.SignalZeit, kMontag + 10.0 / 24, 1e-9);
    core::clock::UseSystem();
}

TEST(VudiEngine, TradeListAndMarks)
{
    Lauf1 r = Rechne(Lauf(), Mit(kEinstieg, {{16, 91}, {17, 80}}));
    ASSERT_EQ(r.w.Tradeliste.size(), 2u);
    EXPECT_EQ(r.w.Tradeliste[0], "260224;09:02:00;LONG; 95.1;0;LD; 4; 0;0; 2; 0;");
    EXPECT_EQ(r.w.Tradeliste[1], "260224;16:00:00;XLONG; 91;-4.1;TS; 4; 0;-4.100; 2; 1");

    PLLaufSatz l = Lauf();
    l.TSFix = 1;
    // Two trades make four lines in the order LONG, XLONG, SHORT, XSHORT, which the indexes 1 and
    // 3 rely on.
    r = Rechne(l, {{9, 93}, {9.5, 96}, {10, 93.5f}, {17, 93}});
    ASSERT_EQ(r.w.Tradeliste.size(), 4u);
    EXPECT_EQ(std::count(r.w.Tradeliste[3].begin(), r.w.Tradeliste[3].end(), ';'), 11);  // XSHORT: 12 fields
    EXPECT_EQ(std::count(r.w.Tradeliste[1].begin(), r.w.Tradeliste[1].end(), ';'), 10);  // XLONG: 11 fields

    // Chart run: marks with the stop line markers, no trade list.
    r = Rechne(Lauf(), Mit(kEinstieg, {{10, 96}, {10.5, 98}, {17, 97}}), 2);
    EXPECT_TRUE(r.w.Tradeliste.empty());
    ASSERT_FALSE(r.w.MarkListe.empty());
    EXPECT_EQ(r.w.MarkListe[0], "09:02:00 LONG LD Kurs: 95.1");
    EXPECT_EQ(r.w.MarkListe.back(), "17:00:00 XL GV:+1.9  Kurs: 97Ende HZeit");
    const auto starts = std::count_if(r.w.Marken.begin(), r.w.Marken.end(), [](const Marke& m) { return m.Text == "@START"; });
    EXPECT_GE(starts, 1);
}

TEST(VudiEngine, MarkListGrowsByHundredAndStrPM)
{
    VudiDaten w;
    w.LeereMarken();
    for (int i = 1; i <= 1001; ++i)
        w.MerkZeig(i, 1, "m" + std::to_string(i), 0);
    EXPECT_EQ(w.MarkKapazitaet, 1100);
    EXPECT_EQ(w.Marken.size(), 1001u);
    EXPECT_EQ(w.Marken[0].Text, "m1");
    EXPECT_EQ(strPM(12.5f), "+12.5");
    EXPECT_EQ(strPM(-12.5f), tix::KursR8S(-12.5f));
    EXPECT_EQ(strPM(-12.5f).size(), 8u);
}

TEST(VudiEngine, DayWithoutLineDistanceTradesNothing)
{
    VudiDaten w;
    Lade(w, Mit(kEinstieg, {{17, 90}}));
    PLTagesErgebnis e;
    // An empty line set has no distance between its lines, so entry bars that trade in the other
    // tests open nothing here. LetzterBar still reaches 4, the three entry bars plus one.
    RechneTag(w, Lauf(), PLLinienSatz{}, e, 0);
    EXPECT_EQ(e.Trades, 0);
    EXPECT_EQ(e.Gewinn, 0);
    EXPECT_EQ(w.LetzterBar, 4);
}

}  // namespace
