/*
 * Checks the editing of a security's time zones, first through the dialog logic alone and then
 * through the real Qt forms. Each test that loads the form creates a security and sets AendernNr
 * to it beforehand, because the form works on the security named there. The zone and interval
 * tables are globals shared with the zone dialog, so the fixture resets them around each test.
 * Windows that block their caller are driven by timers started before the call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "datawindows/zones/zone_editor.h"
#include "datawindows/zones/zone_view.h"
#include "datawindows/zones/zones_form.h"
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "data/securities/folder_reader.h"
#include "datawindows/securities/neu_datei.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "datawindows/securities/neu_datei_zonen.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/testing/quote_folder_test.h"

namespace neu_datei_zonen_tests {

using tix::NeuDateiLogik;

class NeuDateiZonenTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        NeuDateiTest::SetUp();
        tix::ResetZonen();
        tix::ResetZonenEditor();
    }
    void TearDown() override
    {
        NeuDateiTest::TearDown();
        // The handlers are held outside the fixture and outlast a test, so they are emptied here
        // to keep one test's set-up from reaching the next.
        tix::NeuDateiHandler() = {};
        tix::ResetZonenEditor();
        tix::ResetZonen();
    }
    // The zone dialog as the user fills it: one zone from Monday 04.03.2024, 08:00 for 8 hours.
    static void ZoneEingeben(tix::Zones& form, bool speichern)
    {
        form.Text1->setText(QStringLiteral("040324"));
        form.Text2->setText(QStringLiteral("8"));
        form.Text3->setText(QStringLiteral("8"));
        // Command1 takes the zone over into the dialog's table. Only then does Command2 save it or
        // Command3 cancel, so the cancelled run also has an entered zone to discard.
        form.Command1->click();
        (speichern ? form.Command2 : form.Command3)->click();
    }
};

TEST_F(NeuDateiZonenTest, EditorGetsTheIntervalsAndCancelChangesNothing)
{
    vxtest::Geometrie g;
    g.minuten[3] = 480;  // one bar a day
    const int16_t s = NeuesWertpapier("ZONEN", g);
    tix::AendernNr = s;
    NeuDateiLogik d;
    d.Form_Load();
    bool gezeigt = false;
    EXPECT_FALSE(tix::ZonenKnopf(d, 0, [&] {
        gezeigt = true;
        EXPECT_EQ(tix::ZonenWPNr, s);
        EXPECT_EQ(tix::ZonenIntervalle[1], 60);
        EXPECT_EQ(tix::ZonenIntervalle[2], 240);
        // The third ring's 480 minutes are as long as the session, and the editor receives that as
        // -1, one bar per session, not as a number of minutes.
        EXPECT_EQ(tix::ZonenIntervalle[3], -1);
        // Zone 0 holds the session the rings were built with.
        EXPECT_EQ(tix::Zonen.Zone[0].ZHStartMinuten, 540);
        EXPECT_EQ(tix::Zonen.Zone[0].ZHMinutenDauer, 480);
        auto* form = new tix::Zones;
        ZoneEingeben(*form, false);
    }));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(tix::ZonenGeaendert, 0);
    EXPECT_EQ(tix::WPTabelle[s].Zeitzonen.ZAnzahl, 0);
    EXPECT_EQ(tix::WPTabelle[s].StartMinuten, 540);
    // Button 0 has given way to button 1 although the dialog was cancelled.
    EXPECT_TRUE(d.z.command11_1Sichtbar);
    EXPECT_FALSE(d.z.command11_0Sichtbar);
}

TEST_F(NeuDateiZonenTest, PendingChangesBlockTheEditor)
{
    const int16_t s = NeuesWertpapier("ZONEN");
    tix::AendernNr = s;
    NeuDateiLogik d;
    d.Form_Load();
    // One unsaved change is enough: the callback that would open the dialog must not run, and a
    // single notice takes its place.
    d.m.bezeichnung = true;
    bool gezeigt = false;
    EXPECT_FALSE(tix::ZonenKnopf(d, 0, [&] { gezeigt = true; }));
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(hinweise, std::vector<std::string>{tix::kZonenSperreText});
}

TEST_F(NeuDateiZonenTest, DerivedIntervalsOfEveryZone)
{
    const int16_t s = NeuesWertpapier("ZONEN");  // 60, 240, 480 minutes, 8-hour session
    tix::ZonenIntervalle[1] = 60;
    tix::ZonenIntervalle[2] = 240;
    tix::ZonenIntervalle[3] = -1;
    tix::ZonenTabelle t;
    t.ZAnzahl = 1;
    t.Zone[0].ZHMinutenDauer = 480;
    t.Zone[1].ZHMinutenDauer = 300;
    tix::LeiteZonenIntervalleAb(t, s);
    EXPECT_FLOAT_EQ(t.Zone[1].ZKInt[1], 60);
    EXPECT_EQ(t.Zone[1].ZKIntJeTag[1], 5);
    EXPECT_EQ(t.Zone[1].ZKIntJeTag[2], 1);  // 300 / 240 rounded
    // The interval -1 becomes the zone's own length, here 300 minutes, which gives one bar a day.
    EXPECT_FLOAT_EQ(t.Zone[1].ZKInt[3], 300);
    EXPECT_EQ(t.Zone[1].ZKIntJeTag[3], 1);
    EXPECT_EQ(t.Zone[0].ZKIntJeTag[2], 2);
    EXPECT_EQ(t.Zone[2].ZKIntJeTag[1], 0);  // outside the table: untouched
}

TEST_F(NeuDateiZonenTest, QuestionMarkShowsTheZoneViewOfTheChosenSecurity)
{
    NeuesWertpapier("ERSTE");
    const int16_t s = NeuesWertpapier("ZWEITE");
    tix::AendernNr = s;
    NeuDateiLogik d;
    d.Form_Load();
    d.Waehle(0, 1);
    ASSERT_EQ(d.GewaehlteNummer(), s);
    std::string titel;
    // Queued before the call, because ZonenAnsicht runs the window's event loop itself; the title
    // has to be read and the window closed from inside it, or the call would not return.
    QTimer::singleShot(0, qApp, [&] {
        if (tix::ZoneView* v = tix::ZoneViewFenster()) {
            titel = v->windowTitle().toStdString();
            v->close();
        }
    });
    tix::ZonenAnsicht(d);
    EXPECT_EQ(tix::ZonenWP, s);
    EXPECT_EQ(titel, tix::ZoneViewTitel(s));
}

// The whole path through the dialog form: "Zeitzonen bearbeiten" opens the zone dialog modally,
// a zone is added and saved, and the security's rings are rebuilt with the computed zones.
TEST_F(NeuDateiZonenTest, ZoneAddedThroughTheFormsRebuildsTheRings)
{
    vxtest::Geometrie g;
    g.minuten[3] = 480;
    const int16_t s = NeuesWertpapier("ZONEN", g);
    tix::InstalliereNeuDateiErweiterungen();
    tix::AendernNr = s;
    // A QPointer turns null when the dialog is destroyed, which the check before the closing click
    // relies on.
    QPointer<tix::NeuDatei> dialog(new tix::NeuDatei);
    dialog->show();
    ASSERT_TRUE(dialog->logik.z.command11_0Sichtbar);

    bool bearbeitet = false;
    QTimer fuellen;
    QObject::connect(&fuellen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* zones = qobject_cast<tix::Zones*>(w);
            if (!zones || !zones->isVisible() || bearbeitet) continue;
            // Set before the clicks, so that a tick arriving while they still run does not fill in
            // the form a second time.
            bearbeitet = true;
            ZoneEingeben(*zones, true);
        }
    });
    // The timer repeats because the zone dialog does not exist until the click below has opened
    // it; ticks before that find no visible form and do nothing.
    fuellen.start(10);
    dialog->Command11_Click(0);
    fuellen.stop();
    ASSERT_TRUE(bearbeitet);

    const tix::ZonenTabelle& t = tix::WPTabelle[s].Zeitzonen;
    ASSERT_EQ(t.ZAnzahl, 1);
    EXPECT_EQ(t.Zone[1].ZHStartMinuten, 480);
    // 45355 is 04.03.2024 as a day number counted from 30.12.1899.
    EXPECT_EQ(t.Zone[1].Splitdatum, 45355);
    // The 480-minute zone holds 480 / 60 = 8 bars of the first interval and one of the
    // session-long third.
    EXPECT_EQ(t.Zone[1].ZKIntJeTag[1], 8);
    EXPECT_EQ(t.Zone[1].ZKIntJeTag[3], 1);
    // Computed over the rebuilt rings: today's zone is zone 1, older bars lie in zone 0.
    EXPECT_EQ(t.ZLast[1], 1);
    EXPECT_EQ(t.ZFirst[1], 0);
    EXPECT_GT(t.Zone[1].ZKPoint[1], 1);
    // The security's own start moves with the new zone, from 540 (09:00) to 480 (08:00).
    EXPECT_EQ(tix::WPTabelle[s].StartMinuten, 480);
    EXPECT_EQ(tix::ZonenGeaendert, 0);
    EXPECT_FALSE(core::fs::Exists(folder() + "DUMMYALT"));
    EXPECT_FALSE(core::fs::Exists(folder() + "dummy.asc"));
    // The stored master record carries the zones.
    tix::WPTabelle[s].Zeitzonen = {};
    // The zones in memory were emptied just before, so the values checked below can only come from
    // what is read here.
    tix::LiesOrdner(s);
    EXPECT_EQ(tix::WPTabelle[s].Zeitzonen.ZAnzahl, 1);
    EXPECT_EQ(tix::WPTabelle[s].Zeitzonen.Zone[1].ZHStartMinuten, 480);
    if (dialog) dialog->Command3_Click();
}

}  // namespace neu_datei_zonen_tests
