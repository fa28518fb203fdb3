/*
 * Drives the window helpers through real widgets, planted hooks and the log, and compares what
 * comes back with worked-out values. The helpers keep their hooks and settings in globals of tix,
 * so a test plants what it needs first and the fixture resets both modules afterwards. Where a
 * helper would wait for a user, a hook answers or a timer closes the window.
 */
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/window_helpers.h"
#include "core/testing/program_folder_test.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

namespace {

class WindowHelpersTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        // Some tests plant lambdas that hold references to their own locals, so such a hook must
        // not be called once its test has returned.
        tix::ResetWindowHelpers();
        tix::ResetBoxes();
        vxtest::ProgramFolderTest::TearDown();
    }
};

TEST_F(WindowHelpersTest, GridLayoutFitsWholeRowsAndTheScrollRange)
{
    const tix::ListenLayoutSatz l = tix::GitterLayout(2000, 300, 240, 100);
    EXPECT_EQ(l.ZeilenSichtbar, 8);  // 1700 / 240 = 7.08, + 0.99
    EXPECT_EQ(l.ZeilenGesamt, 100);
    EXPECT_EQ(l.ErsteZeile, 1);
    EXPECT_EQ(l.ZeilenGezeigt, 8);
    EXPECT_FLOAT_EQ(l.Zeilenhoehe, 240);
    // The last start row that still fills the view: 100 - 8 + 1 = 93.
    EXPECT_EQ(tix::GitterScrollMax(l), 93);

    const tix::ListenLayoutSatz wenig = tix::GitterLayout(2000, 300, 240, 3);
    EXPECT_EQ(wenig.ZeilenGezeigt, 3);
    // With fewer rows than fit, row 1 is the only start position.
    EXPECT_EQ(tix::GitterScrollMax(wenig), 1);
    // The header is taller than the window here (200 - 300 is negative), and one row must still
    // come out.
    EXPECT_EQ(tix::GitterLayout(200, 300, 240, 5).ZeilenSichtbar, 1);
}

TEST_F(WindowHelpersTest, OhneTrennerAndListRemoval)
{
    EXPECT_EQ(tix::OhneTrenner("12:34:56"), "123456");
    // Equals the first two characters "9:", those from the fourth on "5" and the last two "05", so
    // a one-digit hour keeps its colon.
    EXPECT_EQ(tix::OhneTrenner("9:05"), "9:505");
    QListWidget liste;
    liste.addItems({"Alarm DAX", "Alarm dax", "Bund", "DAX-Future"});
    // The search text may stand anywhere in an item and its case counts: "Alarm DAX" and
    // "DAX-Future" go, "Alarm dax" stays.
    tix::ListeEntferne(liste, "DAX");
    ASSERT_EQ(liste.count(), 2);
    EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Alarm dax"));
    EXPECT_EQ(liste.item(1)->text(), QStringLiteral("Bund"));
    QComboBox combo;
    combo.addItems({"a1", "b", "a2"});
    tix::ListeEntferne(combo, "a");
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(WindowHelpersTest, SetzeFontOnlyWithASizeAndOnTheParentWhenAsked)
{
    QWidget fenster;
    auto* label = new QLabel(&fenster);
    const QFont vorher = label->font();
    tix::SetzeFont(label, {"Courier", -1, 0}, 0);
    EXPECT_EQ(label->font(), vorher);
    tix::SetzeFont(label, {"Courier", -1, 12}, 0);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSize(), 12);
    tix::SetzeFont(label, {"Courier", 0, 15}, 1);
    EXPECT_EQ(fenster.font().pointSize(), 15);
    EXPECT_FALSE(fenster.font().bold());
    // The label was given its own size of 12 before, and Qt keeps that over a size set later on
    // the parent.
    EXPECT_EQ(label->font().pointSize(), 12);
}

TEST_F(WindowHelpersTest, EigenschaftAlleCopiesTheMaskToSistersOnly)
{
    std::vector<std::string> texte;
    tix::SetHinweisHook([&](const std::string& t) { texte.push_back(t); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 5; });
    // Entry 0 is a placeholder, as the helper counts from 1. Entries 1 to 3 are sisters because
    // the sign of the alias does not matter: 7, -7 and 7.
    std::vector<tix::SchwesterWP> wps = {
        {}, {7, 0x10 | 0x01, "DAX"}, {-7, 0x10 | 0x40 | 0x02, "DAX Kopie"}, {7, 0x04, "DAX 2"}, {8, 0x10, "Bund"},
        {0, 0x10, "Ohne"}, {0, 0x10, "Ohne 2"}};
    // The timed notice is closed as soon as it shows.
    QTimer zu;
    QObject::connect(&zu, &QTimer::timeout, [] {
        if (tix::MMsgTimerFenster()) tix::MMsgTimerFenster()->close();
    });
    // Interval 0 without single shot fires on every pass of an event loop, so one timer serves
    // each notice of the test.
    zu.start(0);
    std::vector<int16_t> geschrieben;
    auto schreib = [&](int16_t k) { geschrieben.push_back(k); };

    // Switching bit 64 off: only the sister that had it changes; other bits stay.
    EXPECT_EQ(tix::EigenschaftAlle(wps, 0x40, 1, schreib), 1);
    EXPECT_EQ(wps[2].Optionen, 0x10 | 0x02);
    EXPECT_EQ(wps[3].Optionen, 0x04);
    EXPECT_EQ(wps[4].Optionen, 0x10);
    // Sister 3 is written as well although its bits did not change; the returned count covers the
    // changed one alone.
    EXPECT_EQ(geschrieben, (std::vector<int16_t>{2, 3}));
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0], "Die Eigenschaft wurde bei 1 Wertpapieren ebenfalls geändert!\r\n1=DAX Kopie            ");
    EXPECT_EQ(tix::ZeitHinweisDauer, 5000);

    // Switching bit 16 on reaches the third sister; no notice when nothing changed.
    EXPECT_EQ(tix::EigenschaftAlle(wps, 0x10, 1, schreib), 1);
    EXPECT_EQ(wps[3].Optionen, 0x14);
    EXPECT_EQ(tix::EigenschaftAlle(wps, 0x10, 1, schreib), 0);
    EXPECT_EQ(texte.size(), 2u);

    // BisAlias 0 means no b.i.s ticker, hence no sisters.
    geschrieben.clear();
    EXPECT_EQ(tix::EigenschaftAlle(wps, 0x10, 5, schreib), 0);
    EXPECT_TRUE(geschrieben.empty());
    // Until now both entries with alias 0 carried bit 16, so there was nothing to copy. With it
    // cleared in the source, a wrong match on 0 would clear it in entry 6 too.
    wps[5].Optionen = 0;
    EXPECT_EQ(tix::EigenschaftAlle(wps, 0x10, 5, schreib), 0);
    EXPECT_EQ(wps[6].Optionen, 0x10);
    const auto log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "10:00:00 mit geändert DAX Kopie"), log.end());
}

TEST_F(WindowHelpersTest, A_B_SStopsForARestartAndKeepsASecondCallOut)
{
    int stopps = 0;
    tix::X_AbrufBeenden = [&] {
        ++stopps;
        // Calls back into the routine while it is still running; without its guard this would
        // recurse without end.
        tix::A_B_S();
    };
    tix::A_B_S();
    EXPECT_EQ(stopps, 1);
    EXPECT_EQ(tix::AbrufStopArt, 2);
    EXPECT_EQ(tix::A_B_S_Laeuft, 0);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"10:00:00 ->m5_2 Abr.Beenden", "10:00:00 A_B_S working",
                                                    "10:00:00 A_B_S exit"}));
}

TEST_F(WindowHelpersTest, SetzeDruckerLogsAnUnknownPrinterAndKeepsTheOld)
{
    // An empty name, as a screen setup holds it when no printer was ever chosen, is unknown too.
    for (const std::string name : {"Kein Drucker XYZ", ""}) {
        // Taken anew in each round, because the log still holds the line of the round before.
        std::vector<std::string> erwartet = logLines();
        erwartet.push_back("10:00:00 Drucker " + name + " unbekannt");
        tix::DruckerName = "Alt";
        tix::SetzeDrucker(name);
        EXPECT_EQ(tix::DruckerName, "Alt");
        EXPECT_EQ(logLines(), erwartet);
    }
}

}  // namespace
