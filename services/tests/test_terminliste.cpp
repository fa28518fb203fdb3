// The dates list: its file, the states the ticker tape gets, the window's buttons and the
// ticker tape through TermineLesen.
#include "services/terminliste.h"

#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Everything here runs against the fixture's fixed clock of 5 March 2024 10:00, so the expected
// states and texts hold only for that moment.
class TerminlisteTest : public vxtest::ProgramFolderTest {
protected:
    // Day t of March 2024 plus the time as a fraction of a day: um(5, 14, 30) is 5 March 2024
    // 14:30.
    static double um(int t, int h, int m) { return core::DateSerial(2024, 3, t) + core::TimeSerial(h, m, 0); }
};

TEST_F(TerminlisteTest, DateTextsAreReadStrictly)
{
    // zeit is the expected serial, with -1 for a text that has to be refused.
    struct Fall {
        const char* text;
        double zeit;
    };
    // Outer blanks, one-digit days and months, a two-digit year and a missing time (midnight) are
    // accepted. A day the month doesn't have, month 13, hour 24, dashes or one character too many
    // refuse the whole text rather than part of it.
    const Fall faelle[] = {{"05.03.2024 14:30", um(5, 14, 30)}, {" 5.3.2024 9:05 ", um(5, 9, 5)},
                           {"05.03.2024", um(5, 0, 0)},          {"05.03.24 14:30", um(5, 14, 30)},
                           {"31.02.2024 10:00", -1},             {"05.13.2024", -1},
                           {"05.03.2024 24:00", -1},             {"05-03-2024", -1},
                           {"05.03.2024 14:30x", -1},            {"", -1}};
    for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(tix::TerminZeit(f.text), f.zeit) << f.text;
}

// The lines stand out of time order on purpose. Seen from 10:00, the entry 30 minutes back stays
// and the one 61 minutes back goes; exactly seven days ahead stays and one minute more goes.
TEST_F(TerminlisteTest, TheTapeShowsDueNearAndUpcomingDatesInTimeOrder)
{
    // The fixture's clock: Tuesday 2024-03-05 10:00.
    writeFile("termine.txt", "\"12.03.2024 10:00\",\"in sieben Tagen\"\r\n"
                             "\"05.03.2024 09:30\",\"vor einer halben Stunde\"\r\n"
                             "\"05.03.2024 08:59\",\"vorbei\"\r\n"
                             "keine Zeile\r\n"
                             "\"05.03.2024 16:00\",\"Zinsentscheid, EZB\"\r\n"
                             "\"12.03.2024 10:01\",\"zu weit\"\r\n"
                             "\"06.03.2024 08:00\",\"Verfall\"\r\n");
    // Seven lines, one of them no date, give six: reading keeps past and far dates, which drop out
    // only on the way to the tape.
    EXPECT_EQ(tix::LiesTerminDatei().size(), 6u);
    tix::RegistriereTerminliste();
    tix::lade_termine();
    tix::zeige_termine();
    EXPECT_EQ(tix::LaufbandText,
              ">>> vor einer halben Stunde <<<>>> Zinsentscheid, EZB <<<>>> Verfall <<<>>> in sieben Tagen <<<");
    // Mode 2 goes with a list that holds an entry already due; the window test below, whose dates
    // all lie ahead, expects 1.
    EXPECT_EQ(tix::LaufbandModus, 2);
    std::vector<int16_t> zustaende;
    for (const auto& t : tix::Termine) zustaende.push_back(t.zustand);
    // In time order: 09:30 is due (2), 16:00 today is near (1), tomorrow and the seventh day are
    // merely upcoming (0).
    EXPECT_EQ(zustaende, (std::vector<int16_t>{2, 1, 0, 0}));
    // The list, the tape text and the mode are namespace variables that outlive the fixture, hence
    // the reset at the end.
    tix::ResetTermine();
}

// The appointments on each kind of damage: a line that is none is passed over, the others are
// read, and the file is named once and kept aside; a long list is read whole.
TEST_F(TerminlisteTest, TheAppointmentsFileNamesEachDamageAndReadsTheOtherLines)
{
    const std::string gut = "\"12.03.2024 10:00\",\"EZB, Zins\"\r\n\"05.03.2024 16:00\",\"Verfall\"\r\n";
    std::string viele;
    // Each line has 223 bytes, so the file comes to about 1.1 million bytes and still has to be
    // read whole.
    for (int i = 0; i < 5000; ++i) viele += "\"06.03.2024 08:00\",\"" + std::string(200, 't') + "\"\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::vector<tix::Termin> termine;
    // A row with nullptr is sound content that gives no notice; the others carry words the notice
    // has to contain.
    vxtest::PruefeLeseschaeden(folder() + "termine.txt", {
        {"two appointments", gut, nullptr},
        {"five thousand appointments with long texts", viele, nullptr},
        {"a date of the 31st of February", gut + "\"31.02.2024 10:00\",\"x\"\r\n", "Zeile 3: 31.02.2024 10:00 ist kein Datum"},
        {"a line without a date", "keine Zeile\r\n" + gut, "Zeile 1: keine Zeile ist kein Datum"},
        {"a control character", gut + "\"06.03.2024 08:00\",\"a\x01 b\"\r\n", "Zeile 3: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut + "\"06.03.20", "gekürzt"},
        {"grown past any list", std::string(21000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { termine = tix::LiesTerminDatei(); }, hinweise);
    // With the bad line in front, a count of 2 shows that reading goes on after it.
    writeFile("termine.txt", "keine Zeile\r\n" + gut);
    EXPECT_EQ(tix::LiesTerminDatei().size(), 2u);
    writeFile("termine.txt", viele);
    const auto alle = tix::LiesTerminDatei();
    ASSERT_EQ(alle.size(), 5000u);
    // The last text is compared in full because the count alone would not reveal a shortened
    // entry.
    EXPECT_EQ(alle.back().text, std::string(200, 't'));
    // The hook refers to the local hinweise, so it has to be taken out before that vector ends.
    tix::SetHinweisHook({});
}

TEST_F(TerminlisteTest, TheWindowEditsSavesAcknowledgesAndSilences)
{
    writeFile("termine.txt", "\"06.03.2024 08:00\",\"Verfall\"\r\n");
    // Set beforehand so that the 0 after the constructor proves that opening the window withdraws
    // an earlier acknowledgement.
    tix::TerminQuittiert = 1;
    tix::Terminliste f;
    EXPECT_EQ(tix::TerminQuittiert, 0);
    ASSERT_EQ(f.Liste->rowCount(), 1);
    EXPECT_EQ(f.Liste->item(0, 0)->text(), "06.03.2024 08:00");
    // A new row starts with the current time of the fixture's clock.
    f.B_Neu->click();
    ASSERT_EQ(f.Liste->rowCount(), 2);
    EXPECT_EQ(f.Liste->item(1, 0)->text(), "05.03.2024 10:00");
    f.Liste->item(1, 0)->setText("05.03.2024 11:15");
    // Double quotes delimit the fields of the file, so saving has to turn those in the text into
    // single ones; the comma may stay, since the field is quoted.
    f.Liste->item(1, 1)->setText("Rede \"Fed\", live");
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(readFile("termine.txt"), "\"06.03.2024 08:00\",\"Verfall\"\r\n\"05.03.2024 11:15\",\"Rede 'Fed', live\"\r\n");
    // Saving also refreshes the tape. The file keeps the order of the rows, the tape goes by time:
    // today 11:15 comes before tomorrow 08:00.
    EXPECT_EQ(tix::LaufbandText, ">>> Rede 'Fed', live <<<>>> Verfall <<<");
    EXPECT_EQ(tix::LaufbandModus, 1);

    // A row without a valid date keeps the file as it was.
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    QTimer schliessen;
    // A modal window opened during Speichern would hold the call until somebody closes it; the
    // timer fires in that window's own event loop and closes it.
    QObject::connect(&schliessen, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    schliessen.start(5);
    f.Liste->item(0, 0)->setText("morgen");
    EXPECT_FALSE(f.Speichern());
    schliessen.stop();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Kein gültiges Datum in Zeile 1: morgen (TT.MM.JJJJ hh:mm)");
    // Still the two entries of the earlier save: one bad row stops the whole save, not just its
    // own line.
    EXPECT_EQ(tix::LiesTerminDatei().size(), 2u);

    f.B_Quittieren->click();
    EXPECT_EQ(tix::TerminQuittiert, 1);
    // The box has the opposite sense of the variable: checked means sound, unchecked sets
    // TermineStumm to 1.
    f.Check1->setChecked(false);
    EXPECT_EQ(tix::TermineStumm, 1);
    f.Check1->setChecked(true);
    EXPECT_EQ(tix::TermineStumm, 0);
    tix::ResetTermine();
}

}  // namespace
