/*
 * Checks how ticks are read from a ring and counted into price buckets, for the volume windows,
 * the chart profile and the volume distribution. The fixture tests set the ring's size and
 * pointer, call va_fenster or va_berechnen, and compare both the histogram and the list of records
 * that were fetched. The reads go through a replaced va_quellen::Lesen, which serves them from
 * memory and logs each record number. Parameters, histograms and the securities table are globals,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "addons/volume/volume_analysis.h"
#include "charts/chart_record.h"
#include "charts/rendering/chart_paint.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"

namespace {

using namespace tix;

// A tick ring in memory: record r has the price ring[r].
class VolumenTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetVolumenanalyse();
        WPTabelle.assign(3, WPSatz{});
        // One element more than the capacity, so that records 1 to 1000 index the vector directly;
        // element 0 is not a record.
        ring.assign(1001, VaTickSatz{});
        setzeRing(1000, 0);
        gelesen.clear();
        va_quellen::Lesen = [this](int16_t, int32_t S, int32_t n, int32_t C, std::vector<VaTickSatz>& t, int32_t ab) {
            for (int32_t i = 0; i < n; ++i) {
                // Record numbers start at 1 and wrap after C. With S = 961 and C = 1000, i = 39
                // gives 999 % 1000 + 1 = 1000 and i = 40 gives 1000 % 1000 + 1 = 1.
                const int32_t r = ((S - 1 + i) % C) + 1;
                gelesen.push_back(r);
                t[static_cast<size_t>(ab + i)] = ring[static_cast<size_t>(r)];
            }
        };
        va_quellen::Zeit = [](int16_t, int32_t r) { return 45356.0 + r / 86400.0; };
        VaParameter[1] = VaParamSatz{};
    }
    void TearDown() override
    {
        // The replaced reader captures this fixture by pointer, so it must be taken out before the
        // fixture is destroyed.
        va_quellen::Standard();
        ResetVolumenanalyse();
        VaParameter[1] = VaParamSatz{};
        WPTabelle.clear();
        ProgramFolderTest::TearDown();
    }
    void setzeRing(int32_t C, int32_t P)
    {
        WPTabelle[1].TickKapazitaet = C;
        WPTabelle[1].TickZeiger = P;
    }
    std::vector<VaTickSatz> ring;
    std::vector<int32_t> gelesen;
};

TEST_F(VolumenTest, BucketsRoundHalvesToEvenAndTheStepDoubles)
{
    EXPECT_EQ(va_stufe(2.5f, 1), 2);
    EXPECT_EQ(va_stufe(3.5f, 1), 4);
    EXPECT_EQ(va_stufe(-1.5f, 1), -2);
    EXPECT_EQ(va_stufe(0.4f, 1), 0);
    float step = 0.01f;
    int32_t von = 0, bis = 0;
    // At step 0.01 the prices 100 to 400 span 30000 buckets, so the step is doubled once. At 0.02
    // they are buckets 5000 to 20000, and one spare bucket at each end gives 4999 and 20001.
    EXPECT_TRUE(va_stufenbereich(100, 400, step, von, bis));
    EXPECT_FLOAT_EQ(step, 0.02f);
    EXPECT_EQ(von, 4999);
    EXPECT_EQ(bis, 20001);
    VaHistogramm h;
    h.Dimensioniere(0, 5);
    // Ticks 1 to 4 are entered; element 0 is filler. 2.5 and 2.4 both land in bucket 2, giving
    // volume 10 + 1 and two trades. The 0.4 tick falls into bucket 0 and is not counted, although
    // the tick after it is.
    va_eintragen(h, {{0, 0}, {2.5f, 10}, {3.5f, 5}, {0.4f, 99}, {2.4f, 1}}, 1, 4, 1);
    EXPECT_FLOAT_EQ(h[2].Volumen, 11);
    EXPECT_FLOAT_EQ(h[2].Handlungen, 2);
    EXPECT_FLOAT_EQ(h[4].Volumen, 5);
    EXPECT_FLOAT_EQ(h[0].Handlungen, 0);
}

TEST_F(VolumenTest, LiveWindowLoadsAppendsAndReloads)
{
    for (int r = 1; r <= 1000; ++r) ring[static_cast<size_t>(r)] = {100.0f + r % 7, 1};
    VaParamSatz& p = VaParameter[1];
    p.WP = 1;
    p.Anzahl = 50;
    p.Puffer = 5;
    p.Step = 1;
    p.TimerSek = 45;
    setzeRing(1000, 10);
    va_fenster(1, 0);
    // Across the end of the ring: records 961..1000, then 1..10.
    ASSERT_EQ(gelesen.size(), 50u);
    EXPECT_EQ(gelesen.front(), 961);
    EXPECT_EQ(gelesen[39], 1000);
    EXPECT_EQ(gelesen.back(), 10);
    EXPECT_EQ(p.Geladen, 50);
    EXPECT_EQ(VaFenster[1].TimerIntervall, 30000);
    EXPECT_EQ(VaFenster[1].Tag, "1");
    // Prices run from 100 to 106 at step 1, again with one spare bucket at each end.
    EXPECT_EQ(p.KlasseVon, 99);
    EXPECT_EQ(p.KlasseBis, 107);
    // Unchanged ring: nothing read.
    gelesen.clear();
    va_fenster(1, 0);
    EXPECT_TRUE(gelesen.empty());
    EXPECT_NE(logLines().back().find("unverändert"), std::string::npos);
    // Five new ticks fill the reserve exactly and are appended; one more reloads.
    setzeRing(1000, 15);
    va_fenster(1, 0);
    // 50 loaded ticks plus a reserve of 5 make room for 55, so only records 11 to 15 are fetched.
    // With the pointer at 16 there is no room left, and the last 50 records are read afresh from
    // 16 - 50 + 1 + 1000 = 967.
    EXPECT_EQ(gelesen, (std::vector<int32_t>{11, 12, 13, 14, 15}));
    EXPECT_EQ(p.Geladen, 55);
    gelesen.clear();
    setzeRing(1000, 16);
    va_fenster(1, 0);
    EXPECT_EQ(gelesen.size(), 50u);
    EXPECT_EQ(gelesen.front(), 967);
    EXPECT_EQ(p.Geladen, 50);
    float summe = 0;
    for (int32_t b = VaFensterStufen[1].von; b <= VaFensterStufen[1].bis; ++b) summe += VaFensterStufen[1][b].Handlungen;
    EXPECT_FLOAT_EQ(summe, 50);
}

TEST_F(VolumenTest, HistoricRanges)
{
    for (int r = 1; r <= 1000; ++r) ring[static_cast<size_t>(r)] = {50, 2};
    VaParamSatz& p = VaParameter[1];
    struct Fall {
        int32_t von, bis, ticks, erster;
    };
    // Both ends count, so 7 to 7 is one tick, and 990 to 5 wraps: 11 records up to 1000 plus 5
    // make 16. The pair 0, 0 is a special case that yields two ticks from record 1.
    for (const Fall& f : {Fall{0, 0, 2, 1}, Fall{7, 7, 1, 7}, Fall{990, 5, 16, 990}}) {
        p = VaParamSatz{};
        p.WP = 1;
        p.Modus = 1;
        p.Puffer = 9;
        p.Step = 1;
        p.TickVon = f.von;
        p.TickBis = f.bis;
        setzeRing(1000, 500);
        gelesen.clear();
        va_fenster(1, 0);
        EXPECT_EQ(p.Umfang, f.ticks);
        EXPECT_EQ(p.Puffer, 0);
        ASSERT_FALSE(gelesen.empty());
        EXPECT_EQ(gelesen.front(), f.erster);
        EXPECT_EQ(p.MaxVolumen, 2 * f.ticks);
        EXPECT_FALSE(VaFenster[1].TimerAn);
    }
    EXPECT_EQ(p.BereichText.rfind("Ab ", 0), 0u);
}

TEST_F(VolumenTest, EmptyRangeKeepsTheWindowAsItWas)
{
    VaParamSatz& p = VaParameter[1];
    p.WP = 1;
    p.Anzahl = 20;
    p.Step = 1;
    setzeRing(1000, 30);
    va_fenster(1, 0);
    // The ring still holds the zero prices from SetUp, so twenty ticks are in range but none gives
    // a bucket.
    EXPECT_TRUE(VaFensterStufen[1].leer());
    EXPECT_FALSE(VaFenster[1].TimerAn);
    EXPECT_EQ(VaAktFenster, 0);
}

TEST_F(VolumenTest, VisibleRangeOfThePriceScale)
{
    int32_t lo = 0, hi = 0;
    // At step 0.5 the price 99.5 is bucket 199 and 101.2 rounds to 202; the visible range reaches
    // one bucket further on both sides.
    va_sichtbar(99.5f, 101.2f, 0.5f, lo, hi);
    EXPECT_EQ(lo, 198);
    EXPECT_EQ(hi, 203);
}

TEST_F(VolumenTest, ChartProfileGrowsDownwardsWithoutRecounting)
{
    ChartFenster[2] = ChartSatz{};
    ChartFenster[2].WP = 1;
    auto& v = ChartFenster[2].Volumenanalyse;
    v.An = 3;
    v.Wert1 = 1;     // step
    v.Wert2 = 10;    // ticks
    v.Wert3 = 100;   // reserve
    for (int r = 1; r <= 10; ++r) ring[static_cast<size_t>(r)] = {20, 1};
    ring[11] = {10, 4};
    setzeRing(1000, 10);
    ChartZiel ohneBild;
    va_berechnen(2, ohneBild, 0, 1, 0);
    EXPECT_EQ(VaChartKopf[2].Ticks, 10);
    EXPECT_EQ(VaChartStufen[2].von, 19);
    setzeRing(1000, 11);
    gelesen.clear();
    va_berechnen(2, ohneBild, 0, 1, 0);
    // Only the new record is fetched. Its price 10 lies below the old lower end 19, so the
    // histogram is extended down to 9 while bucket 20 keeps its ten trades.
    EXPECT_EQ(gelesen, std::vector<int32_t>{11});
    const VaHistogramm& h = VaChartStufen[2];
    EXPECT_EQ(h.von, 9);
    EXPECT_EQ(h.bis, 21);
    EXPECT_FLOAT_EQ(h[20].Handlungen, 10);
    EXPECT_FLOAT_EQ(h[10].Volumen, 4);
    EXPECT_EQ(VaChartKopf[2].Ticks, 10);  // appends leave the last full load's count
    // Windows beyond 10 are never computed; a freed slot reloads.
    va_berechnen(11, ohneBild, 0, 1, 0);
    va_slot_frei(2);
    gelesen.clear();
    va_berechnen(2, ohneBild, 0, 1, 0);
    EXPECT_EQ(gelesen.size(), 10u);
    // TearDown does not reset ChartFenster, so the test has to clear its entry itself.
    ChartFenster[2] = ChartSatz{};
}

}  // namespace

#include "addons/volume/volume_distribution.h"
#include "platform/surface/recording_surface.h"

namespace {

TEST(Volumenverteilung, ClassesAndBarCounts)
{
    // Element 0 is filler again, so six values are classed. Bounds rise by 1 up to 10, then by 10,
    // 100 and so on: class 11 ends at 20, class 19 at 100, class 45 at 90000. Class 1 takes both
    // the 0 and the 1.
    const tix::VolumenKlassen k = tix::volumen_klassen({0, 0, 1, 5, 10, 11, 95000}, 6);
    EXPECT_EQ(k.anzahl[1], 2);
    EXPECT_EQ(k.anzahl[5], 1);
    EXPECT_EQ(k.anzahl[10], 1);
    EXPECT_EQ(k.anzahl[11], 1);
    EXPECT_FLOAT_EQ(k.grenze[11], 20);
    EXPECT_FLOAT_EQ(k.grenze[45], 90000);
    int32_t summe = 0;
    for (int32_t a : k.anzahl) summe += a;
    EXPECT_EQ(summe, 5);  // 95000 lies above every class
    EXPECT_EQ(tix::verteilung_balken(5, 6, 1000), 2);
    EXPECT_EQ(tix::verteilung_balken(990, 5, 1000), 16);
    EXPECT_EQ(tix::verteilung_balken(7, 7, 1000), 1);
}

}  // namespace

namespace {

TEST(Volumenverteilung, DetailLabelsBesideTheRedBars)
{
    std::vector<float> v(1, 0.0f);
    for (int i = 0; i < 4; ++i) v.push_back(25);  // class 12, bound 30
    v.push_back(1);
    platform::surface::RecordingSurface s(400, 300);
    tix::VolumenGrafik(s, 5, v, 1, 1);
    std::vector<std::string> texte;
    for (const auto& p : s.Of(platform::surface::PrimitiveKind::Text)) texte.push_back(p.text);
    EXPECT_NE(std::find(texte.begin(), texte.end(), "    30 = 4 "), texte.end());
    EXPECT_NE(std::find(texte.begin(), texte.end(), " 1 "), texte.end());  // the decade label of class 1
    EXPECT_EQ(std::find(texte.begin(), texte.end(), " 10 "), texte.end());  // class 10 is empty
    int rot = 0;
    for (const auto& p : s.Of(platform::surface::PrimitiveKind::Line)) rot += p.stroke.color == 255;
    // Two classes are occupied, 1 and 12, and two red lines are drawn for them.
    EXPECT_EQ(rot, 2);
    tix::VolumenGrafik(s, 5, v, 2, 1);  // other kinds draw nothing
}

}  // namespace
