/*
 * Checks the run over a parameter grid, the judging of real-time signals and the result lists,
 * with a computed wave in place of stored quotes. Rechenlauf takes its rows, dates and loader from
 * the context k and leaves the protocol, profit curve and trades in w, while the records go to a
 * PL_Result file in the test's folder. Mode 0 rebuilds that file, and mode 1 rewrites the one
 * record named by AktSatzNr. Some tests fix the global clock and hand it back to the system at
 * their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/vudi/vudi_lauf.h"
#include "systems/vudi/vudi_linien.h"
#include "systems/vudi/vudi_listen.h"

namespace {

using namespace vudi;

constexpr double kLaufMontag = 45348.0;  // 2024-02-26

// A window over a manual line file and a price stand-in: every weekday the same wave.
class VudiLauf : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(folder() + "Userdata/Vudi");
        std::string lin;
        // Lines exist from Friday 23.02. to Sunday 10.03., weekends included, so a skipped weekend
        // can't be put down to missing lines.
        for (int d = -3; d < 14; ++d) {
            PLLinienSatz s;
            s.Tag = static_cast<int32_t>(kLaufMontag) + d;
            s.Werte = {0, 100, 90, 80, 110, 120};
            lin += LinienZeile(s) + "\r\n";
        }
        writeFile("Userdata/Vudi/T.LIN", lin);
        k.VudiNr = 2;
        k.System = 1;
        k.WPNr = 1;
        k.Manuell = 1;
        k.LinienDatei = "T.LIN";
        k.VonText = "260224";  // Monday
        k.BisText = "010324";  // Friday
        // Rows count from 1. With Von equal to Bis each row gives one value, so a test only widens
        // the rows it wants to vary.
        for (int q = 1; q <= 27; ++q) {
            k.Von[q] = k.Bis[q] = 0;
            k.Schritt[q] = 1;
        }
        setze(3, 1);
        setze(4, 1);
        setze(5, 2);
        setze(6, 1);
        setze(7, 1);
        setze(8, 10);
        setze(9, 9);
        setze(10, 17);
        setze(11, 50);
        setze(15, 3);  // action line 4 both ways
        setze(16, 3);  // action line 3 both ways
        setze(19, 1);
        setze(20, 30);
        k.LadeKursreihe = [this](const PLLaufSatz& l, VudiDaten& w) {
            // Counted before the check for missing data, so refused days count as loads too. A
            // copy of this loader in another context still counts here, as it captures the
            // fixture.
            ++ladungen;
            if (ohneDaten.count(l.Tag))
                return false;
            const int n = 480;
            w.Dimensioniere(n);
            for (int i = 1; i <= n; ++i) {
                // Minute 540 is 09:00, so bar 1 lies at 09:00 and bar 480 at 16:59.
                w.ZeitReihe[i] = l.Tag + (540.0 + i - 1) / 1440.0;
                // The shift by Tag % 3 keeps neighbouring days apart: 45348 is divisible by 3, so
                // Monday to Friday are raised by 0, 1, 2, 0 and 1.
                const float p = 100.0f + 12.0f * static_cast<float>(std::sin(i / 40.0)) + (l.Tag % 3);
                for (int r = 1; r <= 3; ++r)
                    w.KursReihe[r][i] = p;
                w.GlattReihe[i] = p;
            }
            w.ReihenAnzahl = n;
            return true;
        };
    }
    void setze(int q, float v) { k.Von[q] = k.Bis[q] = v; }

    VudiDaten w;
    VudiLaufKontext k{w};
    int ladungen = 0;
    std::set<int32_t> ohneDaten;
};

// A START grid with a range whose step its single-precision values lose would never end: the
// run is refused by the row before it loads a day or writes a result; a set's own single value
// of such a size is still one value in a run of the set.
TEST_F(VudiLauf, AGridRangeThatCannotEndIsRefusedBeforeTheRun)
{
    // Each case gets stuck in a different place. 1 + 1e-9 is still 1 in single precision, so the
    // first never leaves its start. The second counts up from 10 but stops at 16777216 (2^24),
    // where adding 1 is rounded away. At -3e7 neighbouring floats are 2 apart, so the third is
    // stuck at once.
    struct Fall {
        int q;
        float von, bis, schritt;
    } faelle[] = {{5, 1, 2, 1e-9f}, {6, 10, 3e7f, 1}, {27, -3e7f, -1, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        VudiDaten wf;
        VudiLaufKontext kf{wf};
        // Only the dates, the loader and the one bad row are filled in, so the row number reported
        // below can't come from another row.
        kf.VonText = k.VonText, kf.BisText = k.BisText, kf.LadeKursreihe = k.LadeKursreihe;
        kf.Von[f.q] = f.von, kf.Bis[f.q] = f.bis, kf.Schritt[f.q] = f.schritt;
        ladungen = 0;
        EXPECT_FALSE(Rechenlauf(kf, 0));
        EXPECT_EQ(kf.AbgelehnteReihe, f.q);
        EXPECT_EQ(ladungen, 0);
        EXPECT_EQ(kf.Zaehler, 0);
    }
    EXPECT_EQ(FloatSchleife(3e7f, 3e7f, 1), std::vector<float>{3e7f});
    EXPECT_EQ(FloatSchleife(1, 2, 0.5f), (std::vector<float>{1, 1.5f, 2}));
    // A sound grid runs, and clears the refusal of the run before.
    k.AbgelehnteReihe = 5;
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(k.AbgelehnteReihe, 0);
}

TEST_F(VudiLauf, StartNumbersTheCombinationsAndAccumulatesOverWeekdays)
{
    // p5 three values, p27 two values: six combinations, p27 innermost.
    k.Von[5] = 1, k.Bis[5] = 3, k.Schritt[5] = 1;
    k.Von[27] = 0, k.Bis[27] = 1, k.Schritt[27] = 1;
    // 3 x 2 sets over 5 weekdays make 30 steps but only 5 loads: a day is loaded once and shared
    // by the sets.
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(k.Gesamt, 30);
    EXPECT_EQ(k.Zaehler, 30);
    EXPECT_EQ(ladungen, 5);
    ASSERT_EQ(SatzAnzahl("PL_Result2.dat"), 6);
    for (int j = 1; j <= 6; ++j) {
        PLSatz s = LiesSatzAusDatei("PL_Result2.dat", j);
        EXPECT_EQ(s.SatzNr, j);
        // Row 27 changes fastest, so row 5 moves on every second record: record 4 has p5 = 3 / 2 +
        // 1 = 2 and p27 = 3 % 2 = 1.
        EXPECT_FLOAT_EQ(s.P[5], static_cast<float>((j - 1) / 2 + 1)) << j;
        EXPECT_FLOAT_EQ(s.P27, static_cast<float>((j - 1) % 2)) << j;
        EXPECT_EQ(s.VonDatum, "260224");
        EXPECT_EQ(s.E.GewinnTage + s.E.VerlustTage <= 5, true);
        EXPECT_GT(s.E.Trades, 0);
    }
    // The accumulation equals five single days added up.
    PLSatz s = LiesSatzAusDatei("PL_Result2.dat", 1);
    // Record 1 is rebuilt by hand from p5 = 1 and p27 = 0. The days are added in date order, since
    // a drawdown depends on the sequence of results.
    PLErgebnis summe;
    PLLaufSatz l;
    for (int q = 5; q <= 27; ++q)
        SetzeLaufParameter(l, q, q == 5 ? 1.0f : (q == 27 ? 0.0f : k.Von[q]));
    l.System = 1;
    for (int d = 0; d < 5; ++d) {
        l.Tag = static_cast<int32_t>(kLaufMontag) + d;
        VudiDaten w2;
        k.LadeKursreihe(l, w2);
        PLLinienSatz lin;
        lin.Tag = l.Tag;
        lin.Werte = {0, 100, 90, 80, 110, 120};
        PLTagesErgebnis e;
        RechneTag(w2, l, lin, e, 0);
        summe = ErgebnisAddieren(e, summe);
        // Winning and losing days are tallied from the sign of the day's profit; a day at exactly
        // 0 adds to neither.
        summe.GewinnTage += e.Gewinn > 0;
        summe.VerlustTage += e.Gewinn < 0;
    }
    EXPECT_EQ(s.E.Trades, summe.Trades);
    EXPECT_FLOAT_EQ(s.E.Gewinn, summe.Gewinn);
    EXPECT_FLOAT_EQ(s.E.MaxDrawdown, summe.MaxDrawdown);
    EXPECT_EQ(s.E.GewinnTage, summe.GewinnTage);
    // Only S1 grows the profit curve.
    EXPECT_TRUE(w.GVListe.empty());
}

TEST_F(VudiLauf, StepsZeroAndWrongDirectionsAndWeekends)
{
    for (int q = 1; q <= 27; ++q)
        k.Schritt[q] = 0;
    // A step of 0 on a row with equal ends still yields its one value, so one set runs over five
    // days.
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(SatzAnzahl("PL_Result2.dat"), 1);
    EXPECT_EQ(k.Zaehler, 5);

    k.Von[5] = 1, k.Bis[5] = 3, k.Schritt[5] = -1;  // counts down from 1 to 3: no value
    // An empty grid is not an error: the run succeeds, and the record left by the run before is
    // gone from the file.
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(k.Zaehler, 0);
    EXPECT_EQ(SatzAnzahl("PL_Result2.dat"), 0);

    k.Schritt[5] = 1;
    k.VonText = "020324", k.BisText = "030324";  // Saturday and Sunday
    ladungen = 0;
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(ladungen, 0);
    EXPECT_EQ(k.Gesamt, 0);
}

TEST_F(VudiLauf, DaysWithoutDataStillAdvanceTheProgress)
{
    k.Von[1] = 0, k.Bis[1] = 1, k.Schritt[1] = 1;  // two smoothing lengths
    k.Von[5] = 1, k.Bis[5] = 2, k.Schritt[5] = 1;
    ohneDaten.insert(static_cast<int32_t>(kLaufMontag) + 1);
    // Tuesday fails to load, yet its 2 x 2 sets are still counted; otherwise the progress would
    // end at 16 of 20.
    ASSERT_TRUE(Rechenlauf(k, 0));
    EXPECT_EQ(k.Gesamt, 20);
    EXPECT_EQ(k.Zaehler, 20);
}

TEST_F(VudiLauf, SingleRunRewritesItsRecordWithProtocolAndSameBytesAtAnyClock)
{
    k.Von[5] = 1, k.Bis[5] = 2, k.Schritt[5] = 1;
    ASSERT_TRUE(Rechenlauf(k, 0));
    k.AktSatz = LiesSatzAusDatei("PL_Result2.dat", 2);
    k.AktSatz.Gueltig = -1;
    k.AktSatzNr = 2;
    const std::string vorher = readFile("PL_Result2.dat");
    // The two single runs happen at different fixed dates and times, so any clock value stored in
    // the record would show up as a changed byte.
    core::clock::SetFixed(kLaufMontag + 30 + 9.0 / 24, 1000);
    ASSERT_TRUE(Rechenlauf(k, 1));
    const std::string a = readFile("PL_Result2.dat");
    EXPECT_EQ(a, vorher);  // S1 of the same set recomputes the same record
    core::clock::SetFixed(kLaufMontag + 31 + 16.5 / 24, 1000);
    // Emptied so that the counts below cover the second run only.
    w.Protokoll.clear();
    ASSERT_TRUE(Rechenlauf(k, 1));
    EXPECT_EQ(readFile("PL_Result2.dat"), a);
    core::clock::UseSystem();
    // One parameter block, one day-line block per weekday.
    EXPECT_EQ(std::count(w.Protokoll.begin(), w.Protokoll.end(), "Parameter:"), 1);
    EXPECT_EQ(std::count_if(w.Protokoll.begin(), w.Protokoll.end(), [](const std::string& z) { return z.rfind("lp =", 0) == 0; }), 5);
    EXPECT_EQ(w.Protokoll[1], "Glättungstyp/Para        : 0 /  0");
    EXPECT_EQ(w.Protokoll[8], "Handel MLinie 6-1(abw.)  : 0 0 3 3 0 0");
    EXPECT_FALSE(w.GVListe.empty());
    EXPECT_FALSE(w.Tradeliste.empty());
}

TEST_F(VudiLauf, SignalCheckJudgesEachSignalOnceAndKnowsEarlyAndLate)
{
    PLLaufSatz l;
    l.ErstesSignal = 1;
    l.LetztesSignal = 2;
    std::vector<VudiSignal> gesendet;
    int alarme = 0;
    k.SignalWeitergabe = [&](const VudiSignal& s) { gesendet.push_back(s); };
    k.Alarm = [&] { ++alarme; };
    k.ErlaubtesSignalmodus = 1;
    k.VudiNr = 3;
    k.TradeId = "T1";
    k.EchtzeitStart = kLaufMontag + 9.0 / 24;
    core::clock::SetFixed(kLaufMontag + (10 + 15 / 60.0 + 42 / 3600.0) / 24, 1000);

    w.SignalArt = "L";
    w.SignalZeit = kLaufMontag + 10.2 / 24;
    w.SignalZaehler = 0;
    w.AktKurs = 4512.5f;
    EXPECT_TRUE(SignalPruefen(k, l));
    ASSERT_EQ(gesendet.size(), 1u);
    // T is the fixed clock, 10:15:42, and not the signal's own time of 10:12.
    EXPECT_EQ(gesendet[0].Text, "O=L/XS;L= 4512.5;Q=VUDI3;T=10:15:42");
    EXPECT_EQ(k.SignalListe.back(), "10:15:42 O=L/XS;L= 4512.5;Q=VUDI3;T=10:15:42");
    EXPECT_EQ(alarme, 1);
    EXPECT_FALSE(SignalPruefen(k, l));  // the same signal again
    EXPECT_EQ(gesendet.size(), 1u);

    // A shift of 0.001 day, about 86 seconds, makes this a new signal instead of the repeat
    // refused above.
    w.SignalZeit += 0.001;
    // The counter holds the entries already made. An entry is judged as number 2 + 1 = 3, past
    // LetztesSignal = 2, while an exit belongs to entry 2 and is still allowed.
    w.SignalZaehler = 2;  // a third entry is too late, the second exit passes
    EXPECT_FALSE(SignalPruefen(k, l));
    EXPECT_EQ(k.SignalListe.back(), "10:15:42 unterdrücktes Signal ! Zu spät");
    w.SignalArt = "XS";
    w.SignalZeit += 0.001;
    EXPECT_TRUE(SignalPruefen(k, l));
    EXPECT_EQ(gesendet.back().Text, "O=XS;L= 4512.5;Q=VUDI3;T=10:15:42");

    l.ErstesSignal = 2;
    w.SignalArt = "S";
    // With no entry made yet this would be number 1, below ErstesSignal = 2.
    w.SignalZaehler = 0;
    w.SignalZeit += 0.001;
    EXPECT_FALSE(SignalPruefen(k, l));
    EXPECT_EQ(k.SignalListe.back(), "10:15:42 unterdrücktes Signal ! Zu früh ");
    // Before the start of real time nothing is judged.
    w.SignalZeit = k.EchtzeitStart - 0.01;
    const auto n = k.SignalListe.size();
    EXPECT_FALSE(SignalPruefen(k, l));
    EXPECT_EQ(k.SignalListe.size(), n);
    // Mode AUS: listed and alarmed, not handed on.
    k.ErlaubtesSignalmodus = 0;
    l.ErstesSignal = 1;
    w.SignalArt = "L";
    w.SignalZeit = kLaufMontag + 11.0 / 24;
    EXPECT_FALSE(SignalPruefen(k, l));
    EXPECT_EQ(gesendet.size(), 2u);
    // The two signals handed on and this one raised the alarm; the early, late and repeated ones
    // did not.
    EXPECT_EQ(alarme, 3);
    core::clock::UseSystem();
}

// ---- result lists

class VudiListen : public vxtest::ProgramFolderTest {};

TEST_F(VudiListen, RankingKeysFilterAndCap)
{
    for (int r = 1; r <= 1500; ++r) {
        PLSatz s;
        // 7919 shares no factor with 1500, so the profits are 0 to 1499, each once and in mixed
        // order. The ranking has no ties, and the 1000 best end at 500.
        s.E.Gewinn = static_cast<float>((r * 7919) % 1500);
        s.E.Trades = r % 50 + 1;
        s.E.MaxDrawdown = -static_cast<float>(r % 13);
        SchreibSatzInDatei("PL_Result1.dat", r, s);
    }
    int64_t n = 0;
    auto z = Zeigen("PL_Result1.dat", 0, -999999, &n);
    EXPECT_EQ(n, 1500);
    ASSERT_EQ(z.size(), 1000u);
    float vorher = 1e9f;
    for (const auto& zeile : z) {
        const float g = LiesSatzAusDatei("PL_Result1.dat", SatzNrAusZeile(zeile)).E.Gewinn;
        EXPECT_LE(g, vorher);
        vorher = g;
    }
    EXPECT_EQ(vorher, 500.0f);  // exactly the 1000 largest of 0..1499
    EXPECT_EQ(Zeigen("PL_Result1.dat", 1, -999999), std::vector<std::string>{"Keine Übereinstimmungen"});
    // For the trades key the limit is an upper bound, so -999999 matches nothing, but -1 switches
    // the filter off and only the cap of 1000 remains.
    EXPECT_EQ(Zeigen("PL_Result1.dat", 1, -1).size(), 1000u);
    auto t = Zeigen("PL_Result1.dat", 1, 1);  // trades <= 1, fewest first
    // Trades is 1 where r is a multiple of 50, which happens 30 times in 1500 records.
    EXPECT_EQ(t.size(), 30u);
    EXPECT_EQ(Zeigen("FEHLT.dat", 0, -1), std::vector<std::string>{"Keine Übereinstimmungen"});
    EXPECT_EQ(SatzNrAusZeile("Keine Übereinstimmungen"), 0);
}

TEST_F(VudiListen, LineColumns)
{
    PLSatz s;
    s.E.Trades = 1234;
    s.E.Gewinn = 12.5f;
    s.E.MaxDrawdown = -234.25f;
    // GV is profit over drawdown, 12.5 / 234.25 = .05336, and TG profit per trade, 12.5 / 1234 =
    // .01013. Both are cut after four digits, not rounded.
    EXPECT_EQ(ErgebnisZeile(s, 7), "T1234 G: 12.5    DD:234.25 GV:  .0533 TG:.0101 #7");
    s.E.Trades = 42;
    EXPECT_EQ(ErgebnisZeile(s, 7).substr(0, 5), "T: 42");
    s.E.Trades = 0;
    s.E.MaxDrawdown = 0;
    // Without drawdown or trades there is nothing to divide by, so dashes keep the columns in
    // place.
    EXPECT_EQ(ErgebnisZeile(s, 9), "T:  0 G: 12.5    DD:     0 GV: ------ TG: ------ #9");
}

TEST_F(VudiListen, CsvFilesSkipSuppressedAndFillWeekdays)
{
    const std::vector<std::string> liste = {
        "010324;10:00:00;LONG; 100;0;LD; 4; 0;0; 6; 0;",
        "010324;11:00:00;XLONG; 110;+10.0000;TS; 4; 0;0; 6; 1",
        "010324;12:00:00;LONG; 100;0;LD; 4; 0;0; 6; 1; unterdrückt!",
        "050324;10:00:00;SHORT; 100;0;LD; 4; 0;0; 3; 0;",
        "050324;11:00:00;XSHORT; 104;-4.0000;TS; 4; 0;0; 3; 1;",
        "050324;12:00:00;XSHORT; 93;7.0000;TS; 4; 0;0; 3; 2;",
    };
    auto r = ResultCsv(liste);
    EXPECT_EQ(r.size(), 6u);
    auto g = GResultCsv(liste);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0], "'Datum;GV;Trades");
    // Only the exit counts as a trade, and the suppressed entry adds nothing.
    EXPECT_EQ(g[1], "010324; 10; 1 ");
    // Monday has no trades but gets a row of its own, while the weekend of 02.03. and 03.03. gets
    // none.
    EXPECT_EQ(g[2], "040324;0;");
    // Two exits from one entry count as two trades: -4 + 7 = 3.
    EXPECT_EQ(g[3], "050324; 3; 2 ");
}

}  // namespace
