#include "apps/tester/macros/long_run_builder.h"
#include "apps/tester/systems/system_satz.h"

#include <gtest/gtest.h>

namespace {

std::string lr_text(const std::vector<std::string>& zeilen)
{
    std::string t;
    for (const auto& z : zeilen) t += z + "\n";
    return t;
}

bool lr_lies(int n, trev::SystemSatz& s)
{
    if (n != 1) return false;
    s.OptiText[1] = "Periode";
    s.OptiVon[1] = 5, s.OptiBis[1] = 50, s.OptiSchritt[1] = 5;
    s.OptiVon[3] = -1, s.OptiBis[3] = 1, s.OptiSchritt[3] = 0.5;
    return true;
}

TEST(LongRunMacro, VariableCompressionWithOneResultFilePerCompression)
{
    trev::Dauerlauf d;
    d.kursdateien = {"DAX.X5", "BUND.X5 ZENTKURS\\"};
    d.systeme = {"1 Zwei Linien", "7 Leer"};
    d.varKompression = true;
    d.kompVon = 1, d.kompBis = 2, d.kompSchritt = 1;
    d.anzahlKurse = 1000;
    const char* block1 =
        "SYSTEMLADEN(Zwei Linien)\nOPTIMIERUNG\n  RANGE(1, 5, 50, 5) 'Periode\n  RANGE(3,-1, 1, .5) '\n"
        "  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n";
    const char* block2 = "SYSTEMLADEN(Leer)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n";
    std::string want;
    for (int k = 1; k <= 2; ++k) {
        const std::string ks = std::to_string(k);
        const std::string erg = "DAUER" + ks + ".ERG";
        for (int i = 0; i < 2; ++i) {
            want += "KURSELADEN(" + d.kursdateien[static_cast<size_t>(i)] + ", " + ks +
                    ", 1000)' Kompression=1  Intervalle=1000 (0 wäre ALLE Intervalle)\n";
            want += block1;
            want += "  BESTEINLISTE(" + erg + ",5," + (i == 0 ? "-1" : " 0") + ")\nEXIT OPTIMIERUNG\n";
            want += block2;
            want += "  BESTEINLISTE(" + erg + ",5, 0)\nEXIT OPTIMIERUNG\n";
        }
        want += "ZEIGLISTE(" + erg + ")\n";
    }
    EXPECT_EQ(lr_text(trev::DauerlaufZeilen(d, lr_lies)), want);
}

TEST(LongRunMacro, OneResultFileFixedValuesAndRefusedStep)
{
    trev::Dauerlauf d;
    d.kursdateien = {"DAX.X5"};
    d.systeme = {"1 A"};
    d.varKompression = true;
    d.kompVon = 1, d.kompBis = 3, d.kompSchritt = 2;
    d.eineErgebnisdatei = true;
    d.gesamtName = "GESAMT";
    d.festeWerte = true;
    const auto z = trev::DauerlaufZeilen(d, lr_lies);
    std::vector<std::string> besteinliste, zeigliste, ranges;
    for (const auto& l : z) {
        if (l.find("BESTEINLISTE") != std::string::npos) besteinliste.push_back(l);
        if (l.rfind("ZEIGLISTE", 0) == 0) zeigliste.push_back(l);
        if (l.find("RANGE(1") != std::string::npos) ranges.push_back(l);
    }
    EXPECT_EQ(besteinliste, (std::vector<std::string>{"  BESTEINLISTE(GESAMT.ERG,5, 1)", "  BESTEINLISTE(GESAMT.ERG,5, 0)"}));
    EXPECT_EQ(zeigliste, std::vector<std::string>{"ZEIGLISTE(GESAMT.ERG)"});
    EXPECT_EQ(ranges[0], "  RANGE(1, 5, 5, 5) 'Periode");

    d.kompSchritt = 0;
    EXPECT_TRUE(trev::DauerlaufZeilen(d, lr_lies).empty());
    d.kompSchritt = -1;  // pointing away from the to-value: no pass at all
    EXPECT_TRUE(trev::DauerlaufZeilen(d, lr_lies).empty());
    d = trev::Dauerlauf{};
    EXPECT_EQ(lr_text(trev::DauerlaufZeilen(d, lr_lies)), "ZEIGLISTE(DAUER.ERG)\n");
    EXPECT_EQ(trev::Makrodateiname("LANGLAUF2025"), "LANGLAUF.MAK");
}

TEST(LongRunMacro, TheTimerMacro)
{
    EXPECT_EQ(lr_text(trev::TimermakroZeilen({}, {"1 A"})), "ZEIGLISTE(TIMER.ERG)\nEXIT TREVALON\n");
    const std::string want =
        "ICON(0) '0=Programm Groß  1=Programm als ICON\n' Kompression=1  Intervalle=1000 (0 wäre ALLE Intervalle)\n"
        "KURSELADEN(DAX.X5,1,1000)\n"
        "SYSTEMLADEN(A)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n  BESTEINLISTE(TIMER.ERG,5,-1)\nEXIT OPTIMIERUNG\n"
        "SYSTEMLADEN(B C)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n  BESTEINLISTE(TIMER.ERG,5,0)\nEXIT OPTIMIERUNG\n"
        "KURSELADEN(BUND.X5,1,1000)\n"
        "SYSTEMLADEN(A)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n  BESTEINLISTE(TIMER.ERG,5,0)\nEXIT OPTIMIERUNG\n"
        "SYSTEMLADEN(B C)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n  BESTEINLISTE(TIMER.ERG,5,0)\nEXIT OPTIMIERUNG\n"
        "ZEIGLISTE(TIMER.ERG)\nEXIT TREVALON\n";
    EXPECT_EQ(lr_text(trev::TimermakroZeilen({"DAX.X5", "BUND.X5"}, {"1 A", "2 B C"})), want);
}

}  // namespace
