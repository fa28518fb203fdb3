// Fixture of the add-on tests that need real chart windows: the quote-folder fixture with an MDI
// area the chart forms live in and a chart painter that draws nothing.
#pragma once
#include <QMdiArea>

#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "data/testing/quote_folder_test.h"

namespace vxtest {

class ChartBereichTest : public QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetChartWindows();
        bereich.resize(1000, 700);
        bereich.show();
        tix::SetzeChartBereich(&bereich);
        tix::chart_hooks::Vollchart = [](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t) {};
    }
    void TearDown() override
    {
        tix::ResetChartWindows();
        QuoteFolderTest::TearDown();
    }
    QMdiArea bereich;
};

}  // namespace vxtest
