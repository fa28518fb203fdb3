#include "core/update_check.h"
#include "core/runtime/runtime_error.h"

#include "core/boxes.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::string ucTestSha(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

class UpdateCheckTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetUpdateCheck();
        tix::ResetBoxes();
        tix::UpdateHinweis = [this](const std::string& t) { notices.push_back(t); };
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            questions.push_back(t);
            return answer;
        });
        tix::InternetUpdateDirekt = [this] { ++downloads; };
    }
    void TearDown() override
    {
        tix::ResetUpdateCheck();
        tix::ResetBoxes();
        ProgramFolderTest::TearDown();
    }
    // A stand-in update program that leaves a marker when it runs.
    std::string writeUpdateProgram()
    {
        const std::string script = "#!/bin/sh\ntouch '" + folder() + "ran.txt'\n";
        writeFile("qvupdate.exe", script);
        std::filesystem::permissions(folder() + "qvupdate.exe", std::filesystem::perms::owner_all);
        return script;
    }
    bool ran()
    {
        for (int i = 0; i < 300 && !std::filesystem::exists(folder() + "ran.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(folder() + "ran.txt");
    }
    bool hasLog(const std::string& line)
    {
        for (const auto& l : logLines())
            if (l == "10:00:00 " + line) return true;
        return false;
    }

    std::vector<std::string> notices;
    std::vector<std::string> questions;
    int16_t answer = tix::kAntwortJa;
    int downloads = 0;
};

TEST_F(UpdateCheckTest, VersionNumbers)
{
    EXPECT_EQ(tix::VersionsZahl("5"), 0);
    EXPECT_EQ(tix::VersionsZahl("5.28"), 5028000);
    EXPECT_EQ(tix::VersionsZahl("5.28.3"), 5028003);
    EXPECT_EQ(tix::VersionsZahl(" 2.x.7"), 2000007);
}

TEST_F(UpdateCheckTest, NewerVersionTellsAndOffersTheDownload)
{
    writeFile("qvupdate.inf", "1.0.1\r\n12345\r\n");
    tix::UpdatePruefen("qvupdate.inf");
    const std::vector<std::string> expected = {
        "10:00:00 Test Update Version", "10:00:00 Version:1.0.1",    "10:00:00 Länge: 12345",
        "10:00:00 Eigene Version 1000000", "10:00:00 Es gibt neueres Update",
    };
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(tix::UpdateLaenge, 12345);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Es ist ein neueres Programmupdate im Internet vorhanden - bitte laden und installieren!!");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Soll das Update nun sofort geladen werden (Kursabruf läuft parallel weiter)");
    EXPECT_EQ(downloads, 1);

    answer = tix::kAntwortNein;
    tix::UpdatePruefen("qvupdate.inf");
    EXPECT_EQ(downloads, 1);
}

TEST_F(UpdateCheckTest, AlreadyDownloadedCurrentOrOlderVersionAsksNothing)
{
    writeFile("qvupdate.exe", "12345");
    writeFile("qvupdate.inf", "2.0\r\n5\r\n");
    tix::UpdatePruefen("qvupdate.inf");
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(questions.empty());

    writeFile("qvupdate.inf", "1.0.0\r\n5\r\n");
    tix::UpdatePruefen("qvupdate.inf");
    EXPECT_EQ(logLines().back(), "10:00:00 Update=aktuelle Programmversion");

    writeFile("qvupdate.inf", "7\r\n5\r\n");
    tix::UpdatePruefen("qvupdate.inf");
    EXPECT_EQ(logLines().back(), "10:00:00 Es gibt ein älteres Update");
    EXPECT_TRUE(questions.empty());

    writeFile("qvupdate.inf", "1.2\r\n");
    EXPECT_THROW(tix::UpdatePruefen("qvupdate.inf"), core::RuntimeError);
    tix::UpdatePruefen("fehlt.inf");
}

// qvupdate.inf on each kind of damage: named once, the check ends without a question; each line at
// its longest is read whole, a file grown past its three lines is not read.
TEST_F(UpdateCheckTest, TheInfoFileNamesItsDamageAndIsBoundByItsLines)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string zahl(21, '0');
    std::string sha;
    for (int i = 0; i < 32; ++i) sha += "ab ";
    const std::string lang = zahl + "1." + zahl + "0." + zahl + "0\r\n" + std::string(13, ' ') + "2147483647\r\n" + sha + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "qvupdate.inf", {
        {"the running version", "1.0.0\r\n5\r\n", nullptr},
        {"every line at its longest", lang, nullptr},
        {"a length no number can hold", "1.0.1\r\n1e39\r\n", "Zeile 2: 1e39 ist zu groß"},
        {"a negative length", "1.0.1\r\n-5\r\n", "Zeile 2: -5 ist zu klein"},
        {"a control character", "1.0\x01.1\r\n5\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"the version only", "1.0.1\r\n", "vor dem Ende ihres Inhalts"},
        {"grown past its lines", lang + std::string(400, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        try {
            tix::UpdatePruefen("qvupdate.inf");
        } catch (const core::RuntimeError&) {
        }
    }, hinweise);
    EXPECT_TRUE(questions.empty());
    writeFile("qvupdate.inf", lang);
    std::string hex;
    for (int i = 0; i < 32; ++i) hex += "ab";
    EXPECT_EQ(tix::UpdatePruefsumme(), hex);
    tix::SetHinweisHook({});
}

TEST_F(UpdateCheckTest, GenuineUpdateRunsOnlyAfterYes)
{
    const std::string program = writeUpdateProgram();
    writeFile("qvupdate.inf", "2.0\r\n" + std::to_string(program.size()) + "\r\n" + ucTestSha(program) + "\r\n");

    answer = tix::kAntwortOhne;
    tix::UpdateBeimEnde();
    EXPECT_EQ(questions.size(), 1u);
    answer = tix::kAntwortNein;
    tix::UpdateBeimEnde();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder() + "ran.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "qvupdate.exe"));

    answer = tix::kAntwortJa;
    tix::UpdateBeimEnde();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2], "Soll das Update nun installiert werden ?");
    EXPECT_TRUE(ran());
}

TEST_F(UpdateCheckTest, WrongOrMissingDigestDeletesTheProgram)
{
    const std::string program = writeUpdateProgram();
    writeFile("qvupdate.inf", "2.0\r\n1\r\n" + ucTestSha(program + "x") + "\r\n");
    tix::UpdateBeimEnde();
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.exe"));
    EXPECT_TRUE(hasLog("Update qvupdate.exe gelöscht: SHA-256 stimmt nicht"));

    writeUpdateProgram();
    writeFile("qvupdate.inf", "2.0\r\n1\r\n");
    tix::UpdateBeimEnde();
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.exe"));
    EXPECT_TRUE(hasLog("Update qvupdate.exe gelöscht: keine SHA-256 in qvupdate.inf"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder() + "ran.txt"));
}

TEST_F(UpdateCheckTest, DownloadFromALocalAddressIsChecked)
{
    writeFile("server/qvupdate.exe", "PROGRAMM");
    writeFile("qvupdate.inf", "2.0\r\n8\r\n" + ucTestSha("PROGRAMM") + "\r\n");
    EXPECT_TRUE(tix::UpdateHerunterladen("file://" + folder() + "server/qvupdate.exe", 5000));
    EXPECT_EQ(readFile("qvupdate.exe"), "PROGRAMM");

    writeFile("server/qvupdate.exe", "ANDERS");
    EXPECT_FALSE(tix::UpdateHerunterladen("file://" + folder() + "server/qvupdate.exe", 5000));
    EXPECT_FALSE(std::filesystem::exists(folder() + "qvupdate.exe"));

    EXPECT_FALSE(tix::UpdateHerunterladen("file://" + folder() + "server/fehlt.exe", 5000));
}

TEST_F(UpdateCheckTest, UserDataFolders)
{
    tix::LegeUserdataAn();
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "Userdata/Vudi"));
    writeFile("Userdata/Vudi/linie.dat", "x");
    tix::LegeUserdataAn();
    EXPECT_EQ(readFile("Userdata/Vudi/linie.dat"), "x");
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
