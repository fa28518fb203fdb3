/*
 * Runs the opening of a stock folder and the readers that depend on it against small folders
 * written to disk by the fixture. A successful opening fills globals in tix (path, file numbers,
 * header, calendar, key list), and the record, series, capital and key readers work from these, so
 * the tests open a folder before they read from it. Dialogs, menu and window bus are replaced by
 * hooks whose calls the tests record. Because the state is global, loops that open several folders
 * reset it in each pass. Files rewritten after the opening show which reader goes back to the
 * disk.
 */
#include "stock_fixture.h"

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/trading_calendar.h"
#include "core/runtime/paths.h"
#include "core/program_globals.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace sftest;
namespace wm = platform::winmsg;

// Adds nothing to Handler: the lock tests only need an object with which a window can be
// registered, so that the bus finds its caption and handle.
class SfHandler : public wm::Handler {};

// Compares only the end of a line, so whatever the log puts in front of the message does not
// matter.
bool sfLogHat(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        // The length test has to come first: for a line shorter than text the unsigned difference
        // would wrap and compare would throw std::out_of_range.
        return l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
    });
}

// Counts lines, not occurrences: a line that contains teil twice still counts once.
int sfLogZahl(const std::vector<std::string>& lines, const std::string& teil)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(teil) != std::string::npos; }));
}

using StockFolder = StockFolderTest;

TEST_F(StockFolder, OpensAndLoadsTheHeaderFieldsTheCalendarReads)
{
    Kopf k;
    k.anzahl = 3;
    k.tage = 250;
    k.basis = 45350.0f;  // a Wednesday
    // Weekdays count from Sunday = 1, so Wednesday is 4 and the calendar text "23456  " stands for
    // Monday to Friday.
    k.wochentag = 4;
    k.letzterTag = 199;
    std::string pfad = Standardordner("AO1", k);
    std::vector<std::string> menue;
    tix::AktienordnerMenueSetzen = [&](const std::string& t) { menue.push_back(t); };

    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(tix::AktienordnerPfad, pfad);
    EXPECT_NE(tix::StammDatei, 0);
    EXPECT_NE(tix::Aktien2Datei, 0);
    EXPECT_EQ(tix::OrdnerKopf.Anzahl, 3);
    EXPECT_EQ(tix::OrdnerKopf.Tage, 250);
    EXPECT_EQ(tix::OrdnerKopf.LetzterTag, 199);
    EXPECT_FLOAT_EQ(tix::OrdnerKopf.Basisdatum, 45350.0f);
    EXPECT_EQ(tix::OrdnerKopf.Kalender, "23456  ");
    EXPECT_EQ(tix::OrdnerKopf.Sperre, 0);

    // The calendar works on the folder's header: with a Wednesday base day 3 is the Friday,
    // day 4 the Monday after; day numbers are capped at Tage.
    EXPECT_EQ(tix::OrdnerKalender.Kalender, "23456  ");
    EXPECT_EQ(tix::OrdnerKalender.Wochentag, 4);
    // Despite its name this field takes Tage (250), the highest day number, and not the 3
    // securities of the folder.
    EXPECT_EQ(tix::OrdnerKalender.AktienAnzahl, 250);
    EXPECT_FLOAT_EQ(tix::DatfileInTag(1), 45350.0f);
    EXPECT_FLOAT_EQ(tix::DatfileInTag(3), 45352.0f);
    EXPECT_FLOAT_EQ(tix::DatfileInTag(4), 45355.0f);
    // 7000 calendar days are 1000 weeks, about 5000 trading days after the base, so 250 can only
    // come from the cap.
    EXPECT_FLOAT_EQ(tix::SerialInTag(45350.0 + 7000), 250.0f);

    EXPECT_EQ(tix::OrdnerAuswahl.size(), 4u);
    EXPECT_EQ(tix::AlleKeys.Anzahl, 3);
    // Keys count from 1 and entry 0 is a spare, so 3 keys make a size of 4 and a column that was
    // not requested has size 1. The size is asserted because the next lines index into the vector.
    ASSERT_EQ(tix::AlleKeys.Kennummer.size(), 4u);
    EXPECT_EQ(tix::AlleKeys.Kennummer[2].Text, "575200  ");
    EXPECT_EQ(tix::AlleKeys.Kennummer[2].Nummer, 2);
    EXPECT_EQ(tix::AlleKeys.Kurzname[3].Text, "SIEMENS     ");
    EXPECT_EQ(tix::AlleKeys.Kuerzel.size(), 1u);  // column not asked for

    // Texts keep the fixed width of their record field, padded with blanks: eight characters for
    // Kennummer, six for Kuerzel.
    const tix::Aktien2Satz s = tix::lies_aktien2satz(1);
    EXPECT_EQ(s.Name.substr(0, 7), "BASF AG");
    EXPECT_EQ(s.Kennummer, "515100  ");
    EXPECT_EQ(s.Kuerzel, "BAS   ");
    EXPECT_FLOAT_EQ(s.LetzterKurs, 12.5f);
    // Series order of the bar loader: close, high, low, volume, open, sixth.
    const std::array<int16_t, 7> erwartet = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(s.Reihenkeys(), erwartet);
    // The keys are passed here as 1, 5, 2, 3, 4, 6, yet Reihenkeys gives 1 to 6: the 5 in second
    // place is the open series, which Reihenkeys moves to fifth place behind the volume.
    const std::string roh = AktieBytes({"BASF AG", "515100", "BAS", 1, 5, 2, 3, 4, 6});
    // Writing the record back must give the same bytes, which also covers the parts that no field
    // check above looks at.
    EXPECT_EQ(s.zuBytes(), std::vector<uint8_t>(roh.begin(), roh.end()));

    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(menue.empty());
    EXPECT_EQ(menue.back(), pfad);
    EXPECT_EQ(tix::AktienordnerMenueText, pfad);
}

TEST_F(StockFolder, RefusesAFolderThatLacksOneOfItsThreeFiles)
{
    for (const std::string fehlt : {"stamm.dat", "kurs.dat", "aktien2.dat"}) {
        tix::ResetAktienordner();
        tix::ResetProtokoll();
        // Logging is switched on after the reset in each pass, since the refusal is looked for in
        // the log below.
        tix::ProtokollAn = 1;
        std::string gut = Standardordner("GUT");
        // A complete folder is opened first, so that the empty path and the zero file numbers
        // below come from the refused opening. From a fresh start they would hold without it.
        ASSERT_EQ(tix::Aktienordner_oeffnen(gut), 0);
        std::string pfad = Standardordner("OHNE");
        std::filesystem::remove(pfad + "/" + fehlt);
        EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 1) << fehlt;
        EXPECT_EQ(tix::AktienordnerPfad, "") << fehlt;
        EXPECT_EQ(tix::StammDatei, 0);
        EXPECT_EQ(tix::Aktien2Datei, 0);
        EXPECT_TRUE(sfLogHat(logLines(), "Der eingestellte Aktienordner: " + pfad +
                                             " existiert nicht oder ist kein Aktienordner!"))
            << fehlt;
        // The next pass builds this folder anew and removes a different file, so nothing of this
        // one may be left.
        std::filesystem::remove_all(pfad);
    }
}

TEST_F(StockFolder, EmptyPathAsksTheDialogAndReturnsTheChosenFolder)
{
    const std::string ordner = Standardordner("GEWAEHLT");
    int gezeigt = 0;
    // The dialog returns nothing: its answer is the global AktienordnerName, which the opening
    // reads after the call and copies into the caller's path.
    tix::AktienordnerDialog = [&] {
        ++gezeigt;
        tix::AktienordnerName = ordner;
    };
    int entladen = 0;
    tix::AktienwahlEntladen = [&] { ++entladen; };
    std::string pfad;
    EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(pfad, ordner);
    EXPECT_EQ(tix::AktienordnerPfad, ordner);
    // A full opening unloads the selection of securities once; the short way for a folder that is
    // already open does not.
    EXPECT_EQ(entladen, 1);

    // A dialog left without a choice opens nothing.
    tix::AktienordnerDialog = [] { tix::AktienordnerName.clear(); };
    // A second, empty string is needed because the first call wrote the chosen folder into pfad,
    // which would no longer bring up the dialog.
    std::string leer;
    EXPECT_EQ(tix::Aktienordner_oeffnen(leer), 1);
    EXPECT_EQ(tix::AktienordnerPfad, "");
    EXPECT_EQ(tix::AktienordnerMenueText, "");
}

TEST_F(StockFolder, WithoutTheStockFolderDialogTheOpenFileDialogChoosesAStammDat)
{
    const std::string ordner = Standardordner("DATEIWAHL");
    std::vector<std::string> titel;
    std::string antwort = ordner + "/stamm.dat";
    // The answer is captured by reference, so clearing it further down turns the same hook into a
    // cancelled dialog.
    tix::SetDateiDialogHook([&](const std::string& t, const std::string&, const std::string& filter, int16_t) {
        titel.push_back(t + "|" + filter);
        return antwort;
    });
    std::string pfad;
    EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    // The dialog returns the path of stamm.dat; the opening cuts off the file name and keeps the
    // folder.
    EXPECT_EQ(pfad, ordner);
    EXPECT_EQ(tix::AktienordnerName, ordner);
    ASSERT_EQ(titel.size(), 1u);
    // The first bar is put in by the hook between title and filter, the second belongs to the
    // filter itself.
    EXPECT_EQ(titel[0], "Aktienordner Laden|stamm.dat|stamm.dat");

    antwort.clear();  // cancelled
    std::string leer;
    EXPECT_EQ(tix::Aktienordner_oeffnen(leer), 1);
    EXPECT_EQ(tix::AktienordnerPfad, "");
    // The hook refers to local variables of this test and must be gone before they are.
    tix::SetDateiDialogHook({});
}

TEST_F(StockFolder, AnErrorWhileOpeningIsReportedAndLeavesNoFolderOpen)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    // Set by hand, so that the 0 below shows that a failed opening also forgets the link key
    // table.
    tix::LinkKeysGeladen = 1;
    // The empty path leads into the dialog, which makes it a simple place to raise an error in the
    // middle of an opening.
    tix::AktienordnerDialog = [] { core::raiseError(core::err::DateiNichtGefunden); };
    std::string leer;
    EXPECT_EQ(tix::Aktienordner_oeffnen(leer), 1);
    ASSERT_EQ(hinweise_.size(), 1u);
    EXPECT_EQ(hinweise_[0], "Ein Fehler beim Öffnen des Aktienordners  ist aufgetreten: " +
                                core::errorText(core::err::DateiNichtGefunden));
    EXPECT_EQ(tix::AktienordnerPfad, "");
    EXPECT_EQ(tix::StammDatei, 0);
    EXPECT_EQ(tix::Aktien2Datei, 0);
    EXPECT_EQ(tix::LinkKeysGeladen, 0);

    // With the third error switch set the error reaches the caller.
    core::MaxFehler = 1;
    std::string nochmal;
    EXPECT_THROW(tix::Aktienordner_oeffnen(nochmal), core::RuntimeError);
    // MaxFehler is global; left at 1 it would let errors through in later tests too. EXPECT_THROW
    // goes on after a failure, so this line is reached either way.
    core::MaxFehler = 0;
}

TEST_F(StockFolder, OpeningTheOpenFolderAgainOnlyRereadsTheHeaderUnlessItIsLocked)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    int entladen = 0;
    // Set after the first opening, so the counter sees only the openings that follow.
    tix::AktienwahlEntladen = [&] { ++entladen; };

    // Change the header and the key list on disk: only the header is read again.
    Kopf k;
    // The three counts differ on purpose: 2 is the new header, 3 the key list already loaded and 1
    // the new key list. Each check thus shows which file was read.
    k.anzahl = 2;
    writeFile("AO1/stamm.dat", KopfBytes(k));
    writeFile("AO1/KEY/ALLE.KEY", KeyDatei({{1, "111", "A", "EINS"}}));
    EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(tix::OrdnerKopf.Anzahl, 2);
    EXPECT_EQ(tix::AlleKeys.Anzahl, 3);
    EXPECT_EQ(entladen, 0);

    // A lock in the header (its holder window exists) makes it a full opening again.
    auto handler = std::make_unique<SfHandler>();
    // The caption begins with the lock's title "Fremdprogramm", which is enough for the lock to
    // count as held.
    bus_->registerWindow("Fremdprogramm - Kurse", "fremd", handler.get());
    k.sperre = 1;
    k.sperrTitel = "Fremdprogramm";
    writeFile("AO1/stamm.dat", KopfBytes(k));
    EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(tix::AlleKeys.Anzahl, 1);
    EXPECT_EQ(entladen, 1);
    EXPECT_EQ(tix::AktienordnerPfad, pfad);
}

// A lock stays if its title begins the caption of another program's window, ignoring case, or if
// its handle belongs to such a window. This program's own main window does not count as a holder,
// neither by handle nor by caption. The folder is opened in either case; only the lock fields on
// disk and in OrdnerKopf depend on the outcome.
TEST_F(StockFolder, StaleLocksAreClearedAndLiveOnesStay)
{
    auto handler = std::make_unique<SfHandler>();
    const wm::Handle fremd = bus_->registerWindow("Kursprogramm 7.0", "fremd", handler.get());
    const wm::Handle eigen = bus_->registerWindow("VELTRAX/32", "tixmain", handler.get());
    ASSERT_NE(fremd, 0u);
    tix::MerkeHauptfensterHandle(eigen);

    struct Fall {
        const char* name;
        std::string titel;
        // The header has 16 bits for the holder's window, so the cases store only the low word of
        // a bus handle.
        int16_t fenster;
        // True if the lock must still be in the file after the opening.
        bool bleibt;
    };
    const std::vector<Fall> faelle = {
        {"caption of no window", "Anderes Programm", 0, false},
        {"caption prefix of a live window, any case", "KURSPROGRAMM", 0, true},
        {"handle of a live window", "Weg", static_cast<int16_t>(fremd & 0xFFFF), true},
        {"this program's own main window", "VELTRAX", static_cast<int16_t>(eigen & 0xFFFF), false},
        {"own handle but a live holder's caption", "Kursprogramm", static_cast<int16_t>(eigen & 0xFFFF), true},
    };
    for (const Fall& c : faelle) {
        tix::ResetAktienordner();
        // Told again after each reset, because the case with this program's own handle depends on
        // it.
        tix::MerkeHauptfensterHandle(eigen);
        Kopf k;
        k.sperre = 1;
        k.sperrFenster = c.fenster;
        k.sperrTitel = c.titel;
        std::string pfad = Standardordner("GESPERRT", k);
        // Read before the opening, which may rewrite the record.
        const std::string vorher = StammBytes("GESPERRT");
        EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0) << c.name;  // read whether locked or not
        EXPECT_EQ(tix::AktienordnerPfad, pfad) << c.name;
        const std::string nachher = StammBytes("GESPERRT");
        ASSERT_EQ(nachher.size(), 175u);
        if (c.bleibt) {
            // A live lock must leave the whole record untouched, not just the lock fields.
            EXPECT_EQ(nachher, vorher) << c.name;
            EXPECT_EQ(tix::OrdnerKopf.Sperre, 1) << c.name;
        } else {
            Bytes frei(175);
            // The expected record is the old one with only the lock emptied: two 16-bit values at
            // 141 and 143 and a text of 30 bytes from 145. A header written back with any other
            // change would fail here.
            frei.b = vorher;
            frei.i16(141, 0).i16(143, 0).text(145, "", 30);
            EXPECT_EQ(nachher, frei.b) << c.name;  // the rest of the record unchanged
            EXPECT_EQ(tix::OrdnerKopf.Sperre, 0) << c.name;
        }
    }
    // Comes from the second case: the title as it stands in the header, in capitals, followed by
    // its window number 0.
    EXPECT_TRUE(sfLogHat(logLines(), "Gesperrt von KURSPROGRAMM 0"));
}

// Without a usable bus nobody can tell whether the holder is still running, so the lock has to
// stay. The title "Irgendwer" belongs to no window; with a working bus such a lock is cleared.
TEST_F(StockFolder, WithoutABusNoLockIsCleared)
{
    // A bus folder open to everyone is refused, and such a bus finds no windows.
    std::filesystem::create_directories(folder() + "offen");
    // Set in a separate step, since the process umask can hold back rights when the folder is
    // created.
    std::filesystem::permissions(folder() + "offen", std::filesystem::perms::all);
    auto unbrauchbar = std::make_unique<wm::Bus>(folder() + "offen");
    ASSERT_FALSE(unbrauchbar->available());
    tix::SetzeFensterBus(unbrauchbar.get());
    Kopf k;
    k.sperre = 1;
    k.sperrTitel = "Irgendwer";
    std::string pfad = Standardordner("AO1", k);
    const std::string vorher = StammBytes("AO1");
    EXPECT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(StammBytes("AO1"), vorher);
    // The bus is passed as a plain pointer to a local object, so it is taken back before that
    // object is destroyed.
    tix::SetzeFensterBus(nullptr);
}

// kurs.dat is counted by its users: the first kursdat_oeffnen opens both file numbers, further
// calls only raise the count, and the files are closed when the count returns to 0.
TEST_F(StockFolder, KursDatStaysOpenWhileAnyUserHoldsIt)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    EXPECT_EQ(tix::KursDatei4, 0);
    tix::kursdat_oeffnen();
    tix::kursdat_oeffnen();
    EXPECT_NE(tix::KursDatei4, 0);
    EXPECT_NE(tix::KursDatei200, 0);
    EXPECT_EQ(tix::KursDateiBenutzer, 2);
    ASSERT_NE(tix::KursDateiSicht4(), nullptr);
    tix::kursdat_schliessen();
    EXPECT_EQ(tix::KursDateiBenutzer, 1);
    EXPECT_NE(tix::KursDatei4, 0);
    tix::kursdat_schliessen();
    EXPECT_EQ(tix::KursDatei4, 0);
    EXPECT_EQ(tix::KursDatei200, 0);
    EXPECT_EQ(tix::KursDateiSicht4(), nullptr);

    // One close too many does not leave the count below zero, so the next bracket holds.
    tix::kursdat_schliessen();
    EXPECT_EQ(tix::KursDateiBenutzer, 0);
    // Had the extra close left the count at -1, two openings would bring it to 1 and the single
    // close below to 0, shutting the file while one user still holds it.
    tix::kursdat_oeffnen();
    tix::kursdat_oeffnen();
    tix::kursdat_schliessen();
    EXPECT_NE(tix::KursDatei4, 0);
    tix::kursdat_schliessen();

    // A reader gives its use back; without an open folder kurs.dat is not opened at all.
    tix::Reihenfeld w;
    tix::lies_ordnerkurse(tix::lies_aktien2satz(1), tix::lies_aktien2satz(1).Reihenkeys(), 6, 10, 1, w);
    EXPECT_EQ(tix::KursDateiBenutzer, 0);
    EXPECT_EQ(tix::KursDatei4, 0);
    // An empty path stands for no open folder. The error must come before the user is counted, or
    // the count would stay at 1 without a file.
    tix::AktienordnerPfad.clear();
    EXPECT_THROW(tix::kursdat_oeffnen(), core::RuntimeError);
    EXPECT_EQ(tix::KursDateiBenutzer, 0);
}

// The series of security 1 read for a table of lengths and ranges, single values and blocks.
TEST_F(StockFolder, ReadsTheDailySeriesValueByValueAndInBlocks)
{
    struct Fall {
        int16_t tage;
        int32_t start, anzahl;
    };
    // A block holds 50 days, block b running from day 50 * (b - 1) + 1 to 50 * b, and the last day
    // read is start + anzahl - 1. Start 2 with 149 values therefore ends at day 150: days 2 to 50
    // are read singly, then 51 to 100 and 101 to 150 as blocks.
    const std::vector<Fall> faelle = {
        {250, 1, 120},  // blocks 1 and 2, days 101..120 singly
        {251, 1, 120},  // not a multiple of 50: every value singly
        {500, 2, 60},   // no whole block in days 2..61
        {500, 2, 149},  // days 2..50 singly, blocks 2 and 3
        {500, 1, 500},  // whole series
        {250, 5, 30},   // 50 values or fewer
    };
    for (const Fall& c : faelle) {
        // Some folders come up several times in a row; without the reset a repeated one would only
        // have its header read again.
        tix::ResetAktienordner();
        Kopf k;
        k.tage = c.tage;
        std::string pfad = Standardordner("T" + std::to_string(c.tage), k);
        ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
        const tix::Aktien2Satz s = tix::lies_aktien2satz(1);
        tix::Reihenfeld w;
        // The call takes the number of values before the first day, the other way round from the
        // table above.
        tix::lies_ordnerkurse(s, s.Reihenkeys(), 6, c.anzahl, c.start, w);
        // The field has an empty margin at both ends: values lie at 1 to anzahl, while 0 and
        // anzahl + 1 exist and stay 0.
        ASSERT_EQ(w.tageBis(), c.anzahl + 1);
        ASSERT_EQ(w.reihenBis(), 6);
        const std::array<int, 7> key = {0, 1, 2, 3, 4, 5, 6};
        // Wrong values are counted, so that a fault gives one message per case and not up to 3000
        // for 500 days and six series.
        int fehler = 0;
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(w(0, r), 0.0f);
            EXPECT_EQ(w(c.anzahl + 1, r), 0.0f);
            for (int j = 1; j <= c.anzahl; ++j)
                if (w(j, r) != Wert(key[r], c.start + j - 1)) ++fehler;
        }
        // Series 0 exists in the field but is not filled, since the series count from 1.
        for (int j = 0; j <= c.anzahl + 1; ++j) EXPECT_EQ(w(j, 0), 0.0f);
        EXPECT_EQ(fehler, 0) << "Tage " << c.tage << " start " << c.start << " anzahl " << c.anzahl;
    }
}

// Guards the borders between series: a day outside 1 to Tage must give 0 and not a value of the
// neighbouring key.
TEST_F(StockFolder, KeyZeroAndDaysOutsideTheSeriesStayZero)
{
    Kopf k;
    k.tage = 50;
    std::string pfad = Standardordner("AO1", k);
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    const tix::Aktien2Satz bayer = tix::lies_aktien2satz(2);  // keys 7, 8, 9, 0, 0, 0
    tix::Reihenfeld w;
    tix::lies_ordnerkurse(bayer, bayer.Reihenkeys(), 6, 20, 40, w);
    for (int j = 1; j <= 20; ++j) {
        // Value j is day 39 + j: with 50 days per series, j = 11 is the last day with a value and
        // j = 12 would be day 51.
        const int tag = 39 + j;
        const float close = tag <= 50 ? Wert(7, tag) : 0.0f;  // days past Tage belong to key 8
        EXPECT_EQ(w(j, 1), close) << j;
        EXPECT_EQ(w(j, 2), tag <= 50 ? Wert(8, tag) : 0.0f) << j;
        // Series 4 to 6 have key 0, meaning no series, and stay 0 on days inside the range as
        // well.
        for (int r = 4; r <= 6; ++r) EXPECT_EQ(w(j, r), 0.0f) << j;
    }
    // A start before day 1 leaves the days before it at 0.
    tix::lies_ordnerkurse(bayer, bayer.Reihenkeys(), 1, 5, -1, w);
    // Values 1 to 5 are days -1, 0, 1, 2 and 3, so the first real value stands at place 3 and
    // place 5 holds day 3.
    EXPECT_EQ(w(1, 1), 0.0f);
    EXPECT_EQ(w(2, 1), 0.0f);
    EXPECT_EQ(w(3, 1), Wert(7, 1));
    EXPECT_EQ(w(5, 1), Wert(7, 3));
    // The field was used with six series before; the call cuts it to the size asked for, so no old
    // series remain.
    EXPECT_EQ(w.reihenBis(), 1);
}

// A measure multiplies the values from the start of the range up to and including its own day, in
// all six series, the volume too. It counts only if it is of kind 1, belongs to the security and
// its day lies in the range.
TEST_F(StockFolder, CapitalMeasuresOfKindOneScaleTheHistoryUpToTheirDay)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    // Turns a day number of the folder into a date. It uses the calendar of the open folder and so
    // works only after the opening.
    auto datum = [](int tag) { return static_cast<int32_t>(tix::DatfileInTag(static_cast<int16_t>(tag))); };
    // The range is days 11 to 40. The measures lie on days 5, 20, 25, 41 and, for the other
    // security, 13; only the one on day 20 applies, to values 1 to 10.
    const int s = 11, n = 30;
    writeFile("AO1/kapital.re2", KapitalDatei({
                                     {"515100", datum(5), 0.1f, 1},       // before day s
                                     {"515100", datum(s + 9), 0.5f, 1},   // halves days s..s+9
                                     {"515100", datum(s + 14), 3.0f, 2},  // kind 2: not applied
                                     {"515100", datum(s + n), 0.1f, 1},   // after the last day
                                     {"575200", datum(s + 2), 0.2f, 1},   // another security
                                 }));
    const tix::Aktien2Satz basf = tix::lies_aktien2satz(1);
    tix::Reihenfeld w;
    tix::lies_ordnerkurse(basf, basf.Reihenkeys(), 6, n, s, w);
    for (int r = 1; r <= 6; ++r) {
        for (int j = 1; j <= n; ++j) {
            // Security 1 has the keys 1 to 6 in this order, so the series number can serve
            // directly as the key.
            const float roh = Wert(r, s + j - 1);
            EXPECT_FLOAT_EQ(w(j, r), j <= 10 ? roh * 0.5f : roh) << "r " << r << " j " << j;
        }
    }
    // The search itself: the measures between von and bis in key order.
    const auto m = tix::suche_kapital("515100  20240301", "515100  20240331", pfad + "/kapital.re2");
    // A key is the number padded to eight characters followed by year, month and day, so comparing
    // the texts also compares the dates.
    for (const auto& x : m) {
        EXPECT_GE(x.Schluessel, "515100  20240301");
        EXPECT_LE(x.Schluessel, "515100  20240331");
    }
}

TEST_F(StockFolder, CapitalSearchFindsTheRangeInFilesOfAnySize)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    const std::string datei = pfad + "/kapital.re2";
    // 200 measures on consecutive trading days of one security, and one of another.
    std::vector<Kapital> alle;
    for (int t = 1; t <= 200; ++t)
        alle.push_back({"515100", static_cast<int32_t>(tix::DatfileInTag(static_cast<int16_t>(t))), 1.0f, 1});
    // Appended last because its number is the higher one, which keeps the records in key order.
    alle.push_back({"575200", 45400, 1.0f, 1});
    writeFile("AO1/kapital.re2", KapitalDatei(alle));
    struct Fall {
        int von, bis;
        std::size_t treffer;
    };
    // Both ends belong to the range, so the hits are bis - von + 1: days 17 to 33 give 17. The
    // cases touch the first record, the last of the security and the middle.
    for (const Fall& c : std::vector<Fall>{{1, 200, 200}, {1, 1, 1}, {17, 33, 17}, {199, 200, 2}, {100, 100, 1}}) {
        const std::string v = "515100  " + tix::JJJJMMTT(tix::TagTextCache(static_cast<int16_t>(c.von)));
        const std::string b = "515100  " + tix::JJJJMMTT(tix::TagTextCache(static_cast<int16_t>(c.bis)));
        const auto m = tix::suche_kapital(v, b, datei);
        // Asserted because front() and back() need at least one hit.
        ASSERT_EQ(m.size(), c.treffer) << c.von << ".." << c.bis;
        EXPECT_EQ(m.front().Schluessel, v);
        EXPECT_EQ(m.back().Schluessel, b);
    }
    // One range lies behind the last key of the file and one before the first, so the search has
    // to stop at both ends.
    EXPECT_TRUE(tix::suche_kapital("999999  20240101", "999999  20250101", datei).empty());
    EXPECT_TRUE(tix::suche_kapital("000000  20240101", "000000  20250101", datei).empty());

    // A file of one record is searched as well.
    writeFile("AO1/kapital.re2", KapitalDatei({{"515100", 45400, 0.5f, 1}}));
    EXPECT_EQ(tix::suche_kapital("515100  20000101", "515100  20301231", datei).size(), 1u);
    // Without kapital.re2 there are no measures and the values stay uncorrected.
    EXPECT_TRUE(tix::suche_kapital("515100  20000101", "515100  20301231", pfad + "/fehlt.re2").empty());
}

TEST_F(StockFolder, KeyListsAreReadAsFarAsTheFileGoes)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    std::vector<Key> zehn;
    for (int i = 1; i <= 9; ++i) zehn.push_back({static_cast<int16_t>(i), std::to_string(i * 11), "K" + std::to_string(i), "NAME" + std::to_string(i)});
    writeFile("AO1/KEY/zehn.key", KeyDatei(zehn, 0, 2, 1000));
    writeFile("AO1/KEY/eins.key", KeyDatei({{3, "723610", "SIE", "SIEMENS"}}));

    tix::KeyListe l;
    tix::lies_keyliste("\\zehn.key", tix::kSpalteKuerzel | tix::kSpalteKurzname, l);
    EXPECT_EQ(l.Anzahl, 9);
    // The file header says 10 although the list has nine keys, so the header's count must not be
    // taken for the number of keys.
    EXPECT_EQ(tix::LetzterKeyKopf.Anzahl, 10);
    EXPECT_EQ(tix::LetzterKeyKopf.Anzahl2, 10);
    EXPECT_EQ(tix::LetzterKeyKopf.Ordnung2, 2);
    ASSERT_EQ(l.Kurzname.size(), 10u);
    EXPECT_EQ(l.Kurzname[9].Text, "NAME9       ");
    EXPECT_EQ(l.Kurzname[9].Nummer, 9);
    EXPECT_EQ(l.Kuerzel[4].Text, "K4    ");
    EXPECT_EQ(l.Kennummer.size(), 1u);

    tix::lies_keyliste("\\eins.key", tix::kSpalteKurzname, tix::PackKeys);
    EXPECT_EQ(tix::PackKeys.Anzahl, 1);
    // Nummer is the number of the security stored with the key (3), not the key's place in the
    // list (1).
    EXPECT_EQ(tix::PackKeys.Kurzname[1].Nummer, 3);

    // A name that would leave the folder is refused and the list is left empty.
    writeFile("geheim.key", KeyDatei(zehn));
    // The file does exist two levels above the KEY folder, so the refusal is due to the name and
    // not to a missing file. The list held nine keys before, which shows that it is emptied.
    tix::lies_keyliste("\\..\\..\\geheim.key", tix::kSpalteKurzname, l);
    EXPECT_EQ(l.Anzahl, 0);
    EXPECT_EQ(sfLogZahl(logLines(), "F:lies_keyliste"), 1);
    // A missing file too.
    tix::lies_keyliste("\\fehlt.key", tix::kSpalteKurzname, l);
    EXPECT_EQ(l.Anzahl, 0);
}

TEST_F(StockFolder, KeyListsOfTwentyThousandKeysAndMoreAreLoaded)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    std::vector<Key> viele;
    // The codes 100001 to 120500 have six digits each, so their order as text is their order as
    // numbers, as the bisection needs. The numbers repeat 1 to 3 for the folder's three
    // securities.
    for (int i = 1; i <= 20500; ++i) viele.push_back({static_cast<int16_t>(i % 3 + 1), std::to_string(100000 + i), "", "N" + std::to_string(i)});
    writeFile("AO1/KEY/ALLE.KEY", KeyDatei(viele, 0, 2));
    ASSERT_GE(std::filesystem::file_size(pfad + "/KEY/ALLE.KEY"), 560000u);
    tix::lies_keyliste("\\ALLE.KEY", tix::kSpalteKennummer | tix::kSpalteKurzname, tix::AlleKeys);
    EXPECT_EQ(tix::AlleKeys.Anzahl, 20500);
    EXPECT_EQ(tix::AlleKeys.Kurzname[20500].Text, "N20500      ");
    EXPECT_EQ(tix::AlleKeys.Kennummer[20001].Text, "120001  ");
    float nummer = 0;
    int16_t pos = 1;
    tix::suche_key("120001", nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
    // 20001 is divisible by 3, so the expected number is 1.
    EXPECT_EQ(nummer, static_cast<float>(20001 % 3 + 1));
}

TEST_F(StockFolder, SucheKeyScansShortListsAndBisectsSortedOnes)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);

    // Five keys: a linear scan from pos, which it moves to the key found.
    writeFile("AO1/KEY/ALLE.KEY", KeyDatei({{1, "500", "", ""}, {2, "100", "", ""}, {3, "ABC", "", ""},
                                             {4, "100", "", ""}, {5, "7", "", ""}},
                                            0, 2));
    tix::lies_keyliste("\\ALLE.KEY", tix::kSpalteKennummer, tix::AlleKeys);
    // No search returns -1, so the checks show that nummer was written.
    float nummer = -1;
    int16_t pos = 1;
    tix::suche_key("100", nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
    EXPECT_EQ(nummer, 2.0f);
    EXPECT_EQ(pos, 2);
    // Starting behind the first hit finds the next key with the same text, here key 4.
    pos = 3;
    tix::suche_key("100", nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
    EXPECT_EQ(nummer, 4.0f);
    EXPECT_EQ(pos, 4);
    pos = 5;
    tix::suche_key("100", nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
    // A search without a hit sets nummer to 0, clearing the 4 of the last one, and leaves pos
    // where it was.
    EXPECT_EQ(nummer, 0.0f);
    EXPECT_EQ(pos, 5);
    pos = 1;
    tix::suche_key("abc", nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
    EXPECT_EQ(nummer, 0.0f);  // exact text, case counts

    // 1000 keys sorted by number; two of them share the value 123456 in the middle of the list.
    std::vector<Key> sortiert;
    for (int i = 1; i <= 1000; ++i) {
        std::string code = std::to_string(103456 + i * 40);  // key 500 is 123456
        // The letter takes the place of 123496. As text "123456A" still sorts between "123456" and
        // "123536", so the list stays in order.
        if (i == 501) code = "123456A";
        sortiert.push_back({static_cast<int16_t>(i), code, "", ""});
    }
    writeFile("AO1/KEY/ALLE.KEY", KeyDatei(sortiert, 0, 2));
    tix::lies_keyliste("\\ALLE.KEY", tix::kSpalteKennummer, tix::AlleKeys);
    ASSERT_EQ(tix::AlleKeys.Anzahl, 1000);
    struct Fall {
        std::string code;
        // 0 means that the code is not in the list.
        float nummer;
    };
    // Key 501 was replaced, so 123496 is not in the list.
    for (const Fall& c : std::vector<Fall>{{"123456", 500}, {"123456A", 501}, {"103496", 1}, {"143456", 1000},
                                           {"123496", 0}, {"123456B", 0}, {"103536", 2}, {"143416", 999},
                                           {"123536", 502}, {"123416", 499}, {"99", 0}, {"999999", 0}}) {
        // Keys 1 and 2 must be found although pos points behind them: in a long list pos does not
        // limit the search.
        pos = 7;
        tix::suche_key(c.code, nummer, tix::AlleKeys.Anzahl, tix::AlleKeys.Kennummer, pos);
        EXPECT_EQ(nummer, c.nummer) << c.code;
        EXPECT_EQ(pos, 7) << c.code;  // the bisection leaves pos alone
    }
    // Every key of the list is found by its own text.
    int verfehlt = 0;
    for (int i = 1; i <= 1000; ++i) {
        // The stored text is padded to eight characters, while the cases above pass the bare code;
        // both must match.
        tix::suche_key(tix::AlleKeys.Kennummer[static_cast<std::size_t>(i)].Text, nummer, 1000,
                       tix::AlleKeys.Kennummer, pos);
        if (nummer != static_cast<float>(i)) ++verfehlt;
    }
    EXPECT_EQ(verfehlt, 0);
}

TEST_F(StockFolder, LinkKeyTableTakesTheColumnOfItsMode)
{
    std::string pfad = Standardordner("AO1");
    ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    writeFile("AO1/KEY/LINK.KEY", KeyDatei({{4, "515100", "BAS", "BASF AKTIE"}, {9, "575200", "BAY", "BAYER LEVERK"}}));
    struct Fall {
        int16_t modus;
        std::string erster, zweiter;
    };
    // Mode 0 takes the number, 1 the short code and 2 the name. All are brought to eight
    // characters, so "BASF AKTIE" is cut to "BASF AKT".
    for (const Fall& c : std::vector<Fall>{{0, "515100  ", "575200  "}, {1, "BAS     ", "BAY     "}, {2, "BASF AKT", "BAYER LE"}}) {
        // Cleared in each pass, so that the 1 below is the work of this call.
        tix::LinkKeysGeladen = 0;
        tix::lies_keydatei("\\LINK.KEY", c.modus);
        EXPECT_EQ(tix::LinkKeysGeladen, 1);
        EXPECT_EQ(tix::LinkKeyModus, c.modus);
        EXPECT_EQ(tix::LinkKeyAnzahl, 2);
        // Two keys make 53 entries: the spare entry 0, the keys at 1 and 2, and 50 more behind
        // them.
        EXPECT_EQ(tix::LinkKeys.size(), 3u + 50u);  // 0 .. count + 49
        EXPECT_EQ(tix::LinkKeys[1].Nummer, 4);
        EXPECT_EQ(tix::LinkKeys[1].Text, c.erster) << c.modus;
        EXPECT_EQ(tix::LinkKeys[2].Text, c.zweiter) << c.modus;
    }
    // Opening a folder forgets the table.
    std::string anderer = Standardordner("AO2");
    ASSERT_EQ(tix::Aktienordner_oeffnen(anderer), 0);
    EXPECT_EQ(tix::LinkKeysGeladen, 0);
    // Unlike lies_keyliste, which logs the refusal and empties its list, this function passes the
    // error to its caller.
    EXPECT_THROW(tix::lies_keydatei("\\..\\AO1\\KEY\\LINK.KEY", 0), core::RuntimeError);
}

TEST_F(StockFolder, AOrdnerDatGivesItsFirstItem)
{
    tix::AOrdnerListe = "vorher/";
    // There is no AOrdner.dat yet, and the list in force must survive that.
    tix::lies_aordner();
    EXPECT_EQ(tix::AOrdnerListe, "vorher/");
    writeFile("AOrdner.dat", "D:\\KURSE/\\daten\\AO2/,rest\r\n\\zweite/\r\n");
    tix::lies_aordner();
    // Only the text before the first comma of the first line counts. The slash ends each folder
    // within the list, so this item names two folders.
    EXPECT_EQ(tix::AOrdnerListe, "D:\\KURSE/\\daten\\AO2/");
}

// The list of stock folders on each kind of damage: named once, the list in force kept; the
// list of thousands of folders a search of many drives can find is read whole without a word.
TEST_F(StockFolder, AOrdnerDatNamesEachDamageOnceAndKeepsTheListInForce)
{
    std::string viele;
    // About 1.09 million characters in a single line. This must still pass, while the 11 MiB case
    // below is refused for its size.
    for (int i = 0; i < 5000; ++i) viele += "\\kurse\\ordner" + std::to_string(i) + std::string(200, 'x') + "/";
    vxtest::PruefeLeseschaeden(tix::Basispfad + "AOrdner.dat", {
        {"two folders", "D:\\KURSE/\\daten/\r\n", nullptr},
        {"five thousand long folder paths", viele + "\r\n", nullptr},
        {"an empty file", "", nullptr},
        {"control characters", std::string("D:\\KU\x01RSE/\r\n"), "Steuerzeichen"},
        {"NUL bytes in the line", "D:\\KURSE/" + std::string(64, '\0') + "\r\n", "Steuerzeichen"},
        {"cut inside the line", "D:\\KURSE/\\dat", "gekürzt"},
        {"grown past any list of folders", std::string(std::size_t{11} << 20, 'a') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        // Set before each reading, so that a case does not start with the list another one left
        // behind.
        tix::AOrdnerListe = "vorher/";
        tix::lies_aordner();
    }, hinweise_);
    writeFile("AOrdner.dat", std::string("D:\\KU\x01RSE/\r\n"));
    tix::AOrdnerListe = "vorher/";
    tix::lies_aordner();
    EXPECT_EQ(tix::AOrdnerListe, "vorher/");
    writeFile("AOrdner.dat", viele + "\r\n");
    tix::lies_aordner();
    // Compared whole, since a list cut short could still look valid.
    EXPECT_EQ(tix::AOrdnerListe, viele);
}

}  // namespace
