// OpenUrl and TryLoadText against a local HTTP server, and the download form's job.
#include "services/herunterladen.h"

#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/testing/program_folder_test.h"
#include "services/tests/web_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace {

class HerunterladenTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetHerunterladen();
        ProgramFolderTest::TearDown();
    }
    bool geloggt(const std::string& teil) const
    {
        for (const auto& z : logLines())
            if (z.find(teil) != std::string::npos) return true;
        return false;
    }
    // Lets events run until the form has unloaded itself (at most 10 s).
    static void warteBisZu(const QPointer<tix::HTTPDownloader>& form)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (form && uhr.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    vxtest::WebServer web;
};

TEST_F(HerunterladenTest, TryLoadTextTakesTwoLinesOfASmallTextAndRejectsErrorPages)
{
    struct Fall {
        const char* antwort;
        int laenge;
        const char* z1;
        const char* z2;
    };
    const Fall faelle[] = {
        {"5.28.3\r\n1234567\r\nSHA\r\n", 6, "5.28.3", "1234567"},
        {"5.28.3\n1234567\nSHA\n", 6, "5.28.3", "1234567"},
        {"5.28.3\r\n1234567", 6, "5.28.3", "1234567"},
        {"5.28.3.1", 8, "5.28.3.1", ""},
        {"Die Seite existiert nicht.\r\nx", 0, "", ""},
        {"error 404.\r\n", 0, "", ""},
        {"1.2\r\n", 0, "", ""},
        {"123456\r\n7", 0, "", ""},
        {"", 0, "", ""},
        {"123456789.12345678901\r\nzwei\r\n", 0, "", "zwei"},
        {"12345678.12345678901\r\nzwei\r\n", 20, "12345678.12345678901", "zwei"},
        {"5.28 \xfc\r\nf\xfc" "r\r\n", 6, "5.28 ü", "für"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        const std::string pfad = "/f" + std::to_string(++n) + ".inf";
        web.seiten[pfad] = f.antwort;
        std::string z1 = "alt", z2 = "alt";
        EXPECT_EQ(tix::TryLoadText(web.basis() + pfad, z1, z2), f.laenge);
        EXPECT_EQ(z1, f.z1);
        EXPECT_EQ(z2, f.z2);
    }
    EXPECT_TRUE(geloggt("Tryloadtext " + web.basis() + "/f1.inf"));
    EXPECT_TRUE(geloggt("OpenUrl " + web.basis() + "/f1.inf"));
}

TEST_F(HerunterladenTest, OpenUrlGivesNothingForMissingPagesOtherSchemesAndNoServer)
{
    web.seiten["/a.txt"] = "Inhalt";
    EXPECT_EQ(tix::OpenUrl(web.basis() + "/a.txt"), "Inhalt");
    EXPECT_EQ(tix::OpenUrl(web.basis() + "/fehlt.txt"), "");
    writeFile("lokal.txt", "geheim");
    EXPECT_EQ(tix::OpenUrl("file://" + folder() + "lokal.txt"), "");
    EXPECT_EQ(tix::OpenUrl(""), "");
    EXPECT_EQ(tix::OpenUrl("http://127.0.0.1:1/x"), "");
    std::string z1, z2;
    EXPECT_EQ(tix::TryLoadText("http://127.0.0.1:1/x", z1, z2), 0);
}

TEST_F(HerunterladenTest, TheFormFetchesTheJobInOrderAndReportsEachFile)
{
    web.seiten["/a.dat"] = std::string("A\0B", 3);
    web.seiten["/downloadfiles/qvupdate.exe"] = "MZ-programm";
    writeFile("b.dat", "alt");
    tix::DownloadAnzahl = 3;
    tix::DownloadAdresse[1] = web.basis() + "/a.dat";
    tix::DownloadDatei[1] = "a.dat";
    tix::DownloadAdresse[2] = web.basis() + "/fehlt";
    tix::DownloadDatei[2] = "b.dat";
    tix::DownloadAdresse[3] = web.basis() + "/downloadfiles/qvupdate.exe";
    tix::DownloadDatei[3] = "QvUpdate.exe";
    auto* form = new tix::HTTPDownloader;
    EXPECT_EQ(tix::DownloadLaeuft, 1);
    std::vector<std::string> meldungen;
    form->Meldung = [&](const std::string& t) { meldungen.push_back(t); };
    QPointer<tix::HTTPDownloader> zeiger(form);
    warteBisZu(zeiger);
    EXPECT_FALSE(zeiger);  // the form has unloaded itself
    EXPECT_EQ(tix::DownloadLaeuft, 0);
    EXPECT_EQ(meldungen, (std::vector<std::string>{
                             "Download beendet", "Download fehlgeschlagen: b.dat",
                             "Download beendet -  Das Update wird erst beim Programm-Beenden installiert !"}));
    EXPECT_EQ(readFile("a.dat"), std::string("A\0B", 3));
    EXPECT_EQ(readFile("b.dat"), "alt");
    EXPECT_EQ(readFile("QvUpdate.exe"), "MZ-programm");
}

TEST_F(HerunterladenTest, CancellingStopsTheRunningFileAndSkipsTheRest)
{
    web.seiten["/b.dat"] = "B";
    writeFile("a.dat", "alt");
    tix::DownloadAnzahl = 2;
    tix::DownloadAdresse[1] = web.basis() + "/still";
    tix::DownloadDatei[1] = "a.dat";
    tix::DownloadAdresse[2] = web.basis() + "/b.dat";
    tix::DownloadDatei[2] = "b.dat";
    auto* form = new tix::HTTPDownloader;
    std::vector<std::string> meldungen;
    form->Meldung = [&](const std::string& t) { meldungen.push_back(t); };
    QTimer::singleShot(300, form, [form] { form->Command1->click(); });
    QPointer<tix::HTTPDownloader> zeiger(form);
    warteBisZu(zeiger);
    EXPECT_FALSE(zeiger);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Download abgebrochen"}));
    EXPECT_EQ(readFile("a.dat"), "alt");
    EXPECT_FALSE(std::filesystem::exists(folder() + "b.dat"));
}

}  // namespace
