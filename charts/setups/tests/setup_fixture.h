// Fixture of the screen-setup tests: the chart-window fixture with the setup tables reset, and
// a golden setup built line by line: every value is set in memory and its expected line noted
// in the same step, in the file's own order.
#pragma once
#include "charts/windows/tests/chart_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vxtest {

class SetupTest : public ChartFensterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the whole setup (30 windows; windows 1 and 2 show wp1 and wp2) and returns the
    // expected lines of its file.
    std::vector<std::string> GoldenSetup(int16_t wp1, int16_t wp2);
    // Every table the setup file holds back to its start values.
    void SetupTabellenLeeren();
    // The file's lines (CR LF split); bytes exactly as on disk.
    std::vector<std::string> Zeilen(const std::string& datei) const;
};

// Lines joined with CR LF, as the writer writes them, in Windows-1252.
std::string AlsDatei(const std::vector<std::string>& zeilen);

}  // namespace vxtest
