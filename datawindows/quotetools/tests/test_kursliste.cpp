/*
 * Two pieces of logic behind the quote list are tested: KurslisteLogik pages through a ring of
 * bars and turns slots into rows, and KurseditLogik edits one bar as texts. In the list the cursor
 * is the last slot of the page, and the rows reach back from it. The ring pointer marks the oldest
 * slot, so the newest lies just before it, and paging has to stop at that seam.
 */
#include <gtest/gtest.h>

#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "data/quotes/time_grid.h"
#include "datawindows/quotetools/kursliste_logik.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

class KurslisteTest : public vxtest::QuoteFolderTest {
protected:
    KurslisteLogik liste(int16_t wp, int32_t zeilen, int32_t cursor)
    {
        KurslisteLogik l;
        l.wp = wp;
        l.zeilenJeSeite = zeilen;
        l.cursor = cursor;
        return l;
    }
};

TEST_F(KurslisteTest, PagingArithmetic)
{
    vxtest::Geometrie g;
    g.minuten[1] = 8; g.tage[1] = 20;  // 60 bars a day, capacity 1200
    const int16_t wp = NeuesWertpapier("A", g);
    IntervallTabelle[1][wp].Zeiger = 500;
    struct Fall {
        int index;
        int32_t zeilen, vorher, nachher;
    };
    // The pointer is 500, so the oldest page of 20 rows ends at 500 + 20 - 1 = 519 and the newest
    // slot is 499. Single arrows move half a page, with halves rounded to the even number; double
    // arrows move ten pages. From 1150, 200 slots on is 1350, which wraps to 150, crosses the
    // pointer and ends at 499.
    const Fall faelle[] = {
        {0, 20, 700, 519},      // "|<": the page that begins at the oldest bar
        {2, 21, 700, 690},      // "<": 10.5 rounds to 10
        {2, 23, 700, 688},      // 11.5 rounds to 12
        {3, 21, 700, 710},      // ">"
        {4, 20, 700, 900},      // ">>"
        {5, 20, 700, 499},      // ">|": the newest slot
        {3, 20, 495, 499},      // ">" past the pointer from below: the newest slot
        {4, 20, 1150, 499},     // ">>" past the capacity wraps: the newest slot
        {1, 20, 510, 519},      // "<<" below the pointer from above: back to the oldest page
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.index << " " << f.vorher);
        KurslisteLogik l = liste(wp, f.zeilen, f.vorher);
        l.Blaettern(f.index);
        EXPECT_EQ(l.cursor, f.nachher);
    }
    // Pointer 1: ">|" goes to the capacity.
    IntervallTabelle[1][wp].Zeiger = 1;
    KurslisteLogik l = liste(wp, 20, 700);
    l.Blaettern(5);
    // The slot before slot 1 is the last of the ring, so the newest bar is found at 1200 and not
    // at 0.
    EXPECT_EQ(l.cursor, 1200);
}

TEST_F(KurslisteTest, PageNearTheRingStartAndRows)
{
    vxtest::Geometrie g;  // 60-minute bars, 8 a day, 40 slots
    const int16_t wp = NeuesWertpapier("A", g);
    IntervallTabelle[1][wp].Zeiger = 30;
    {
        // The inner block closes the file before the list reads it. Slot 3 is the one slot given a
        // bar, to be found again behind the wrap.
        core::RecordFile f(KursDateiName(wp, 1), kKursSatzBytes);
        KursSatz k;
        k.Last = 1234.5f;
        k.IntVol = 10;
        std::vector<uint8_t> r(kKursSatzBytes);
        PackKursSatz(k, r);
        f.write(3, r);
    }
    KurslisteLogik l = liste(wp, 20, 5);
    l.Anzeigen();
    // 5 - 20 + 1 = -14 -> 26, below the pointer: from the pointer up to the cursor.
    EXPECT_EQ(l.ersterSlot, 30);
    EXPECT_EQ(l.zeilenAnzahl, 5 + 40 - 30 + 1);
    ASSERT_EQ(l.tabelle.size(), 2u + 16u);
    EXPECT_EQ(l.tabelle[0], "1= 0 2= 0 3= 0 4= 0 5= 0");
    EXPECT_EQ(l.SatzVonZeile(2), 30);
    // Two header rows come first, so row 15 is 13 slots after slot 30: 43, which wraps to 3 in a
    // ring of 40. A header row has no slot and yields 0.
    EXPECT_EQ(l.SatzVonZeile(2 + 13), 3);
    EXPECT_EQ(l.tabelle[15].substr(0, 18), DatumZeitS(BarZeit(3, 1, wp)) + " ");
    EXPECT_NE(l.tabelle[15].find("1234.5"), std::string::npos) << l.tabelle[15];
    EXPECT_EQ(l.SatzVonZeile(1), 0);
    l.InDatei("1 A Int: kurz");
    const auto zeilen = core::ReadLines(Basispfad + "kurslist.txt");
    ASSERT_EQ(zeilen.size(), l.tabelle.size() + 1);
    EXPECT_EQ(zeilen[0], "1 A Int: kurz");
}

TEST_F(KurslisteTest, HeadersForCombinationAndMoreColumns)
{
    const int16_t a = NeuesWertpapier("AAA");
    const int16_t k = NeuesWertpapier("K");
    WPTabelle[k].Boersenplatz = 4;
    WPTabelle[k].Bein1 = a;
    WPTabelle[k].Bein2 = a;
    KurslisteLogik l = liste(k, 5, 10);
    l.Anzeigen();
    EXPECT_EQ(l.tabelle[0], "1 = Spread 2=AAA 3=AAA");
    KurslisteLogik m = liste(a, 5, 10);
    m.mehr = true;
    m.Anzeigen();
    // The column is found by its position, characters 53 to 56, so a change of width in any
    // earlier column breaks these checks.
    EXPECT_EQ(m.tabelle[1].substr(53, 4), "Med.");
    m.intervall = 3;
    m.Anzeigen();
    EXPECT_EQ(m.tabelle[1].substr(53, 4), "OI  ");
    WPTabelle[a].OpenStattMedian = 1;
    m.Anzeigen();
    EXPECT_EQ(m.tabelle[1].substr(53, 4), "Open");
}

TEST_F(KurslisteTest, DeleteToNewestKeepsPointer)
{
    vxtest::Geometrie g;
    const int16_t wp = NeuesWertpapier("A", g);
    IntervallTabelle[1][wp].Zeiger = 10;
    // Filling the 40 records of 48 bytes with ones makes every slot non-empty; a slot that reads
    // as empty afterwards was therefore cleared by LoeschenAb.
    core::fs::ReplaceFile(KursDateiName(wp, 1), std::string(40 * 48, '\x01'));
    KurslisteLogik l = liste(wp, 20, 35);
    l.LoeschenAb(35);  // slots 35..40 and 1..9
    for (int32_t s = 1; s <= 40; ++s) {
        const bool leer = l.Lesen(s).leer();
        EXPECT_EQ(leer, s >= 35 || s <= 9) << s;
    }
    EXPECT_EQ(IntervallTabelle[1][wp].Zeiger, 10);
}

TEST(KurseditTest, MultiplyClearUndoAndCaptions)
{
    KursSatz k;
    k.Last = 100;
    k.IntVol = 500;
    KurseditLogik e(k, false);
    EXPECT_EQ(e.Beschriftung(2), "Intvol");
    e.Multiplizieren("1.95583");
    // The digits show that the factor passes through single precision while the product is formed
    // in double: the result agrees with 195.583 to about eight digits. The volume below is not a
    // price and keeps its 500.
    EXPECT_EQ(e.texte[1], " 195.58299779892");
    EXPECT_EQ(e.texte[2], " 500");
    EXPECT_FLOAT_EQ(e.Ergebnis().Last, 195.583f);
    e.texte[3] = "12.5";
    e.AlleLoeschen();
    EXPECT_TRUE(e.zurueckSichtbar);
    EXPECT_EQ(e.texte[1], "0");
    e.Zurueck();
    EXPECT_EQ(e.texte[3], "12.5");
    // A second undo changes nothing: it neither brings the zeros back nor clears the texts again.
    e.Zurueck();
    EXPECT_EQ(e.texte[3], "12.5");
    const std::string vorher = e.texte[1];
    e.Multiplizieren("0");
    e.Multiplizieren("");
    EXPECT_EQ(e.texte[1], vorher);
    KurseditLogik kombi(k, true);
    EXPECT_EQ(kombi.Beschriftung(9), "Close 3");
    kombi.Multiplizieren("2");
    // For a combination the multiplication is without effect, so the text still shows the 100 it
    // was loaded with.
    EXPECT_EQ(kombi.texte[1], " 100");
    // An unchanged bar comes back with the same 48 bytes.
    KursSatz z;
    // These values need many digits or an exponent. A text form that is too short would alter the
    // last bits on the way through the fields, and the byte comparison would catch it.
    z.Last = 1.1f; z.G5 = -3.75e-5f; z.High = 123456.7f;
    std::vector<uint8_t> a(48), b(48);
    PackKursSatz(z, a);
    PackKursSatz(KurseditLogik(z, false).Ergebnis(), b);
    EXPECT_EQ(a, b);
}

}  // namespace
