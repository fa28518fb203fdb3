// Fixture of the chart-window tests: the quote-folder fixture with securities whose 15-minute
// ring ends today, an MDI area the chart forms live in, notices collected instead of shown and
// modal boxes closed at once, and the chart tables reset around each test.
#pragma once
#include "data/testing/quote_folder_test.h"

#include <QMdiArea>

#include <memory>
#include <string>
#include <vector>

namespace vxtest {

class ChartFensterTest : public QuoteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A security with intervals of 15, 60 and 240 minutes over the last `tage` trading days
    // (today included), a session 09:00-17:00 and a tick ring of `ticks`.
    int16_t Wertpapier(const std::string& name, int32_t tage = 5, int32_t ticks = 1000, int16_t art = 1);
    // Writes a bar into ring slot `slot` of interval `intervall`.
    void Balken(int16_t wp, int16_t intervall, int32_t slot, float schluss, float hoch = 0, float tief = 0,
                float volumen = 0, float eroeffnung = 0);
    // Writes ticks 1..n with their prices, one a minute from `von`; the write pointer to n.
    void Ticks(int16_t wp, const std::vector<float>& preise, double von, double schrittMinuten = 1);
    // Runs the event loop until no open chart window has a build waiting on its timer (a resize,
    // a placement, a print): what comes after is the test's own.
    static void ChartsRuhig();

    std::vector<std::string> hinweise;
    std::unique_ptr<QMdiArea> bereich;
    int vollchartAufrufe = 0;
};

}  // namespace vxtest
