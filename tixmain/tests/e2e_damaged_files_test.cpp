// The main program as a real process on a demo folder with damaged start files: a 2 GiB sparse
// file where a small one belongs, ring files cut shorter than one record, or an SMS schedule that
// cannot advance. The start comes up within the memory of an undamaged start, names the file in
// its log, and a SIGTERM ends it in order within seconds.
#include "tixmain/tests/e2e_fixture.h"

#include <functional>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

struct SchadenFall {
    const char* was;
    std::function<void(const fs::path&)> schaden;  // the program folder is given
    const char* logZeile;                           // a text of the log line that names the file
};

void PrintTo(const SchadenFall& f, std::ostream* os) { *os << f.was; }

void riesig(const fs::path& p)
{
    if (!fs::exists(p)) std::ofstream(p).close();
    fs::resize_file(p, uintmax_t{2} << 30);
}

const SchadenFall kSchadenFaelle[] = {
    {"SparseScreenSetup", [](const fs::path& o) { riesig(o / "qvbootX1.dat"); }, "qvbootX1.dat (Bildschirm-Setup) ist mit"},
    {"SparseSettings", [](const fs::path& o) { riesig(o / "system.dat"); }, "system.dat (Einstellungen) ist mit"},
    {"SparseLastPrices", [](const fs::path& o) { riesig(o / "merkkurs.da3"); }, "merkkurs.da3 (letzte Kurse) ist mit"},
    {"SparseMasterFile", [](const fs::path& o) { riesig(o / "DEMO1" / "stamm33.dat"); }, "DEMO1/stamm33.dat des Wertpapiers DEMO1"},
    {"RingFilesShorterThanOneRecord",
     [](const fs::path& o) {
         const std::pair<const char*, uintmax_t> kurz[] = {
             {"DEMO1/kurs1.rel", 1},   {"DEMO1/kurs2.rel", 5},  {"DEMO1/kurs3.rel", 47}, {"DEMO1/trades.re2", 15},
             {"DEMO2/kurs1.rel", 30},  {"DEMO2/trades.re2", 17}, {"DEMO3/kurs2.rel", 15}, {"DEMO3/trades.re2", 1}};
         for (const auto& [datei, bytes] : kurz) fs::resize_file(o / datei, bytes);
     },
     "DEMO1/trades.re2 des Wertpapiers DEMO1 ist gek"},
    {"SmsScheduleThatCannotAdvance",
     [](const fs::path& o) {
         std::ofstream(o / "sms.dat", std::ios::binary) << "1\r\n0\r\n0\r\n1e-30\r\ntrue\r\n0171\r\n10\r\n24\r\n0\r\n";
     },
     "sms.dat: Kursinfo-Zeitplan"},
};

class TixmainDamagedFile : public TixmainDemoRoad, public ::testing::WithParamInterface<SchadenFall> {
protected:
    long hoechsterSpeicherKb()
    {
        const std::string status = e2e_lies("/proc/" + std::to_string(tix.processId()) + "/status");
        const std::size_t p = status.find("VmHWM:");
        return p == std::string::npos ? 0 : std::stol(status.substr(p + 6));
    }
    // Starts, waits for the retrieval's start, takes the peak memory and ends by SIGTERM.
    long startUndEnde(const std::string& logZeile)
    {
        starteTix(tix);
        EXPECT_TRUE(imLog("Abruf starten", std::chrono::seconds(60))) << "the start did not come through";
        if (!logZeile.empty()) {
            EXPECT_TRUE(imLog(logZeile, std::chrono::seconds(5))) << logZeile;
        }
        const long kb = hoechsterSpeicherKb();
        beendeMitSignal(tix);
        EXPECT_TRUE(tix.waitForFinished(5000)) << "tixmain did not end within 5 s of SIGTERM";
        EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit) << "crashed";
        EXPECT_EQ(tix.exitCode(), 0);
        return kb;
    }
};

TEST_P(TixmainDamagedFile, StartsWithinTheMemoryOfAnUndamagedStartAndEndsInOrder)
{
    const SchadenFall& f = GetParam();
    demoOrdner(false);
    const long ungestoert = startUndEnde("");
    fs::remove(programm / "Tix32.Log");
    f.schaden(programm);
    const long beschaedigt = startUndEnde(f.logZeile);
    EXPECT_LT(beschaedigt - ungestoert, 200L * 1024) << beschaedigt << " kB against " << ungestoert << " kB";
}

INSTANTIATE_TEST_SUITE_P(Files, TixmainDamagedFile, ::testing::ValuesIn(kSchadenFaelle),
                         [](const ::testing::TestParamInfo<SchadenFall>& i) { return std::string(i.param.was); });

}  // namespace
