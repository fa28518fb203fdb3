// Fixture of the chart painter's tests: one security "DAX" with 60-minute bars, chart window 1
// showing bars 1..100 of it, the window's series dimensioned, a recording surface as its
// picture and a recording price ruler; every hook of the paint empty, palettes, paint state
// and slots cleared; the indicator library opened from the build.
#pragma once
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/chart_paint.h"
#include "charts/windows/chart_windows.h"
#include "data/testing/quote_folder_test.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/recording_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace vxtest {

class RecordingRuler : public tix::Kursmarke {
public:
    std::string caption = "0.000000";
    std::vector<tix::RulerLabel> labels;
    std::vector<tix::RulerBar> bars;
    int barsOff = 0;
    std::string Caption() const override { return caption; }
    void Label(const tix::RulerLabel& l, const platform::surface::Surface&) override
    {
        labels.push_back(l);
        caption = l.caption;
    }
    void Balken(const tix::RulerBar& b, const platform::surface::Surface&) override { bars.push_back(b); }
    void BalkenAus() override { ++barsOff; }
};

class VollchartTest : public QuoteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes 100 + i (high + 1, low - 1, volume 1000, open = close) on bars 1..bis.
    void Kurse(int32_t bis = 100);
    void Kurs(int32_t i, float schluss, float hoch = 0, float tief = 0, float eroeffnung = 0);
    // Sets a tick chart's date-time of bar i into second rows 5 and 6.
    void Tickzeit(int32_t i, double zeit);
    // Vollchart of window 1 on the recording surface.
    void Male(int16_t nurUpdate = 0);

    tix::ChartSatz& c();
    tix::IndikatorSatz& slot(int k);
    tix::ChartReihenSatz& reihen();
    float& P(int zeile, int32_t i);
    float& Z(int zeile, int32_t i);
    float& E(int zeile, int32_t i);
    float& S(int zeile, int32_t i);

    int16_t wp = 0;
    std::unique_ptr<platform::surface::RecordingSurface> bild;
    std::unique_ptr<platform::surface::RecordingSurface> drucker;
    RecordingRuler lineal;
    tix::ChartZiel ziel;
    int geloescht = 0;
};

}  // namespace vxtest
