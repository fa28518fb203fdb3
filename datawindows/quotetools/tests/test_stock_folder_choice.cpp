/*
 * Checks the search for stock folders, the type-ahead selection of securities and the two dialogs
 * built on them. One fixture points the global base path at a temporary directory and builds
 * folders there, so the search runs on real files. The other fills the global key tables with five
 * entries and loads the selection logic from them. Both work on process-wide state in tix, so they
 * reset it before and after each test.
 */
#include "core/testing/notice_capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "datawindows/quotetools/stock_folder_choice.h"
#include "datawindows/quotetools/stock_folder_dialogs.h"

namespace {

// Opening the stream creates the file or empties an old one; the folder must already exist.
void Leer(const std::string& p) { std::ofstream(p, std::ios::binary) << ""; }
// Binary mode keeps \r\n as it stands, so the tests compare the file byte for byte. A file that
// can't be opened gives an empty string.
std::string Inhalt(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct OrdnerSucheTest : ::testing::Test {
    QTemporaryDir tmp;
    std::string t, alt;
    void SetUp() override
    {
        t = tmp.path().toStdString();
        alt = tix::Basispfad;
        tix::Basispfad = t + "/";
        tix::ResetAktienordner();
    }
    void TearDown() override
    {
        tix::Basispfad = alt;
        tix::ResetAktienordner();
    }
    // Creates the folder with its parents ("alt/A" needs two levels) and returns its path without
    // a trailing slash, the form the search results are compared with.
    std::string Ordner(const std::string& name, std::initializer_list<const char*> dateien)
    {
        const std::string p = t + "/" + name;
        core::fs::MakeDirs(p);
        for (const char* d : dateien) Leer(p + "/" + d);
        return p;
    }
};

TEST_F(OrdnerSucheTest, StoredFoldersAreCheckedAndNewOnesFoundOnce)
{
    const std::string a = Ordner("alt/A", {"kurs.dat", "kurs.zei"});
    const std::string ohne = Ordner("alt/OHNE", {"kurs.dat"});  // no kurs.zei: dropped
    const std::string neu = Ordner("wurzel/KURSE", {"kurs.dat", "chartpar.dat"});
    Ordner("wurzel/LEER", {"kurs.dat"});
    {
        std::ofstream f(t + "/AOrdner.dat", std::ios::binary);
        // The folder list is one line in which each path ends in a slash. Folder a stands in it
        // twice, so the result also shows that a duplicate is dropped.
        f << a << "/" << a << "/" << ohne << "/\r\n";
    }
    std::vector<std::string> gezeigt;
    // The same root is given twice, yet KURSE may appear just once. LEER lies under it too but has
    // no chartpar.dat, so kurs.dat alone doesn't make a folder count as found.
    const auto liste = tix::SucheAktienordner({t + "/wurzel", t + "/wurzel"},
                                              [&](const std::string& s) { gezeigt.push_back(s); }, [] { return true; });
    EXPECT_EQ(liste, (std::vector<std::string>{"1 " + a, "2 " + neu}));
    EXPECT_EQ(tix::AOrdnerListe, a + "/" + neu + "/");
    EXPECT_EQ(Inhalt(t + "/AOrdner.dat"), a + "/" + neu + "/\r\n");
    EXPECT_EQ(gezeigt.back(), "");
    // The rewritten file is read back entry by entry; a stored folder needs kurs.zei.
    EXPECT_EQ(tix::SucheAktienordner({}, nullptr, nullptr), (std::vector<std::string>{"1 " + a}));
}

TEST_F(OrdnerSucheTest, AStopBeforeTheFirstRootKeepsTheFile)
{
    Ordner("wurzel/KURSE", {"kurs.dat", "chartpar.dat"});
    std::ofstream(t + "/AOrdner.dat", std::ios::binary) << "/weg/\r\n";
    // The callback answers false at once, so KURSE isn't found although it has the files that the
    // test above finds it by, and the stored list must not be rewritten.
    const auto liste = tix::SucheAktienordner({t + "/wurzel"}, nullptr, [] { return false; });
    EXPECT_TRUE(liste.empty());
    EXPECT_EQ(Inhalt(t + "/AOrdner.dat"), "/weg/\r\n");
}

TEST_F(OrdnerSucheTest, TheDialogListsTheFoldersAndTakesTheChosenPath)
{
    const std::string neu = Ordner("wurzel/KURSE", {"kurs.dat", "chartpar.dat"});
    tix::AktienordnerLaden d;
    d.wurzeln = {t + "/wurzel"};
    d.Suchen();
    ASSERT_EQ(d.List1->count(), 1);
    d.List1->setCurrentRow(0);
    d.OK();
    // The dialog hands over the bare path, without the running number that SucheAktienordner puts
    // before it.
    EXPECT_EQ(tix::AktienordnerName, neu);
    // The hook the stock-folder opening calls is set.
    tix::RegistriereAktienordnerDialoge();
    EXPECT_TRUE(bool(tix::AktienordnerDialog));
    EXPECT_TRUE(bool(tix::AktienwahlEntladen));
}

struct AktienwahlTest : ::testing::Test {
    void SetUp() override
    {
        tix::ResetAktienordner();
        const std::vector<std::pair<std::string, std::string>> keys{
            {"ADIDAS", "500340"}, {"BASF", "515100"}, {"BAYER", "575200"}, {"BMW", "519000"}, {"bahn", "111111"}};
        tix::AlleKeys.Anzahl = int32_t(keys.size());
        // Slot 0 of both tables is a placeholder: entry i of the lists sits at index i + 1, and
        // Anzahl counts 5 while the vectors hold 6.
        tix::AlleKeys.Kurzname.assign(1, {});
        tix::AlleKeys.Kennummer.assign(1, {});
        // Names get the keys 10 to 14 and numbers 110 to 114, so the key in OrdnerAuswahl tells
        // which column was searched: BMW is 13 by name and 113 by number.
        int16_t n = 10;
        for (const auto& [name, nr] : keys) {
            tix::AlleKeys.Kurzname.push_back({n, name});
            tix::AlleKeys.Kennummer.push_back({int16_t(n + 100), nr});
            ++n;
        }
        logik.Laden();
    }
    void TearDown() override { tix::ResetAktienordner(); }
    tix::AktienwahlLogik logik;
};

TEST_F(AktienwahlTest, TypeAheadSearchesGoOnFromTheirLastHit)
{
    ASSERT_EQ(logik.namen.size(), 5u);
    EXPECT_EQ(logik.Suche(false, "b", -1), 1);  // BASF, the first after entry 0
    EXPECT_EQ(tix::OrdnerAuswahl[1], 11);
    EXPECT_EQ(logik.Suche(false, "BA", 1), 2);  // only after BASF: BAYER
    EXPECT_EQ(logik.Suche(false, "BA", 2), 4);  // "bahn", case does not matter
    EXPECT_EQ(logik.Suche(false, "BA", 4), 4);  // no further hit: selection stays
    EXPECT_EQ(logik.Suche(false, "ADI", 4), 4);  // entry 0 lies before the position
    EXPECT_EQ(logik.Suche(true, "519", -1), 3);
    EXPECT_EQ(tix::OrdnerAuswahl[1], 113);  // the number column's key
    EXPECT_EQ(logik.Suche(true, "", 3), 3);
}

TEST_F(AktienwahlTest, FullTextSearchPacksAndDays)
{
    // The text may stand anywhere in the name, and the number in front is the entry's index
    // counted from 0. BMW is missing because it has no "a".
    EXPECT_EQ(logik.SucheAlle("a"), (std::vector<std::string>{"1 BASF", "2 BAYER", "4 bahn"}));
    EXPECT_TRUE(logik.SucheAlle("ADIDAS").empty());  // entry 0 is not searched
    tix::PackKeys.Anzahl = 1;
    tix::PackKeys.Kurzname = {{}, {42, "BMW"}};
    // List row 0 is table index 1, hence PackPosition 1 and the key 42.
    logik.WaehlePack(0);
    EXPECT_EQ(tix::PackPosition, 1);
    EXPECT_EQ(tix::OrdnerAuswahl[1], 42);
    tix::OrdnerKopf.LetzterTag = 700;
    // LetzterTag is the upper limit, so 9999 becomes 700; fractions are rounded, so 499.6 becomes
    // 500.
    EXPECT_EQ(tix::AktienwahlLogik::Tage("9999"), 700);
    EXPECT_EQ(tix::AktienwahlLogik::Tage("499.6"), 500);
    // While typing, a number no field holds counts no days instead of stopping the window.
    EXPECT_EQ(tix::AktienwahlLogik::Tage("1e400"), 0);
    EXPECT_EQ(tix::AktienwahlLogik::Tage("abc"), 0);
}

TEST_F(AktienwahlTest, TheDialogFillsItsListsAndOkSetsTheDays)
{
    tix::OrdnerKopf.LetzterTag = 700;
    tix::Aktienwahl d;
    EXPECT_EQ(d.List1->count(), 5);
    EXPECT_EQ(d.List2->item(1)->text(), "515100");
    EXPECT_EQ(tix::OrdnerTage, 500);
    // setText runs the search before it returns. "BM" hits entry 3, both lists move to that row,
    // and the key is 10 + 3.
    d.Text1->setText("BM");
    EXPECT_EQ(d.List1->currentRow(), 3);
    EXPECT_EQ(d.List2->currentRow(), 3);
    EXPECT_EQ(tix::OrdnerAuswahl[1], 13);
    d.Combo1->setEditText("9999");
    EXPECT_EQ(d.Combo1->currentText(), "700");
    if (const char* o = std::getenv("VX_SHOTS")) d.grab().save(QString(o) + "/aktienwahl.png");
    d.OK();
    EXPECT_EQ(tix::OrdnerTage, 700);
    // A day count the guard refuses is named; the count in force stays and is shown.
    for (const char* falsch : {"1e400", "abc"}) {
        // Made anew in each round, so the single notice expected below covers the typing and the
        // OK of this value alone.
        vxtest::Hinweise hinweise;
        EXPECT_NO_THROW(d.Combo1->setEditText(falsch)) << falsch;
        d.OK();
        EXPECT_EQ(tix::OrdnerTage, 700) << falsch;
        EXPECT_EQ(d.Combo1->currentText(), "700") << falsch;
        ASSERT_EQ(hinweise.texte.size(), 1u) << falsch;
        EXPECT_EQ(hinweise.texte[0].rfind(std::string("Tage ") + falsch, 0), 0u) << hinweise.texte[0];
    }
}

}  // namespace
