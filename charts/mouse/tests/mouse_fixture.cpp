#include "charts/mouse/tests/mouse_fixture.h"

#include "alarms/object_editor.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/mouse/mouse_handlers.h"
#include "charts/windows/tool_state.h"
#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/start_files.h"
#include "core/runtime/error_step.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/main_timers.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vxtest {

namespace {
// Closes every modal box as soon as it shows, so a notice never waits for a user.
QTimer* mausSchliesser = nullptr;
}  // namespace

void MausTest::SetUp()
{
    mausSchliesser = new QTimer;
    mausSchliesser->setInterval(1);
    QObject::connect(mausSchliesser, &QTimer::timeout, [] {
        // The timer also fires inside a modal box's own event loop, so the box closes while the
        // test is still blocked in the call that opened it.
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    mausSchliesser->start();
    tix::ResetChartFenster();
    tix::ResetChartWindows();
    tix::ResetMausState();
    tix::ResetGrafikTabelle();
    tix::ResetGrafikEditor();
    tix::ResetHitTest();
    tix::ResetPaintHooks();
    tix::ResetMainTimers();
    // From here time moves only through Advance, which makes time-dependent handling repeatable.
    core::clock::SetFixed(45356.5, 100000);
    // Three elements for two securities, because numbering starts at 1.
    tix::WPTicker.assign(3, "");
    tix::WPOrdner.assign(3, "");
    tix::WPTabelle.assign(3, tix::WPSatz{});
    tix::WPTicker[1] = "TESTAG";
    tix::WPTabelle[1].Ticker = "TESTAG";
    tix::WPOrdner[1] = "daten\\testag";
    tix::WPAnzahl[0] = 2;
    tix::WPTicker[2] = "ZWEITE";
    tix::WPTabelle[2].Ticker = "ZWEITE";
    tix::WPOrdner[2] = "daten\\zweite";
    key = "TESTAG";
    auto& c = tix::ChartFenster[n];
    c.WP = 1;
    c.Name = "TESTAG";
    c.Vorlauf = 5;
    c.SichtBalken = 100;
    c.FreiRechts = 15;
    c.FreiRechtsVorgabe = 15;
    tix::ZModus = 1;
    tix::AktChart[0] = n;
    tix::Zeichenchart = n;
    tix::ChartWP = {};
    tix::AltesFadenkreuz = tix::DauerFadenkreuz = 0;
    tix::FiboKurse = 0;
    tix::FiboAus.fill(0);
    tix::LinienNichtFangen = 0;
    tix::RasterStopNichtAnpassen = 0;
    tix::FiboWerte = {0, 0.146f, 0.236f, 0.382f, 0.5f, 0.618f, 1, 1.618f, 2.618f, 4.236f, 0.79f};
    tix::FiboZahlen[1] = 0;
    tix::FiboZahlen[2] = 1;
    // Each number is the sum of the two before it: 0, 1, 1, 2, 3, 5 and so on. Element 20 is 4181,
    // which still fits into int16_t.
    for (int i = 3; i <= 20; ++i) tix::FiboZahlen[static_cast<std::size_t>(i)] = static_cast<int16_t>(tix::FiboZahlen[static_cast<std::size_t>(i - 1)] + tix::FiboZahlen[static_cast<std::size_t>(i - 2)]);
    bild = std::make_unique<platform::surface::RecordingSurface>(500, 400);
    bild->Scale(0, 120, 100, 80);
    // The form keeps a reference to the surface, so the surface must exist first and live longer.
    form = std::make_unique<TestForm>(*bild);
    // The hook captures this fixture, so it must be removed in TearDown before the fixture is
    // destroyed.
    tix::paint_hooks::zeichenobjekt_anlegen = [this](tix::ChartZiel&, int16_t fenster, float x1, float y1, float x2, float y2, int16_t typ,
                                                     std::string& text, int16_t dialog) {
        anlagen.push_back({x1, y1, x2, y2, typ, text, dialog});
        tix::GrafikSatz g;
        g.Schluessel = tix::SchluesselVon(tix::ChartFenster[static_cast<std::size_t>(fenster)].WP, fenster);
        g.Typ = typ;
        g.Zeit1 = x1, g.Wert1 = y1, g.Zeit2 = x2, g.Wert2 = y2, g.Text = text;
        g.Dicke = 2;
        // Counting up first makes the new object's index equal to GeAnzahl; the vector needs one
        // element more than that because of the unused element 0.
        ++tix::GeAnzahl;
        if (static_cast<int32_t>(tix::GrafikTabelle.size()) <= tix::GeAnzahl) tix::GrafikTabelle.resize(static_cast<std::size_t>(tix::GeAnzahl) + 1);
        tix::GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)] = g;
        tix::GeAbbruch = 0;
        // Plays a cancelled dialog: GeAbbruch becomes -1 and the count drops by one, or by two for
        // dialog 2, which takes the object before it along. With dialog 0 nothing can be
        // cancelled.
        if (dialog != 0 && dialogAbbruch) {
            tix::GeAbbruch = -1;
            tix::GeAnzahl -= dialog == 2 ? 2 : 1;
        }
    };
    tix::ProtokollAn = 1;
    // Answers each question with 6, the reply the delete commands take as consent.
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return 6; });
    tix::SetHinweisHook([](const std::string&) {});
}

void MausTest::TearDown()
{
    delete mausSchliesser;
    mausSchliesser = nullptr;
    tix::SetFrageHook({});
    tix::SetHinweisHook({});
    tix::ResetPaintHooks();
    tix::ResetMausState();
    tix::ResetGrafikTabelle();
    tix::ResetGrafikEditor();
    tix::ResetHitTest();
    tix::ResetChartWindows();
    tix::ResetChartFenster();
    tix::ProtokollAn = 0;
    tix::ChartWP = {};
    core::FehlerZeigen = core::FehlerZeigen2 = 0;
    core::clock::UseSystem();
}

void MausTest::ab(float x, float y, int16_t knopf, int16_t shift)
{
    core::clock::Advance(30);
    tix::chart_maus_ab(n, knopf, shift, x, y, *form);
}

void MausTest::zu(float x, float y, int16_t knopf)
{
    // The fixed clock stands still between events, so each helper moves it on; otherwise
    // successive moves would carry the same time and could fall to the move throttle.
    core::clock::Advance(30);
    tix::cmm(n, knopf, 0, x, y, *form);
}

void MausTest::auf(float x, float y, int16_t knopf, int16_t shift)
{
    core::clock::Advance(30);
    tix::chart_maus_auf(n, knopf, shift, x, y, *form);
}

// The first move goes to the midpoint, so the handlers see a drag in progress before the end
// point: from (20, 100) to (40, 110) it passes (30, 105).
void MausTest::ziehen(float x1, float y1, float x2, float y2)
{
    ab(x1, y1);
    zu((x1 + x2) / 2, (y1 + y2) / 2, 1);
    zu(x2, y2, 1);
    auf(x2, y2);
}

int16_t MausTest::objekt(int16_t typ, float x1, float y1, float x2, float y2, const std::string& text)
{
    tix::GrafikSatz g;
    g.Schluessel = key;
    g.Typ = typ;
    g.Zeit1 = x1, g.Wert1 = y1, g.Zeit2 = x2, g.Wert2 = y2, g.Text = text;
    ++tix::GeAnzahl;
    if (static_cast<int32_t>(tix::GrafikTabelle.size()) <= tix::GeAnzahl) tix::GrafikTabelle.resize(static_cast<std::size_t>(tix::GeAnzahl) + 1);
    tix::GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)] = g;
    // The returned number is the place in the pick list; AuswahlIndex leads from there to the
    // table entry.
    const int16_t e = ++tix::AuswahlZahl;
    tix::AuswahlIndex[static_cast<std::size_t>(e)] = tix::GeAnzahl;
    auto& p = tix::AuswahlElemente[static_cast<std::size_t>(e)];
    p[1] = {x1, y1, 0};
    p[2] = {x2, y2, 0};
    p[0] = {(x1 + x2) / 2, (y1 + y2) / 2, 0};
    // Marks the list as belonging to this window; otherwise markiere_elemente would take it for
    // another window's list and empty it.
    tix::AuswahlChart = n;
    // Size of one pixel in chart units: 100 bars on 500 pixels give 0.2, and 40 price units on 400
    // pixels give 0.1.
    tix::AuswahlPixelX = 0.2f;
    tix::AuswahlPixelY = 0.1f;
    return e;
}

}  // namespace vxtest
