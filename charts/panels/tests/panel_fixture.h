// Fixture of the chart panels' tests: one security "DAX" with 60-minute bars, chart window 1
// showing bars 1..100 of it with its series dimensioned, a recording picture and printer in a
// pane scale, palettes and paint state cleared, the indicator library opened from the build.
#pragma once
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/chart_paint.h"
#include "charts/windows/chart_windows.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "platform/surface/recording_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace vxtest {

class PanelTest : public QuoteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The picture's scale: bars xvon..xbis across, values yoben (top) .. yunten (bottom).
    void Skala(double xvon, double xbis, double yoben, double yunten);
    // The printer on: DruckLaeuft 1 and the recording printer in the same scale.
    void Drucken();

    tix::ChartSatz& c();
    tix::WPSatz& wp();
    tix::ChartReihenSatz& reihen();
    float& P(int zeile, int32_t i);
    float& Z(int zeile, int32_t i);
    // The views of the window's price and second rows.
    const tix::SerienFeld& preis();
    const tix::SerienFeld& zusatz();

    // Texts drawn on a surface, in order.
    static std::vector<std::string> Texte(const platform::surface::RecordingSurface& s);

    int16_t wpn = 0;
    std::unique_ptr<platform::surface::RecordingSurface> bild;
    std::unique_ptr<platform::surface::RecordingSurface> drucker;
    std::unique_ptr<tix::ChartFelder> felder;
    tix::ChartZiel ziel;
};

}  // namespace vxtest
