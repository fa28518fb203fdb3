/*
 * Checks the tab-separated text of quote list rows, which rows a new quote rebuilds, and the
 * column dialog together with the file mainedit.dat. The tests write prices, flags and names
 * straight into the shared security and quote tables, call the list code and compare whole
 * strings. A column order is a run of two-digit codes, so "0506" asks for columns 05 and 06. The
 * dialog tests have no user: a hook receives the open dialog, ticks boxes and accepts or rejects
 * it.
 */
#include "charts/chart_record.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/settings_globals.h"
#include "core/testing/reader_damage.h"
#include "core/start_files.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "core/form_placement.h"
#include "mainwindow/main_form_logic.h"
#include "core/main_window_face.h"

#include <QDialog>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Enters one security whose ticker and long name differ, so a row shows which of the two it used.
class RowsTest : public vxtest::ChartFensterTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        ChartFensterTest::SetUp();
        wp = Wertpapier("DAX");
        tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "Dax Index";
    }
    // Builds the rows of a list that holds only wp and returns row 1. If no such row was produced,
    // at() throws and the test fails instead of reading past the end.
    std::string zeile(const std::string& spalten)
    {
        std::vector<std::string> z;
        tix::liste_zeichnen(1, wp, z, spalten);
        return z.at(1);
    }
    // Returns a reference, so an assignment through it changes the quote table itself.
    tix::KurszeileSatz& kurs() { return tix::KurszeilenTabelle[static_cast<std::size_t>(wp)]; }
};

TEST_F(RowsTest, ChartCellsThenTheColumnsOfTheOrder)
{
    auto chart = [&](int n, int16_t iv) {
        tix::ChartWP[static_cast<std::size_t>(n)] = wp;
        tix::ChartFenster[static_cast<std::size_t>(n)].Intervall = iv;
    };
    // Windows 3 and 7 share interval 1 and are joined as "3/7". No window has interval 2, so its
    // cell stays empty, and window 12 stands in the third cell.
    chart(3, 1);
    chart(7, 1);
    chart(12, 3);
    tix::SpaltenZahl = 1;
    kurs().Last = 101.234f;
    tix::WPTabelle[static_cast<std::size_t>(wp)].Vortagsclose = 100.0f;
    EXPECT_EQ(zeile("0506"), "\t3/7\t\t12\tDax Index\t101.23\t1.23");
    // Codes 00 and 45 give no cell; the tabs stay consistent.
    EXPECT_EQ(zeile("00450514"), "\t3/7\t\t12\tDax Index\t101.23\t1.23% ");
    // With the switch at 0 the row shows the ticker. Without a previous close, change and
    // percentage both read 0.00, although Last is still 101.234.
    tix::SpaltenZahl = 0;
    tix::WPTabelle[static_cast<std::size_t>(wp)].Vortagsclose = 0;
    EXPECT_EQ(zeile("0614"), "\t3/7\t\t12\tDAX\t0.00\t0.00% ");
}

TEST_F(RowsTest, CellTexts)
{
    tix::WPTabelle[static_cast<std::size_t>(wp)].Vortagsclose = 100.0f;
    kurs().Last = 101.234f;
    kurs().Bid = 101;
    kurs().Ask = 102.5f;
    kurs().GVol = 12345;
    kurs().UpDown = "++-";
    // Only one column is asked for, so the text after the last tab is that column's cell.
    auto zelle = [&](const std::string& code) {
        const std::string z = zeile(code);
        return z.substr(z.rfind('\t') + 1);
    };
    struct Fall {
        std::string code, erwartet;
        int32_t optionen = 0;
        std::string trend = "++-";
    };
    // Column 20 adds up the trend signs: "++-" gives +1, "+-=" gives 0 and "---" gives -3. Column
    // 30 shows only the flag worth 8, so flags of 7 read as 0.
    const Fall faelle[] = {
        {"05", "101.23"},
        {"05", "101.2340", 8},  // four decimals
        {"09", "101.0000", 8},
        {"08", " 12345"},
        {"13", "15/60/240"},
        {"15", " 1"},
        {"16", " 1000"},
        {"19", "++-"},
        {"20", "+1"},
        {"20", " 0", 0, "+-="},
        {"20", "-3", 0, "---"},
        {"30", " 8", 8},
        {"30", " 0", 7},
        {"38", "9:00-17:00"},
        {"41", "-"},
    };
    // Flags and trend are set anew for each case, otherwise the four decimals of one case would
    // carry over into the next.
    for (const Fall& f : faelle) {
        tix::WPTabelle[static_cast<std::size_t>(wp)].Optionen = f.optionen;
        kurs().UpDown = f.trend;
        EXPECT_EQ(zelle(f.code), f.erwartet) << f.code << " flags " << f.optionen << " " << f.trend;
    }
}

TEST_F(RowsTest, ExternalSecuritiesListTheirStockFolderSlots)
{
    tix::WPOrdner[static_cast<std::size_t>(wp)] = folder() + "ordner2";
    tix::WPTabelle[static_cast<std::size_t>(wp)].Art = tix::wpart::Extern;
    tix::OrdnerWertpapiere.assign(10, {});
    // A name that begins with a zero byte marks a free slot, which the row shows as ".frei". Slots
    // 4 and 5 are filled afterwards and appear as numbers 1 and 2; slot 6 is the free number 3.
    for (auto& o : tix::OrdnerWertpapiere) o.Name = std::string(1, '\0') + std::string(29, ' ');
    tix::OrdnerWertpapiere[4].Name = "  Siemens";
    tix::OrdnerWertpapiere[5].Name = "BASF";
    const std::string z = zeile("05");
    // Pads to 17 characters. The text must not be longer than that, because the unsigned
    // subtraction would wrap to a huge count.
    auto feld = [](const std::string& t) { return t + std::string(17 - t.size(), ' '); };
    std::string soll = "\t\t\t\tDAX\t 1" + feld(".Siemens") + " 2" + feld(".BASF") + " 3" + feld(".frei ");
    // The last field of the row is one blank shorter than the others.
    soll.pop_back();
    EXPECT_EQ(z, soll);
}

TEST_F(RowsTest, AQuoteRebuildsOnlyItsRowAndWholeListsOnRequest)
{
    tix::RegistriereChartFenster();
    const int16_t zweites = Wertpapier("BUND");
    // Built after both securities exist, so that DAX gets row 1 and BUND row 2.
    tix::ZeilenTabellenAufbauen();
    tix::KursfensterZu = 0;
    tix::ListenZustand[1] = 1;
    std::vector<int16_t> gemalt;
    // Packs list and row into one number: list 0, row 1 is recorded as 1, while list 1, row 1
    // would be 101.
    tix::listen_hooks::ListZeichne = [&](int16_t liste, int16_t zeile) { gemalt.push_back(static_cast<int16_t>(liste * 100 + zeile)); };
    tix::listen_hooks::ZeileSichtbar = [](int16_t, int16_t zeile) { return zeile == 1; };
    kurs().Last = 50;
    tix::intake_hooks::liste_auffrischen(wp, 1);
    tix::intake_hooks::liste_auffrischen(zweites, 1);  // scrolled out of view: not rebuilt
    EXPECT_EQ(gemalt, std::vector<int16_t>{1});
    EXPECT_NE(tix::Zeilentexte[1].find("50.00"), std::string::npos);
    EXPECT_EQ(tix::Zeilentexte[2].find('\t'), std::string::npos);

    // A rebuild of the whole list does not ask about visibility: row 2 gets its text although the
    // hook still reports it as hidden.
    tix::userfenster_neu(0, 1);
    EXPECT_NE(tix::Zeilentexte[2].find("BUND"), std::string::npos);
    EXPECT_EQ(tix::ListeAufgebaut[1], 1);
    // While the lock is set the rebuild leaves the cleared text empty. It is released at the end
    // because it is a global.
    tix::ListenSperre = -1;
    tix::Zeilentexte[2].clear();
    tix::userfenster_neu(0, 1);
    EXPECT_TRUE(tix::Zeilentexte[2].empty());
    tix::ListenSperre = 0;
}

TEST_F(RowsTest, TheColumnDialogEditsMaineditDat)
{
    tix::ListenSpalten[0] = "0105";
    // A failed ASSERT leaves only this lambda, so the dialog would then close without accept().
    tix::spalten_dialog_hooks::Bedienen = [](QDialog& d, QListWidget& liste) {
        ASSERT_EQ(d.windowTitle(), QStringLiteral("Kursfenster einstellen"));
        ASSERT_EQ(liste.count(), 44);
        EXPECT_EQ(liste.item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(liste.item(1)->checkState(), Qt::Checked);
        liste.item(0)->setCheckState(Qt::Unchecked);  // Ticker off
        // The chosen columns 01 and 05 come first in the list, so a position does not give the
        // code. The code is looked up in the item's user data.
        for (int i = 0; i < liste.count(); ++i)
            if (liste.item(i)->data(Qt::UserRole).toInt() == 14) liste.item(i)->setCheckState(Qt::Checked);
        d.accept();
    };
    tix::kursfenster_einstellen(0);
    EXPECT_EQ(tix::ListenSpalten[0], "0514");
    EXPECT_EQ(readFile("mainedit.dat"), "0514\r\n");
    // Cancelled: the order written before stays.
    tix::spalten_dialog_hooks::Bedienen = [](QDialog& d, QListWidget&) { d.reject(); };
    tix::kursfenster_einstellen(0);
    EXPECT_EQ(tix::ListenSpalten[0], "0514");
}

// The dialog's hand-off file on each kind of damage: it is named once and the dialog opens
// with no column chosen; all 44 columns read without a word.
TEST_F(RowsTest, TheColumnDialogNamesADamagedMaineditDat)
{
    std::string alle;
    // Builds "4443...0201", with a leading zero below 10: two digits for each of the 44 columns,
    // 88 characters in all.
    for (int c = 44; c >= 1; --c) alle += (c < 10 ? "0" : "") + std::to_string(c);
    // Stays -1 if the dialog never opens, which keeps that apart from a dialog with nothing
    // ticked.
    int gewaehlt = -1;
    tix::spalten_dialog_hooks::Bedienen = [&](QDialog& d, QListWidget& liste) {
        gewaehlt = 0;
        for (int i = 0; i < liste.count(); ++i) gewaehlt += liste.item(i)->checkState() == Qt::Checked ? 1 : 0;
        d.reject();
    };
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The third entry is the text expected in the notice, and nullptr means that none may come.
    // The literal is split after \x01 because the digits 14 would otherwise be read as part of the
    // hex escape.
    vxtest::PruefeLeseschaeden(folder() + "mainedit.dat", {
        {"as written", "0514\r\n", nullptr},
        {"all 44 columns", alle + "\r\n", nullptr},
        {"a control character", "05\x01" "14\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "0514", "gekürzt"},
        {"grown past a line", std::string(5000, '0') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::ZeigeSpaltenDialog(); }, hinweise);
    writeFile("mainedit.dat", "05\x01" "14\r\n");
    tix::ResetDateiMeldungen();
    tix::ZeigeSpaltenDialog();
    EXPECT_EQ(gewaehlt, 0);
    writeFile("mainedit.dat", alle + "\r\n");
    tix::ZeigeSpaltenDialog();
    EXPECT_EQ(gewaehlt, 44);
    // The hook holds a reference to the local list of notices, so it has to go before that list
    // does.
    tix::SetHinweisHook({});
}

}  // namespace
