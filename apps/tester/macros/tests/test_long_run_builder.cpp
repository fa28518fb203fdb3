/*
 * Checks the generated text of the long-run and timer macros, and the reading of the numbers typed
 * for a long run. The macro tests fill a job by hand, let the builder turn it into lines and
 * compare these with text written out here, so blanks and signs inside the commands count as well.
 * Systems come from a stub loader instead of files, which makes the RANGE lines predictable. The
 * last test feeds typed texts into a job with preset values and looks at what was taken over and
 * what was refused.
 */
#include "apps/tester/macros/long_run_builder.h"
#include "apps/tester/systems/system_satz.h"
#include "core/number_fields.h"

#include <gtest/gtest.h>

namespace {

// Each line gets its own line end, so an empty result becomes an empty string and a failed
// comparison shows the macro as it would read.
std::string lr_text(const std::vector<std::string>& zeilen)
{
    std::string t;
    for (const auto& z : zeilen) t += z + "\n";
    return t;
}

// Stands in for the system loader. Number 1 has ranges in slots 1 and 3 with slot 2 left unset;
// for another number it returns false, and the builder then writes that system's block without
// RANGE lines.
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
    // The unset slot 2 yields no RANGE line. Numbers carry a leading blank or a minus sign in the
    // same place, and 0.5 is written as .5.
    const char* block1 =
        "SYSTEMLADEN(Zwei Linien)\nOPTIMIERUNG\n  RANGE(1, 5, 50, 5) 'Periode\n  RANGE(3,-1, 1, .5) '\n"
        "  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n";
    // System 7 is refused by the stub loader, yet its block still runs START and saves.
    const char* block2 = "SYSTEMLADEN(Leer)\nOPTIMIERUNG\n  START\n  SORTIEREN(0)\n  HSYSTEM(AUTO,-)\n  SICHERN\n";
    std::string want;
    for (int k = 1; k <= 2; ++k) {
        const std::string ks = std::to_string(k);
        const std::string erg = "DAUER" + ks + ".ERG";
        for (int i = 0; i < 2; ++i) {
            want += "KURSELADEN(" + d.kursdateien[static_cast<size_t>(i)] + ", " + ks +
                    ", 1000)' Kompression=1  Intervalle=1000 (0 wäre ALLE Intervalle)\n";
            want += block1;
            // The first BESTEINLISTE of each result file carries -1 and the later ones 0. As every
            // compression has its own file here, -1 returns with each k.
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
    // From 1 to 3 in steps of 2 gives the passes 1 and 3. With one quote file and one system that
    // makes two BESTEINLISTE lines, and both go into the common file.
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
    // With a common result file the first entry carries 1, not the -1 used with one file per
    // compression.
    EXPECT_EQ(besteinliste, (std::vector<std::string>{"  BESTEINLISTE(GESAMT.ERG,5, 1)", "  BESTEINLISTE(GESAMT.ERG,5, 0)"}));
    EXPECT_EQ(zeigliste, std::vector<std::string>{"ZEIGLISTE(GESAMT.ERG)"});
    // Fixed values shrink the range 5 to 50 to its start value: from and to are both 5, and the
    // step stays 5.
    EXPECT_EQ(ranges[0], "  RANGE(1, 5, 5, 5) 'Periode");

    // A step of 0 would never reach the to-value; the builder answers with no lines at all, not
    // even ZEIGLISTE.
    d.kompSchritt = 0;
    EXPECT_TRUE(trev::DauerlaufZeilen(d, lr_lies).empty());
    d.kompSchritt = -1;  // pointing away from the to-value: no pass at all
    EXPECT_TRUE(trev::DauerlaufZeilen(d, lr_lies).empty());
    // A job with default values has neither quotes nor systems, but its single pass still ends
    // with the ZEIGLISTE line.
    d = trev::Dauerlauf{};
    EXPECT_EQ(lr_text(trev::DauerlaufZeilen(d, lr_lies)), "ZEIGLISTE(DAUER.ERG)\n");
    // The name is cut to eight characters before .MAK is added.
    EXPECT_EQ(trev::Makrodateiname("LANGLAUF2025"), "LANGLAUF.MAK");
}

TEST(LongRunMacro, TheTimerMacro)
{
    // Without quote files the systems are left out too; just the closing two lines remain.
    EXPECT_EQ(lr_text(trev::TimermakroZeilen({}, {"1 A"})), "ZEIGLISTE(TIMER.ERG)\nEXIT TREVALON\n");
    // One result file serves the whole timer macro, so -1 appears once, in the very first block.
    // Unlike in the long run, the arguments have no padding blanks. The list entry "2 B C" is
    // split at its first blank, which keeps the name "B C" whole.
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

// The form's typed numbers: a text no field can hold keeps the value the macro would use and is
// named once; "1,5" in a whole-number field is refused the same way, never cut to 1.
TEST(LongRunMacro, TypedNumbersTheFieldsCannotHoldKeepTheirValues)
{
    struct Fall {
        const char *von, *bis, *schritt, *anzahl;
        int16_t kVon, kBis, kSchritt;
        int32_t kurse;
        size_t abgelehnt;
    };
    // The job starts with 3, 4, 5 and 6, so these numbers in the expected columns mean that the
    // typed text was refused. In the fourth row 0 is no valid from-value, 40000 and 1e5 exceed a
    // 16-bit field and -1 is no valid count. In the last row the empty from-field keeps 3 while
    // the empty count becomes 0, with one refusal in all.
    const Fall faelle[] = {
        {"2", "10", "-2", "500", 2, 10, -2, 500, 0},
        {"1,5", "3,5", "1", "0", 3, 4, 1, 0, 2},
        {"1e40", "-1e40", "abc", "1e40", 3, 4, 5, 6, 4},
        {"0", "40000", "1e5", "-1", 3, 4, 5, 6, 4},
        {"", "7", "2", "", 3, 7, 2, 0, 1},
    };
    for (const Fall& f : faelle) {
        trev::Dauerlauf d;
        d.kompVon = 3, d.kompBis = 4, d.kompSchritt = 5, d.anzahlKurse = 6;
        tix::Zahleingabe e;
        trev::DauerlaufZahlen(f.von, f.bis, f.schritt, f.anzahl, d, e);
        SCOPED_TRACE(std::string(f.von) + "|" + f.bis + "|" + f.schritt + "|" + f.anzahl);
        EXPECT_EQ(d.kompVon, f.kVon);
        EXPECT_EQ(d.kompBis, f.kBis);
        EXPECT_EQ(d.kompSchritt, f.kSchritt);
        EXPECT_EQ(d.anzahlKurse, f.kurse);
        EXPECT_EQ(e.zeilen().size(), f.abgelehnt);
    }
    trev::Dauerlauf d;
    tix::Zahleingabe e;
    trev::DauerlaufZahlen("1e40", "1", "1", "0", d, e);
    // ASSERT stops the test here, because the next lines index the first entry.
    ASSERT_EQ(e.zeilen().size(), 1u);
    // The refusal starts with the field's name and the typed text, and names the value kept, here
    // the job's default 1.
    EXPECT_EQ(e.zeilen()[0].rfind("Var.Kompression Von 1e40 ", 0), 0u);
    EXPECT_NE(e.zeilen()[0].find("der alte Wert 1 bleibt"), std::string::npos);
}

}  // namespace
