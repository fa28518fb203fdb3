/*
 * Gives each chart test its own window area and reset chart tables, and writes the bars and ticks
 * it reads into record files. SetUp runs the quote-folder setup first and then installs the hooks,
 * and TearDown undoes this in roughly the reverse order. A test creates a security with Wertpapier
 * and passes the returned index to Balken and Ticks, which derive the file names from it. Notices
 * and full chart draws end up in members the test can check.
 */
#include "charts/windows/tests/chart_fixture.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/runtime/record_file.h"
#include "core/runtime/file_system.h"
#include "core/runtime/events.h"
#include "core/testing/event_wait.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vxtest {

namespace {
// Closes every modal box as soon as it is shown, so a notice never waits for a user.
QTimer* schliesser = nullptr;
}  // namespace

void ChartFensterTest::SetUp()
{
    QuoteFolderTest::SetUp();
    tix::ResetChartFenster();
    tix::ResetChartWindows();
    tix::ResetIntakeGlobals();
    bereich = std::make_unique<QMdiArea>();
    bereich->resize(1200, 800);
    bereich->show();
    tix::SetzeChartBereich(bereich.get());
    tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    schliesser = new QTimer;
    schliesser->setInterval(1);
    QObject::connect(schliesser, &QTimer::timeout, [] {
        // A modal box runs its own event loop, in which this timer still fires, so the box is
        // closed from inside the call that opened it.
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    schliesser->start();
    tix::chart_hooks::Vollchart = [this](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t) { ++vollchartAufrufe; };
}

void ChartFensterTest::TearDown()
{
    delete schliesser;
    schliesser = nullptr;
    // The hook holds this fixture's pointer and must be gone before the fixture is.
    tix::SetHinweisHook({});
    tix::ResetChartWindows();
    tix::ResetChartFenster();
    tix::ResetIntakeGlobals();
    // The area was handed over as a raw pointer, so it is freed only after the window tables are
    // reset.
    bereich.reset();
    QuoteFolderTest::TearDown();
}

int16_t ChartFensterTest::Wertpapier(const std::string& name, int32_t tage, int32_t ticks, int16_t art)
{
    Geometrie g;
    g.minuten[1] = 15;
    g.minuten[2] = 60;
    g.minuten[3] = 240;
    g.tage[1] = g.tage[2] = g.tage[3] = tage;
    g.tickKapazitaet = ticks;
    g.art = art;
    // Trading days ending today (2024-03-05, a Tuesday): count back over the weekend.
    double tag = 45356.0;
    for (int32_t n = 1; n < tage; ++n) {
        // Day numbers modulo 7 give 0 for Saturday and 1 for Sunday. With 5 days the count runs
        // 45356, 45355, 45352, 45351, 45350, and the last one becomes the base day.
        tag -= 1;
        while (static_cast<int64_t>(tag) % 7 == 0 || static_cast<int64_t>(tag) % 7 == 1) tag -= 1;  // Sat, Sun
    }
    g.basisTag = tag;
    const int16_t wp = NeuesWertpapier(name, g);
    tix::DimensioniereWPChart();
    if (static_cast<std::size_t>(wp) < tix::AktBalken[1].size())
        for (int k = 1; k <= 3; ++k) tix::AktBalken[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)].Low = 999999;
    return wp;
}

void ChartFensterTest::Balken(int16_t wp, int16_t intervall, int32_t slot, float schluss, float hoch, float tief,
                              float volumen, float eroeffnung)
{
    tix::KursSatz k;
    k.Last = schluss;
    // A 0 means "not given" and takes the close: Balken(wp, 1, s, 7) writes a flat bar of 7.
    k.High = hoch != 0 ? hoch : schluss;
    k.Low = tief != 0 ? tief : schluss;
    k.IntVol = volumen;
    k.Open = eroeffnung != 0 ? eroeffnung : schluss;
    std::vector<uint8_t> satz(tix::kKursSatzBytes);
    tix::PackKursSatz(k, satz);
    core::RecordFile f(tix::KursDateiName(wp, intervall), tix::kKursSatzBytes);
    f.write(slot, satz);
}

void ChartFensterTest::Ticks(int16_t wp, const std::vector<float>& preise, double von, double schrittMinuten)
{
    core::RecordFile f(tix::TickDateiName(wp), tix::kTickSatzBytes);
    std::vector<uint8_t> satz(tix::kTickSatzBytes);
    for (std::size_t i = 0; i < preise.size(); ++i) {
        // Times are in days, hence 1440 minutes; at one minute a step the third tick lies 2 / 1440
        // after the first.
        tix::TickSatz t{preise[i], 1, von + static_cast<double>(i) * schrittMinuten / 1440.0};
        tix::PackTickSatz(t, satz);
        f.write(static_cast<int64_t>(i) + 1, satz);
    }
    tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = static_cast<int32_t>(preise.size());
}

void ChartFensterTest::ChartsRuhig()
{
    const auto ruhig = [] {
        for (tix::Chart1* f : tix::ChartForm)
            if (f && f->Timer1->isActive()) return false;
        return true;
    };
    // Held over a second pass: an event still queued may start a timer again.
    const bool ok = WarteBis([&] {
        if (!ruhig()) return false;
        QApplication::processEvents();
        return ruhig();
    });
    EXPECT_TRUE(ok) << "a chart window's timer still runs";
}

}  // namespace vxtest
