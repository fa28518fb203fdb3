// trev32 started with a macro in a folder of its own: a bar file, a one-parameter system, an
// OPTIMIERUNG block that optimises, sorts and writes the best line as a trading-system file.
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/optimiser/result_lines.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/text_file.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <filesystem>

namespace {

class OptimiererProgramm : public vxtest::ProgramFolderTest {};

TEST_F(OptimiererProgramm, AMacroOptimisesAndWritesTheLogAndTheTradingSystem)
{
    std::vector<trevtest::Bar> bars;
    const float c[] = {10, 10, 12, 12, 9, 9};
    const float v[] = {0, 1, 0, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        trevtest::Bar b{"0403241" + std::to_string(i) + "0000", c[i], c[i] + 0.5f, c[i] - 0.5f, v[i], 0};
        bars.push_back(b);
    }
    writeFile("KURS.X01", trevtest::BarDatei(bars, "KURS         040324100000040324150000  60"));
    writeFile("FixComm.dat", "KURS/1/1: 0\r\n");
    trev::TesterModel m;
    trev::SystemSatz s;
    s.Name = "Eins";
    s.Kuerzel = "EINS";
    s.Bedingungen[1] = "O1*10=C";  // the engine reads left to right
    s.Bedingungen[2] = "C>11";
    s.MinTage = "1";
    s.Logdatei = "EINS.ERG";
    s.OptiVon[1] = 1;
    s.OptiBis[1] = 2;
    s.OptiSchritt[1] = 1;
    trev::SchreibSystem(m, 0, 1, s);
    writeFile("TEST.MAK", "KURSELADEN(KURS.X01,1,0)\r\nSYSTEMLADEN(1)\r\nOPTIMIERUNG\r\nSTART\r\nSORTIEREN(PROFIT)\r\n"
                          "HSYSTEM(AUTO,TEST)\r\nEXIT OPTIMIERUNG\r\nEXIT\r\n");

    // For a look at the windows: the folder copied where the variable says, nothing started.
    if (const char* vorlage = std::getenv("TREV_OPTIMIERER_VORLAGE")) {
        std::filesystem::copy(folder(), vorlage, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAX_BUS_DIR", QString::fromStdString(folder() + "bus"));
    if (!env.contains("DISPLAY") || env.value("QT_QPA_PLATFORM").isEmpty()) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QVX_LIB_DIR", QVX_TEST_LIB_DIR);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(folder()));
    p.start(TREV32_PROGRAMM, {"TEST.MAK"});
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(p.waitForFinished(60000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const auto log = core::ReadLines(folder() + "EINS.ERG");
    ASSERT_EQ(log.size(), 4u) << p.readAllStandardError().toStdString();
    EXPECT_EQ(log[0].rfind("S:1 Eins D:KURS.X01", 0), 0u) << log[0];
    EXPECT_EQ(log[2].substr(0, 4), " 1  ");
    EXPECT_EQ(log[3].substr(0, 4), " 2  ");
    const auto hs = core::ReadLines(folder() + "EINSKURS.H1");
    ASSERT_EQ(hs.size(), 77u);
    // The first line after the sort by profit, its value written into the condition.
    EXPECT_EQ(hs[2], "\"TEST\"");
    EXPECT_TRUE(hs[1] == "\"" + log[2] + "\"" || hs[1] == "\"" + log[3] + "\"") << hs[1];
    EXPECT_EQ(hs[15], hs[1].substr(2, 1) + "*10=C");
}

}  // namespace
