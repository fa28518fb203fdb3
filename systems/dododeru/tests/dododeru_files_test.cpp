// The file buttons: result lines saved and loaded back, the backtest list into a text file,
// the system file through its dialogs, the remembered folders, a failed write.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_helpers.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

class DododeruDateien : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // As the real dialog: an open dialog only takes a file that exists, a save dialog any name.
        SetDateiDialogHook([this](const std::string& titel, const std::string& ordner, const std::string&, int16_t flags) {
            dialoge.push_back(titel + "|" + ordner);
            if ((flags & 2) == 0 && DateiDa(antwort) != -1) return std::string();
            return antwort;
        });
        w.Meldung = [this](const std::string& t) { meldungen.push_back(t); };
        w.ZeigeDatei = [this](const std::string& p) { gezeigt.push_back(p); };
    }
    void TearDown() override
    {
        SetDateiDialogHook(nullptr);
        ProgramFolderTest::TearDown();
    }
    Dododeru w;
    std::string antwort;
    std::vector<std::string> dialoge, meldungen, gezeigt;
};

TEST_F(DododeruDateien, ListsAndResultFile)
{
    w.Steuerung.Combo4 = {"12 =1/2/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/ 3 1", "-4 =1/3/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/ 2 0"};
    std::filesystem::create_directories(folder() + "listen");
    antwort = folder() + "listen/dax.woe";
    w.SaveListKlick();
    const auto liste = w.Steuerung.Combo4;
    w.Steuerung.Combo4.clear();
    w.LoadListKlick();
    EXPECT_EQ(w.Steuerung.Combo4, liste);
    EXPECT_EQ(w.FensterDaten.OrdnerListe, folder() + "listen");

    // "&-> Datei": cancelled writes nothing; chosen writes List2 and shows it.
    w.List2 = {"260224 S= 3 SE= 3 T= 1", "Gesamt: S= 3 T= 1"};
    antwort.clear();
    w.DateiKlick();
    EXPECT_TRUE(gezeigt.empty());
    antwort = folder() + "ergebnis.txt";
    w.DateiKlick();
    EXPECT_EQ(core::ReadLines(antwort), w.List2);
    EXPECT_EQ(gezeigt, std::vector<std::string>{antwort});
    // A folder that does not exist: the notice, nothing shown.
    antwort = folder() + "fehlt/ergebnis.txt";
    w.DateiKlick();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_EQ(gezeigt.size(), 1u);
}

// Each save button creates its file under a name that did not exist; each load button stays
// with existing files.
TEST_F(DododeruDateien, SaveDialogsCreateNewFiles)
{
    w.Steuerung.Combo4 = {"12 =1/2/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/ 3 1"};
    w.List2 = {"Gesamt: S= 3 T= 1"};
    struct Fall {
        const char* datei;
        void (Dododeru::*knopf)();
    };
    for (const Fall& f : {Fall{"neu.WOE", &Dododeru::SaveListKlick}, Fall{"neu.WOP", &Dododeru::SaveSysKlick},
                          Fall{"neu.txt", &Dododeru::DateiKlick}}) {
        antwort = folder() + f.datei;
        ASSERT_EQ(DateiDa(antwort), 0);
        (w.*f.knopf)();
        EXPECT_EQ(DateiDa(antwort), -1) << f.datei;
    }
    EXPECT_TRUE(meldungen.empty());
    Dododeru b;
    b.Meldung = w.Meldung;
    antwort = folder() + "fehlt.WOP";
    b.LoadSysKlick();
    EXPECT_EQ(DateiDa(antwort), 0);
}

TEST_F(DododeruDateien, SystemFileThroughItsDialogs)
{
    auto& s = w.Steuerung;
    s.tvon[16] = "3", s.tbis[16] = "4", s.tstep2[12] = "7", s.Combo3 = 2, s.Text21 = "9";
    std::filesystem::create_directories(folder() + "sys a");
    antwort = folder() + "sys a/DAX.WOP";
    w.SaveSysKlick();
    EXPECT_EQ(w.FensterDaten.OrdnerSpeichern, folder() + "sys a");
    w.SaveSysKlick();  // the second save starts in the folder chosen the first time
    EXPECT_EQ(dialoge.back(), "Systemdatei Speichern|" + folder() + "sys a");
    Dododeru b;
    b.Meldung = w.Meldung;
    b.LoadSysKlick();
    EXPECT_EQ(b.Steuerung.tvon[16], "3");
    EXPECT_EQ(b.Steuerung.tbis[16], "4");
    EXPECT_EQ(b.Steuerung.tstep2[12], "7");
    EXPECT_EQ(b.Steuerung.Combo3, 2);
    EXPECT_EQ(b.Steuerung.Text21, "9");
    EXPECT_EQ(b.Systemname, "DAX");
    EXPECT_EQ(b.FensterDaten.OrdnerLaden, folder() + "sys a");
    EXPECT_TRUE(b.FensterDaten.OrdnerSpeichern.empty());
    antwort = folder() + "fehlt/X.WOP";
    w.SaveSysKlick();
    ASSERT_EQ(meldungen.size(), 1u);

    // Printing the real-time signals, or the run's signal protocol when there are none.
    std::vector<std::string> gedruckt;
    w.Drucker = [&](const std::vector<std::string>& z) { gedruckt = z; };
    w.SignaleDruckenKlick({"LONG 100 10:01", "SHORT 99 10:05"});
    EXPECT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(w.SignaleDrucken, 0);
}

}  // namespace
}  // namespace tix
