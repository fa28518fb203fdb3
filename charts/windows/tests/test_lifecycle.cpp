#include "alarms/alarm_list.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/chart_calls.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_waits.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/visible_range.h"
#include "core/runtime/file_system.h"
#include "core/start_files.h"
#include "data/quotes/quote_row.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "realtime/tick_intake.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using tix::ChartFenster;
using tix::ChartWP;

class LifecycleTest : public vxtest::ChartFensterTest {};

TEST_F(LifecycleTest, OpeningTakesTheFirstFreeSlotWithDefaultsAndA31stIsRefused)
{
    const int16_t wp = Wertpapier("DAX");
    tix::WPTabelle[static_cast<std::size_t>(wp)].Boersenplatz = 1;
    for (int i = 1; i <= 30; ++i) tix::oeffne_chart(wp, 0, 0);
    const tix::ChartSatz vorher = ChartFenster[30];
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(ChartWP[static_cast<std::size_t>(i)], wp);
    EXPECT_TRUE(hinweise.empty());

    tix::oeffne_chart(wp, 1, 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die maximale Anzahl von 30 Charts ist erreicht !");
    EXPECT_EQ(ChartFenster[30].Intervall, vorher.Intervall);

    // Built-in defaults: range 100/15, interval minutes, info picture, data kind 1 puts the
    // volume slot into a second pane.
    const tix::ChartSatz& c = ChartFenster[1];
    EXPECT_EQ(c.SichtBalken, 100);
    EXPECT_EQ(c.FreiRechts, 15);
    EXPECT_EQ(c.SichtBalkenVorgabe, 100);
    EXPECT_EQ(c.IntervallMinuten, 15);
    EXPECT_EQ(c.Nummer, 1);
    EXPECT_EQ(c.Name, "DAX                     ");
    EXPECT_EQ(c.Kurzname, "DAX     ");
    EXPECT_EQ(c.Unterfenster, 1);
    EXPECT_EQ(tix::Indikatoren[1][1].Darstellung, 2);
    EXPECT_EQ(tix::Indikatoren[1][4].Darstellung, 3);
    EXPECT_EQ(tix::Indikatoren[1][4].Position, 1);
    EXPECT_EQ(tix::WPChart[static_cast<std::size_t>(wp)], 30);
    EXPECT_TRUE(tix::ChartForm[1] && tix::ChartForm[1]->geladen());
    EXPECT_EQ(tix::ChartGeladen[30], 1);
}

TEST_F(LifecycleTest, TickChartsKeepTheirTickCountAndIntervalZeroIsCorrected)
{
    const int16_t wp = Wertpapier("DAX");
    for (int16_t t : {1, 10, 100}) tix::oeffne_chart(wp, 0, t);
    EXPECT_EQ(ChartFenster[1].Verdichtung, 1);
    EXPECT_EQ(ChartFenster[2].Verdichtung, 10);
    EXPECT_EQ(ChartFenster[3].Verdichtung, 100);

    int16_t iv = 0;
    tix::DefChart(wp, 4, iv);
    EXPECT_EQ(iv, 1);
    const auto log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "10:00:00 F:Def.Chart #0"), log.end());
}

TEST_F(LifecycleTest, TheSecuritySettingsFileWinsOverTheDefaultFile)
{
    const int16_t wp = Wertpapier("dax");
    ChartFenster[9].Vorlauf = 0;
    tix::Indikatoren[9][13].Darstellung = 1;
    tix::Indikatoren[9][13].IndTyp = 1;
    ChartFenster[9].SichtBalken = 333;
    ChartFenster[9].SichtBalkenVorgabe = 300;
    ChartFenster[9].FreiRechts = ChartFenster[9].FreiRechtsVorgabe = 15;
    tix::schreib_setdatei("DEFAULT.SET", 9, "");
    tix::Indikatoren[9][13].IndTyp = 8;
    tix::schreib_setdatei("DAX.SE1", 9, "");

    int16_t iv = 1;
    tix::DefChart(wp, 1, iv);
    EXPECT_EQ(tix::Indikatoren[1][13].IndTyp, 8);
    EXPECT_EQ(ChartFenster[1].SichtBalken, 333);
    tix::lies_setdatei("", 2, 1);  // an empty path asks nothing
    EXPECT_TRUE(hinweise.empty());

    core::fs::Remove("DAX.SE1");
    tix::DefChart(wp, 2, iv);
    EXPECT_EQ(tix::Indikatoren[2][13].IndTyp, 1);
    const auto log = logLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "10:00:00 Lade" + std::string("DAX.SE1")), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "10:00:00 LadeDEFAULT.SET"), log.end());
}

TEST_F(LifecycleTest, ClosingRepointsTheSecuritysChartAndFreesTheSlot)
{
    tix::RegistriereChartFenster();
    const int16_t wp = Wertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    tix::oeffne_chart(wp, 1, 0);
    EXPECT_EQ(tix::intake_hooks::WPChartNr(wp), 2);

    tix::CloseChart(2, 1);
    EXPECT_EQ(tix::intake_hooks::WPChartNr(wp), 1);
    EXPECT_EQ(ChartWP[2], 0);
    EXPECT_EQ(ChartFenster[2].WP, 0);
    EXPECT_EQ(ChartFenster[2].Name, std::string(24, ' '));
    EXPECT_EQ(tix::ChartGeladen[2], 0);
    EXPECT_FALSE(tix::ChartForm[2]->geladen());

    // The user closing the window's frame frees the slot as well.
    tix::ChartForm[1]->rahmen()->close();
    EXPECT_EQ(tix::intake_hooks::WPChartNr(wp), 0);
    EXPECT_EQ(ChartWP[1], 0);

    // The instance stays and serves the next chart of the slot.
    tix::Chart1* alt = tix::ChartForm[1];
    tix::oeffne_chart(wp, 2, 0);
    EXPECT_EQ(tix::ChartForm[1], alt);
    EXPECT_TRUE(alt->geladen());
    EXPECT_EQ(ChartFenster[1].Intervall, 3);
}

TEST_F(LifecycleTest, TickCountChangesKeepTheSpanAndStayInsideTheTickRing)
{
    struct Fall {
        int16_t alt, neu;
        int32_t sicht, frei, ringTicks;
        int32_t erwartet;
    };
    const Fall faelle[] = {
        {10, 20, 100, 15, 100000, 50},  // twice the ticks per position: half the positions
        {0, 10, 100, 15, 100000, 100},  // from an interval chart the positions stay
        {20, 20, 300, 15, 5000, 249},   // 5000 ticks allow 250 positions
        {0, 10, 100, 15, 500, 49},
    };
    for (const Fall& f : faelle) {
        tix::ResetChartFenster();
        tix::ResetWertpapiere();
        const int16_t wp = Wertpapier("T", 5, f.ringTicks);
        tix::ChartSatz& c = ChartFenster[5];
        c.WP = wp;
        c.Verdichtung = f.alt;
        c.SichtBalken = f.sicht;
        c.FreiRechts = f.frei;
        tix::setze_verdichtung(5, f.neu);
        EXPECT_EQ(c.SichtBalken, f.erwartet) << f.alt << " -> " << f.neu << " ring " << f.ringTicks;
        EXPECT_EQ(c.FreiRechts, f.frei);
        EXPECT_EQ(c.Verdichtung, f.neu);
    }
}

TEST_F(LifecycleTest, PanesCountDistinctPanesOfUsedSlots)
{
    struct Fall {
        std::vector<std::pair<int16_t, int16_t>> plaetze;  // style, pane
        int16_t erwartet;
    };
    const Fall faelle[] = {
        {{}, -1},
        {{{1, 0}}, 0},
        {{{1, 0}, {2, 0}}, 0},
        {{{1, 0}, {3, 1}}, 1},
        {{{1, 0}, {3, 1}, {3, 1}, {-1, 2}, {0, 3}}, 1},
        {{{1, 0}, {3, 2}, {1, 5}}, 2},
    };
    for (const Fall& f : faelle) {
        tix::ResetChartFenster();
        for (std::size_t k = 0; k < f.plaetze.size(); ++k) {
            tix::Indikatoren[4][k + 1].Darstellung = f.plaetze[k].first;
            tix::Indikatoren[4][k + 1].Position = f.plaetze[k].second;
        }
        tix::zaehle_fenster(4);
        EXPECT_EQ(ChartFenster[4].Unterfenster, f.erwartet) << f.plaetze.size() << " slots";
    }
}

TEST_F(LifecycleTest, SmallTextProcedures)
{
    EXPECT_FLOAT_EQ(tix::zeit_in_stunden("1:30"), 1.5f);
    EXPECT_FLOAT_EQ(tix::zeit_in_stunden("1:30:36"), 1.51f);
    EXPECT_FLOAT_EQ(tix::zeit_in_stunden("2.25"), 2.25f);
    EXPECT_EQ(tix::ohne_nullen(std::string("\0\0ab\0", 5)), "ab");
    EXPECT_EQ(tix::ohne_nullen(std::string(3, '\0')), "");
}

TEST_F(LifecycleTest, ADayWithATickSpanTurnsAnIntervalChartIntoAOneTickChart)
{
    const int16_t wp = Wertpapier("DAX", 5, 1000);
    std::vector<float> preise(200, 100.0f);
    Ticks(wp, preise, 45355.0 + 9.0 / 24);  // yesterday from 09:00
    std::vector<std::pair<int16_t, int16_t>> aufrufe;
    tix::intake_hooks::chart_auffrischen = [&](int16_t s, int16_t n) { aufrufe.emplace_back(s, n); };
    int16_t iv = 1;
    tix::DefChart(wp, 3, iv);
    tix::BereichDatum = "040324";
    tix::BereichZeitraum = -50;
    tix::BereichOffset = 0;
    tix::chart_auf_datum(3);
    const tix::ChartSatz& c = ChartFenster[3];
    EXPECT_EQ(c.Verdichtung, 1);
    // From the first tick of the day (record 1) to 50 ticks later, the newest being record 200.
    EXPECT_EQ(c.SichtBalken, 199);
    EXPECT_EQ(c.FreiRechts, -150);
    EXPECT_EQ(c.Bauart, 0);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_pair(wp, int16_t(3)));

    tix::BereichDatum = "060324";  // tomorrow
    tix::chart_auf_datum(3);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "W 3 Falscher Tag !!");
}

// A chart without a last price shows no price ruler: neither at load nor after its window was
// sized, where the ruler's bar used to stand at half the height.
TEST_F(LifecycleTest, ThePriceRulerStaysHiddenWithoutALastPrice)
{
    const int16_t wp = Wertpapier("DAX");
    tix::KurszeilenTabelle.assign(tix::WPTabelle.size(), tix::KurszeileSatz{});
    tix::oeffne_chart(wp, 0, 0);
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_TRUE(f && f->geladen());
    EXPECT_FALSE(f->Shape1->isVisibleTo(f));
    EXPECT_FALSE(f->wc->isVisibleTo(f));
    f->rahmen()->resize(700, 520);
    QApplication::processEvents();
    EXPECT_FALSE(f->Shape1->isVisibleTo(f));
    EXPECT_FALSE(f->wc->isVisibleTo(f));
    // Closed and opened again: hidden again, whatever the last chart showed.
    f->Shape1->show();
    f->wc->show();
    tix::CloseChart(1, 1);
    tix::oeffne_chart(wp, 0, 0);
    EXPECT_FALSE(f->Shape1->isVisibleTo(f));
    EXPECT_FALSE(f->wc->isVisibleTo(f));
}

// A chart the screen setup brings back at start gets its size before it is loaded and shown,
// so no later resize follows: its scrollers and reset button must lie along its lower edge
// then too, not in a heap at its top left.
TEST_F(LifecycleTest, AChartBroughtBackByTheSetupHasItsScrollersAlongItsLowerEdge)
{
    const int16_t wp = Wertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    ASSERT_TRUE(tix::ChartForm[1]);
    tix::CloseChart(1, 1);
    // As the start finds the slot in the setup file: the security and a stored place.
    ChartWP[1] = wp;
    ChartFenster[1].FensterLinks = 600;
    ChartFenster[1].FensterOben = 450;
    ChartFenster[1].FensterBreite = 9000;
    ChartFenster[1].FensterHoehe = 7500;
    ChartFenster[1].Fensterzustand = 0;
    tix::zeige_alle_charts();
    QApplication::processEvents();
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_TRUE(f && f->geladen() && f->isVisible());
    ASSERT_GE(f->height(), 200);
    for (QWidget* w : {static_cast<QWidget*>(f->HScroll1[0]), static_cast<QWidget*>(f->Command1),
                       static_cast<QWidget*>(f->HScroll1[1])}) {
        SCOPED_TRACE(w == static_cast<QWidget*>(f->Command1) ? "Reset" : "Scroller");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry().bottom(), f->height() - 1);
    }
    EXPECT_EQ(f->HScroll1[1]->geometry().right(), f->width() - 1);
}

// The charts of a screen setup, shown at start or after a switch, are built by their own
// showing: no quote may come (no feed, a closed market) and no click into the pane.
TEST_F(LifecycleTest, ChartsShownFromTheSetupAreDrawnWithoutAQuoteOrAClick)
{
    const int16_t wp = Wertpapier("DAX");
    for (int16_t zustand : {int16_t(0), int16_t(2)}) {
        SCOPED_TRACE(zustand == 0 ? "normal" : "maximised");
        for (int16_t n = 1; n <= 2; ++n) {
            if (ChartWP[static_cast<std::size_t>(n)] != 0) tix::CloseChart(n, 0);
            // As the setup reader leaves the records: defined, not loaded.
            int16_t iv = n;
            tix::DefChart(wp, n, iv);
            ChartFenster[static_cast<std::size_t>(n)].FensterLinks = 600 * n;
            ChartFenster[static_cast<std::size_t>(n)].FensterOben = 450;
            ChartFenster[static_cast<std::size_t>(n)].FensterBreite = 9000;
            ChartFenster[static_cast<std::size_t>(n)].FensterHoehe = 7500;
            ChartFenster[static_cast<std::size_t>(n)].Fensterzustand = n == 2 ? zustand : int16_t(0);
            tix::ChartGezeichnet[static_cast<std::size_t>(n)] = 0;
        }
        vollchartAufrufe = 0;
        tix::SetupWechselAktiv = -1;
        tix::zeige_alle_charts();
        tix::SetupWechselAktiv = 0;
        tix::warte_charts();
        ChartsRuhig();
        for (int16_t n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(tix::ChartForm[static_cast<std::size_t>(n)] && tix::ChartForm[static_cast<std::size_t>(n)]->geladen());
            EXPECT_EQ(tix::ChartGezeichnet[static_cast<std::size_t>(n)], 1);
            EXPECT_EQ(ChartFenster[static_cast<std::size_t>(n)].Bauart, 1) << "never built";
        }
        EXPECT_GE(vollchartAufrufe, 2);
        EXPECT_EQ(tix::ChartForm[2]->WindowState(), zustand);
        // The stored place of the normal window is the one it was shown at.
        EXPECT_EQ(ChartFenster[1].FensterLinks, 600);
        EXPECT_EQ(ChartFenster[1].FensterBreite, 9000);
    }
}

// Closing a window takes its line alarms out of the alarm list (keeping a set-up's line while
// another window shows the security), unloads the emptied list, and frees the window's volume
// analysis and the forecast slots of its indicators.
TEST_F(LifecycleTest, ClosingAWindowReleasesItsAlarmsVolumeAnalysisAndForecasts)
{
    tix::RegistriereChartFenster();
    const int16_t wp = Wertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    tix::oeffne_chart(wp, 1, 0);
    std::vector<int16_t> va, pf;
    tix::chart_hooks::va_slot_frei = [&](int16_t n) { va.push_back(n); };
    tix::chart_hooks::pf_slot_frei = [&](int16_t k) { pf.push_back(k); };
    tix::Indikatoren[2][14].Zusatzwerte[tix::kPrognoseSlotElement] = 3;
    tix::Indikatoren[2][20].Zusatzwerte[tix::kPrognoseSlotElement] = 7;
    tix::LinienalarmOffen = 1;
    tix::AlarmListe = {{"  2 DAX Linie 1", '.', 4}, {"; 2 DAX GD-Kreuz", ';', 1}, {"  1 DAX Linie 2", '.', 5}};
    const auto texte = [] {
        std::vector<std::string> t;
        for (const auto& z : tix::AlarmListe) t.push_back(z.text);
        return t;
    };

    tix::CloseChart(2, 1);
    EXPECT_EQ(texte(), (std::vector<std::string>{"; 2 DAX GD-Kreuz", "  1 DAX Linie 2"}));  // window 1 shows DAX still
    EXPECT_EQ(va, (std::vector<int16_t>{2}));
    EXPECT_EQ(pf, (std::vector<int16_t>{3, 7}));
    EXPECT_EQ(tix::Indikatoren[2][14].Zusatzwerte[tix::kPrognoseSlotElement], 0);
    EXPECT_EQ(tix::LinienalarmOffen, 1);

    tix::AlarmListe.erase(tix::AlarmListe.begin());
    tix::CloseChart(1, 1);
    EXPECT_TRUE(tix::AlarmListe.empty());
    EXPECT_EQ(tix::LinienalarmOffen, 0);  // the empty list is unloaded
    EXPECT_EQ(va, (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(pf.size(), 2u);
    tix::AlarmListe.clear();
}

}  // namespace

namespace {

// A chart opened for a security that never had a chart (no place stored) and one whose stored
// place lies off the area (another screen, an older setup): both open usable and wholly inside.
TEST_F(LifecycleTest, AChartOpensAtAUsableSizeInsideTheVisibleArea)
{
    struct Fall {
        const char* was;
        int32_t links, oben, breite, hoehe;  // the stored place in twips
        bool eigeneGroesse;                  // the stored size is kept
    };
    const Fall faelle[] = {
        {"no place stored", 0, 0, 0, 0, false},
        {"a sliver", 0, 0, 1680, 0, false},
        {"right of the area", 30000, 3000, 6000, 4500, true},
        {"above and left of it", -9000, -6000, 6000, 4500, true},
        {"larger than the area", 0, 0, 40000, 30000, false},
        // The largest numbers a damaged setup line can hold.
        {"the largest size", 0, 0, INT32_MAX, INT32_MAX, false},
        {"the largest place", INT32_MAX, INT32_MAX, 6000, 4500, true},
        {"the smallest place and size", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, false},
    };
    const int16_t wp = Wertpapier("DAX");
    const QRect flaeche = bereich->viewport()->rect();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (ChartWP[1] != 0) tix::CloseChart(1, 0);
        // The slot's record keeps the stored place through the opening.
        ChartFenster[1].FensterLinks = f.links;
        ChartFenster[1].FensterOben = f.oben;
        ChartFenster[1].FensterBreite = f.breite;
        ChartFenster[1].FensterHoehe = f.hoehe;
        tix::ChartSizePos[1] = "SIZEPOS";
        tix::oeffne_chart(wp, 0, 0);
        ASSERT_TRUE(tix::ChartForm[1] && tix::ChartForm[1]->geladen());
        const QRect g = tix::ChartForm[1]->rahmen()->geometry();
        EXPECT_TRUE(flaeche.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(tix::ChartForm[1]->height(), 200) << "no chart area";
        if (f.eigeneGroesse) {
            EXPECT_EQ(g.width(), f.breite / 15);
            EXPECT_EQ(g.height(), f.hoehe / 15);
        } else {
            EXPECT_GE(g.width(), flaeche.width() / 2);
            EXPECT_GE(g.height(), flaeche.height() / 2);
        }
    }
}

}  // namespace

namespace {

// "Chart N anzeigen" and the other roads to a chart bring its window to the front of the chart
// area also when the key came from a window outside the main window (no window of the program is
// active then): a minimised chart comes back to normal first.
TEST_F(LifecycleTest, BringingAChartForwardActivatesItsWindowInTheChartArea)
{
    const int16_t wp = Wertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    tix::oeffne_chart(wp, 1, 0);
    ASSERT_TRUE(tix::ChartForm[1] && tix::ChartForm[1]->geladen());
    ASSERT_TRUE(tix::ChartForm[2] && tix::ChartForm[2]->geladen());
    QMdiSubWindow* eins = tix::ChartForm[1]->rahmen();
    QMdiSubWindow* zwei = tix::ChartForm[2]->rahmen();
    bereich->setActiveSubWindow(zwei);
    ASSERT_EQ(bereich->activeSubWindow(), zwei);
    tix::chart_nach_vorne(1);
    EXPECT_EQ(bereich->activeSubWindow(), eins);
    tix::ChartForm[2]->SetWindowState(1);
    tix::chart_nach_vorne(2);
    EXPECT_EQ(tix::ChartForm[2]->WindowState(), 0);
    EXPECT_EQ(bereich->activeSubWindow(), zwei);
    // A window that is not loaded stays where it is.
    tix::chart_nach_vorne(7);
    EXPECT_EQ(bereich->activeSubWindow(), zwei);
}

}  // namespace
