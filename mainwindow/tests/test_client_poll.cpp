#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/testing/reader_damage.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form_logic.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A client of a server folder whose exchange files the test writes byte by byte.
class ClientPollTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetMainFormLogic();
        tix::ResetServerExchange();
        tix::ZeigerSchliessen = 1;
        for (const char* n : {"A", "B", "C"}) NeuesWertpapier(n);
        server = folder() + "server/";
        std::filesystem::create_directory(server);
        tix::ServerOrdner = server;
        tix::ServerModus = 2;
        zaehler.assign(9, '\0');
        tix::intake_hooks::liste_auffrischen = [this](int16_t s, int16_t) { ereignisse.push_back("L" + std::to_string(s)); };
        tix::intake_hooks::chart_auffrischen = [this](int16_t s, int16_t) { ereignisse.push_back("C" + std::to_string(s)); };
        tix::intake_hooks::MciBefehl = [this](const std::string& d) { ereignisse.push_back(d); };
    }
    void TearDown() override
    {
        tix::intake_hooks::liste_auffrischen = nullptr;
        tix::intake_hooks::chart_auffrischen = nullptr;
        tix::intake_hooks::MciBefehl = nullptr;
        tix::ServerOrdner.clear();
        tix::ServerModus = 0;
        QuoteFolderTest::TearDown();
    }
    void satz(const char* datei, int16_t s, const std::vector<uint8_t>& bytes)
    {
        const std::string pfad = server + datei;
        std::string inhalt = core::fs::ReadBytes(pfad).value_or("");
        const size_t pos = (s - 1) * bytes.size();
        if (inhalt.size() < pos + bytes.size()) inhalt.resize(pos + bytes.size(), '\0');
        inhalt.replace(pos, bytes.size(), std::string(bytes.begin(), bytes.end()));
        core::fs::ReplaceFile(pfad, inhalt);
    }
    void kurs(int16_t s, float last)
    {
        tix::KurszeileSatz z;
        z.Last = last;
        z.Bid = 7;
        std::vector<uint8_t> b(tix::kKurszeileBytes);
        tix::PackKurszeile(z, b);
        satz("QVM.rel", s, b);
    }
    void zeiger(int16_t s, int16_t art, int32_t bar1, int32_t tick)
    {
        tix::ZeigerSatz z;
        z.Art = art;
        z.Zeiger = {0, bar1, bar1 ? 2 : 0, bar1 ? 3 : 0};
        z.TickZeiger = tick;
        std::vector<uint8_t> b(tix::kZeigerSatzBytes);
        tix::PackZeigerSatz(z, b);
        satz("QVP.rel", s, b);
    }
    // Moves counter k (1 quote row, 2 tick pointer, 3 bar pointer) of security s, wrapping
    // 255 to 1 as the server does.
    void bewege(int16_t s, int k)
    {
        auto& c = zaehler[static_cast<size_t>(3 * (s - 1) + k - 1)];
        const int v = static_cast<uint8_t>(c) + 1;
        c = static_cast<char>(v >= 256 ? 1 : v);
        core::fs::ReplaceFile(server + "QVS.rel", zaehler);
    }
    std::string server;
    std::string zaehler;
    std::vector<std::string> ereignisse;
};

TEST_F(ClientPollTest, FirstPollLoadsEverythingQuietlyThenFollowsChanges)
{
    for (int16_t s = 1; s <= 3; ++s) {
        kurs(s, 10.0f * s);
        zeiger(s, 1, 0, 5 * s);
        bewege(s, 1);
        bewege(s, 2);
    }
    tix::WPTabelle[2].Optionen = 0x400;  // security 2 beeps
    ASSERT_TRUE(tix::ClientRunde());
    EXPECT_TRUE(ereignisse.empty());
    EXPECT_EQ(tix::ClientBereit, 1);
    EXPECT_EQ(tix::KurszeilenTabelle[3].Last, 30.0f);
    EXPECT_EQ(tix::WPTabelle[2].TickZeiger, 10);

    // Only the tick pointer of 2 moved: the pointers are read, the charts redrawn, no row read.
    tix::KurszeilenTabelle[2].Last = 99;
    zeiger(2, 1, 0, 11);
    bewege(2, 2);
    ASSERT_TRUE(tix::ClientRunde());
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"C2", "beep.wav"}));
    EXPECT_EQ(tix::KurszeilenTabelle[2].Last, 99.0f);
    EXPECT_EQ(tix::WPTabelle[2].TickZeiger, 11);
}

TEST_F(ClientPollTest, RecordCasesAfterTheFirstPoll)
{
    for (int16_t s = 1; s <= 3; ++s) bewege(s, 1);
    kurs(1, 1);
    kurs(2, 1);
    kurs(3, 1);
    ASSERT_TRUE(tix::ClientRunde());
    const int32_t ring1 = tix::IntervallTabelle[1][1].Zeiger;
    const int32_t tick1 = tix::WPTabelle[1].TickZeiger;

    // A counter run up to 255 and wrapped to 1 still differs from the previous poll's.
    for (int i = 0; i < 254; ++i) bewege(1, 1);
    ASSERT_TRUE(tix::ClientRunde());
    ereignisse.clear();
    bewege(1, 1);
    ASSERT_EQ(zaehler[0], '\x01');
    kurs(1, 42);
    // A quote row with last price 0 is copied but refreshes nothing.
    kurs(2, 0);
    bewege(2, 1);
    // A pointer record of kind 0 copies nothing and still redraws.
    zeiger(3, 0, 9, 9);
    bewege(3, 3);
    ASSERT_TRUE(tix::ClientRunde());
    EXPECT_EQ(tix::KurszeilenTabelle[1].Last, 42.0f);
    EXPECT_EQ(tix::KurszeilenTabelle[2].Bid, 7.0f);
    EXPECT_EQ(tix::WPTabelle[3].TickZeiger, 0);
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"L1", "C1", "C3"}));

    // A bar pointer of 0 for interval 1: only the tick pointer is taken.
    zeiger(1, 2, 0, 7);
    bewege(1, 3);
    ASSERT_TRUE(tix::ClientRunde());
    EXPECT_EQ(tix::WPTabelle[1].TickZeiger, 7);
    EXPECT_EQ(tix::IntervallTabelle[1][1].Zeiger, ring1);
    EXPECT_NE(tick1, 7);
}

TEST_F(ClientPollTest, UnreachableServerFolderFailsTheTickOnce)
{
    ASSERT_TRUE(tix::ClientRunde());
    std::filesystem::remove_all(server);
    EXPECT_FALSE(tix::ClientRunde());
    int fehler = 0;
    for (const auto& z : logLines()) fehler += z.find("F:TimerClient ") != std::string::npos;
    EXPECT_EQ(fehler, 1);
}

// The server mode's file on each kind of damage: normal mode, and the file named once.
TEST_F(ClientPollTest, TheServerModeFileNamesEachDamage)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    int16_t modus = -1;
    vxtest::PruefeLeseschaeden(folder() + "qvserver.dat", {
        {"a client", "2\r\n", nullptr},
        {"a mode no program knows", "7\r\n", "Zeile 1: 7 ist zu groß (höchstens 2)"},
        {"INF", "INF\r\n", "Zeile 1: INF"},
        {"letters", "abc\r\n", "Zeile 1: abc"},
        {"cut inside its line", "1", "gekürzt"},
        {"grown past its one line", std::string(5000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [&] { modus = tix::LiesServerModus(2); }, hinweise);
    writeFile("qvserver.dat", "7\r\n");
    EXPECT_EQ(tix::LiesServerModus(2), 0);
    writeFile("qvserver.dat", "2\r\n");
    EXPECT_EQ(tix::LiesServerModus(0), 2);
    tix::SetHinweisHook({});
}

// The update's list of files to delete on each kind of damage: a name that cannot be read is
// passed over, the others are deleted, the list is named once and goes; a long list reads whole.
TEST_F(ClientPollTest, TheUpdateDeleteListNamesEachDamage)
{
    std::string lang;
    for (int i = 0; i < 32767; ++i) lang += std::string(240, 'n') + std::to_string(i) + "\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "qvupdate.tok", {
        {"as the update writes it", "alt1.exe\r\nalt2.dll\r\n", nullptr},
        {"a name for every file of a folder", lang, nullptr},
        {"a control character", "alt1.exe\r\nal\x01t2.dll\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", "alt1.exe\r\nalt", "gekürzt"},
        {"grown past its names", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::UpdateResteLoeschen(); }, hinweise);
    writeFile("alt1.exe", "x");
    writeFile("alt2.dll", "x");
    writeFile("qvupdate.tok", "al\x01t1.exe\r\nalt2.dll\r\n");
    tix::ResetDateiMeldungen();
    tix::UpdateResteLoeschen();
    EXPECT_TRUE(std::filesystem::exists(folder() + "alt1.exe"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "alt2.dll"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.tok"));
    tix::SetHinweisHook({});
}

}  // namespace
