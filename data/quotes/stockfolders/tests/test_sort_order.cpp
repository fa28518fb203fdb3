#include "stock_fixture.h"

#include "core/input_boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/paths.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using SortOrder = sftest::StockFolderTest;

struct SoEingabe {
    std::string prompt, titel, vorgabe;
};

std::vector<std::string> soOhneZeit(const std::vector<std::string>& lines, const std::string& anfang)
{
    // Log lines begin with the time of day and a blank.
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const std::string text = l.size() > 9 ? l.substr(9) : l;
        if (text.rfind(anfang, 0) == 0) out.push_back(text);
    }
    return out;
}

// Folders found at start: 1-based as the loader hands them over.
std::vector<std::string> soGefunden(std::initializer_list<std::string> ordner)
{
    std::vector<std::string> g(1);
    g.insert(g.end(), ordner.begin(), ordner.end());
    return g;
}

TEST_F(SortOrder, SortDatOrdersTheFoundFoldersAndAppendsTheRest)
{
    const std::string a = tix::Arbeitsordner + "/KURSE/A";
    const std::string b = tix::Arbeitsordner + "/KURSE/B";
    const std::string c = tix::Arbeitsordner + "/KURSE/C";
    // Stored with "\" as machsortnames writes it; an item that names no folder is ignored.
    writeFile("sort.dat", core::PathToStored(b) + "\r\n" + tix::Arbeitsordner + "/KURSE/X\r\n" +
                              core::PathToStored(a) + "\r\n");
    std::vector<std::string> ordner(4);
    int16_t anzahl = 3;
    ASSERT_TRUE(tix::Sortnames(soGefunden({a, b, c}), ordner, anzahl));
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(ordner, (std::vector<std::string>{"", b, a, c}));
    EXPECT_EQ(soOhneZeit(logLines(), "sortiert:"),
              (std::vector<std::string>{"sortiert:1 " + b, "sortiert:2 " + a}));
    EXPECT_EQ(soOhneZeit(logLines(), "Lies sort.dat").size(), 1u);
}

TEST_F(SortOrder, RelativeItemsMatchOutsideClientModeAndCaseCounts)
{
    const std::string basf = tix::Arbeitsordner + "/KURSE/BASF";
    const std::string dax = tix::Arbeitsordner + "/KURSE/DAX";
    const std::string bmw = tix::Arbeitsordner + "/KURSE/BMW";
    // DAX relative to the working folder; BMW only differs in case.
    writeFile("sort.dat", core::PathToStored(tix::Arbeitsordner) + "\\KURSE\\bmw\r\nKURSE\\DAX\r\n");
    std::vector<std::string> ordner(4);
    int16_t anzahl = 3;
    ASSERT_TRUE(tix::Sortnames(soGefunden({basf, bmw, dax}), ordner, anzahl));
    EXPECT_EQ(ordner, (std::vector<std::string>{"", dax, basf, bmw}));
    EXPECT_EQ(soOhneZeit(logLines(), "sortiert:").size(), 1u);
}

TEST_F(SortOrder, ALineTakesEveryUntakenFolderItNamesOnce)
{
    const std::string a = tix::Arbeitsordner + "/KURSE/A";
    const std::string x = tix::Arbeitsordner + "/KURSE/X";
    // A found twice; the second line names A again, relative to the working folder: nothing left.
    writeFile("sort.dat", core::PathToStored(x) + "\r\nKURSE\\A\r\n" + core::PathToStored(a) + "\r\n");
    std::vector<std::string> ordner(5);
    int16_t anzahl = 4;
    ASSERT_TRUE(tix::Sortnames(soGefunden({a, x, a, x}), ordner, anzahl));
    EXPECT_EQ(ordner, (std::vector<std::string>{"", x, x, a, a}));
    EXPECT_EQ(soOhneZeit(logLines(), "sortiert:").size(), 4u);
}

TEST_F(SortOrder, ClientModeTakesTheServerOrderForTheServerFoldersAsSeenHere)
{
    tix::ServerModus = 2;
    const std::string server = folder() + "server";
    tix::ServerOrdner = server;
    // The server names its folders by its own drive; here they lie below the found folders' root.
    writeFile("server/sort.dat", "E:\\QV\\BETA\r\nE:\\QV\\ALPHA\r\nKURSE\\GAMMA\r\n");
    const std::string hier = "/mnt/qv/";
    std::vector<std::string> ordner(4);
    int16_t anzahl = 3;
    ASSERT_TRUE(tix::Sortnames(soGefunden({hier + "ALPHA", hier + "GAMMA", hier + "BETA"}), ordner, anzahl));
    // GAMMA matches by its last component; the relative form is not tried in client mode.
    EXPECT_EQ(ordner, (std::vector<std::string>{"", hier + "BETA", hier + "ALPHA", hier + "GAMMA"}));
    EXPECT_TRUE(soOhneZeit(logLines(), "Lies sort.dat").empty());
}

TEST_F(SortOrder, ClientModeAsksForTheServerPathWhenItsSortDatIsMissing)
{
    tix::ServerModus = 2;
    const std::string falsch = folder() + "falsch";
    const std::string richtig = folder() + "srv";
    writeFile("srv/sort.dat", "X:\\D\\ZWEI\r\nX:\\D\\EINS\r\n");
    tix::ServerOrdner = falsch;
    std::vector<SoEingabe> fragen;
    tix::SetEingabeHook([&](const std::string& p, const std::string& t, const std::string& v) {
        fragen.push_back({p, t, v});
        return richtig;
    });
    std::vector<std::string> ordner(3);
    int16_t anzahl = 2;
    ASSERT_TRUE(tix::Sortnames(soGefunden({"/d/EINS", "/d/ZWEI"}), ordner, anzahl));
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].prompt, "Bitte Suchpfad eingeben");
    EXPECT_EQ(fragen[0].titel, "Suchpfad");
    EXPECT_EQ(fragen[0].vorgabe, falsch);
    ASSERT_FALSE(hinweise_.empty());
    EXPECT_EQ(hinweise_[0], "Vermutlich stimmt der Suchpfad nicht !!" + tix::CRLF + falsch);
    EXPECT_EQ(tix::ServerOrdner, richtig);
    EXPECT_EQ(readFile("suchpfad.dat"), richtig + "\r\n");
    EXPECT_EQ(ordner, (std::vector<std::string>{"", "/d/ZWEI", "/d/EINS"}));
    tix::SetEingabeHook({});
}

TEST_F(SortOrder, AnEmptyAnswerLeavesTheFolderTableEmptyAndLoadsNoSecurity)
{
    tix::ServerModus = 2;
    tix::ServerOrdner = folder() + "nirgends";
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string&) { return std::string(); });
    std::vector<std::string> ordner(3);
    int16_t anzahl = 2;
    EXPECT_FALSE(tix::Sortnames(soGefunden({"/d/EINS", "/d/ZWEI"}), ordner, anzahl));
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(ordner, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(readFile("suchpfad.dat"), "");
    tix::SetEingabeHook({});
}

TEST_F(SortOrder, TheEndOfSortingGoesToTheLogFile)
{
    writeFile("sort.dat", "");
    tix::LogAufDisk = -1;
    tix::LogStarten();
    std::vector<std::string> ordner(2);
    int16_t anzahl = 1;
    ASSERT_TRUE(tix::Sortnames(soGefunden({"/d/EINS"}), ordner, anzahl));
    tix::LogStoppen();
    tix::LogAufDisk = 0;
    EXPECT_EQ(ordner[1], "/d/EINS");
    EXPECT_NE(readFile("Tix32.Log").find("ende von sort10:00:00"), std::string::npos);
}

TEST_F(SortOrder, UserWindowListsFillTheRowTables)
{
    for (const char* n : {"A", "B", "C", "D"}) NeuesWertpapier(n);
    std::vector<std::pair<int16_t, int16_t>> neu;
    int gitter = 0;
    tix::userfenster_neu = [&](int16_t a, int16_t b) { neu.emplace_back(a, b); };
    tix::UserfensterGitter = [&] { ++gitter; };
    auto pfad = [&](int wp) { return core::PathToStored(tix::WPOrdner[static_cast<std::size_t>(wp)]); };

    // Window 1 without sortu1.dat falls back to sort2.dat; unknown and differently cased items
    // are not rows.
    writeFile("sort2.dat", pfad(3) + "\r\n" + folder() + "Z\r\n" + pfad(1) + "\r\n" + folder() + "b\r\n");
    tix::AktUserfenster = 1;
    tix::lies_sortu();
    EXPECT_EQ(tix::UserZeilen, 2);
    EXPECT_EQ(tix::UserZeilenWP, (std::vector<int16_t>{0, 3, 1, 0, 0}));
    EXPECT_EQ(tix::UserZeileVonWP, (std::vector<int16_t>{0, 2, 0, 1, 0}));
    EXPECT_EQ(tix::UserZeilentexte.size(), 5u);
    EXPECT_EQ(gitter, 1);
    EXPECT_EQ(neu.size(), 1u);

    // sortu1.dat wins over sort2.dat.
    writeFile("sortu1.dat", pfad(4) + "\r\n");
    tix::lies_sortu();
    EXPECT_EQ(tix::UserZeilen, 1);
    EXPECT_EQ(tix::UserZeilenWP[1], 4);
    EXPECT_EQ(tix::UserZeileVonWP[3], 0);

    // Window 2 without sortu2.dat shows no rows and is repainted.
    tix::AktUserfenster = 2;
    tix::UserZeilentexte[1] = "alt";
    tix::lies_sortu();
    EXPECT_EQ(tix::UserZeilen, 0);
    EXPECT_EQ(tix::UserZeilenWP, (std::vector<int16_t>(5, 0)));
    EXPECT_EQ(tix::UserZeilentexte[1], "");
    EXPECT_EQ(neu.size(), 3u);
    EXPECT_EQ(neu.back(), (std::pair<int16_t, int16_t>{1, 1}));
    EXPECT_EQ(gitter, 2);

    // A screen setup without a user window fills the tables but fits no grid.
    writeFile("sortu2.dat", pfad(2) + "\r\n" + pfad(2) + "\r\n");
    tix::KeinUserfenster = 1;
    tix::lies_sortu();
    EXPECT_EQ(tix::UserZeilen, 2);
    EXPECT_EQ(tix::UserZeileVonWP[2], 2);
    EXPECT_EQ(gitter, 2);
    EXPECT_EQ(neu.size(), 3u);
}

TEST_F(SortOrder, SearchPathsFromSuchpfadDat)
{
    const std::string hier = tix::Arbeitsordner;
    // Without the file the current folder is the only path.
    EXPECT_EQ(tix::lies_suchpfade(), (std::vector<std::string>{hier}));

    // One trailing "\" goes; a second one stays.
    writeFile("suchpfad.dat", "D:\\DATEN\\\r\n/srv/kurse\\\\\r\n/opt/qv\r\n");
    EXPECT_EQ(tix::lies_suchpfade(), (std::vector<std::string>{hier, "DATEN", "/srv/kurse/", "/opt/qv"}));

    // 150 lines give a table of 100.
    std::string viele;
    for (int i = 1; i <= 150; ++i) viele += "/pfad" + std::to_string(i) + "\r\n";
    writeFile("suchpfad.dat", viele);
    auto p = tix::lies_suchpfade();
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(p[0], hier);
    EXPECT_EQ(p[99], "/pfad99");

    // Client mode: the file's lines only, the first is the server's folder.
    tix::ServerModus = 2;
    p = tix::lies_suchpfade();
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(p[0], "/pfad1");
    EXPECT_EQ(p[99], "/pfad100");
    EXPECT_EQ(tix::ServerOrdner, "/pfad1");
}

// The search paths on each kind of damage: a path with control characters is passed over and
// the file named once; a file of the hundred longest paths is read whole without a word.
TEST_F(SortOrder, SuchpfadDatNamesEachDamageOnceAndPassesTheBadPathOver)
{
    std::string lang;
    for (int i = 1; i <= 100; ++i) lang += "/kurse/" + std::string(250, 'p') + std::to_string(i) + "\r\n";
    std::vector<std::string> pfade;
    vxtest::PruefeLeseschaeden(tix::Basispfad + "suchpfad.dat", {
        {"two paths", "/srv/kurse\r\n/opt/qv\r\n", nullptr},
        {"a hundred long paths", lang, nullptr},
        {"control characters in a path", std::string("/srv/ku\x02rse\r\n/opt/qv\r\n"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"NUL bytes", "/opt/qv\r\n" + std::string(500, '\0') + "\r\n", "Zeile 2"},
        {"cut inside a line", "/srv/kurse\r\n/opt/q", "gekürzt"},
        {"grown past its hundred paths", std::string(70000, 'a') + "\r\n", "größer, als sie sein kann"},
    }, [&] { pfade = tix::lies_suchpfade(); }, hinweise_);
    writeFile("suchpfad.dat", std::string("/srv/ku\x02rse\r\n/opt/qv\r\n"));
    EXPECT_EQ(tix::lies_suchpfade(), (std::vector<std::string>{tix::Arbeitsordner, "/opt/qv"}));
    writeFile("suchpfad.dat", lang);
    pfade = tix::lies_suchpfade();
    ASSERT_EQ(pfade.size(), 100u);
    EXPECT_EQ(pfade[99], "/kurse/" + std::string(250, 'p') + "99");
}

TEST_F(SortOrder, AClientWithoutSuchpfadDatAsksOnceAndStoresTheAnswer)
{
    tix::ServerModus = 2;
    std::vector<SoEingabe> fragen;
    std::string antwort;
    tix::SetEingabeHook([&](const std::string& p, const std::string& t, const std::string& v) {
        fragen.push_back({p, t, v});
        return antwort;
    });
    // A cancelled question stores nothing, so the next start asks again.
    EXPECT_TRUE(tix::lies_suchpfade().empty());
    EXPECT_EQ(readFile("suchpfad.dat"), "");

    antwort = "/srv/qvserver";
    EXPECT_EQ(tix::lies_suchpfade(), (std::vector<std::string>{"/srv/qvserver"}));
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[1].prompt, "Suchpfad (ohne \\ am Ende)");
    EXPECT_EQ(fragen[1].titel, "C:\\ZENT");
    EXPECT_EQ(fragen[1].vorgabe, "");
    EXPECT_EQ(tix::ServerOrdner, "/srv/qvserver");
    EXPECT_EQ(readFile("suchpfad.dat"), "/srv/qvserver\r\n");

    tix::ServerOrdner.clear();
    EXPECT_EQ(tix::lies_suchpfade(), (std::vector<std::string>{"/srv/qvserver"}));
    EXPECT_EQ(fragen.size(), 2u);
    EXPECT_EQ(tix::ServerOrdner, "/srv/qvserver");
    tix::SetEingabeHook({});
}

}  // namespace
