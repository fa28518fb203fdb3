/*
 * Tests the combination rules from single bars up to the dialog. Most cases create securities in a
 * temporary quote folder, write a few bars by record number, run the function and read the result
 * file or the global tables back. The tables, hooks and the retrieval flag are shared by the whole
 * program, so the fixture resets the ones these tests change. Notices are collected in a list
 * instead of being shown, which lets a test check their text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/combinations/kombi_historie.h"
#include "datawindows/combinations/kombi_logik.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "datawindows/securities/presets.h"
#include "data/securities/wp_satz.h"
#include "datawindows/quotetools/tests/notice_capture.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

// The order is close, high, low, open, not the usual open first: bar(100, 110, 90, 95) closes at
// 100 and opens at 95. The volume of 7 differs from the prices used, so a mix-up of fields shows.
KursSatz bar(float last, float high, float low, float open, float vol = 7)
{
    KursSatz k;
    k.Last = last;
    k.High = high;
    k.Low = low;
    k.Open = open;
    k.IntVol = vol;
    return k;
}

class KombiTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::FangeHinweise(hinweise);
        // A value of 1 makes machspreadkurs refuse to run, so each test starts and ends with 0.
        AbrufInit = 0;
    }
    void TearDown() override
    {
        // The notice hook fills a member of this fixture and KombiHinzufuegen may hold a lambda
        // with references to a test's locals; both have to be gone before those objects die.
        SetHinweisHook({});
        SetFrageHook({});
        KombiHinzufuegen = KombiVorgabeAnlegen;
        AbrufInit = 0;
        QuoteFolderTest::TearDown();
    }
    // Record numbers start at 1, and k is the interval whose file is written.
    void schreibe(int16_t wp, int16_t k, int32_t satz, const KursSatz& b)
    {
        core::RecordFile f(KursDateiName(wp, k), kKursSatzBytes);
        std::vector<uint8_t> r(kKursSatzBytes);
        PackKursSatz(b, r);
        f.write(satz, r);
    }
    KursSatz lies(int16_t wp, int16_t k, int32_t satz)
    {
        core::RecordFile f(KursDateiName(wp, k), kKursSatzBytes, core::RecordFile::Mode::Read);
        return UnpackKursSatz(f.read(satz));
    }
    void faktoren(int16_t wp, float f1, float f2)
    {
        // The table has to be sized before it is indexed, so call this after the securities of the
        // test have been created.
        DimensioniereSpreads(WPAnzahl[1]);
        SpreadTabelle[wp].Faktor1 = f1;
        SpreadTabelle[wp].Faktor2 = f2;
    }
    std::vector<std::string> hinweise;
};

// The factors alone decide the kind, and a zero in a leg empties the result instead of giving a
// misleading price. Both steps are run together, as the mode is derived first and then passed to
// KombiBar with the factors.
TEST(KombiBarTest, KindsAndEmptyLegs)
{
    struct Fall {
        const char* name;
        float f1, f2;
        KursSatz a, b;
        float last, high, low, vol1;
    };
    // The last four numbers are the combined close, high, low and open; the open is kept in
    // IntVol. Difference: 2*100-150=50, 2*110-160=60, 2*90-140=40, 2*95-145=45. Product with
    // factor 2: 2*2*5=20. Quotient: 100/50=2 and 80/40=2, while the high and open have a divisor
    // of 0 and become 0. A divisor whose close is 0 empties all four, though 100/5 could be
    // computed for the others.
    const Fall faelle[] = {
        {"difference 2,1", 2, 1, bar(100, 110, 90, 95), bar(150, 160, 140, 145), 50, 60, 40, 45},
        {"product 0,0 takes factor 1", 0, 0, bar(2, 3, 1, 2), bar(5, 6, 4, 5), 10, 18, 4, 10},
        {"product with factor 2", 0, 2, bar(2, 3, 1, 2), bar(5, 6, 4, 5), 20, 36, 8, 20},
        {"quotient, zero divisor last leg empty", 1, 0, bar(100, 100, 100, 100), bar(0, 5, 5, 5), 0, 0, 0, 0},
        {"quotient high 0 only", 1, 0, bar(100, 120, 80, 90), bar(50, 0, 40, 0), 2, 0, 2, 0},
        {"empty leg 1", 1, 1, bar(0, 0, 0, 0), bar(5, 6, 4, 5), 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        float f1 = f.f1, f2 = f.f2;
        const int16_t m = KombiModusAusFaktoren(f1, f2);
        const KursSatz c = KombiBar(f.a, f.b, nullptr, m, f1, f2);
        EXPECT_FLOAT_EQ(c.Last, f.last);
        EXPECT_FLOAT_EQ(c.High, f.high);
        EXPECT_FLOAT_EQ(c.Low, f.low);
        EXPECT_FLOAT_EQ(c.IntVol, f.vol1);
        // Groups 2 and 3 always hold the legs.
        EXPECT_FLOAT_EQ(c.Open, f.a.Last);   // C2
        EXPECT_FLOAT_EQ(c.Bid, f.a.High);    // High2
        EXPECT_FLOAT_EQ(c.Ask, f.a.Low);     // Low2
        EXPECT_FLOAT_EQ(c.G1, f.a.IntVol);   // Vol2
        EXPECT_FLOAT_EQ(c.G2, f.b.Last);     // C3
        EXPECT_FLOAT_EQ(c.G3, f.b.High);
        EXPECT_FLOAT_EQ(c.G4, f.b.Low);
        EXPECT_FLOAT_EQ(c.G5, f.b.IntVol);
    }
    // Leg 3 is copied even when legs 1 and 2 are empty.
    const KursSatz e = bar(33, 34, 32, 30, 12);
    const KursSatz c = KombiBar(KursSatz{}, KursSatz{}, &e, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Last, 33);
    EXPECT_FLOAT_EQ(c.High, 34);
    EXPECT_FLOAT_EQ(c.Low, 32);
    // With a third leg this field carries that leg's own volume of 12, not its open of 30.
    EXPECT_FLOAT_EQ(c.IntVol, 12);
}

// A leg is read from its interval of the same length as the combination's, whatever its number: 15
// minutes is interval 3 of A but interval 2 of B.
TEST_F(KombiTest, LegIntervalChoice)
{
    vxtest::Geometrie g1;
    g1.dauerMinuten = 480;
    g1.minuten[1] = 1; g1.minuten[2] = 5; g1.minuten[3] = 15;
    g1.tage[1] = 1; g1.tage[2] = 1; g1.tage[3] = 1;
    vxtest::Geometrie g2 = g1;
    g2.minuten[1] = 5; g2.minuten[2] = 15; g2.minuten[3] = 60;
    const int16_t a = NeuesWertpapier("A", g1);
    const int16_t b = NeuesWertpapier("B", g2);
    EXPECT_EQ(BeinIntervall(a, 2, 15), 3);
    EXPECT_EQ(BeinIntervall(b, 2, 15), 2);
    // No interval of that length: the one with the combination's number.
    EXPECT_EQ(BeinIntervall(b, 3, 30), 3);
}

// Legs are matched by time, not by record number. Leg 2 begins a day later, so its record 1
// belongs to record 9 of leg 1 and of the combination, 8 bars a day further on.
TEST_F(KombiTest, HistoryCombinesLegsAndFillsRing)
{
    vxtest::Geometrie g;  // 60-minute bars, 8 a day, 5 days = 40 records from Monday
    vxtest::Geometrie spaeter = g;
    spaeter.basisTag = kMontag + 1;  // leg 2's history starts on Tuesday
    const int16_t a = NeuesWertpapier("A", g);
    const int16_t b = NeuesWertpapier("B", spaeter);
    const int16_t k = NeuesWertpapier("K", g);
    WPTabelle[k].Boersenplatz = 4;
    faktoren(k, 2, 1);
    schreibe(a, 1, 1, bar(10, 11, 9, 10));   // Monday: leg 2 has no bar yet
    schreibe(a, 1, 9, bar(100, 110, 90, 95)); // Tuesday's first bar, both legs
    schreibe(b, 1, 1, bar(150, 160, 140, 145));
    schreibe(b, 1, 2, bar(1, 1, 1, 1));       // leg 1 empty in record 10
    // Garbage in the combination file must be replaced.
    schreibe(k, 1, 1, bar(999, 999, 999, 999));
    // Collects the progress reports of interval 1 only, as the callback is called for the other
    // intervals too. For 40 records they come after 20 and 40.
    std::vector<int32_t> schritte;
    ASSERT_TRUE(machspreadkurs(a, b, 0, k, [&](int16_t n, int32_t i, int32_t) {
        if (n == 1) schritte.push_back(i);
    }));
    EXPECT_EQ(schritte, (std::vector<int32_t>{20, 40}));
    // Before both legs were found the legs are the empty bars: all groups empty.
    for (int32_t r = 1; r <= 8; ++r) EXPECT_TRUE(lies(k, 1, r).leer()) << r;
    // Factors 2 and 1 give 2*100-150=50 for the close, 2*110-160=60 for the high and 2*95-145=45
    // for the open.
    const KursSatz c9 = lies(k, 1, 9);
    EXPECT_FLOAT_EQ(c9.Last, 50);
    EXPECT_FLOAT_EQ(c9.High, 60);
    EXPECT_FLOAT_EQ(c9.IntVol, 45);  // from the opens
    EXPECT_FLOAT_EQ(c9.Open, 100);   // C2
    EXPECT_FLOAT_EQ(c9.G2, 150);     // C3
    // An empty leg bar gives an empty group 1 but the legs' values stay.
    const KursSatz c10 = lies(k, 1, 10);
    EXPECT_FLOAT_EQ(c10.Last, 0);
    EXPECT_FLOAT_EQ(c10.G2, 1);
    // Exactly the ring's 40 records of 48 bytes, so nothing is written behind its end.
    EXPECT_EQ(core::fs::FileSize(KursDateiName(k, 1)), 40 * 48);
    // The ring state is untouched.
    EXPECT_EQ(IntervallTabelle[1][k].Zeiger, 1);
}

// Legs 1 and 2 have no bars at all, so whatever arrives in the combination comes from leg 3. One
// bar a day over 201 days puts the two written records at the very end of the ring.
TEST_F(KombiTest, ThirdLegAndRingOf201Bars)
{
    vxtest::Geometrie g;
    g.minuten[1] = 480; g.tage[1] = 201;
    g.minuten[3] = 240;  // else legs would be read from their interval 3 of the same length
    g.basisTag = kMontag - 7 * 41;  // the whole ring lies before the test's present
    const int16_t a = NeuesWertpapier("A", g);
    const int16_t b = NeuesWertpapier("B", g);
    const int16_t c = NeuesWertpapier("C", g);
    const int16_t k = NeuesWertpapier("K", g);
    faktoren(k, 1, 1);
    schreibe(c, 1, 201, bar(42, 43, 41, 40, 9));
    schreibe(c, 1, 200, bar(41, 43, 41, 40, 9));
    // Checks the premise first: leg 3 must have a bar at the time of the combination's record 200,
    // or the values below could not be expected.
    ASSERT_GE(SucheBar(BarZeit(200, 1, k), 1, c), 1) << BarZeit(200, 1, k);
    ASSERT_TRUE(machspreadkurs(a, b, c, k));
    EXPECT_FLOAT_EQ(lies(k, 1, 200).Last, 41);
    EXPECT_FLOAT_EQ(lies(k, 1, 201).Last, 42);
    EXPECT_FLOAT_EQ(lies(k, 1, 201).IntVol, 9);
    // Only the ring's records are written, not the rest of the second block.
    EXPECT_EQ(core::fs::FileSize(KursDateiName(k, 1)), 201 * 48);
}

// The refusal has to come before anything is written. The legs hold usable bars, so a run would
// have replaced the 7 in the file by 5-2=3.
TEST_F(KombiTest, RefusedWhileRetrievalRunsLeavesFileAlone)
{
    vxtest::Geometrie g;
    const int16_t a = NeuesWertpapier("A", g);
    const int16_t b = NeuesWertpapier("B", g);
    const int16_t k = NeuesWertpapier("K", g);
    faktoren(k, 1, 1);
    schreibe(a, 1, 1, bar(5, 5, 5, 5));
    schreibe(b, 1, 1, bar(2, 2, 2, 2));
    schreibe(k, 1, 1, bar(7, 7, 7, 7));
    const auto vorher = core::fs::ReadBytes(KursDateiName(k, 1));
    AbrufInit = 1;
    EXPECT_FALSE(machspreadkurs(a, b, 0, k));
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Hierzu bitte zuerst den Kursabruf beenden !");
    EXPECT_EQ(core::fs::ReadBytes(KursDateiName(k, 1)), vorher);
}

// Leg 1 trades from minute 540 to 1050 and leg 2 from 480 to 1320. The common session is the later
// start and the earlier end, 540 to 1050, which is 9 o'clock and 510/60=8.5 hours. Interval
// lengths and days come from leg 2 alone; leg 1 has different lengths so that a mix-up would fail.
TEST_F(KombiTest, SessionIntervalsAndPresetFile)
{
    vxtest::Geometrie g1;
    g1.startMinuten = 540; g1.dauerMinuten = 510;
    g1.minuten[1] = 30; g1.minuten[2] = 30; g1.minuten[3] = 510;
    vxtest::Geometrie g2;
    g2.startMinuten = 480; g2.dauerMinuten = 840;
    g2.minuten[1] = 1; g2.minuten[2] = 5; g2.minuten[3] = 15;
    g2.tage[1] = 2; g2.tage[2] = 3; g2.tage[3] = 4;
    const int16_t a = NeuesWertpapier("A", g1);
    const int16_t b = NeuesWertpapier("B", g2);
    KombiFelder f;
    f.bein1 = a;
    f.bein2 = b;
    VorgabeSatz v;
    ASSERT_TRUE(KombiVorgabe(f, 4, v));
    EXPECT_FLOAT_EQ(v.Start, 9);
    EXPECT_FLOAT_EQ(v.Dauer, 8.5f);
    EXPECT_EQ(v.Ticker, "KOMBI4");
    EXPECT_EQ(v.Ordner, "KOMBI4");
    EXPECT_EQ(v.Name, "KOMBI4");
    EXPECT_EQ(v.Intervall[1], 1);
    EXPECT_EQ(v.Intervall[3], 15);
    EXPECT_EQ(v.Tage[1], 2);
    EXPECT_EQ(v.Tage[3], 4);
    SchreibVorgabedatei("kombi.dat", {VorgabeSatz{}, v});
    const std::string datei = readFile("kombi.dat");
    // The separator is written as a byte escape so that the source file's encoding cannot turn it
    // into two bytes. The X behind it is no hex digit and therefore ends the escape.
    EXPECT_NE(datei.find("XX:KOMBI4=XX:KOMBI4~XX:KOMBI4\xa7XX:KOMBI4"), std::string::npos) << datei;

    // A session of 467 minutes from 540 passes with 1/5/15 (480 fits before midnight).
    WPTabelle[a].StartMinuten = 540; WPTabelle[a].DauerMinuten = 467;
    ASSERT_TRUE(KombiVorgabe(f, 1, v));
    // The preset keeps the real 467 minutes; the rounded 480 only decides whether the intervals
    // fit.
    EXPECT_FLOAT_EQ(v.Dauer, 467.0f / 60.0f);
    // No multiple of 7/11/13 minutes before midnight.
    IntervallTabelle[1][b].IntervallMinuten = 7;
    IntervallTabelle[2][b].IntervallMinuten = 11;
    IntervallTabelle[3][b].IntervallMinuten = 13;
    EXPECT_FALSE(KombiVorgabe(f, 1, v));
    EXPECT_EQ(hinweise.back(), "Es lassen sich leider keine passenden Intervalle berechnen");
}

// Walks through creation in the order a user meets it: no legs chosen, a successful add, and a
// dialog that adds nothing.
TEST_F(KombiTest, NewCombinationThroughTheDialog)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    const int16_t x = NeuesWertpapier("X");
    WPTabelle[x].Art = wpart::Extern;
    core::fs::MakeDirs(folder() + "KOMBI1");  // an earlier combination's folder
    KombiFelder f;
    EXPECT_EQ(NeueKombination(f, 0), 0);
    EXPECT_EQ(hinweise.back(), "Bitte Wertpapiere auswählen !");
    f.bein1 = a;
    f.bein2 = b;
    std::string ticker;
    // Stands in for the security dialog. It sets only the exchange, so the kind, legs and factors
    // checked below have to be filled in by NeueKombination.
    KombiHinzufuegen = [&](const VorgabeSatz& v, int16_t) {
        ticker = v.Ticker;
        const int16_t n = NeuesWertpapier(v.Ordner);
        WPTabelle[n].Boersenplatz = 4;
    };
    const int16_t k = NeueKombination(f, 0);
    ASSERT_GT(k, 0);
    // The folder KOMBI1 exists already, so the first free number is 2.
    EXPECT_EQ(ticker, "KOMBI2");
    EXPECT_EQ(WPTabelle[k].Art, wpart::Kombination);
    EXPECT_EQ(WPTabelle[k].Bein1, a);
    EXPECT_EQ(WPTabelle[k].Bein2, b);
    // Never touched factors: 0 and 0, a product.
    EXPECT_EQ(SpreadTabelle[k].Faktor1, 0);
    EXPECT_EQ(SpreadTabelle[k].Faktor2, 0);
    // Combinations and external securities are no legs.
    EXPECT_EQ(KandidatenListe(), (std::vector<int16_t>{a, b}));
    EXPECT_EQ(KombiListe(), (std::vector<int16_t>{k}));
    EXPECT_EQ(EintragNummer(KombiEintrag(k)), k);
    EXPECT_EQ(KandidatEintrag(a).substr(0, 9), " 1 A 60/2");

    // The dialog added nothing: no security, no change.
    KombiHinzufuegen = [](const VorgabeSatz&, int16_t) {};
    // The hook returns nothing, so NeueKombination has to find out by itself that no security was
    // added and answer 0.
    const int16_t vorher = WPAnzahl[0];
    EXPECT_EQ(NeueKombination(f, 1), 0);
    EXPECT_EQ(WPAnzahl[0], vorher);
}

// Factor texts are read leniently: "1.5x" gives the leading 1.5 and "abc" gives 0. The name is
// filled up with blanks in the table, and a loaded factor comes back with a blank in front. The
// exchange is not set here, so storing alone turns the security into a combination.
TEST_F(KombiTest, StoringFieldsMakesCombination)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t k = NeuesWertpapier("K");
    DimensioniereSpreads(WPAnzahl[1]);
    KombiFelder f;
    f.bein1 = a; f.bein2 = a; f.name = "Mein Spread";
    f.faktor1 = "1.5x"; f.faktor2 = "abc";
    spread_merken(k, f);
    EXPECT_EQ(WPTabelle[k].Art, wpart::Kombination);
    EXPECT_EQ(WPTabelle[k].Bezeichnung, "Mein Spread         ");
    EXPECT_FLOAT_EQ(SpreadTabelle[k].Faktor1, 1.5f);
    EXPECT_FLOAT_EQ(SpreadTabelle[k].Faktor2, 0);
    const KombiFelder g = KombiLaden(k);
    EXPECT_EQ(g.faktor1, " 1.5");
    EXPECT_EQ(g.bein1, a);
}

}  // namespace

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "datawindows/combinations/spread_form.h"

namespace {

TEST_F(KombiTest, FormOpensWithCombinationsAndLegs)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    const int16_t k = NeuesWertpapier("K");
    WPTabelle[k].Boersenplatz = 4;
    WPTabelle[k].Bein1 = a;
    WPTabelle[k].Bein2 = b;
    faktoren(k, 1, 1);
    {
        // The inner block destroys the form before the deferred deletions are sent below.
        Spread f;
        f.show();
        EXPECT_EQ(f.windowTitle().toStdString(), "Einstellung der Spreads und Kombinationen");
        ASSERT_EQ(f.Combo1->count(), 2);
        EXPECT_EQ(f.Combo1->itemText(0).toStdString(), "NEUE KOMBINATION");
        EXPECT_EQ(f.Combo2->count(), 2);   // A and B, not the combination
        EXPECT_EQ(f.Combo4->count(), 3);   // "SPREAD 1-2" first
        EXPECT_FALSE(f.Command1->isEnabled());
        // Setting the index from code sends no activated signal, so Auswahl has to be called as
        // the user's choice would.
        f.Combo1->setCurrentIndex(1);
        f.Auswahl();
        EXPECT_EQ(f.KombiNr, k);
        EXPECT_EQ(EintragNummer(f.Combo3->currentText().toStdString()), b);
        EXPECT_TRUE(f.Command1->isEnabled());
        // The program's own selections give no change warning.
        for (const auto& h : hinweise) EXPECT_EQ(h.find("Bei Verändern"), std::string::npos);
    }
    // No event loop runs in the test, so objects waiting for deletion are only removed by this
    // call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An existing combination shows its kind beside its factors; the frame carries its caption and
// the name's access key belongs to the name field, so no label shows an "&".
TEST_F(KombiTest, AnExistingCombinationShowsItsKindAndNoLiteralAccessKeys)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    struct Fall {
        float f1, f2;
        int art;  // -1: none of the three
    };
    // The third value is the index in Option1. Factors 2 and 1 are a valid difference but match
    // none of the three presets.
    const Fall faelle[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 2}, {2, 1, -1}};
    for (const Fall& fall : faelle) {
        // The shift by one gives the names K1, K2, K3 and K0, all different and free of a minus
        // sign.
        const int16_t k = NeuesWertpapier("K" + std::to_string(fall.art + 1));
        WPTabelle[k].Boersenplatz = 4;
        WPTabelle[k].Bein1 = a;
        WPTabelle[k].Bein2 = b;
        faktoren(k, fall.f1, fall.f2);
        Spread f;
        f.show();
        f.Combo1->setCurrentIndex(f.Combo1->count() - 1);
        f.Auswahl();
        ASSERT_EQ(f.KombiNr, k);
        EXPECT_TRUE(f.Frame2->isVisible());
        EXPECT_EQ(f.Frame2->title().toStdString(), "&Multiplikatoren");
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(f.Option1[i]->isVisible()) << i;
            EXPECT_EQ(f.Option1[i]->isChecked(), i == fall.art) << fall.f1 << "/" << fall.f2 << " kind " << i;
        }
        for (const QLabel* l : f.findChildren<QLabel*>())
            if (l->text().contains(u'&')) {
                EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
            }
        // Takes the security out of the combination list again, so the next pass lists only its
        // own.
        WPTabelle[k].Boersenplatz = 0;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
