// The result graph's description: view window, series and axes per view, scale check, marks
// and titles.
#include <gtest/gtest.h>

#include "core/testing/program_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

// Drives the drawing call without a window: lade fills w with sample quotes, zeichnen runs
// berechnung on them, and the tests then read the description left in w.Grafik. Settings in
// w.Steuerung have to be made between the two calls.
class DododeruGrafik : public vxtest::ProgramFolderTest {
protected:
    // Values count from 1, as everywhere in these arrays. The prices repeat every seven values
    // between 100 and 106 (value 1 is 101, value 7 is 100), and the times lie one minute apart.
    void lade(int32_t n)
    {
        w.Dimensioniere(n);
        w.DatenTicksProBar = 1;
        for (int32_t i = 1; i <= n; ++i) {
            w.Kurse.Kurs[i] = w.Glattkurs[i] = 100.0f + static_cast<float>(i % 7);
            w.Zeiten[i] = kNow + i / 1440.0;
        }
    }
    // With reset 0 the view is the tail chosen by Combo2Text; with -1 it starts at the first
    // value, so point numbers equal value numbers. Tests that index a series by value number rely
    // on -1.
    Dododeru::Aufruf zeichnen(int16_t reset = 0)
    {
        Dododeru::Aufruf a = w.FensterAufruf(Dododeru::Zeichnen, "", reset);
        a.datums = "Backtest: 050324";
        w.berechnung(a);
        return a;
    }
    Dododeru w;
};

TEST_F(DododeruGrafik, ViewWindow)
{
    // O is the number of values skipped on the left. For 1000 values and a width of 300, 1000 -
    // 300 + 50 = 750, so the newest value lands on point 250 and 50 points stay free. The full
    // view widens in steps: 1000 and 1019 values both give 1040 points.
    struct Fall {
        int32_t anzahl;
        std::string combo2;
        int16_t reset;
        int32_t punkte, letzterPunkt;
    } faelle[] = {
        {1000, "300", 0, 300, 250},   // O = 750
        {1000, "300", -1, 1040, 1000},
        {1019, "Alle Ticks zeigen", 0, 1040, 1019},
        {1000, "50", 0, 100, 50},     // at least 100 values: O = 950
    };
    for (const auto& f : faelle) {
        lade(f.anzahl);
        w.Steuerung.Combo2Text = f.combo2;
        zeichnen(f.reset);
        EXPECT_EQ(w.Grafik.Punkte, f.punkte) << f.anzahl << f.combo2;
        ASSERT_FALSE(w.Grafik.Marken.empty());
        EXPECT_FLOAT_EQ(w.Grafik.Marken.back().X, static_cast<float>(f.letzterPunkt)) << f.anzahl << f.combo2;
        // Every series takes point numbers as x values.
        EXPECT_FLOAT_EQ(w.Grafik.Reihen[0].X[7], 7.0f);
    }
    lade(1000);
    w.Steuerung.Combo2Text = "300";
    zeichnen();
    // Point 1 is value O + 1 = 751. Point 251 would be value 1001, which lies past the loaded data
    // and therefore reads 0.
    EXPECT_FLOAT_EQ(w.Grafik.Reihen[0].Y[1], w.Kurse.Kurs[751]);
    EXPECT_FLOAT_EQ(w.Grafik.Reihen[0].Y[251], 0.0f);  // free room at the right end
}

TEST_F(DododeruGrafik, SeriesAndAxesPerView)
{
    // The counts in proAchse add up to reihen and the shares in anteile add up to 1. The HLC view
    // puts two more series on the price axis, so the detail view grows from 7 to 9.
    struct Fall {
        int16_t hlc, detail, oben;
        std::size_t reihen;
        std::vector<float> anteile;
        std::vector<int32_t> proAchse;
        std::string achse1;
    } faelle[] = {
        {0, 0, 0, 3, {1.0f}, {3}, ""},
        {0, 0, 1, 5, {0.6f, 0.4f}, {4, 1}, "G/V"},
        {1, 0, 1, 5, {1.0f}, {5}, ""},  // Pr.oben counts only in the line view
        {0, 1, 0, 7, {0.55f, 0.15f, 0.05f, 0.15f, 0.10f}, {3, 1, 1, 1, 1}, "Trailingstop"},
        {1, 1, 0, 9, {0.55f, 0.15f, 0.05f, 0.15f, 0.10f}, {5, 1, 1, 1, 1}, "Trailingstop"},
    };
    lade(30);
    for (const auto& f : faelle) {
        w.Steuerung.Check3 = f.hlc, w.Steuerung.Check4 = f.detail, w.Steuerung.Check28 = f.oben;
        zeichnen(-1);
        EXPECT_EQ(w.Grafik.Reihen.size(), f.reihen);
        // Has to stop the test on a mismatch, because the loop below indexes the axes by the
        // expected count.
        ASSERT_EQ(w.Grafik.Achsen.size(), f.anteile.size());
        for (std::size_t k = 0; k < f.anteile.size(); ++k) {
            EXPECT_FLOAT_EQ(w.Grafik.Achsen[k].Anteil, f.anteile[k]);
            EXPECT_EQ(w.Grafik.Achsen[k].Reihen, f.proAchse[k]);
        }
        EXPECT_EQ(w.Grafik.Achsen[0].Beschriftung, "Kurs/Stopkurs");
        if (f.anteile.size() > 1) {
            EXPECT_EQ(w.Grafik.Achsen[1].Beschriftung, f.achse1);
        }
        EXPECT_EQ(w.Grafik.HochTiefSchluss, f.hlc != 0);
    }
    // HLC: high, low, close, working price, stop.
    w.Kurse.Hoch[3] = 111, w.Kurse.Tief[3] = 99;
    w.Steuerung.Check3 = 1, w.Steuerung.Check4 = 0;
    zeichnen(-1);
    EXPECT_FLOAT_EQ(w.Grafik.Reihen[0].Y[3], 111);
    EXPECT_FLOAT_EQ(w.Grafik.Reihen[1].Y[3], 99);
    EXPECT_FLOAT_EQ(w.Grafik.Reihen[2].Y[3], w.Kurse.Kurs[3]);
}

TEST_F(DododeruGrafik, ScaleCheckBands)
{
    // r is the ratio of the axis limits to the first price, and faktor 0 means the scale is
    // accepted. Only ratios at a power of ten count as a wrong scale; 0.05 and 3 do not. These two
    // follow rows with a hit, which shows that each drawing sets the factor anew.
    lade(30);
    struct Fall {
        float r, faktor;
    } faelle[] = {{1.5f, 0}, {1.0f, 0}, {0.01f, 0.01f}, {0.05f, 0}, {10, 10}, {100, 100}, {1000, 1000}, {3, 0}};
    for (const auto& f : faelle) {
        const float y0 = w.Kurse.Kurs[1];
        // The function keeps references to y0 and f, so it may only be called within the same pass
        // of the loop.
        w.YGrenzen = [&] { return std::pair<float, float>(y0 * f.r, y0 * f.r); };
        zeichnen(-1);
        EXPECT_FLOAT_EQ(w.Skalenfaktor, f.faktor) << f.r;
        if (f.faktor != 0) {
            // On a wrong scale the last mark is multiplied by the factor, so that it still meets
            // the curve.
            EXPECT_FLOAT_EQ(w.Grafik.Marken.back().Y, w.Stopkurs[30] * f.faktor);
        }
    }
    bool geloggt = false;
    for (const auto& l : logLines()) geloggt |= l.find("PE Falsche Skala! 10") != std::string::npos;
    EXPECT_TRUE(geloggt);
}

TEST_F(DododeruGrafik, SignalMarksAndTitles)
{
    // The trace: from 100 the price climbs to 103, then 100.5 falls below the stop level 101 and
    // closes the long side with 100.5 - 100 = .5. The short side ends at 104 with 100.5 - 104 =
    // -3.5. The title carries the sum, -3.
    const std::vector<float> k = {100, 101, 103, 102, 100.5f, 99, 101, 104};
    w.Dimensioniere(8);
    w.DatenTicksProBar = 1;
    for (int i = 1; i <= 8; ++i) w.Kurse.Kurs[i] = w.Glattkurs[i] = k[i - 1], w.Zeiten[i] = kNow + i / 1440.0;
    w.Typ = 0;
    // The name is padded with blanks; the titles below expect it trimmed.
    w.Wertpapiername = "DAX                 ";
    std::array<float, 17> p{};
    p[0] = 1, p[1] = 2;
    Dododeru::Aufruf a = w.FensterAufruf(Dododeru::Detail, Dododeru::ErgebnisText(0, p, 0, 0), -1);
    a.kaufkurs = 100;
    a.datums = "Backtest: 050324";
    w.berechnung(a);
    const auto& m = w.Grafik.Marken;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Text, "START 100");
    EXPECT_FLOAT_EQ(m[0].Y, 100);
    EXPECT_EQ(m[0].Farbe, -1);
    EXPECT_EQ(m[1].Text, " XL .5[ 100.5]");
    EXPECT_EQ(m[1].Farbe, 255);
    EXPECT_FLOAT_EQ(m[1].X, 5);
    EXPECT_FLOAT_EQ(m[1].Y, 101);  // at the stop level
    EXPECT_EQ(m[2].Text, " XS-3.5[ 104]");
    EXPECT_EQ(m[2].Farbe, 16384);
    EXPECT_EQ(m[3].Text, "LONG -3.5");
    EXPECT_EQ(m[3].Farbe, 128);
    EXPECT_EQ(m[3].Zeichen, platform::graph::Symbol::Letzter);
    EXPECT_EQ(w.Grafik.Titel, "Dododeru: DAX -3");
    EXPECT_EQ(w.Grafik.Untertitel, "Backtest: 050324 LONG -3.5 L.SIG= XS[ 104] LAST=104 STOP=101");
    EXPECT_EQ(w.Zustand, "LONG");
    EXPECT_EQ(w.ZustandKurz, "L");

    // Profit taking at a change from short to long+4: " GM" at the price, no colour.
    w.Seite[5] = 2, w.Seite[6] = 5, w.Seite[7] = 5, w.Seite[8] = 5;
    // The sides set by hand must come after the Detail call and survive into this one, which makes
    // no run. The change to 5 happens at value 6, whose price is 99.
    w.Steuerung.Check14 = 1;
    Dododeru::Aufruf z = w.FensterAufruf(Dododeru::Zeichnen, "", -1);
    z.kaufkurs = 100;
    w.berechnung(z);
    bool gm = false;
    // Searched by text, since the place of this mark among the others is not fixed here.
    for (const auto& mk : w.Grafik.Marken)
        if (mk.Text == " GM[ 99]") {
            gm = true;
            EXPECT_FLOAT_EQ(mk.Y, 99);
            EXPECT_EQ(mk.Farbe, -1);
        }
    EXPECT_TRUE(gm);
    EXPECT_EQ(w.Grafik.Titel, "Dododeru: DAX ");  // no run in this call: no gain text
    EXPECT_EQ(w.Zustand, "GEWINNMITNAHME");
    ASSERT_FALSE(w.Grafik.XBeschriftungen.empty());
    EXPECT_EQ(w.Grafik.XBeschriftungen[0].Text, "05.03 10:01");
}

TEST_F(DododeruGrafik, CombinationMarksFindTheirValues)
{
    lade(10);
    w.KombiVerwenden = -1;
    // Entry 0 stays unused, so the list needs one entry more than KombiSignalzahl.
    KombiSignale.assign(5, {});
    KombiSignalzahl = 4;
    KombiSignale[1] = {1.5f, 2, w.Zeiten[10]};                 // the last value
    // A time between two values takes the earlier one, here 4. Times outside the data are clamped
    // to the first or last value, 1 and 10.
    KombiSignale[2] = {2, 1, w.Zeiten[4] + 0.5 / 1440.0};      // between 4 and 5
    KombiSignale[3] = {3, 1, w.Zeiten[1] - 1};                 // before the first
    KombiSignale[4] = {4, 1, w.Zeiten[10] + 1};                // after the last
    zeichnen(-1);
    const auto& m = w.Grafik.Marken;
    ASSERT_GE(m.size(), 4u);
    // The combination marks come last in the list, in the order of their signals.
    const std::size_t b = m.size() - 4;
    EXPECT_EQ(m[b].Text, " KL{ 1.5}");
    EXPECT_FLOAT_EQ(m[b].X, 10);
    EXPECT_EQ(m[b].Farbe, 16711935);
    EXPECT_FLOAT_EQ(m[b + 1].X, 4);
    EXPECT_FLOAT_EQ(m[b + 2].X, 1);
    EXPECT_FLOAT_EQ(m[b + 3].X, 10);
    // The signals live outside w and have to be emptied here. The count goes to 0 first, so it
    // never reaches past the end of the list.
    KombiSignalzahl = 0;
    KombiSignale.clear();
}

}  // namespace
}  // namespace tix
