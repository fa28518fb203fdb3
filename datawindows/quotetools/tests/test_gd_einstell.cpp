/*
 * The settings logic GDEinstellLogik is driven without its window: a test opens a security,
 * changes the texts or the box as a user would, applies, and then looks at the global tables, the
 * files and the notices. AnwendenUndZeigen first applies the fields to the security shown and then
 * shows the list row given as its argument. Notices, questions and free disk space come in through
 * hooks, and AbrufInit tells whether a retrieval is running. All of these are global, so the
 * fixture has to put them back after a test.
 */
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "data/quotes/ma_recalc.h"
#include "data/quotes/quote_records.h"
#include "datawindows/quotetools/gd_einstell.h"
#include "datawindows/quotetools/tests/notice_capture.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

class GDEinstellTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::FangeHinweise(hinweise);
        // The counter rises when the progress picture is cleared. The tests read it as the sign
        // that a recomputation ran: zero means that nothing was recomputed.
        bild.leeren = [this](double, double) { ++balken; };
        l.Bild = &bild;
    }
    void TearDown() override
    {
        // The hooks refer to members of the fixture or locals of a test. Left in place they would
        // be called by later tests after those objects are gone.
        SetHinweisHook({});
        SetFrageHook({});
        gdeinstell_hooks::freierPlatz = {};
        AbrufInit = 0;
        QuoteFolderTest::TearDown();
    }
    static bool stammDa(int16_t wp) { return core::fs::Exists(OrdnerVonWP(wp) + "/stamm33.dat"); }
    std::vector<std::string> hinweise;
    GDFortschritt bild;
    int balken = 0;
    // The logic holds a pointer to bild. As bild is declared earlier, it is destroyed later and
    // the pointer stays valid for the whole life of the logic.
    GDEinstellLogik l;
};

TEST(GDMenge, AmountsStoredAndShownAgain)
{
    // An amount is kept as a 16-bit count times a factor of 1, 10 or 1000, with the count no
    // higher than 32000. So 319999 becomes 32000 x 10 and reads back as 320000, while 320001 needs
    // the factor 1000 and becomes 320 x 1000. Halves go to the even count: 2.5 gives 2 and 31999.5
    // gives 32000.
    struct Fall { double v; int16_t menge, faktor; double gezeigt; };
    for (const Fall& f : {Fall{500, 500, 1, 500}, Fall{32000, 3200, 10, 32000}, Fall{319999, 32000, 10, 320000},
                          Fall{320001, 320, 1000, 320000}, Fall{32000000, 32000, 1000, 32000000},
                          Fall{2.5, 2, 1, 2}, Fall{31999.5, 32000, 1, 32000}}) {
        const GDMenge m = GDMengeAus(f.v);
        EXPECT_EQ(m.Menge, f.menge) << f.v;
        EXPECT_EQ(m.Faktor, f.faktor) << f.v;
        EXPECT_EQ(double(m.Menge) * m.Faktor, f.gezeigt) << f.v;
    }
}

TEST(GDEinstellFelder, Corrections)
{
    EXPECT_EQ(GDEinstellLogik::BetragKorrigiert("32000001"), "32000000");
    // A negative amount does not go to the nearest bound but to 100. The capacity below is rounded
    // down to a multiple of 100 and comes back with a leading blank, unlike the amount.
    EXPECT_EQ(GDEinstellLogik::BetragKorrigiert("-5"), "100");
    EXPECT_EQ(GDEinstellLogik::BetragKorrigiert("700"), "700");
    EXPECT_EQ(GDEinstellLogik::KapazitaetKorrigiert("250"), " 200");
    EXPECT_EQ(GDEinstellLogik::KapazitaetKorrigiert("20000000"), " 15000000");
}

TEST_F(GDEinstellTest, ApplyWritesOnlyWhatChanged)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    // The first number is the count and the last the factor, so this is 100 x 1. GDTabelle counts
    // the averages from 1 and Text1 from 0: Text1[0] belongs to GDTabelle[1].
    GDTabelle[1][a] = {100, 0, 0, 0, 0, 1};
    l.Oeffnen(a);
    ASSERT_EQ(l.Zeilen.size(), 2u);
    EXPECT_EQ(l.Zeilen[0], "A aktiv 60/240/480");
    EXPECT_EQ(l.Text1[0], " 100");
    EXPECT_TRUE(l.Check1);

    // Nothing changed: moving on writes nothing.
    l.AnwendenUndZeigen(1);
    EXPECT_EQ(l.AnzeigeWP, b);
    EXPECT_FALSE(stammDa(a));
    EXPECT_EQ(balken, 0);

    // Only the box: master record and line, no recomputation.
    l.Check1 = false;
    // The box was cleared while B was shown, so B is frozen, and the 0 then brings row 0, security
    // A, into view. That is why the amount typed next lands in A although the argument is 0 again.
    l.AnwendenUndZeigen(0);
    EXPECT_EQ(WPTabelle[b].Art, wpart::Eingefroren);
    EXPECT_EQ(l.Zeilen[1], "B Pause 60/240/480");
    EXPECT_TRUE(stammDa(b));
    EXPECT_EQ(balken, 0);

    // An amount: stored encoded and recomputed.
    l.Text1[1] = "50000";
    // 50000 is above 32000 and so is stored as 5000 x 10; the field then shows the product again.
    l.AnwendenUndZeigen(0);
    EXPECT_EQ(GDTabelle[2][a].Menge, 5000);
    EXPECT_EQ(GDTabelle[2][a].Faktor, 10);
    EXPECT_GT(balken, 0);
    EXPECT_EQ(l.Text1[1], " 50000");

    // Forced: recomputed although nothing changed.
    balken = 0;
    l.EinsNeu();
    EXPECT_GT(balken, 0);
}

TEST_F(GDEinstellTest, AnAmountOrCapacityBeyondItsFieldIsNamedAndTheStoredOneKept)
{
    struct Fall {
        const char* text;
        int16_t menge;        // GD3 afterwards (stored 100 x 1 before)
        const char* hinweis;  // the start of the one notice; empty: none
    };
    const Fall faelle[] = {
        {"1e40", 100, "GD3 1e40"},
        {"-1e40", 100, "GD3 -1e40"},
        {"abc", 100, "GD3 abc"},
        {"1,5", 100, "GD3 1,5"},  // no fraction of a count
        {"700", 700, ""},
    };
    const int16_t a = NeuesWertpapier("A");
    NeuesWertpapier("B");
    for (const Fall& c : faelle) {
        // The stored amount is reset for each case, otherwise the 700 of an accepted case would
        // pass for the kept value of a following one.
        GDTabelle[3][a] = {100, 0, 0, 0, 0, 1};
        l.Oeffnen(a);
        hinweise.clear();
        // The text is set directly, past BetragGetippt, so the apply step meets the raw input. It
        // must refuse such text itself and not rely on the field having cut it.
        l.Text1[2] = c.text;
        l.AnwendenUndZeigen(0);
        EXPECT_EQ(GDTabelle[3][a].Menge, c.menge) << c.text;
        EXPECT_EQ(GDTabelle[3][a].Faktor, 1) << c.text;
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.text;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
        EXPECT_EQ(l.Text1[2], " 100") << c.text;  // the window shows the amount in force
    }
    // Plenty of free space is reported, so a result of Nichts can come from the text alone and not
    // from a full disk.
    gdeinstell_hooks::freierPlatz = [] { return int64_t{1} << 40; };
    for (const char* t : {"1e40", "-1e40", "abc"}) {
        hinweise.clear();
        l.Text3 = t;
        EXPECT_EQ(l.Vergroessern(), GDEinstellLogik::Ergebnis::Nichts) << t;
        ASSERT_EQ(hinweise.size(), 1u) << t;
        EXPECT_EQ(hinweise[0].rfind(std::string("Alle Kurspuffer vergößern auf je ") + t, 0), 0u) << hinweise[0];
        EXPECT_EQ(WPTabelle[a].TickKapazitaet, vxtest::Geometrie{}.tickKapazitaet) << t;
    }
    EXPECT_EQ(GDEinstellLogik::KapazitaetKorrigiert("-1e40"), " 0");
}

// An amount the field's rule cuts as it is typed holds the bound, and the apply step says so with
// what was typed; typed on to a sound amount, or another security shown, nothing is told.
TEST_F(GDEinstellTest, AnAmountCutAsItIsTypedIsToldWithTheValueThatHolds)
{
    struct Fall {
        std::vector<const char*> getippt;  // the field's texts as they are edited, in turn
        double betrag;                     // GD3 afterwards (stored 100 x 1 before)
        const char* hinweis;               // the one notice; empty: none
    };
    const Fall faelle[] = {
        {{"1e40"}, 32000000, "GD3 1e40 ist zu groß (höchstens 32000000) - es gilt 32000000"},
        {{"32000001"}, 32000000, "GD3 32000001 ist zu groß (höchstens 32000000) - es gilt 32000000"},
        {{"-5"}, 100, "GD3 -5 ist negativ - es gilt 100"},
        {{"1e40", "3200"}, 3200, ""},
        {{"700"}, 700, ""},
    };
    const int16_t a = NeuesWertpapier("A");
    NeuesWertpapier("B");
    for (const Fall& c : faelle) {
        // With 200 stored beforehand, the 100 that follows from -5 can be told apart from an
        // amount that was left untouched.
        GDTabelle[3][a] = {200, 0, 0, 0, 0, 1};
        l.Oeffnen(a);
        hinweise.clear();
        // BetragGetippt returns the text the field is to hold and keeps the notice back until the
        // apply step. In the case 1e40, then 3200, the second call withdraws the pending notice,
        // so nothing is told.
        for (const char* t : c.getippt) l.Text1[2] = l.BetragGetippt(2, t);
        l.AnwendenUndZeigen(0);
        EXPECT_EQ(double(GDTabelle[3][a].Menge) * GDTabelle[3][a].Faktor, c.betrag) << c.getippt.back();
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.getippt.back() << ": " << (hinweise.empty() ? "" : hinweise[0]);
        } else {
            ASSERT_EQ(hinweise.size(), 1u) << c.getippt.back();
            EXPECT_EQ(hinweise[0], c.hinweis);
        }
        // Told once: the next apply has nothing to tell.
        hinweise.clear();
        l.AnwendenUndZeigen(0);
        EXPECT_TRUE(hinweise.empty()) << c.getippt.back();
    }
    // The capacity as it loses the focus: the rule's result is shown and told when it differs.
    struct Kapazitaet {
        const char* text;
        const char* gezeigt;
        const char* hinweis;  // empty: none
    };
    for (const Kapazitaet& c : {Kapazitaet{"500", " 500", ""},
                                Kapazitaet{"250", " 200", "Alle Kurspuffer vergößern auf je 250 wird auf ein Vielfaches von 100 abgerundet - es gilt 200"},
                                Kapazitaet{"20000000", " 15000000", "Alle Kurspuffer vergößern auf je 20000000 ist zu groß (höchstens 15000000) - es gilt 15000000"},
                                Kapazitaet{"-5", " 0", "Alle Kurspuffer vergößern auf je -5 ist negativ - es gilt 0"},
                                Kapazitaet{"INF", "300", "Alle Kurspuffer vergößern auf je INF ist keine Zahl - der alte Wert 300 bleibt"}}) {
        // The old value carries no leading blank. For INF the expected text is the same bare 300,
        // which shows that the previous text was kept and not formatted anew.
        l.Text3 = "300";
        hinweise.clear();
        std::string gezeigt;
        // The callback receives the value to show and checks that no notice has come yet: the
        // field has to be right before a message box can appear over it.
        l.KapazitaetVerlassen(c.text, [&](const std::string& k) {
            gezeigt = k;
            EXPECT_TRUE(hinweise.empty()) << "shown before the notice: " << c.text;
        });
        EXPECT_EQ(gezeigt, c.gezeigt) << c.text;
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.text;
        } else {
            ASSERT_EQ(hinweise.size(), 1u) << c.text;
            EXPECT_EQ(hinweise[0], c.hinweis);
        }
    }
    // A cut that the window dropped by showing the security anew is not told later.
    l.BetragGetippt(2, "1e40");
    l.Oeffnen(a);
    hinweise.clear();
    l.AnwendenUndZeigen(0);
    EXPECT_TRUE(hinweise.empty());
}

TEST_F(GDEinstellTest, CombinationStaysRetrievedAndBoxRestores)
{
    vxtest::Geometrie g;
    g.art = wpart::Kombination;
    const int16_t k = NeuesWertpapier("K", g);
    WPTabelle[k].Boersenplatz = 4;
    WPTabelle[k].Art = wpart::Kombination;
    l.Oeffnen(k);
    EXPECT_TRUE(l.Check1);
    l.AnwendenUndZeigen(0);
    EXPECT_EQ(WPTabelle[k].Art, wpart::Kombination);
    l.Check1 = false;
    l.AnwendenUndZeigen(0);
    EXPECT_EQ(WPTabelle[k].Art, wpart::Eingefroren);
    l.Check1 = true;
    l.AnwendenUndZeigen(0);
    // Art held Eingefroren just before, so the return to Kombination cannot be read from that
    // field. A plain switch to the active state would lose the combination.
    EXPECT_EQ(WPTabelle[k].Art, wpart::Kombination);
}

TEST_F(GDEinstellTest, EnlargeOnlySmallerRingsAndStopsWhenFull)
{
    vxtest::Geometrie klein;
    klein.tickKapazitaet = 100;
    vxtest::Geometrie gross;
    gross.tickKapazitaet = 500;
    const int16_t a = NeuesWertpapier("A", klein);
    const int16_t b = NeuesWertpapier("B", gross);
    const int16_t c = NeuesWertpapier("C", klein);
    l.Oeffnen(a);
    l.Text3 = "300";
    int64_t frei = 1LL << 40;
    gdeinstell_hooks::freierPlatz = [&] { return frei; };
    EXPECT_EQ(l.Vergroessern(), GDEinstellLogik::Ergebnis::Fertig);
    EXPECT_EQ(WPTabelle[a].TickKapazitaet, 300);
    // A tick record takes 16 bytes, two floats and a double, so 300 slots make a file of 4800
    // bytes. Security B already has 500 slots and must not shrink to 300.
    EXPECT_EQ(core::fs::FileSize(TickDateiName(a)), 300 * 16);
    EXPECT_EQ(WPTabelle[b].TickKapazitaet, 500);
    EXPECT_EQ(core::fs::FileSize(TickDateiName(b)), 500 * 16);
    EXPECT_EQ(WPTabelle[c].TickKapazitaet, 300);
    EXPECT_EQ(l.Label3, "OK");

    // Too little room for the copy: nothing is touched.
    l.Text3 = "1000";
    // One ring of 1000 slots needs 16000 bytes, and 15999 are reported free. The hook reads frei
    // by reference, so later assignments take effect without setting it again.
    frei = 1000 * 16 - 1;
    l.Vergroessern();
    EXPECT_EQ(WPTabelle[a].TickKapazitaet, 300);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back().rfind("!! Es ist nur noch", 0), 0u);

    // While the retrieval runs the rings are left alone.
    frei = 1LL << 40;
    AbrufInit = -1;
    l.Vergroessern();
    EXPECT_EQ(WPTabelle[a].TickKapazitaet, 300);
    EXPECT_EQ(hinweise.back(), "Bitte zuerst den Abruf beenden !");
}

TEST_F(GDEinstellTest, ResetAsksFirstAndRefusesWhileRetrieving)
{
    const int16_t a = NeuesWertpapier("A");
    l.Oeffnen(a);
    std::vector<std::string> fragen;
    int16_t antwort = kAntwortNein;
    // The hook records the question and returns antwort by reference, so the test can change the
    // answer from no to yes between calls.
    SetFrageHook([&](const std::string& t, int32_t, int16_t) {
        fragen.push_back(t);
        return antwort;
    });
    EXPECT_EQ(l.PufferReset(false), GDEinstellLogik::Ergebnis::Nichts);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].rfind("!Achtung! Hiermit werden die Tickdaten", 0), 0u);
    antwort = kAntwortJa;
    AbrufInit = -1;
    // The answer is yes by now, yet the running retrieval still blocks the reset. The result is
    // Schliessen and not Nichts, so a caller can tell this refusal from a declined question.
    EXPECT_EQ(l.PufferReset(true), GDEinstellLogik::Ergebnis::Schliessen);
    EXPECT_EQ(hinweise.back(), "Bitte zuerst den Abruf beenden !");
    AbrufInit = 0;
    EXPECT_EQ(l.PufferReset(false), GDEinstellLogik::Ergebnis::Fertig);
}

}  // namespace
