#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "addons/pivots/pivot_lines.h"
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "core/runtime/clock.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using namespace tix;

class PivotTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("PIV");
        WPTabelle[static_cast<size_t>(wp)].Ticker = "PIVOT AG";
        WPTicker[static_cast<size_t>(wp)] = "PIVOT AG";
        ResetGrafikTabelle();
        pivot_quellen::Balken = [this](int16_t, int16_t, double von, double, PivotTag& t) {
            if (von < kMontag - 400) return false;
            auto it = tage.find(static_cast<int32_t>(von));
            if (it != tage.end()) t = it->second;
            return true;
        };
        pivot_quellen::Ticks = [](int16_t, double, double, PivotTag&) {};
    }
    void TearDown() override
    {
        pivot_quellen::Standard();
        QuoteFolderTest::TearDown();
    }
    void tag(double d, float h, float l, float c, int32_t v = 0) { tage[static_cast<int32_t>(d)] = {h, l, c, v}; }
    void speichern(int16_t x, int16_t d, int16_t g, double stichtag, const std::array<float, 7>& f = {})
    {
        PivotMulti(wp, 0, 0, x, d, g, 0, 0, 1, static_cast<int32_t>(stichtag), 3, 0, 0, f, 0);
    }
    int16_t wp = 0;
    std::map<int32_t, PivotTag> tage;
    const double mo = kMontag, di = kMontag + 1, mi = kMontag + 2, don = kMontag + 3, fr = kMontag + 4;
};

TEST_F(PivotTest, ClassicFloorPivotFromThePreviousTradingDay)
{
    tag(don, 110, 90, 105);
    for (int16_t x : {int16_t{0}, int16_t{1}}) {
        speichern(x, 1, 0, fr);
        ASSERT_EQ(PivotLinienAnzahl, 1);
        const PLLinienSatz& z = PivotLinien[1];
        EXPECT_EQ(z.Tag, static_cast<int32_t>(fr));
        const float p = 305.0f / 3.0f;
        EXPECT_FLOAT_EQ(z.Werte[1], p);
        EXPECT_FLOAT_EQ(z.Werte[2], 2 * p - 110);
        EXPECT_FLOAT_EQ(z.Werte[3], p - 20);
        EXPECT_FLOAT_EQ(z.Werte[4], 2 * p - 90);
        EXPECT_FLOAT_EQ(z.Werte[5], p + 20);
        EXPECT_EQ(z.Werte[0], 0.0f);
    }
}

TEST_F(PivotTest, DayCollectionOverWeekendsAndHolidays)
{
    tag(fr - 7, 50, 40, 45);  // the Friday before
    tag(mi, 20, 10, 15);
    // Monday's lines come from Friday; a Saturday reference applies Friday's lines to Monday.
    speichern(1, 1, 0, mo);
    EXPECT_EQ(PivotLinien[1].Tag, static_cast<int32_t>(mo));
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 45.0f);
    speichern(1, 1, 0, fr + 1);
    EXPECT_EQ(PivotLinien[1].Tag, static_cast<int32_t>(fr + 3));
    // Thursday is a holiday: Friday's lines come from Wednesday, and the next day back follows.
    tag(fr, 30, 20, 25);
    speichern(1, 3, 0, fr + 3);
    EXPECT_EQ(PivotLinien[1].Tag, static_cast<int32_t>(fr + 3));
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 25.0f);
    EXPECT_EQ(PivotLinien[2].Tag, static_cast<int32_t>(fr));
    EXPECT_FLOAT_EQ(PivotLinien[2].Werte[1], 15.0f);
    EXPECT_EQ(PivotLinien[3].Tag, static_cast<int32_t>(mi));  // Tuesday and Monday missing: the Friday before
    EXPECT_FLOAT_EQ(PivotLinien[3].Werte[1], 45.0f);
}

TEST_F(PivotTest, WeightedBlendsAgainstHandComputedValues)
{
    tag(don, 12, 9, 12);  // P 11
    tag(mi, 9, 6, 6);     // P 7
    tag(di, 6, 3, 3);     // P 4
    // Linear 3, 2, 1 over W = 6: P = (33 + 14 + 4) / 6.
    speichern(3, 1, 1, fr);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 51.0f / 6.0f);
    // Quadratic 9, 4, 1 over W = 14.
    speichern(3, 1, 2, fr);
    EXPECT_NEAR(PivotLinien[1].Werte[1], (99.0f + 28 + 4) / 14.0f, 1e-5);
    // Individual pivot weights 3, 0 stop the dialog; here the engine takes what it is given.
    speichern(2, 1, 7, fr, {0, 1, 3, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], (11.0f + 21) / 4.0f);
    // Volume weights; days without volume give W = 0 and the raw sums stay (all 0).
    tage.clear();
    tag(don, 12, 9, 12, 300);
    tag(mi, 9, 6, 6, 100);
    speichern(2, 1, 3, fr);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], (11.0f * 300 + 7 * 100) / 400.0f);
    tag(don, 12, 9, 12, 0);
    tag(mi, 9, 6, 6, 0);
    speichern(2, 1, 4, fr);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 0.0f);
}

TEST_F(PivotTest, HighLowFamily)
{
    for (double d : {don, mi, di}) tag(d, 110, 90, 100);
    speichern(3, 1, 5, fr);
    const auto& w = PivotLinien[1].Werte;
    EXPECT_FLOAT_EQ(w[1], 100.0f);  // P
    EXPECT_FLOAT_EQ(w[2], 90.0f);   // S1 = LW
    EXPECT_FLOAT_EQ(w[3], 80.0f);   // S2 = L - (H - L) / 2
    EXPECT_FLOAT_EQ(w[4], 110.0f);  // R1 = HW
    EXPECT_FLOAT_EQ(w[5], 120.0f);
    // The newest day weighs least: 1.5, 3.5, 5.
    tag(don, 120, 90, 100);
    speichern(3, 1, 5, fr);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[4], (1.5f * 120 + 3.5f * 110 + 5 * 110) / 10.0f);
}

TEST_F(PivotTest, NamePrefixes)
{
    EXPECT_EQ(PivotPraefix(0, 5), "'PA5:");
    EXPECT_EQ(PivotPraefix(6, 4), "'PG4:");
    EXPECT_EQ(PivotPraefix(7, 12), "'PH12:");
}

TEST_F(PivotTest, ObjectsPerDisplayKind)
{
    tag(don, 110, 90, 100);
    tag(mi, 110, 90, 100);
    tag(di, 110, 90, 100);
    struct Fall {
        int16_t g, x, darstellung;
        std::vector<std::pair<int16_t, std::string>> objekte;
    };
    const std::vector<Fall> faelle = {
        {0, 1, 0, {{4, "'PA1:P"}, {5, "'PA1:S1"}, {6, "'PA1:S2"}, {7, "'PA1:R1"}, {8, "'PA1:R2"}}},
        {0, 1, 1, {{4, "'PA1:P"}, {13, "'PiA1:"}}},
        {0, 1, 2, {{4, "'PA1:P"}, {13, "'PaA1:"}}},
        {0, 1, 3, {{4, "'PA1:P"}, {13, "'PaA1:"}, {13, "'PiA1:"}}},
        {5, 3, 3, {{4, "'PF3:P"}, {13, "'PaaF3:"}, {13, "'PaaF3:"}, {13, "'PaaF3:"}, {13, "'PaF3:"}, {13, "'PiF3:"}}},
        {0, 1, 4, {}},
    };
    for (const Fall& f : faelle) {
        ResetGrafikTabelle();
        PivotMulti(wp, 0, 0, f.x, 1, f.g, f.darstellung, 2, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
        ASSERT_EQ(GeAnzahl, static_cast<int32_t>(f.objekte.size())) << f.darstellung;
        for (size_t i = 0; i < f.objekte.size(); ++i) {
            const GrafikSatz& o = GrafikTabelle[i + 1];
            EXPECT_EQ(o.Typ, f.objekte[i].first);
            EXPECT_EQ(o.Text, f.objekte[i].second);
            EXPECT_EQ(o.Schluessel, "PIVOT AG");
            EXPECT_EQ(o.Intervall, 3);
            EXPECT_EQ(o.TickFaktor, 0);  // the ring is empty: no tick-anchored copies
            EXPECT_DOUBLE_EQ(o.Zeit1, fr);
            EXPECT_DOUBLE_EQ(o.Zeit2, fr + 0.9999);
            EXPECT_EQ(o.Fuellung, o.Typ == 13 ? 2 : 0);
        }
    }
    // Object mode leaves D zero day records; the inner area of the pivot family spans S1..R1.
    ResetGrafikTabelle();
    PivotMulti(wp, 0, 0, 1, 2, 0, 1, 0, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
    EXPECT_EQ(PivotLinienAnzahl, 2);
    EXPECT_EQ(PivotLinien[2].Tag, 0);
    EXPECT_FLOAT_EQ(GrafikTabelle[2].Wert1, 90.0f);
    EXPECT_FLOAT_EQ(GrafikTabelle[2].Wert2, 110.0f);
}

TEST_F(PivotTest, DeleteFirstRemovesLinesAndAreasAndEmptySlotsMakeNoObjects)
{
    tag(don, 110, 90, 100);
    PivotMulti(wp, 0, 1, 1, 1, 0, 3, 1, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
    PivotMulti(wp, 0, 1, 1, 1, 0, 3, 1, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
    EXPECT_EQ(GeAnzahl, 3);
    // Three days asked, one found: the empty slots (no data for 20 tries) add nothing.
    ResetGrafikTabelle();
    PivotMulti(wp, 0, 0, 1, 3, 0, 0, 0, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
    EXPECT_EQ(GeAnzahl, 5);
}

TEST_F(PivotTest, WholeDayAndHoursWindows)
{
    std::vector<std::pair<double, double>> fenster;
    pivot_quellen::Balken = [&](int16_t, int16_t, double von, double bis, PivotTag& t) {
        fenster.push_back({von - static_cast<int32_t>(von), bis - static_cast<int32_t>(von)});
        t = {10, 8, 9, 0};
        return true;
    };
    speichern(1, 1, 0, fr);
    PivotMulti(wp, 0, 0, 1, 1, 0, 0, 0, 1, static_cast<int32_t>(fr), 3, 9, 17.5f, {}, 0);
    ASSERT_EQ(fenster.size(), 2u);
    EXPECT_NEAR(fenster[0].first, 0, 1e-9);
    EXPECT_NEAR(fenster[0].second, 0.99, 1e-9);
    EXPECT_NEAR(fenster[1].first, 9.0 / 24, 1e-6);
    EXPECT_NEAR(fenster[1].second, 17.5 / 24, 1e-6);
}

TEST_F(PivotTest, NextDayAfterTheSessionEnd)
{
    // The fixture's clock stands on a Tuesday 10:00, before the session end of 17:00.
    const double heute = std::floor(core::clock::Now());
    tage.clear();
    tag(heute, 20, 10, 15);
    tag(heute - 1, 40, 30, 35);
    PivotMulti(wp, 0, 0, 1, 1, 0, 0, 0, 1, static_cast<int32_t>(heute), 3, 0, 0, {}, 1);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 35.0f);
    core::clock::SetFixed(heute + 18.0 / 24, 1000);
    PivotMulti(wp, 0, 0, 1, 1, 0, 0, 0, 1, static_cast<int32_t>(heute), 3, 0, 0, {}, 1);
    EXPECT_FLOAT_EQ(PivotLinien[1].Werte[1], 15.0f);
    EXPECT_EQ(PivotLinien[1].Tag, static_cast<int32_t>(heute + 1));
}

}  // namespace

#include "data/quotes/tick_ring.h"

namespace {

TEST_F(PivotTest, TickAnchoredCopiesOverTheDaysTicks)
{
    tag(don, 110, 90, 100);
    tag(mi, 110, 90, 100);
    // Ticks of Friday (the newest application day): records 1..5.
    for (int i = 0; i < 5; ++i) {
        TickSatz t;
        t.Kurs = 100;
        t.Volumen = 1;
        t.Datum = fr + 0.4 + i / 1440.0;
        schreib_trade2(wp, t);
    }
    PivotMulti(wp, 0, 0, 1, 2, 0, 1, 0, 0, static_cast<int32_t>(fr), 3, 0, 0, {}, 0);
    // Friday: P line and inner area on time, then both on ticks (the P line endless);
    // Thursday has no ticks and gets only the time-anchored pair.
    ASSERT_EQ(GeAnzahl, 6);
    EXPECT_EQ(GrafikTabelle[3].TickFaktor, 1);
    EXPECT_EQ(GrafikTabelle[3].Typ, 2);
    EXPECT_DOUBLE_EQ(GrafikTabelle[3].Zeit1, 1);
    EXPECT_DOUBLE_EQ(GrafikTabelle[3].Zeit2, 5);
    EXPECT_DOUBLE_EQ(GrafikTabelle[3].TickZeit1, fr + 0.4);
    EXPECT_EQ(GrafikTabelle[4].Typ, 13);
    EXPECT_EQ(GrafikTabelle[4].TickFaktor, 1);
    EXPECT_EQ(GrafikTabelle[5].TickFaktor, 0);
    EXPECT_DOUBLE_EQ(GrafikTabelle[5].Zeit1, don);
}

}  // namespace

#include "addons/pivots/pivot_editor.h"
#include "core/testing/notice_capture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The weighted-pivot window with numbers no field holds: one notice names them, no line is drawn,
// every field shows the value in force at once, and closing the window keeps the stored day
// counts and factors rather than storing 0 or the refused text.
TEST_F(PivotTest, RefusedNumbersShowTheValueInForceAndClosingKeepsTheStoredOnes)
{
    tix::PivotTageAnzeige = 4;
    tix::PivotTageWert = 2;
    tix::PivotFaktoren[1] = "0.5";
    for (const std::string& falsch : {std::string("1e40"), std::string("-1e39"), std::string("NaN"), std::string(400, '9')}) {
        SCOPED_TRACE(falsch.substr(0, 12));
        vxtest::Hinweise hinweise;
        const int16_t objekte = tix::GeAnzahl;
        auto* f = new tix::PivotEdit;
        f->Text1->setText(QString::fromStdString(falsch));
        f->Text2->setText(QString::fromStdString(falsch));
        f->WLText1[0]->setText(QString::fromStdString(falsch));
        f->Command1->click();
        ASSERT_EQ(hinweise.texte.size(), 1u);
        EXPECT_EQ(hinweise.texte[0].rfind("P. berechnen innerhalb Stunden: von " + falsch.substr(0, 3), 0), 0u) << hinweise.texte[0];
        EXPECT_EQ(tix::GeAnzahl, objekte);
        EXPECT_EQ(f->Text1->text().toStdString(), "4");
        EXPECT_EQ(f->Text2->text().toStdString(), "2");
        EXPECT_EQ(f->WLText1[0]->text().toStdString(), "0");
        f->Text1->setText(QString::fromStdString(falsch));
        f->close();
        delete f;
        EXPECT_EQ(tix::PivotTageAnzeige, 4);
        EXPECT_EQ(tix::PivotTageWert, 2);
        EXPECT_EQ(tix::PivotFaktoren[1], "0.5");
    }
    // A decimal comma: the hours take the fraction, a day count cannot.
    vxtest::Hinweise hinweise;
    auto* f = new tix::PivotEdit;
    f->WLText1[0]->setText("1,5");
    f->Text1->setText("1,5");
    f->Command1->click();
    ASSERT_EQ(hinweise.texte.size(), 1u);
    EXPECT_EQ(hinweise.texte[0], "Tage darstellen: 1,5 ist keine ganze Zahl - der alte Wert 4 bleibt");
    EXPECT_EQ(f->WLText1[0]->text().toStdString(), "1.5");
    f->close();
    delete f;
}

}  // namespace
