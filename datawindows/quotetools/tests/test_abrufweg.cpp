#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "datawindows/quotetools/abrufweg.h"
#include "data/securities/wp_satz.h"
#include "datawindows/quotetools/tests/notice_capture.h"
#include "data/testing/quote_folder_test.h"

using namespace tix;

namespace {

class AbrufwegTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::FangeHinweise(hinweise);
        SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            return antwort;
        });
    }
    void TearDown() override
    {
        SetHinweisHook({});
        SetFrageHook({});
        abrufweg_hooks::neustart = {};
        abrufweg_hooks::umstellen = {};
        QuoteFolderTest::TearDown();
    }
    // All of List1 that names the security moves to List2.
    static void waehle(AbrufwegLogik& l, int16_t wp)
    {
        for (int i = 0; i < static_cast<int>(l.List1.size()); ++i)
            if (AbrufwegLogik::Nummer(l.List1[i]) == wp) return l.Waehle(i);
        FAIL() << "not offered: " << wp;
    }
    std::vector<std::string> hinweise, fragen;
    int16_t antwort = kAntwortJa;
};

TEST_F(AbrufwegTest, FreezeAndThaw)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t k = NeuesWertpapier("K");
    WPTabelle[k].Boersenplatz = 4;
    WPTabelle[k].Art = wpart::Kombination;
    writeFile("K/stop.dat", "old content");  // frozen earlier: overwritten empty
    AbrufwegLogik f(1);
    f.Laden();
    EXPECT_EQ(f.List1.size(), 2u);
    waehle(f, a);
    waehle(f, k);
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Offen);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Sollen die Wertpapiere wirklich eingefroren werden ? ");
    EXPECT_EQ(core::fs::FileSize(folder() + "A/stop.dat"), 0);
    EXPECT_EQ(core::fs::FileSize(folder() + "K/stop.dat"), 0);
    EXPECT_EQ(WPTabelle[a].Art, wpart::Eingefroren);

    const int16_t c = NeuesWertpapier("C");  // not frozen: not offered for thawing
    AbrufwegLogik t(2);
    t.Laden();
    ASSERT_EQ(t.List1.size(), 2u);
    for (const auto& e : t.List1) EXPECT_NE(AbrufwegLogik::Nummer(e), c);
    t.Waehle(0);
    t.Waehle(0);
    t.Ausfuehren();
    EXPECT_FALSE(core::fs::Exists(folder() + "A/stop.dat"));
    EXPECT_FALSE(core::fs::Exists(folder() + "K/stop.dat"));
    EXPECT_EQ(WPTabelle[a].Art, wpart::Normal);
    EXPECT_EQ(WPTabelle[k].Art, wpart::Kombination);
}

TEST_F(AbrufwegTest, RemoveDeletesOnlyFoldersInsideTheDataFolder)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t b = NeuesWertpapier("B");
    // A folder entry pointing outside the data folder.
    const std::string draussen = folder() + "../aussen_h30_" + std::to_string(::getpid());
    core::fs::MakeDirs(draussen);
    core::fs::ReplaceFile(draussen + "/wichtig.txt", "x");
    WPOrdner[b] = draussen;
    bool neustart = false;
    abrufweg_hooks::neustart = [&] { neustart = true; };
    AbrufwegLogik f(0);
    f.Laden();
    waehle(f, a);
    waehle(f, b);
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Geschlossen);
    EXPECT_EQ(fragen.at(0), "Sollen die Wertpapiere wirklich entfernt werden ? (Das Programm wird anschließend neu gestartet) ");
    EXPECT_FALSE(core::fs::Exists(folder() + "A"));
    EXPECT_TRUE(core::fs::Exists(draussen + "/wichtig.txt"));
    EXPECT_EQ(WPTabelle[a].Art, wpart::Entfernt);
    EXPECT_TRUE(neustart);
    core::fs::Remove(draussen + "/wichtig.txt");
    core::fs::RemoveDir(draussen);
}

TEST_F(AbrufwegTest, NothingChosenNoOffsetOrNoChangeNothing)
{
    const int16_t a = NeuesWertpapier("A");
    AbrufwegLogik f(3);
    f.Laden();
    EXPECT_EQ(f.Text2, "0");
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Nichts);
    EXPECT_EQ(hinweise.back(), "Es wurden keine Wertpapiere ausgewählt!");
    waehle(f, a);
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Nichts);
    EXPECT_EQ(hinweise.back(), "Es wurde kein Offset in Minuten eingetragen!");
    f.Text2 = "15";
    antwort = kAntwortNein;
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Nichts);
    EXPECT_EQ(fragen.back(), "Sollen die Wertpapiere wirklich umgestellt werden ? ");
    EXPECT_EQ(WPTabelle[a].StartMinuten, 540);
    // A shift past the end of the day is refused before anything changes.
    antwort = kAntwortJa;
    f.Text2 = "900";
    const double basis = IntervallTabelle[1][a].Basis;
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Nichts);
    EXPECT_EQ(WPTabelle[a].StartMinuten, 540);
    EXPECT_EQ(IntervallTabelle[1][a].Basis, basis);
}

TEST_F(AbrufwegTest, AShiftOrSessionBeyondItsFieldIsNamedAndNothingMoves)
{
    struct Fall {
        int modus;
        const char* text2;
        const char* text3;
        const char* hinweis;  // the start of the one notice
    };
    const Fall faelle[] = {
        {3, "1e40", "", "Offset in Minuten 1e40"},
        {3, "-1e40", "", "Offset in Minuten -1e40"},
        {3, "1440", "", "Offset in Minuten 1440"},
        {3, "abc", "", "Es wurde kein Offset in Minuten eingetragen!"},
        {4, "1e40", "8", "Startzeit Stunden 1e40"},
        {4, "9", "-1e40", "Dauer Stunden -1e40"},
    };
    const int16_t a = NeuesWertpapier("A");
    bool gerufen = false;
    abrufweg_hooks::umstellen = [&](const std::vector<int16_t>&, float, float) {
        gerufen = true;
        return std::vector<int16_t>{};
    };
    for (const Fall& c : faelle) {
        hinweise.clear();
        fragen.clear();
        AbrufwegLogik f(c.modus);
        f.Laden();
        waehle(f, a);
        f.Text2 = c.text2;
        f.Text3 = c.text3;
        EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Nichts) << c.text2;
        ASSERT_EQ(hinweise.size(), 1u) << c.text2;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
        EXPECT_TRUE(fragen.empty()) << c.text2;
        EXPECT_EQ(WPTabelle[a].StartMinuten, 540);
        if (c.modus == 3) {
            EXPECT_EQ(f.OffsetMinuten, 0);
        }
    }
    EXPECT_FALSE(gerufen);
}

TEST_F(AbrufwegTest, TimeShiftMovesStartAndBasesButNotZonedOnes)
{
    const int16_t a = NeuesWertpapier("A");
    const int16_t z = NeuesWertpapier("Z");
    WPTabelle[z].Zeitzonen.ZAnzahl = 2;
    const double basis = IntervallTabelle[2][a].Basis, cp = IntervallTabelle[3][a].Checkpoint;
    struct Fall {
        const char* offset;
        int16_t start;
        const char* text;
    };
    const Fall faelle[] = {{"15", 555, "Die Wertpapiere wurden um  15 Minuten vorgestellt"},
                           {"-30", 525, "Die Wertpapiere wurden um -30 Minuten zurückgestellt"}};
    double summe = 0;
    for (const Fall& fall : faelle) {
        AbrufwegLogik f(3);
        f.Laden();
        waehle(f, a);
        waehle(f, z);
        f.Text2 = fall.offset;
        hinweise.clear();
        EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Geschlossen);
        summe += f.OffsetMinuten;
        EXPECT_EQ(WPTabelle[a].StartMinuten, fall.start);
        EXPECT_DOUBLE_EQ(IntervallTabelle[2][a].Basis, basis + summe / 1440.0);
        EXPECT_DOUBLE_EQ(IntervallTabelle[3][a].Checkpoint, cp + summe / 1440.0);
        EXPECT_EQ(WPTabelle[z].StartMinuten, 540);
        // The question's text reaches the notice hook too.
        ASSERT_EQ(hinweise.size(), 3u);
        EXPECT_EQ(hinweise[1], "Keine Wertpapiere mit Zonen!");
        EXPECT_EQ(hinweise[2], fall.text);
    }
}

TEST_F(AbrufwegTest, StartTimeSearch)
{
    const int16_t s510 = NeuesWertpapier("A");
    WPTabelle[s510].StartMinuten = 510;
    const int16_t s540 = NeuesWertpapier("B");
    const int16_t s570 = NeuesWertpapier("C");
    WPTabelle[s570].StartMinuten = 570;
    const int16_t s600 = NeuesWertpapier("D");
    WPTabelle[s600].StartMinuten = 600;
    const int16_t zon = NeuesWertpapier("E");
    WPTabelle[zon].Zeitzonen.ZAnzahl = 1;
    AbrufwegLogik f(3);
    f.Laden();
    f.StartzeitSuchen("8.5-9.5");
    std::vector<int16_t> gewaehlt;
    for (const auto& e : f.List2) gewaehlt.push_back(AbrufwegLogik::Nummer(e));
    EXPECT_EQ(gewaehlt, (std::vector<int16_t>{s510, s540, s570}));
    EXPECT_EQ(hinweise.back().substr(0, 20), "Bitte durch Anklicke");
    f.ListeLeeren();
    EXPECT_TRUE(f.List2.empty());
    EXPECT_EQ(f.List1.size(), 5u);
    f.StartzeitSuchen("9");
    ASSERT_EQ(f.List2.size(), 1u);
    EXPECT_EQ(AbrufwegLogik::Nummer(f.List2[0]), s540);
    // Moving back appends at the end of List1.
    f.Zurueck(0);
    EXPECT_EQ(AbrufwegLogik::Nummer(f.List1.back()), s540);
}

TEST_F(AbrufwegTest, SessionDialogModeSkipsZonedOnes)
{
    const int16_t z = NeuesWertpapier("Z");
    WPTabelle[z].Zeitzonen.ZAnzahl = 1;
    bool gerufen = false;
    abrufweg_hooks::umstellen = [&](const std::vector<int16_t>& l, float, float) {
        gerufen = true;
        return std::vector<int16_t>(l.size(), 0);
    };
    AbrufwegLogik f(4);
    f.Laden();
    EXPECT_EQ(f.Text2, "9");
    waehle(f, z);
    EXPECT_EQ(f.Ausfuehren(), AbrufwegLogik::Ergebnis::Offen);
    EXPECT_FALSE(gerufen);
    EXPECT_TRUE(f.List3.empty());
    EXPECT_EQ(hinweise.back(), "Keine Wertpapiere mit Zonen!");

    const int16_t a = NeuesWertpapier("A");
    std::vector<int16_t> liste;
    abrufweg_hooks::umstellen = [&](const std::vector<int16_t>& l, float start, float stunden) {
        liste = l;
        EXPECT_FLOAT_EQ(start, 8.5f);
        EXPECT_FLOAT_EQ(stunden, 9);
        return std::vector<int16_t>{-1, 3};
    };
    AbrufwegLogik g(4);
    g.Laden();
    waehle(g, z);
    waehle(g, a);
    g.Text2 = "8.5";
    g.Text3 = "9";
    g.Ausfuehren();
    EXPECT_EQ(liste, (std::vector<int16_t>{-1, a}));
    ASSERT_EQ(g.List3.size(), 2u);
    EXPECT_EQ(g.List3[1], "keine Änderung notwendig!");
}

}  // namespace
