// The key monitor: new search keys are collected once per change, duplicates go, wpk.dat holds them.
#include "apps/feedadapter/wpk_anzeige.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"

#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/runtime/file_system.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// A library whose search slot holds whatever the test puts there.
class SuchBibliothek : public haplt::SpeicherBibliothek {
public:
    std::string slot0 = std::string(18, '\0');
    std::string stowpk(int16_t) override { return slot0; }
};

class WpkAnzeigeTest : public haplt::AdapterTest {
protected:
    SuchBibliothek such;
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.bibliothek = &such;
    }
    void suche(const std::string& key)
    {
        such.slot0 = key;
        such.slot0.resize(18, '\0');
    }
};

TEST_F(WpkAnzeigeTest, PollTakesTheKeyUpToItsZeroOnlyWhenItChanged)
{
    hapl::WpkAnzeige a(adapter);
    std::string neu;
    suche("846900");
    ASSERT_TRUE(a.abfragen(neu));
    EXPECT_EQ(neu, "846900");
    EXPECT_FALSE(a.abfragen(neu));
    suche("710000");
    ASSERT_TRUE(a.abfragen(neu));
    EXPECT_EQ(neu, "710000");
    suche("846900");
    EXPECT_TRUE(a.abfragen(neu));
}

TEST_F(WpkAnzeigeTest, DuplicatesOutKeepsEveryDistinctKeyOnceAndWritesWpkDat)
{
    EXPECT_EQ(hapl::WpkAnzeige::doppelteRaus({"B", "A", "B", "C", "C"}), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(hapl::WpkAnzeige::doppelteRaus({}).empty());

    hapl::WpkFenster f(adapter);
    EXPECT_EQ(f.windowTitle(), QString("WPK-Anzeige"));
    EXPECT_EQ(f.text1->text(), QString("100"));
    suche("B");
    f.tick();
    suche("A");
    f.tick();
    f.tick();
    ASSERT_EQ(f.list1->count(), 2);
    EXPECT_EQ(f.list1->item(0)->text(), QString("A"));  // sorted
    hapl::WpkAnzeige::schreiben({"A", "B"});
    EXPECT_EQ(core::fs::ReadBytes("wpk.dat").value_or(""), "A\r\nB\r\n");
}

// The typed interval: a text no timer interval can be is named, the interval in force stays and
// the field shows it again.
TEST_F(WpkAnzeigeTest, AnIntervalNoTimerCanHaveKeepsTheOneInForce)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // The notice is modal: close it as the user would.
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    hapl::WpkFenster f(adapter);
    const struct {
        const char* text;
        int intervall;
        bool genannt;
    } faelle[] = {{"250", 250, false}, {"1e40", 250, true}, {"-1e40", 250, true}, {"abc", 250, true},
                  {"0", 250, true},    {"600001", 250, true}, {"1,5", 250, true}, {"600000", 600000, false}};
    for (const auto& fall : faelle) {
        hinweise.clear();
        f.text1->setText(QString::fromUtf8(fall.text));
        f.check1->click();
        EXPECT_EQ(f.timer1->interval(), fall.intervall) << fall.text;
        EXPECT_EQ(hinweise.size(), fall.genannt ? 1u : 0u) << fall.text;
        if (fall.genannt) {
            EXPECT_EQ(f.text1->text().toStdString(), "250") << fall.text;
        }
    }
    tix::SetHinweisHook(nullptr);
}

}  // namespace
