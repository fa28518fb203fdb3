// A chart window for the mouse handlers without a form: a recording (or image) surface in the
// chart scale x 0..100, y 120 (top) .. 80, a drawing-object maker that records what it is asked
// for and appends the object, and the tool state reset around each test.
#pragma once
#include "alarms/grafik_tabelle.h"
#include "charts/rendering/chart_paint.h"
#include "charts/mouse/mouse_state.h"
#include "platform/surface/recording_surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vxtest {

class TestForm : public tix::MausForm {
public:
    explicit TestForm(platform::surface::Surface& s) : s_(s) { ziel_.bild = &s; }
    platform::surface::Surface& bild() override { return s_; }
    tix::ChartZiel& ziel() override { return ziel_; }
    bool bild_speichern(const std::string& pfad) override
    {
        gespeichert = pfad;
        return speichernGelingt;
    }
    std::vector<std::pair<int32_t, std::string>> zeilen;
    void infozeilen(const std::vector<std::pair<int32_t, std::string>>& z) override { zeilen = z; }
    std::string gespeichert;
    bool speichernGelingt = true;

private:
    platform::surface::Surface& s_;
    tix::ChartZiel ziel_;
};

struct Anlage {
    float x1, y1, x2, y2;
    int16_t typ;
    std::string text;
    int16_t dialog;
};

class MausTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Press, moves and release with the left button (flags as the form gives them).
    void ab(float x, float y, int16_t knopf = 1, int16_t shift = 0);
    void zu(float x, float y, int16_t knopf = 0);
    void auf(float x, float y, int16_t knopf = 1, int16_t shift = 0);
    // A whole drag: press, a few moves, release.
    void ziehen(float x1, float y1, float x2, float y2);
    // Puts an object into the table and the pick list (entry returned).
    int16_t objekt(int16_t typ, float x1, float y1, float x2, float y2, const std::string& text);

    static constexpr int16_t n = 3;
    std::unique_ptr<platform::surface::RecordingSurface> bild;
    std::unique_ptr<TestForm> form;
    std::vector<Anlage> anlagen;
    bool dialogAbbruch = false;
    std::string key;
};

}  // namespace vxtest
