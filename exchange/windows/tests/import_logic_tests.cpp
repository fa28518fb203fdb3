/*
 * Drives the import form's logic without a window or real import engines. Each test fills the
 * view, clicks a command and compares the calls that the fake services recorded as strings. The
 * fake can also run a hook in the middle of an import, which is how the tests look at or change
 * state during a run.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "exchange/ascii_import.h"
#include "exchange/windows/import_logic.h"

namespace {

class FakeImport final : public tix::ImportDienste {
public:
    std::vector<std::string> aufrufe, hinweise, gezeigt;
    // Runs inside both import calls but not in the converter, so a test sees the form as it stands
    // while a file is being read.
    std::function<void()> waehrend;
    void Hinweis(const std::string& t) override { hinweise.push_back(t); }
    void AsciiImport(const std::string& datei, const std::string& felder, int16_t ohne, int16_t unbek,
                     float faktor) override
    {
        // The three trailing digits are the two switches and whether the factor is exactly 1, so
        // "101" means first switch on, second off, factor 1.
        aufrufe.push_back("A " + datei + " " + felder + " " + std::to_string(ohne) + std::to_string(unbek) +
                          (faktor == 1.0f ? "1" : "0"));
        if (waehrend) waehrend();
    }
    void TickImport(const std::string& datei, double unschaerfe, bool ombrix) override
    {
        // The tolerance arrives as a fraction of a day; adding 0.5 rounds it to whole seconds, so
        // 60/86400 is recorded as 60 even if the product falls just short.
        aufrufe.push_back("T " + datei + " " + std::to_string(int(unschaerfe * 86400 + 0.5)) + (ombrix ? " o" : ""));
        if (waehrend) waehrend();
    }
    void ZeigTickdatei(const std::string& datei, int32_t n) override
    {
        aufrufe.push_back("Z " + datei + " " + std::to_string(n));
    }
    void Konverter(const std::string& asr, const std::string& asc) override
    {
        aufrufe.push_back("K " + asr + " " + asc);
        // Leaves a real file behind, so the import that follows the conversion finds its input on
        // disk.
        core::WriteLines(asc, {"x"});
    }
    void ZeigeText(const std::string& p) override { gezeigt.push_back(p); }
};

class ImportLogikTest : public ::testing::Test {
protected:
    std::string datei(const std::string& name)
    {
        const std::string p = ordner + "/" + name;
        core::fs::MakeDirs(p.substr(0, p.find_last_of('/')));
        core::WriteLines(p, {"x"});
        return p;
    }
    std::string gross(const std::string& p) { return core::Cp1252Upper(p); }
    QTemporaryDir tmp;
    std::string ordner = tmp.path().toStdString();
    tix::ImportAnsicht a;
    FakeImport d;
    // Members are initialised in order of declaration, so this one has to stay below the view, the
    // fake and the folder it is built from.
    tix::ImportLogik l{a, d, ordner};
};

TEST_F(ImportLogikTest, AnsehenZeigtNurDieErsteDatei)
{
    a.nurAnsehen = true;
    a.text1 = "A.QVT;B.QVT";
    a.text4 = "7";
    l.Command2_Click();
    EXPECT_EQ(d.aufrufe, std::vector<std::string>{"Z A.QVT 7"});
}

TEST_F(ImportLogikTest, EngineNachEndungUndOrdnerMitPunkt)
{
    // The third file has no extension and sits in a folder with a dot: it must go to the ASCII
    // import, not be judged by the "1/ticks" after that dot.
    const std::string asc = datei("A.ASC"), qvt = datei("D.1/b.qvt"), ohne = datei("D.1/ticks");
    a.text1 = asc + ";" + qvt + ";;" + ohne;
    a.abgeschalteteIgnorieren = true;
    a.multiplikatoren = true;
    a.text3 = "60";
    l.ombrix = true;
    l.Command2_Click();
    EXPECT_EQ(d.aufrufe, (std::vector<std::string>{"A " + gross(asc) + " CVHLM12345BA 101",
                                                   "T " + gross(qvt) + " 60 o", "A " + gross(ohne) + " CVHLM12345BA 101"}));
    EXPECT_EQ(a.text1, asc + ";" + qvt + ";;" + ohne) << "the list as typed";
    EXPECT_TRUE(a.liste2Sichtbar);
    EXPECT_TRUE(a.command2Aktiv);
    EXPECT_EQ(a.command3, "&Abbruch");
}

TEST_F(ImportLogikTest, FuenfzigDateienUndFehlendeDateien)
{
    for (int i = 0; i < 60; ++i) datei("m/f" + std::to_string(100 + i) + ".asc");
    datei("EXPORT.ASC");
    // Of the two missing names only DAX.ASC brings a notice; EXPORT.QVT is passed over silently.
    // The pattern matches 60 files, but a run stops at 50: EXPORT.ASC plus f100 to f148.
    a.text1 = "EXPORT.ASC;EXPORT.QVT;DAX.ASC;" + ordner + "/m/*.asc";
    l.Command2_Click();
    ASSERT_EQ(d.aufrufe.size(), 50u);
    EXPECT_EQ(d.aufrufe[0], "A EXPORT.ASC CVHLM12345BA 000");
    EXPECT_EQ(d.aufrufe[1], "A " + gross(ordner) + "/M/F100.ASC CVHLM12345BA 000");
    EXPECT_EQ(d.aufrufe[49], "A " + gross(ordner) + "/M/F148.ASC CVHLM12345BA 000");
    EXPECT_EQ(d.hinweise, std::vector<std::string>{"Eine Datei DAX.ASC gibt es nicht !"});
    EXPECT_TRUE(l.Dateitabelle().empty());
}

TEST_F(ImportLogikTest, AsrWirdUmgewandeltUndImportiert)
{
    const std::string asr = datei("X.ASR");
    a.text1 = asr;
    std::string waehrenddessen;
    // During the import the field shows the converted .ASC name; afterwards the typed .ASR name is
    // back.
    d.waehrend = [&] { waehrenddessen = a.text1; };
    l.Command2_Click();
    const std::string asc = gross(asr.substr(0, asr.size() - 1) + "C");
    EXPECT_EQ(d.aufrufe, (std::vector<std::string>{"K " + gross(asr) + " " + asc, "A " + asc + " CVHLM12345BA 000"}));
    EXPECT_EQ(waehrenddessen, asc);
    EXPECT_EQ(a.text1, asr);
}

TEST_F(ImportLogikTest, UnbekannteGehenNachImportAlt)
{
    a.text1 = datei("A.ASC");
    a.unbekannteAuflisten = true;
    d.waehrend = [&] {
        a.liste1->add("DAX,846900");
        a.liste1Sichtbar = true;
    };
    l.Command2_Click();
    EXPECT_EQ(core::ReadLines(ordner + "/import.alt"), std::vector<std::string>{"DAX,846900"});
    // A line added after the run must join the one already saved, without DAX appearing twice.
    a.liste1->add("BUND,1");
    l.Editieren();
    EXPECT_EQ(core::ReadLines(ordner + "/import.alt"), (std::vector<std::string>{"DAX,846900", "BUND,1"}));
    EXPECT_EQ(d.gezeigt, std::vector<std::string>{ordner + "/import.alt"});
    EXPECT_FALSE(a.liste1Sichtbar);
    EXPECT_EQ(a.liste1->count(), 0);
}

TEST_F(ImportLogikTest, AbbruchWaehrendDesLaufsSchliesstErstDanach)
{
    a.text1 = datei("A.ASC");
    // A click during the run only sets the cancel flag; the form closes on the next click, once
    // the run is over.
    d.waehrend = [&] { l.Command3_Click(); };
    l.Command2_Click();
    EXPECT_EQ(tix::ImportAbbruch, -1);
    EXPECT_FALSE(a.geschlossen);
    EXPECT_EQ(a.command3, "&Abbruch");
    l.Command3_Click();
    EXPECT_TRUE(a.geschlossen);
    // This flag is global and would carry the cancel over into later tests.
    tix::ImportAbbruch = 0;
}

TEST(ImportEndung, NachDemLetztenPunktDesNamens)
{
    EXPECT_EQ(tix::ImportEndung("C:\\D.1\\x.qvt"), "QVT");
    EXPECT_EQ(tix::ImportEndung("/d.1/ticks"), "");
    EXPECT_EQ(tix::ImportEndung("a.b.asr"), "ASR");
}

}  // namespace
