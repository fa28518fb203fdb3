/*
 * Tests the export of a Vudi profit curve as quotes of a security. The first part compares the
 * lines of the three text formats; the second drives GvExport, which reaches the security list,
 * the questions and the chart through the callbacks in ExportSchritte, so the test replaces them
 * with small recorders. The export checks share one folder and one set of counters and so depend
 * on their order.
 */
#include <gtest/gtest.h>

#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "datawindows/securities/presets.h"
#include "systems/vudi/vudi_export.h"

namespace {

using namespace vudi;

std::vector<GVSatz> Kurve()
{
    // Gains of 10, -4 and 7 add up to 10, 6 and 13, the running totals that the files carry.
    const double t = 38061 + 10.5 / 24;  // 2004-03-15 10:30
    return {{t, 1, 10}, {t + 0.01, -1, -4}, {t + 1, 1, 7}};
}

TEST(VudiExport, CurveFiles)
{
    auto asc = GvAscZeilen(Kurve(), "VUDI_GV_DAX");
    ASSERT_EQ(asc.size(), 6u);
    EXPECT_EQ(asc[0], "QV-ZENT-EXPORTDATEI SDTCV");
    EXPECT_EQ(asc[3], "VUDI_GV_DAX;150304103000;080100; 10; 10");
    EXPECT_EQ(asc[4].substr(asc[4].size() - 13), ";080100; 6;-4");
    EXPECT_EQ(asc[5].substr(12, 6), "160304");
    EXPECT_EQ(asc[5].substr(asc[5].size() - 6), " 13; 7");
    auto ast = GvAstZeilen(Kurve(), "VUDI_GV_DAX");
    // Date and time here don't follow the curve: the trade at 10:30 on 15 March 2004 becomes
    // 030102;103421, the second line shares that time and the third moves on by one second.
    EXPECT_EQ(ast[0], "VUDI_GV_DAX;030102;103421; 10; 1; 0; 0");
    EXPECT_EQ(ast[1], "VUDI_GV_DAX;030102;103421; 6; 1; 0; 0");
    EXPECT_EQ(ast[2].substr(19, 6), "103422");
    auto txt = GvTextZeilen(Kurve(), " DAX      ");
    EXPECT_EQ(txt[1], "DAX,150304, 6,-4");
    EXPECT_TRUE(GvAscZeilen({}, "X").size() == 3 && GvAstZeilen({}, "X").empty());
}

class VudiExportLauf : public vxtest::ProgramFolderTest {};

TEST_F(VudiExportLauf, ExportNamesAndTheExistingSecurity)
{
    int16_t anzahl = 4, geloescht = 0, gezeigt = 0;
    std::vector<std::string> meldungen, fragen;
    bool ja = false;
    ExportSchritte s;
    s.FindeWertpapier = [&](const std::string& n) -> int16_t { return n == "VUDI_GV_DAX" ? 3 : 0; };
    s.Anzahl = [&] { return anzahl; };
    // Plays the creation of a security: raising the count from 4 to 5 gives the new one number 5,
    // which the chart callback must receive.
    s.ErzeugeWP = [&](const std::string& n) {
        tix::SchreibVorgabedatei("kombi.dat", {tix::VorgabeSatz{}, ExportVorgabe(n)});
        ++anzahl;
    };
    s.KurseLoeschen = [&](int16_t wp) { geloescht = wp; };
    s.Frage = [&](const std::string& t) {
        fragen.push_back(t);
        return ja;
    };
    s.ChartZeigen = [&](int16_t wp) { gezeigt = wp; };
    s.Meldung = [&](const std::string& t) { meldungen.push_back(t); };

    EXPECT_FALSE(GvExport(Kurve(), "../boese", s));
    EXPECT_FALSE(GvExport(Kurve(), "a/b", s));
    EXPECT_EQ(anzahl, 4);

    // An existing security is emptied only after "&Ja".
    EXPECT_FALSE(GvExport(Kurve(), "VUDI_GV_DAX", s));
    EXPECT_EQ(fragen.back(), "Kurse von VUDI_GV_DAX löschen und durch die Gewinnkurve ersetzen?");
    EXPECT_EQ(geloescht, 0);
    ja = true;
    EXPECT_TRUE(GvExport(Kurve(), "VUDI_GV_DAX", s));
    EXPECT_EQ(geloescht, 3);
    EXPECT_EQ(gezeigt, 3);
    EXPECT_EQ(anzahl, 4);
    EXPECT_FALSE(readFile("VUDI_GV.ASC").empty());

    // A new one goes through the preset file.
    EXPECT_TRUE(GvExport(Kurve(), "VUDI_GV_NEU", s));
    EXPECT_EQ(gezeigt, 5);
    const std::string kombi = readFile("kombi.dat");
    EXPECT_EQ(kombi.substr(0, 9), "1\r\n36\r\n\"V");
    EXPECT_NE(kombi.find("\"XX:VUDI_GV_NEU=XX:VUDI_GV_NEU~XX:VUDI_GV_NEU\xA7XX:VUDI_GV_NEU\""), std::string::npos);

    // Nothing is created this time, so the count stays at 5 and the export must report failure.
    s.ErzeugeWP = [](const std::string&) {};
    EXPECT_FALSE(GvExport(Kurve(), "VUDI_GV_X", s));
    EXPECT_EQ(meldungen.back(), "Es ist ein Fehler aufgetreten - Abbruch!");
}

}  // namespace
