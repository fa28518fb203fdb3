// The speech command editor without its window (both directions of the conversion), the
// examples file z_muster.bsp and the outside pattern editor with its result file Z_muster.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "alarms/alarm_outputs.h"
#include "alarms/moving_average_alarms.h"
#include "alarms/process_outputs.h"
#include "alarms/speech_commands.h"
#include "alarms/testing/recording_outputs.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/testing/reader_damage.h"
#include "core/testing/program_folder_test.h"

namespace {

using Zeilen = std::vector<std::string>;

TEST(Sprachbefehle, EntryToElementLines)
{
    struct Fall {
        const char* eintrag;
        Zeilen zeilen;
    };
    const Fall faelle[] = {
        {"1:name last", {"name = Nickname", "last = letzter Kurs"}},  // no final blank: both
        {"3:name last ", {"name = Nickname", "last = letzter Kurs"}},
        {"name updown ", {"name = Nickname", "updown = Richtung"}},   // no ":" at all
        {"4:name kurs  vol ", {"name = Nickname", "vol = letzter Umsatz"}},  // unknown and empty words
        {"5:hoch tief hochtief ", {"hochtief = Richtung"}},           // a word is matched whole
        {"6:x:last bid", {"bid = letzter Angebotskurs"}},             // only up to the first ":"
        {"2:unbelegt", {}},
        {"7:", {}},
        {"8:ask ask ", {"ask = letzter Nachfragekurs", "ask = letzter Nachfragekurs"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::SprachbefehlZuListe(f.eintrag), f.zeilen) << f.eintrag;
}

TEST(Sprachbefehle, ElementLinesToCommand)
{
    EXPECT_EQ(tix::SprachbefehlAusListe({"name = Nickname", "ohneBlank", "raufrunter = Richtung"}), "name raufrunter ");
    EXPECT_EQ(tix::SprachbefehlAusListe({}), "");
    EXPECT_EQ(tix::SprachbefehlEintrag(10, ""), "10:unbelegt");
    EXPECT_EQ(tix::SprachbefehlEintrag(3, "low high "), "3:low high ");
    // Every element line gives back its own word.
    for (const char* e : tix::SprachElemente) EXPECT_EQ(tix::SprachbefehlZuListe(tix::SprachbefehlAusListe({e})), Zeilen{e});
}

TEST(Sprachbefehle, TheEditorStoresTheCurrentCommandOnEveryChange)
{
    std::array<std::string, 11> befehle{};
    befehle[1] = "name last";
    befehle[2] = "bid quatsch ";
    tix::SprachbefehlEditor ed(befehle);
    EXPECT_EQ(ed.eintraege[1], "1:name last");
    EXPECT_EQ(ed.eintraege[4], "4:unbelegt");
    ed.init(1);
    EXPECT_EQ(ed.liste, (Zeilen{"name = Nickname", "last = letzter Kurs"}));
    ed.Anhaengen("updown = Richtung");
    ed.Entfernen(0);
    ed.Entfernen(7);  // past the end: nothing
    ed.init(2);
    EXPECT_EQ(befehle[1], "last updown ");
    EXPECT_EQ(ed.eintraege[1], "1:last updown ");
    EXPECT_EQ(ed.liste, Zeilen{"bid = letzter Angebotskurs"});
    // Leaving a command unchanged still writes it in the editor's form: the unknown word is gone.
    ed.init(4);
    EXPECT_EQ(befehle[2], "bid ");
    EXPECT_TRUE(ed.liste.empty());
    ed.Anhaengen("vol = letzter Umsatz");
    ed.AllesLoeschen();
    ed.init(0);
    EXPECT_EQ(befehle[4], "");
    EXPECT_EQ(ed.eintraege[4], "4:unbelegt");
    EXPECT_EQ(ed.aktuell, 0);
}

class MusterDateien : public vxtest::ProgramFolderTest {
protected:
    vxtest::AlarmAufnahme rec;
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        rec.Install();
        tix::MusterProgramm = "z_must32";
    }
    void TearDown() override
    {
        rec.Remove();
        tix::MusterProgramm = "z_must32";
        ProgramFolderTest::TearDown();
    }
};

TEST_F(MusterDateien, ExamplesFile)
{
    EXPECT_TRUE(tix::LadeMusterBeispiele().empty());
    // Windows-1252 on disk.
    writeFile("z_muster.bsp", "3\r\nAufw\xe4rts,GGGG,\"steigt, klar\",f\xe4llt\r\nWende\r\n??KK\r\nDreht\r\n\"\"\r\nRest,GK\r\n");
    const auto b = tix::LadeMusterBeispiele();
    // The third example ends early and is dropped.
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].Name, "Aufwärts");
    EXPECT_EQ(b[0].Muster, "GGGG");
    EXPECT_EQ(b[0].TextWahr, "steigt, klar");
    EXPECT_EQ(b[0].TextFalsch, "fällt");
    EXPECT_EQ(b[1].Muster, "??KK");
    EXPECT_EQ(b[1].TextFalsch, "");
    EXPECT_EQ(tix::MusterBeispielNummer(b, "Wende"), 1);
    EXPECT_EQ(tix::MusterBeispielNummer(b, "Aufwärts"), 0);
    EXPECT_EQ(tix::MusterBeispielNummer(b, "wende"), 0);
    // A count below the examples in the file reads only that many.
    writeFile("z_muster.bsp", "1\r\nA,G,w,f\r\nB,K,w,f\r\n");
    EXPECT_EQ(tix::LadeMusterBeispiele().size(), 1u);
}

// The set-ups file cut short anywhere among its twenty set-ups (between a CR and its LF, inside
// a line, or at a line's end) is named and kept aside as it was before the end's save replaces
// it; the names after the set-ups are missing in files of older programs, and an empty file
// holds no set-up.
TEST_F(MusterDateien, TheSetUpsFileCutAnywhereIsNamedAndKeptAside)
{
    std::string ganz;
    for (int i = 1; i <= 20; ++i)
        ganz += "1?0" + std::to_string(i) + "\r\nsteigt\r\nf\xe4llt\r\n3\r\n-1\r\nDEMO" + std::to_string(i) + "\r\n1\r\n";
    const std::string ohneNamen = ganz;
    for (int i = 1; i <= 20; ++i) ganz += "Name " + std::to_string(i) + "\r\n";
    // The end of line 85 (its CR and LF).
    std::size_t ende85 = 0;
    for (int i = 0; i < 85; ++i) ende85 = ganz.find("\r\n", ende85) + 2;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [] { tix::LoadMuster(); };
    vxtest::PruefeLeseschaeden(tix::Basispfad + "muster.dat", {
        {"twenty set-ups and their names", ganz, nullptr},
        {"twenty set-ups without names", ohneNamen, nullptr},
        {"cut between a CR and its LF", ganz.substr(0, ende85 - 1), "ihre letzte Zeile ist unvollständig"},
        {"cut inside a line", ganz.substr(0, ende85 - 4), "ihre letzte Zeile ist unvollständig"},
        {"cut at the end of a line", ganz.substr(0, ende85), "sie endet nach Zeile 85 vor dem Ende ihres Inhalts"},
        {"cut among the names", ganz.substr(0, ganz.size() - 5), "ihre letzte Zeile ist unvollständig"},
        {"empty", "", nullptr},
        // Every number line holds what the writer put there: the alarm type (line 4), the defined
        // flag (line 5, not taken, but a number) and the active flag (line 7).
        {"an emptied alarm type", vxtest::MitZeile(ganz, 4, ""), "Zeile 4: eine Zahl fehlt"},
        {"a defined flag past its field", vxtest::MitZeile(ganz, 12, "1e400"), "Zeile 12: 1e400 ist zu groß"},
        {"a defined flag of INF", vxtest::MitZeile(ganz, 19, "INF"), "Zeile 19: INF ist keine Zahl"},
        {"an emptied defined flag", vxtest::MitZeile(ganz, 26, ""), "Zeile 26: eine Zahl fehlt"},
        {"an active flag with a decimal comma", vxtest::MitZeile(ganz, 7, "1,5"), "Zeile 7: 1,5 ist keine Zahl"},
    }, lies, hinweise);
    // A number line that cannot be read keeps the value in force.
    tix::MusterTabelle[1].AlarmTyp = 9;
    writeFile("muster.dat", vxtest::MitZeile(ganz, 4, ""));
    tix::ResetDateiMeldungen();
    tix::LoadMuster();
    EXPECT_EQ(tix::MusterTabelle[1].AlarmTyp, 9);
    EXPECT_EQ(tix::MusterTabelle[2].AlarmTyp, 3);
    EXPECT_EQ(tix::MusterTabelle[1].Wertpapier, "DEMO1");
    tix::SetHinweisHook({});
}

// The examples and the outside editor's result on each kind of damage: an example with control
// characters is passed over, a count that promises more is named, and each file once.
TEST_F(MusterDateien, DamagedExamplesAndResultNamedOnce)
{
    std::string viele = "32767\r\n";
    for (int i = 0; i < 32767; ++i) viele += "Beispiel " + std::to_string(i) + ",GGKK??,steigt,f\xe4llt\r\n";
    const std::string lang(1000, 'G');
    const std::string breit = "2\r\n" + lang + "," + lang + "," + lang + "," + lang + "\r\n" + lang + "," + lang + "," + lang + "," + lang + "\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::size_t gelesen = 0;
    const auto lies = [&] { gelesen = tix::LadeMusterBeispiele().size(); };
    vxtest::PruefeLeseschaeden(tix::Basispfad + "z_muster.bsp", {
        {"two examples", "2\r\nA,G,w,f\r\nB,K,w,f\r\n", nullptr},
        {"the most examples a list holds", viele, nullptr},
        {"the longest items", breit, nullptr},
        {"a count of letters", "abc\r\nA,G,w,f\r\n", "Zeile 1: abc"},
        {"a count past any list", "1e40\r\nA,G,w,f\r\n", "Zeile 1: 1e40 ist zu groß"},
        {"a count that promises more", "3\r\nA,G,w,f\r\nB,K\r\n", "vor dem Ende ihres Inhalts"},
        {"a control character", "2\r\nA,G\x01,w,f\r\nB,K,w,f\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", "2\r\nA,G,w,f\r\nB,K,w,f", "gekürzt"},
        {"grown past its count", "2\r\n" + std::string(20000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    writeFile("z_muster.bsp", "3\r\nA,G\x01,w,f\r\nB,K,w,f\r\nC,GK,w,f\r\n");
    tix::ResetDateiMeldungen();
    const auto b = tix::LadeMusterBeispiele();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].Name, "B");
    writeFile("z_muster.bsp", viele);
    lies();
    EXPECT_EQ(gelesen, 32767u);
    bool gestartet = false;
    const auto ergebnis = [&] { tix::MusterExtern(1, gestartet); };
    vxtest::PruefeLeseschaeden(tix::Basispfad + "Z_muster.dat", {
        {"four items", "Neu,\"G?K\"\r\nhoch\r\ntief\r\n", nullptr},
        {"the longest items", lang + "\r\n" + lang + "\r\n" + lang + "\r\n" + lang + "\r\n", nullptr},
        {"fewer than four items", "Neu,G\r\n", "vor dem Ende ihres Inhalts"},
        {"a control character", "Neu,G\x02K\r\nhoch\r\ntief\r\n", "Steuerzeichen"},
        {"grown past four items", std::string(9000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, ergebnis, hinweise);
    writeFile("Z_muster.dat", "Neu,G\x02K\r\nhoch\r\ntief\r\n");
    tix::ResetDateiMeldungen();
    EXPECT_FALSE(tix::MusterExtern(1, gestartet));
    tix::SetHinweisHook({});
}

TEST_F(MusterDateien, OutsideEditorArgumentAndResult)
{
    writeFile("Z_muster.dat", "Neu,\"G?K\"\r\nhoch\r\ntief\r\n");
    bool gestartet = false;
    auto b = tix::MusterExtern(2, gestartet);
    EXPECT_TRUE(gestartet);
    ASSERT_EQ(rec.gestartet.size(), 1u);
    EXPECT_EQ(rec.gestartet[0].argumente, Zeilen{"2"});
    EXPECT_EQ(rec.gestartet[0].ordner, tix::Basispfad);
    EXPECT_TRUE(rec.gestartet[0].warten);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Name, "Neu");
    EXPECT_EQ(b->Muster, "G?K");
    EXPECT_EQ(b->TextWahr, "hoch");
    EXPECT_EQ(b->TextFalsch, "tief");
    // Not started: the result file is not read.
    rec.startbar = false;
    EXPECT_FALSE(tix::MusterExtern(0, gestartet));
    EXPECT_FALSE(gestartet);
    // Started, but a result of fewer than four items takes nothing.
    rec.startbar = true;
    writeFile("Z_muster.dat", "Neu,G\r\n");
    EXPECT_FALSE(tix::MusterExtern(0, gestartet));
    EXPECT_TRUE(gestartet);
    // No program configured: nothing starts.
    tix::MusterProgramm.clear();
    EXPECT_FALSE(tix::MusterExtern(0, gestartet));
    EXPECT_EQ(rec.gestartet.size(), 3u);
}

TEST_F(MusterDateien, ARealOutsideEditorIsWaitedFor)
{
    // The program writes its result only after a pause: it is read after the program's end.
    const std::string skript = folder() + "z_must32";
    {
        std::ofstream f(skript);
        f << "#!/bin/sh\nsleep 0.3\nprintf 'Nr %s,GK?\\r\\nja\\r\\nnein\\r\\n' \"$1\" > Z_muster.dat\n";
    }
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    tix::QProzessStarter starter;
    tix::alarm_ausgaben::Starter = &starter;
    bool gestartet = false;
    const auto b = tix::MusterExtern(3, gestartet);
    EXPECT_TRUE(gestartet);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Name, "Nr 3");
    EXPECT_EQ(b->Muster, "GK?");
    EXPECT_EQ(b->TextFalsch, "nein");
}

}  // namespace
