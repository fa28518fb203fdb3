/*
 * Drives the zone editor's rules directly and then through the form Zones, against the global
 * working copy tix::Zonen, and checks the stored minutes, the notice texts and the two marks.
 * Bearbeitet belongs to one editor object, while ZonenGeaendert is the global that Ok and Abbruch
 * write for the caller. Because table, intervals and report are globals, the fixture resets them
 * around each test. A second editor in the same test therefore starts with fresh fields but sees
 * the zones the first one added.
 */
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/testing/reader_damage.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "datawindows/zones/zone_editor.h"
#include "datawindows/zones/zones_form.h"
#include "core/boxes.h"
#include "core/mmsg.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace zone_editor_tests {

// Expected dates are written as offsets from this day serial: - 7 is 26.02.2024, + 7 is
// 11.03.2024.
constexpr int32_t kMo040324 = 45355;  // Monday 2024-03-04

// Fixture with intervals of 1 minute, 15 minutes and one bar a day, which collects notices in
// meldungen instead of waiting for a user.
class ZoneEditorTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetZonen();
        tix::ResetZonenEditor();
        // Has to follow ResetZonenEditor, which sets the intervals to 0; with an interval of 0
        // NeueZone refuses every length.
        tix::ZonenIntervalle[1] = 1;
        tix::ZonenIntervalle[2] = 15;
        tix::ZonenIntervalle[3] = -1;
        // Message boxes are recorded and closed as soon as their modal loop runs.
        tix::SetHinweisHook([this](const std::string& t) {
            meldungen.push_back(t);
            // The close is queued rather than called, so it runs once the box's modal loop turns;
            // without it that loop would block the test. The null check covers a timer that fires
            // with no box open.
            QTimer::singleShot(0, qApp, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->close();
            });
        });
    }
    void TearDown() override
    {
        // Windows still open are closed and gone before the next test shows its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The hook captures this fixture, so it is removed before the fixture is destroyed.
        tix::SetHinweisHook({});
        tix::ResetZonenEditor();
        tix::ResetZonen();
        QuoteFolderTest::TearDown();
    }
    // Adds a zone through the editor's fields.
    bool Neu(tix::ZonenEditor& e, const std::string& datum, const std::string& start, const std::string& dauer)
    {
        // The date goes through Text1Geaendert as typed input does, so Command1Aktiv is true
        // before each attempt and a false afterwards comes from NeueZone.
        e.Text1Geaendert(datum);
        e.Text2 = start;
        e.Text3 = dauer;
        return e.NeueZone();
    }
    std::vector<std::string> meldungen;
};

TEST_F(ZoneEditorTest, ListLineShowsDateAndSession)
{
    tix::ZoneSatz z;
    z.Splitdatum = 38355;  // 2005-01-03
    // 540 minutes is 09:00, and 540 + 510 = 1050 minutes is 17:30.
    z.ZHStartMinuten = 540;
    z.ZHMinutenDauer = 510;
    EXPECT_EQ(tix::ZonenZeile(z), "03.01.2005\t09:00-17:30 ");
    tix::Zonen.ZAnzahl = 1;
    tix::Zonen.Zone[1] = z;
    const auto zeilen = tix::ZonenZeilen(tix::Zonen);
    // Zone 0 has a line of its own, so one dated zone gives two lines and zone 1 stands at index
    // 1.
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1], "03.01.2005\t09:00-17:30 ");
}

TEST_F(ZoneEditorTest, NewZoneTakesTheIntervalsAndOneBarADayForTheDailyInterval)
{
    tix::ZonenEditor e;
    e.Laden();
    ASSERT_TRUE(Neu(e, "040324", "9.5", "5"));
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(tix::Zonen.ZAnzahl, 1);
    const tix::ZoneSatz& z = tix::Zonen.Zone[1];
    EXPECT_EQ(z.Splitdatum, kMo040324);
    EXPECT_EQ(z.ZHStartMinuten, 570);
    EXPECT_EQ(z.ZHMinutenDauer, 300);
    EXPECT_FLOAT_EQ(z.ZKInt[1], 1);
    EXPECT_FLOAT_EQ(z.ZKInt[2], 15);
    // Interval 3 is -1, so its bar length becomes the session length: 5 hours are 300 minutes,
    // which gives 300, 20 and 1 bars a day for the three intervals.
    EXPECT_FLOAT_EQ(z.ZKInt[3], 300);
    EXPECT_EQ(z.ZKIntJeTag[1], 300);
    EXPECT_EQ(z.ZKIntJeTag[2], 20);
    EXPECT_EQ(z.ZKIntJeTag[3], 1);
    EXPECT_FALSE(e.Command1Aktiv);
    EXPECT_EQ(e.Bearbeitet, 1);
    e.Ok();
    EXPECT_NE(tix::ZonenGeaendert, 0);
}

TEST_F(ZoneEditorTest, ZonesStayInDateOrder)
{
    tix::ZonenEditor e;
    ASSERT_TRUE(Neu(e, "040324", "9", "8"));
    ASSERT_TRUE(Neu(e, "110324", "8", "9"));
    ASSERT_TRUE(Neu(e, "260224", "10", "6"));  // before both: becomes zone 1
    ASSERT_TRUE(Neu(e, "050324", "7", "10"));  // between zones 2 and 3
    // After the third call the order is 26.02., 04.03., 11.03.; the 05.03. then stops at zone 3
    // and moves only that one to 4.
    ASSERT_EQ(tix::Zonen.ZAnzahl, 4);
    EXPECT_EQ(tix::Zonen.Zone[1].Splitdatum, kMo040324 - 7);
    EXPECT_EQ(tix::Zonen.Zone[1].ZHStartMinuten, 600);
    EXPECT_EQ(tix::Zonen.Zone[2].Splitdatum, kMo040324);
    EXPECT_EQ(tix::Zonen.Zone[3].Splitdatum, kMo040324 + 1);
    EXPECT_EQ(tix::Zonen.Zone[3].ZHMinutenDauer, 600);
    EXPECT_EQ(tix::Zonen.Zone[4].Splitdatum, kMo040324 + 7);
    EXPECT_EQ(tix::Zonen.Zone[4].ZHStartMinuten, 480);
}

// The weekend check and the interval check both run before NeueZone gives up, so one attempt can
// produce two notices. It returns before its last lines, which is why the add button stays
// enabled.
TEST_F(ZoneEditorTest, WeekendAndUnfitLengthAreBothReportedAndNothingIsAdded)
{
    tix::ZonenIntervalle[2] = 25;
    tix::ZonenEditor e;
    EXPECT_FALSE(Neu(e, "030324", "9", "8"));  // a Sunday; 480 / 25 is not whole
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0], "Keine Zone am Wochenende beginnen lassen !");
    EXPECT_EQ(meldungen[1], "Keine passende Dauer für das vorgegebenen Minutenintervall 25Minuten !");
    EXPECT_EQ(tix::Zonen.ZAnzahl, 0);
    EXPECT_TRUE(e.Command1Aktiv);
    EXPECT_EQ(e.Bearbeitet, 1);
    meldungen.clear();
    EXPECT_FALSE(Neu(e, "090324", "9", "10"));  // a Saturday alone
    EXPECT_EQ(meldungen, std::vector<std::string>{"Keine Zone am Wochenende beginnen lassen !"});
}

// The zone on 11.03. is there first, since an accepted 04.03. would push it to place 2; an
// unchanged zone 1 shows that the refusal came before the shifting.
TEST_F(ZoneEditorTest, HoursBeyondTheZoneRecordAreNamedAndNoZoneMoves)
{
    struct Fall {
        const char* start;
        const char* dauer;
        const char* hinweis;  // the start of the one notice
    };
    // The minutes have to fit int16_t: 600 hours would be 36000 minutes, above 32767. A start may
    // be negative within that range, a length may not.
    const Fall faelle[] = {
        {"1e40", "8", "Startzeit (Std.) 1e40"},
        {"-1e40", "8", "Startzeit (Std.) -1e40"},
        {"600", "8", "Startzeit (Std.) 600"},
        {"9", "1e40", "Dauer (Std.) 1e40"},
        {"9", "-8", "Dauer (Std.) -8"},
    };
    tix::ZonenEditor e;
    ASSERT_TRUE(Neu(e, "110324", "8", "9"));
    const tix::ZoneSatz vorher = tix::Zonen.Zone[1];
    for (const Fall& c : faelle) {
        meldungen.clear();
        EXPECT_FALSE(Neu(e, "040324", c.start, c.dauer)) << c.start << " " << c.dauer;
        ASSERT_EQ(meldungen.size(), 1u) << c.start << " " << c.dauer;
        EXPECT_EQ(meldungen[0].rfind(c.hinweis, 0), 0u) << meldungen[0];
        ASSERT_EQ(tix::Zonen.ZAnzahl, 1);
        EXPECT_EQ(tix::Zonen.Zone[1].Splitdatum, vorher.Splitdatum);
        EXPECT_EQ(tix::Zonen.Zone[1].ZHStartMinuten, vorher.ZHStartMinuten);
    }
    meldungen.clear();
    EXPECT_TRUE(Neu(e, "040324", "9,5", "8"));  // a decimal comma
    EXPECT_EQ(tix::Zonen.Zone[1].ZHStartMinuten, 570);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(ZoneEditorTest, DuplicateDateIsRefusedAndKeepsEarlierEditsMarked)
{
    tix::ZonenEditor e;
    ASSERT_TRUE(Neu(e, "040324", "9", "8"));
    const tix::ZoneSatz vorher = tix::Zonen.Zone[1];
    EXPECT_FALSE(Neu(e, "040324", "10", "5"));
    EXPECT_EQ(meldungen, std::vector<std::string>{"Nicht zweimal dasselbe Datum eingeben !"});
    EXPECT_EQ(tix::Zonen.ZAnzahl, 1);
    EXPECT_EQ(tix::Zonen.Zone[1].ZHStartMinuten, vorher.ZHStartMinuten);
    // The slot after the last zone is untouched, so the refusal came before anything was written.
    EXPECT_EQ(tix::Zonen.Zone[2].Splitdatum, 0);
    // NeueZone restores the mark it found, here the 1 from the first zone, so Ok still reports
    // that zone.
    EXPECT_EQ(e.Bearbeitet, 1);
    e.Ok();
    EXPECT_EQ(tix::ZonenGeaendert, tix::kZonenGespeichert);
    // Without an earlier edit the refusal leaves nothing marked.
    tix::ZonenEditor f;
    // f has its own mark but shares tix::Zonen, so the date is a duplicate here too.
    EXPECT_FALSE(Neu(f, "040324", "10", "5"));
    EXPECT_EQ(f.Bearbeitet, 0);
}

TEST_F(ZoneEditorTest, EleventhZoneIsRefused)
{
    tix::ZonenEditor e;
    tix::Zonen.ZAnzahl = 10;
    // Ten weekly zones in ascending order, from 70 days to 7 days before 04.03.2024.
    for (int z = 1; z <= 10; ++z) tix::Zonen.Zone[z].Splitdatum = kMo040324 - 7 * (11 - z);
    EXPECT_FALSE(Neu(e, "110324", "9", "8"));
    EXPECT_EQ(meldungen, std::vector<std::string>{"Es sind maximal 10 Zonen möglich!"});
    EXPECT_EQ(tix::Zonen.ZAnzahl, 10);
    EXPECT_EQ(e.Bearbeitet, 0);
    // The full-table refusal runs to the end of NeueZone and so disables the button, unlike the
    // refusals that return early.
    EXPECT_FALSE(e.Command1Aktiv);
}

TEST_F(ZoneEditorTest, DeletingKeepsZoneZeroAndMovesTheRestDown)
{
    tix::ZonenEditor e;
    ASSERT_TRUE(Neu(e, "040324", "9", "8"));
    ASSERT_TRUE(Neu(e, "110324", "8", "9"));
    ASSERT_TRUE(Neu(e, "180324", "7", "10"));
    e.Bearbeitet = 0;

    EXPECT_FALSE(e.ZoneLoeschen(0));
    EXPECT_FALSE(e.ZoneLoeschen(-1));  // nothing selected
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Die erste Zone muß bleiben!", "Die erste Zone muß bleiben!"}));
    EXPECT_EQ(e.Bearbeitet, 0);

    ASSERT_TRUE(e.ZoneLoeschen(1));
    EXPECT_EQ(tix::Zonen.ZAnzahl, 2);
    EXPECT_EQ(tix::Zonen.Zone[1].Splitdatum, kMo040324 + 7);
    EXPECT_EQ(tix::Zonen.Zone[2].Splitdatum, kMo040324 + 14);
    // The element that was last keeps its old contents outside the table.
    EXPECT_EQ(tix::Zonen.Zone[3].Splitdatum, kMo040324 + 14);
    ASSERT_TRUE(e.ZoneLoeschen(2));  // the last line: the newest zone
    EXPECT_EQ(tix::Zonen.ZAnzahl, 1);
    EXPECT_EQ(tix::Zonen.Zone[1].Splitdatum, kMo040324 + 7);
    EXPECT_EQ(e.Bearbeitet, 1);
    e.Abbruch();
    EXPECT_EQ(tix::ZonenGeaendert, 0);
}

TEST_F(ZoneEditorTest, NewZonesFileFillsTheFieldsFromTheFirstMatchingLine)
{
    const int16_t wp = NeuesWertpapier("ABCD");
    // Lower case and padded with blanks: the comparison trims and upper-cases it to ABCDEF, which
    // ABC begins and ABCDEFGH does not. The line with AB would match too, but reading stops at the
    // first hit.
    tix::WPTabelle[wp].LorbaneTicker = "abcdef        ";
    tix::ZonenWPNr = wp;
    writeFile("newzones.dat",
              "XYZ;010105;7;8\r\n"
              "ABCDEFGH;020105;7;8\r\n"  // longer than the ticker: no match
              "ABC;030105;8;14;x;y\r\n"
              "AB;040105;9;9\r\n");
    tix::ZonenEditor e;
    e.Command1Aktiv = false;
    e.Laden();
    EXPECT_EQ(e.Text1, "030105");
    EXPECT_EQ(e.Text2, "8");
    EXPECT_EQ(e.Text3, "14");
    EXPECT_TRUE(e.Command1Aktiv);
    EXPECT_EQ(tix::Zonen.ZAnzahl, 0);

    writeFile("newzones.dat", " ;050105;6;12\r\n");  // an empty prefix matches every security
    tix::ZonenEditor leer;
    leer.CheckNewZones();
    EXPECT_EQ(leer.Text1, "050105");

    writeFile("newzones.dat", "QQQ;050105;6;12\r\n");
    tix::ZonenEditor ohne;
    ohne.CheckNewZones();
    EXPECT_EQ(ohne.Text1, "311204");
    EXPECT_EQ(ohne.Text2, "9");
    EXPECT_EQ(ohne.Text3, "11");
}

// The new-zones file on each kind of damage: a line with control characters is passed over and
// the file named once and kept aside; a long list is read to its matching line.
TEST_F(ZoneEditorTest, NewZonesFileNamesEachDamageAndReadsTheOtherLines)
{
    const int16_t wp = NeuesWertpapier("ABCD");
    tix::WPTabelle[wp].LorbaneTicker = "abcdef        ";
    tix::ZonenWPNr = wp;
    std::string viele;
    // None of the tickers X0 to X4999 begins ABCDEF, so the match is the very last line.
    for (int i = 0; i < 5000; ++i) viele += "X" + std::to_string(i) + ";010105;7;8\r\n";
    viele += "ABC;030105;8;14\r\n";
    std::vector<std::string> hinweise;
    // Captures a local by reference, so it is removed again before the test body ends.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string datum;
    vxtest::PruefeLeseschaeden(folder() + "newzones.dat", {
        {"one zone", "ABC;030105;8;14\r\n", nullptr},
        {"five thousand zones", viele, nullptr},
        {"a control character", "AB\x01 C;020105;7;8\r\nABC;030105;8;14\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "XYZ;010105;7;8\r\nQQ;03", "gekürzt"},
        {"grown past any list", std::string(3000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        tix::ZonenEditor e;
        e.CheckNewZones();
        datum = e.Text1;
    }, hinweise);
    tix::SetHinweisHook({});
    writeFile("newzones.dat", "AB\x01 C;020105;7;8\r\nABC;030105;8;14\r\n");
    tix::ZonenEditor e;
    e.CheckNewZones();
    EXPECT_EQ(e.Text1, "030105");
    writeFile("newzones.dat", viele);
    tix::ZonenEditor f;
    f.CheckNewZones();
    EXPECT_EQ(f.Text1, "030105");
}

// Without the file CheckNewZones returns before it touches a field; that is no fault and gives no
// notice.
TEST_F(ZoneEditorTest, MissingNewZonesFileKeepsTheDefaults)
{
    tix::ZonenEditor e;
    e.Laden();
    EXPECT_EQ(e.Text1, "311204");
    EXPECT_EQ(e.Text2, "9");
    EXPECT_EQ(e.Text3, "11");
}

// The form on the offscreen platform: typing, adding, the list and the report on "&OK".
TEST_F(ZoneEditorTest, FormAddsAZoneAndReportsItOnOk)
{
    // Set before the form is built, since its list is checked straight after construction.
    // Splitdatum 0 shows as 30.12.1899.
    tix::Zonen.Zone[0].ZHStartMinuten = 540;
    tix::Zonen.Zone[0].ZHMinutenDauer = 480;
    auto* form = new tix::Zones;
    // Turns null when the form is destroyed, which proves below that &OK closes and deletes it.
    QPointer<tix::Zones> offen(form);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Zeitzonen einteilen"));
    ASSERT_EQ(form->List1->count(), 1);
    EXPECT_EQ(form->List1->item(0)->text(), QString::fromUtf8("30.12.1899\t09:00-17:00 "));
    EXPECT_EQ(form->Text1->text(), QStringLiteral("311204"));

    form->Text1->setText(QStringLiteral("040324"));
    form->Text2->setText(QStringLiteral("8"));
    form->Text3->setText(QStringLiteral("10"));
    form->Command1->click();
    ASSERT_EQ(form->List1->count(), 2);
    EXPECT_EQ(form->List1->item(1)->text(), QString::fromUtf8("04.03.2024\t08:00-18:00 "));
    EXPECT_FALSE(form->Command1->isEnabled());
    form->Text1->setText(QStringLiteral("110324"));
    EXPECT_TRUE(form->Command1->isEnabled());

    form->List1->setCurrentRow(0);
    form->Command4->click();
    EXPECT_EQ(meldungen, std::vector<std::string>{"Die erste Zone muß bleiben!"});
    EXPECT_EQ(form->List1->count(), 2);

    form->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(offen.isNull());
    EXPECT_EQ(tix::ZonenGeaendert, tix::kZonenGespeichert);
    EXPECT_EQ(tix::Zonen.ZAnzahl, 1);
    EXPECT_EQ(tix::Zonen.Zone[1].ZHMinutenDauer, 600);
}

TEST_F(ZoneEditorTest, FormClosedWithXReportsNothing)
{
    // A value other than 0 beforehand, so that the 0 below must have been written by the cancel.
    tix::ZonenGeaendert = 5;
    auto* form = new tix::Zones;
    form->Text1->setText(QStringLiteral("040324"));
    // The default hours 9 and 11 apply: 660 minutes is 660 bars of 1 or 44 of 15, so the zone
    // fits.
    form->Command1->click();
    EXPECT_EQ(tix::Zonen.ZAnzahl, 1);
    form->Command3->click();
    EXPECT_EQ(tix::ZonenGeaendert, 0);
    // The edits stay in the working copy; the caller does not apply them.
    EXPECT_EQ(tix::Zonen.ZAnzahl, 1);
}

}  // namespace zone_editor_tests
