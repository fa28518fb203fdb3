/*
 * Stored prices are multiplied by a factor, or the factor divided by them, in the bar, trade and
 * bid/ask rings of a security, and the result is read back from the files. A run that converts
 * leaves a line in the history file, from which Rueckgaengig later restores the prices. The tests
 * go from the bare functions through KursKorrekturLogik to the Qt windows, which need a running
 * QApplication. The last ones watch the progress drawing of both the conversion and the error
 * correction, for which the fixture's security serves as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/quotetools/price_conversion.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "ring_records.h"
#include "notice_capture.h"

using namespace tix;

namespace {

class UmrechnenTest : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    std::vector<std::string> hinweise;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::Geometrie g;
        g.bidAsk = 1;
        g.tickKapazitaet = 100;
        wp = NeuesWertpapier("A", g);  // interval 1: 8 bars a day, 5 days, capacity 40
        vxtest::FangeHinweise(hinweise);
    }
    void TearDown() override
    {
        // The capture writes into a member of this fixture, so the hook must be gone before the
        // fixture is destroyed.
        SetHinweisHook(nullptr);
        QuoteFolderTest::TearDown();
    }
    void Bar(int32_t r, KursSatz k) { vxtest::SchreibeBar(wp, r, k); }
    KursSatz Bar(int32_t r) { return vxtest::LiesBar(wp, r); }
    void Tick(const std::string& pfad, int32_t r, float a, float b, double t) { vxtest::SchreibeTick(pfad, r, a, b, t); }
    std::pair<float, float> TickWerte(const std::string& pfad, int32_t r)
    {
        const auto [a, b, t] = vxtest::LiesTick(pfad, r);
        (void)t;
        return {a, b};
    }
    // Bid, ask, open and G1 all equal the last price, so one expected number serves for each of
    // them after a conversion.
    static KursSatz B(float last, float high, float low, float vol = 100)
    {
        KursSatz k;
        k.Last = last;
        k.High = high;
        k.Low = low;
        k.IntVol = vol;
        k.Bid = last;
        k.Ask = last;
        k.Open = last;
        k.G1 = last;
        return k;
    }
};

TEST_F(UmrechnenTest, MultiplyInverseAndCatchRangeOnBars)
{
    for (int r = 1; r <= 8; ++r) Bar(r, B(5, 6, 4));
    Bar(9, B(0, 0, 0, 0));
    struct Fall {
        Umrechnungsart u;
        // The cases give the factor, the inverse flag and the catch range from low to high. With
        // the inverse and factor 2 the fields become 2/5 = 0.4, 2/6 and 2/4 = 0.5, which leaves
        // the high below the low. In the third case the last price 5 is outside 100 to 200, and
        // the whole bar stays as it was.
        float last, high, low;
    } faelle[] = {
        {{10, false, 0, 999999}, 50, 60, 40},
        {{2, true, 0, 0}, 0.4f, 2.0f / 6, 0.5f},       // each field on its own: high and low not swapped
        {{10, false, 100, 200}, 5, 6, 4},              // Last outside the catch range
        {{10, false, 200, 100}, 50, 60, 40},           // upper <= lower: every bar
    };
    for (const auto& f : faelle) {
        for (int r = 1; r <= 8; ++r) Bar(r, B(5, 6, 4));
        // A range of one bar is that bar.
        const double t = BarZeit(3, 1, wp);
        // Start and end are the same time, that of slot 3. The neighbours 2 and 4 are checked
        // below to show that the range does not spill over.
        umrechnung(t, t, wp, 1, f.u);
        const KursSatz k = Bar(3);
        EXPECT_FLOAT_EQ(k.Last, f.last);
        EXPECT_FLOAT_EQ(k.High, f.high);
        EXPECT_FLOAT_EQ(k.Low, f.low);
        EXPECT_FLOAT_EQ(k.IntVol, 100);        // the volume stays
        EXPECT_FLOAT_EQ(k.G1, f.last);
        EXPECT_FLOAT_EQ(Bar(2).Last, 5);       // outside the range
        EXPECT_FLOAT_EQ(Bar(4).Last, 5);
    }
    EXPECT_FLOAT_EQ(ed(0), 0);
    // A date-only end ends with that day's last bar.
    for (int r = 1; r <= 16; ++r) Bar(r, B(5, 6, 4));
    KursKorrekturLogik l;
    l.um(wp, "260224", "260224", "10", false, false, 0, 999999, kMontag + 3);
    // With 8 bars a day, slots 1 to 8 belong to the Monday given as both start and end, and slot 9
    // is the first bar of Tuesday.
    EXPECT_FLOAT_EQ(Bar(1).Last, 50);
    EXPECT_FLOAT_EQ(Bar(8).Last, 50);
    EXPECT_FLOAT_EQ(Bar(9).Last, 5);
}

TEST_F(UmrechnenTest, FactorZeroAndOneChangeNothingAndLeaveNoHistory)
{
    Bar(3, B(5, 6, 4));
    // The file is compared byte for byte at the end, so even rewriting a bar with slightly
    // different values would be noticed.
    const std::string vorher = *core::fs::ReadBytes(KursDateiName(wp, 1));
    KursKorrekturLogik l;
    EXPECT_FALSE(l.um(wp, "260224", "010324", "0", true, false, 0, 999999, kMontag + 10));
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Faktor 0 ist nicht möglich !"}));
    EXPECT_FALSE(l.um(wp, "260224", "010324", "1", true, true, 0, 999999, kMontag + 10));
    EXPECT_TRUE(l.historie.empty());
    EXPECT_FALSE(core::fs::IsFile(l.datei()));
    EXPECT_EQ(*core::fs::ReadBytes(KursDateiName(wp, 1)), vorher);
    EXPECT_EQ(l.status, "Ende");
}

TEST_F(UmrechnenTest, TicksBidAskHistoryAndUndo)
{
    Bar(3, B(150, 160, 140));
    Bar(4, B(1.5f, 1.6f, 1.4f));
    Tick(TickDateiName(wp), 1, 150, 7, kMontag + 0.5);
    Tick(TickDateiName(wp), 2, 1.5f, 7, kMontag + 0.6);
    // This price is within the catch range but its time is two days later, so it shows that both
    // conditions must hold for a conversion.
    Tick(TickDateiName(wp), 3, 150, 7, kMontag + 2.5);  // after the range
    Tick(BidAskDateiName(wp), 1, 149, 151, kMontag + 0.5);
    KursKorrekturLogik l;
    // Catch range 100..200: only the prices in it are converted.
    const int16_t artVorher = WPTabelle[size_t(wp)].Art;
    l.Umrechnen({wp}, "260224", "260224", "10", false, 100, 200, kMontag + 0.7);
    EXPECT_EQ(WPTabelle[size_t(wp)].Art, artVorher);
    EXPECT_FLOAT_EQ(Bar(3).Last, 1500);
    EXPECT_FLOAT_EQ(Bar(4).Last, 1.5f);
    EXPECT_EQ(TickWerte(TickDateiName(wp), 1), std::make_pair(1500.0f, 7.0f));  // volume stays
    EXPECT_EQ(TickWerte(TickDateiName(wp), 2).first, 1.5f);
    EXPECT_EQ(TickWerte(TickDateiName(wp), 3).first, 150.0f);
    EXPECT_EQ(TickWerte(BidAskDateiName(wp), 1), std::make_pair(1490.0f, 1510.0f));  // bid and ask alike
    // The history line: a date-only end run during that day ends at the time of the run.
    ASSERT_EQ(l.historie.size(), 1u);
    // The line holds folder, start, end and factor, then the inverse flag with the catch range.
    // The run's time, kMontag + 0.7, is 16:48, so the end is written as 164800 and later ticks of
    // that day stay out of an undo.
    EXPECT_EQ(l.historie[0], OrdnerVonWP(wp) + "/260224/260224164800/ 10/0; 100; 200");
    KursKorrekturLogik neu;
    // A fresh object has no history in memory, so finding the same line proves that it was written
    // to disk.
    neu.ll3();
    EXPECT_EQ(neu.historie, l.historie);
    // The undo meets the converted prices only, and the entry goes.
    neu.Rueckgaengig({}, kMontag + 1);
    EXPECT_EQ(hinweise.back(), "Bitte zuerst mindestens einen Eintrag in der Liste selektieren !");
    neu.Rueckgaengig({0}, kMontag + 1);
    // The converted price is 1500 and no longer within 100 to 200. The undo therefore has to look
    // for the converted range, 1000 to 2000, and must pass over the 1.5 that was never changed.
    EXPECT_FLOAT_EQ(Bar(3).Last, 150);
    EXPECT_FLOAT_EQ(Bar(4).Last, 1.5f);
    EXPECT_FLOAT_EQ(TickWerte(TickDateiName(wp), 1).first, 150);
    EXPECT_FLOAT_EQ(TickWerte(TickDateiName(wp), 2).first, 1.5f);
    EXPECT_TRUE(neu.historie.empty());
    KursKorrekturLogik leer;
    leer.ll3();
    EXPECT_TRUE(leer.historie.empty());
}

TEST_F(UmrechnenTest, OldHistoryLinesUndoAsMultiplyAndUnknownFoldersAreDropped)
{
    Bar(3, B(50, 60, 40));
    KursKorrekturLogik l;
    // The first line ends after the factor, with neither flag nor catch range; it counts as a
    // plain multiplication, and undoing it divides 50 by 10. The other two cannot be undone but
    // leave the list all the same.
    l.historie = {OrdnerVonWP(wp) + "/260224/270224000000/ 10", "/kein/ordner/260224/270224000000/ 10", "kaputt"};
    l.Rueckgaengig({0, 1, 2}, kMontag + 5);
    EXPECT_FLOAT_EQ(Bar(3).Last, 5);
    EXPECT_FLOAT_EQ(Bar(3).High, 6);
    EXPECT_TRUE(l.historie.empty());
}

// The history file on each kind of damage: an entry with control characters or a factor no
// price can be is passed over and the file named once; a long history is read whole.
TEST_F(UmrechnenTest, TheHistoryFileNamesEachDamageOnceAndPassesTheBadEntryOver)
{
    const std::string gut = "/daten/A/260224/270224000000/ 10/0; 100; 200\r\n";
    std::string lang;
    // A line has 283 bytes, so the 5000 entries come to about 1.4 MB. That is a legitimate history
    // and has to stay below the size at which a file is reported as too large.
    for (int i = 0; i < 5000; ++i) lang += "/daten/" + std::string(250, 'o') + "/260224/270224000000/ 10\r\n";
    KursKorrekturLogik l;
    vxtest::PruefeLeseschaeden(Basispfad + "qvumrech.dat", {
        {"one entry", gut, nullptr},
        {"an entry of too few parts", "kaputt\r\n", nullptr},
        {"five thousand entries of long folders", lang, nullptr},
        {"a factor of 1e39", "/daten/A/260224/270224000000/1e39\r\n" + gut, "Zeile 1: 1e39 ist zu groß"},
        {"a factor INF", gut + "/daten/A/260224/270224000000/INF\r\n", "Zeile 2: INF"},
        {"letters as the factor", gut + "/daten/A/260224/270224000000/abc\r\n", "abc ist keine Zahl"},
        {"a catch range past any number", gut + "/daten/A/260224/270224000000/ 10/0; 100; 1e400\r\n", "Zeile 2:"},
        {"a catch range no price can be", "/daten/A/260224/270224000000/ 10/0;-1e39;200\r\n" + gut, "-1e39 ist zu klein"},
        {"control characters", std::string("/daten/\x01/260224/270224000000/ 10\r\n") + gut, "Steuerzeichen"},
        {"cut inside a line", gut + "/daten/A/2602", "gekürzt"},
        {"grown past any history", std::string(std::size_t{14} << 20, 'a') + "\r\n", "größer, als sie sein kann"},
    }, [&] { l.ll3(); }, hinweise);
    // The bad entry stands before the good one, so the check also shows that reading goes on after
    // it. The expected text omits the final CR and LF, which are not part of an entry.
    core::fs::ReplaceFile(Basispfad + "qvumrech.dat", "/daten/A/260224/270224000000/1e39\r\n" + gut);
    l.ll3();
    EXPECT_EQ(l.historie, (std::vector<std::string>{gut.substr(0, gut.size() - 2)}));
    core::fs::ReplaceFile(Basispfad + "qvumrech.dat", lang);
    l.ll3();
    EXPECT_EQ(l.historie.size(), 5000u);
}

TEST_F(UmrechnenTest, InverseUndoGivesThePricesBack)
{
    Bar(3, B(4, 8, 2));
    KursKorrekturLogik l;
    l.um(wp, "260224", "260224", "2", true, true, 0, 0, kMontag + 3);
    // Dividing 2 by the price turns 4 into 0.5, and doing the same again gives 2 / 0.5 = 4. The
    // inverse thus undoes itself, where a multiplication needs the reciprocal factor.
    EXPECT_FLOAT_EQ(Bar(3).Last, 0.5f);
    l.Rueckgaengig({0}, kMontag + 3);
    EXPECT_FLOAT_EQ(Bar(3).Last, 4);
    EXPECT_FLOAT_EQ(Bar(3).High, 8);
    EXPECT_FLOAT_EQ(Bar(3).Low, 2);
}

// The real-time path writes bid and ask without a date of their own: the record belongs to the
// tick of the same number, and goes with it through the conversion and its undo.
TEST_F(UmrechnenTest, BidAndAskWithoutTheirOwnDateFollowTheirTick)
{
    struct Fall {
        const char* name;
        double tickZeit;
        float preis, bid, ask;
        float preisDanach, bidDanach, askDanach;
    };
    const Fall faelle[] = {
        {"in the range", kMontag + 0.5, 100, 99, 101, 200, 198, 202},
        {"in the range, last of the day", kMontag + 0.99, 50, 49.5f, 50.5f, 100, 99, 101},
        {"the day after", kMontag + 1.5, 100, 99, 101, 100, 99, 101},
        {"empty tick", 0, 0, 7, 8, 0, 7, 8},
    };
    const std::string re2 = TickDateiName(wp), bi2 = BidAskDateiName(wp);
    for (int32_t r = 1; r <= int32_t(std::size(faelle)); ++r) {
        const Fall& f = faelle[r - 1];
        Tick(re2, r, f.preis, 3, f.tickZeit);
        // The time of 0 is the point of the test: taken by its own date the record would lie
        // outside the range and keep its old prices while the tick doubled.
        Tick(bi2, r, f.bid, f.ask, 0);
    }
    KursKorrekturLogik l;
    l.Umrechnen({wp}, "260224", "260224", "2", false, 0, 0, kMontag + 3);
    for (int32_t r = 1; r <= int32_t(std::size(faelle)); ++r) {
        const Fall& f = faelle[r - 1];
        EXPECT_FLOAT_EQ(TickWerte(re2, r).first, f.preisDanach) << f.name;
        // The empty tick has no time, so its 7 and 8 stay even though the factor would apply to
        // them. A catch range of 0 to 0 sets no limit, so the dates alone decide here.
        EXPECT_EQ(TickWerte(bi2, r), std::make_pair(f.bidDanach, f.askDanach)) << f.name;
    }
    ASSERT_EQ(l.historie.size(), 1u);
    l.Rueckgaengig({0}, kMontag + 3);
    for (int32_t r = 1; r <= int32_t(std::size(faelle)); ++r) {
        const Fall& f = faelle[r - 1];
        EXPECT_FLOAT_EQ(TickWerte(re2, r).first, f.preis) << f.name << " (undone)";
        EXPECT_EQ(TickWerte(bi2, r), std::make_pair(f.bid, f.ask)) << f.name << " (undone)";
    }
}

}  // namespace

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "datawindows/quotetools/stock_folder_dialogs.h"

namespace {

TEST_F(UmrechnenTest, TheWindowConvertsTheChosenSecurityAndShowsItsHistory)
{
    Bar(3, B(5, 6, 4));
    KursKorrektur f;
    EXPECT_EQ(f.windowTitle(), "Kurse Umrechnen");
    EXPECT_EQ(f.Combo1->currentText(), "0.0001");
    ASSERT_EQ(f.List1->count(), 1);
    // Emitting the signal stands for the user's click and moves the security into List2, the list
    // of those to convert. After the run that list is empty again and List3 has the history entry.
    emit f.List1->itemClicked(f.List1->item(0));
    ASSERT_EQ(f.List2->count(), 1);
    f.Text1[0]->setText("260224");
    f.Text1[1]->setText("260224");
    f.Combo1->setEditText("10");
    f.Umrechnen();
    EXPECT_EQ(f.List2->count(), 0);
    EXPECT_EQ(f.List3->count(), 1);
    EXPECT_FLOAT_EQ(Bar(3).Last, 50);
    // A picture of the window is saved when VX_SHOTS names a folder. Nothing that the test checks
    // depends on it.
    if (const char* o = std::getenv("VX_SHOTS")) f.grab().save(QString(o) + "/kurskorrektur.png");
}

TEST_F(UmrechnenTest, TheWindowRefusesAFactorOrBoundBeyondAnyPriceAndConvertsNothing)
{
    struct Fall {
        const char* faktor;
        const char* von;
        const char* feld;  // named in the notice; empty: converted
        float last;
    };
    const Fall faelle[] = {
        {"1e40", "", "Multiplikator 1e40", 5},
        {"-1e40", "", "Multiplikator -1e40", 5},
        {"abc", "", "Multiplikator abc ist keine Zahl - der alte Wert .0001 bleibt", 5},
        {"INF", "", "Multiplikator INF ist keine Zahl - der alte Wert .0001 bleibt", 5},
        {"0", "", "Faktor 0 ist nicht möglich !", 5},
        {"10", "1e40", "Fangbereich von 1e40", 5},
        {"1,5", "", "", 7.5},  // a decimal comma: factor 1.5
        {"2", "", "", 10},
    };
    for (const Fall& c : faelle) {
        // The bar is written anew for each case, so an expected 5 means that this case left it
        // alone and not that an earlier result survived.
        Bar(3, B(5, 6, 4));
        hinweise.clear();
        KursKorrektur f;
        emit f.List1->itemClicked(f.List1->item(0));
        f.Text1[0]->setText("260224");
        f.Text1[1]->setText("260224");
        f.Combo1->setEditText(c.faktor);
        f.Text2->setText(c.von);
        f.Umrechnen();
        EXPECT_FLOAT_EQ(Bar(3).Last, c.last) << c.faktor;
        if (*c.feld == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.faktor;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.faktor;
        EXPECT_EQ(hinweise[0].rfind(c.feld, 0), 0u) << hinweise[0];
        // The refused field shows the value in force at once.
        if (std::string(c.feld).rfind("Multiplikator", 0) == 0) EXPECT_EQ(f.Combo1->currentText().toStdString(), ".0001");
        if (std::string(c.feld).rfind("Fangbereich von", 0) == 0) EXPECT_EQ(f.Text2->text().toStdString(), "0");
    }
}

}  // namespace

namespace {

TEST_F(UmrechnenTest, TheCorrectionWindowOpensOnTheFolderAndRepairsABar)
{
    for (int r = 1; r <= 40; ++r) Bar(r, B(100, 101, 99));
    // The middle of high 110 and low 100 is 105, while the neighbours stand at 100. The expected
    // 105 therefore shows that the bar was mended from its own prices and not from the bars around
    // it.
    KursSatz ohneLast = B(105, 110, 100);
    ohneLast.Last = 0;  // the other prices are good: the middle of high and low
    Bar(5, ohneLast);
    IntervallTabelle[1][size_t(wp)].Checkpoint = kMontag + 4;
    Fehlerkorrektur f;
    EXPECT_EQ(f.windowTitle(), "Automatische Fehlerkorrektur");
    ASSERT_EQ(f.Combo1->count(), 1);
    EXPECT_EQ(f.Text1->text(), "0.5");
    EXPECT_EQ(f.Text2->text(), "50000");
    f.FehlerSuchen();
    EXPECT_FLOAT_EQ(Bar(5).Last, 105);
    ASSERT_GE(f.List1->count(), 2);
    // The last line sums up the removed prices. It is 0 because a bar that could be completed is
    // not counted as removed.
    EXPECT_EQ(f.List1->item(f.List1->count() - 1)->text(), "Entfernte Kurse:  0");
    if (const char* o = std::getenv("VX_SHOTS")) f.grab().save(QString(o) + "/fehlerkorrektur.png");
}

}  // namespace

#include "core/progress_box.h"
#include "data/quotes/ma_recalc.h"

namespace {

// What a run drew: every clearing with its scale, every bar's end and colour.
struct Aufzeichnung {
    std::vector<std::pair<double, double>> leeren;
    std::vector<double> balken;
    std::vector<uint32_t> farben;
    // The callbacks keep a pointer to this object, so it must stay in place and outlive the run
    // that draws with them.
    tix::GDFortschritt bild()
    {
        tix::GDFortschritt b;
        b.leeren = [this](double l, double r) { leeren.emplace_back(l, r); };
        b.balken = [this](double bis, uint32_t rgb) {
            balken.push_back(bis);
            farben.push_back(rgb);
        };
        return b;
    }
};

TEST_F(UmrechnenTest, TheRunsDrawTheirProgressInRedAndClearItAtTheEnd)
{
    // The tick ring: twenty marks a ring, rising, red; cleared before and after.
    const std::string pfad = TickDateiName(wp);
    for (int r = 1; r <= 100; ++r) Tick(pfad, r, 5, 5, kMontag + r / 1000.0);
    Aufzeichnung t;
    const GDFortschritt tb = t.bild();
    EXPECT_EQ(umrechnungtrades(0, kMontag + 1, wp, {10, false, 0, 999999}, &tb), 100);
    ASSERT_GE(t.leeren.size(), 2u);
    EXPECT_EQ(t.leeren.front(), (std::pair<double, double>{0, 100}));
    // A ring of 100 slots with twenty marks is marked every 5 slots, from 0 to 95. The bid/ask
    // ring is gone through as well, although no record was written to it, which makes 40 marks.
    ASSERT_EQ(t.balken.size(), 40u);  // the trades ring and the bid/ask ring
    EXPECT_EQ(t.balken.front(), 0);
    EXPECT_EQ(t.balken[19], 95);
    EXPECT_TRUE(std::is_sorted(t.balken.begin(), t.balken.begin() + 20));
    for (uint32_t f : t.farben) EXPECT_EQ(f, kFortschrittRot);

    // The bar pass of the error correction: a mark every cap / 50 bars, at least every bar.
    for (int r = 1; r <= 40; ++r) Bar(r, B(100, 101, 99));
    IntervallTabelle[1][size_t(wp)].Checkpoint = kMontag + 4;
    Aufzeichnung k;
    const GDFortschritt kb = k.bild();
    FehlerkorrekturLogik l;
    l.Bild = &kb;
    l.a.WP = wp;
    l.a.Intervall = 1;
    l.a.Untergrenze = 0.5f;
    l.a.Obergrenze = 50000;
    l.Fehlertest();
    // 40 / 50 is 0 in whole numbers; without the minimum step of one bar there would be no usable
    // distance between marks. With it, each of the 40 bars gives a mark.
    EXPECT_EQ(k.balken.size(), 40u);
    ASSERT_EQ(k.leeren.size(), 2u);
    EXPECT_EQ(k.leeren.back(), (std::pair<double, double>{0, 40}));
}

// The window's own progress drawing, which also pictures the window at the mark bei when
// VX_SHOTS names a folder (the window as the user sees it inside the run).
struct BildImLauf {
    // The order of these members matters: eigen copies the window's drawing, and mitBild starts as
    // a copy of eigen. Only then does the constructor point the window's logic at mitBild, which
    // must therefore outlive the run and must not be moved.
    GDFortschritt eigen, mitBild;
    BildImLauf(QWidget& w, const GDFortschritt*& ziel, double bei, const char* name) : eigen(*ziel), mitBild(eigen)
    {
        mitBild.balken = [this, &w, bei, name](double bis, uint32_t rgb) {
            // The window's own drawing comes first, so a picture taken at this mark already
            // contains it.
            eigen.balken(bis, rgb);
            if (const char* o = std::getenv("VX_SHOTS"); o && bis == bei)
                w.grab().save(QString(o) + "/" + name + ".png");
        };
        ziel = &mitBild;
    }
};

TEST_F(UmrechnenTest, TheWindowsPicturesMoveDuringARun)
{
    for (int r = 1; r <= 40; ++r) Bar(r, B(100, 101, 99));
    IntervallTabelle[1][size_t(wp)].Checkpoint = kMontag + 4;
    Fehlerkorrektur f;
    f.show();
    const BildImLauf fb(f, f.logik.Bild, 20, "fehlerkorrektur_lauf");
    f.FehlerSuchen();
    EXPECT_EQ(f.Picture1->striche(), 40);
    EXPECT_EQ(f.Picture1->rechts(), 40);
    EXPECT_TRUE(f.Picture1->leer());  // cleared when the pass is over

    const std::string pfad = TickDateiName(wp);
    for (int r = 1; r <= 100; ++r) Tick(pfad, r, 5, 5, kMontag + r / 1000.0);
    KursKorrektur k;
    k.show();
    emit k.List1->itemClicked(k.List1->item(0));
    k.Text1[0]->setText("260224");
    k.Text1[1]->setText("010324");
    k.Combo1->setEditText("10");
    // Mark 50 exists because the 100 tick slots are marked every 5. Were the number not a multiple
    // of 5, no picture would be saved from that ring.
    const BildImLauf kb(k, k.logik.Bild, 50, "kurskorrektur_lauf");
    k.Umrechnen();
    EXPECT_GE(k.Picture1->striche(), 20);
    EXPECT_TRUE(k.Picture1->leer());
    // Tick 50 lies early on Monday, inside the range, and goes from 5 to 50; the replaced drawing
    // thus does not disturb the conversion itself.
    EXPECT_FLOAT_EQ(TickWerte(pfad, 50).first, 50);
}

}  // namespace
