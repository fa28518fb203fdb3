/*
 * Shows the newest bars of a security as three lines in a window beside the info window. The info
 * window's hook sets nr and befehl and then calls check, which docks, loads or refills. init does
 * the filling: it finds today's slot, steps back to the first bar with MinichartErsterSlot, reads
 * with minichart_laden and hands the description from minichart_fuellen to the graph widget.
 * geladen_ tells a first show, which also fills, from a later one, which only docks.
 */
#include "mainwindow/lists/mini_graph.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/chart_record.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/main_form.h"
#include "platform/graph/graph_widget.h"

namespace tix {

// With b = 5, n = 1000 and a capacity of 1200: -996 mod 1200 gives 204, so slot 205. The bars then
// run from 205 to 1200 and on from 1 to 4.
int32_t MinichartErsterSlot(int32_t b, int32_t n, int32_t kapazitaet)
{
    if (kapazitaet <= 0) return 1;
    int32_t m = (b - n - 1) % kapazitaet;
    // The C++ remainder takes the sign of the dividend, so a start before slot 1 comes out
    // negative and is lifted back into the ring.
    if (m < 0) m += kapazitaet;
    return m + 1;
}

MinichartWerte minichart_laden(int16_t wp, int16_t intervall, int32_t erster, int32_t anzahl)
{
    MinichartWerte w;
    // One element more than bars, as the bars count from 1; a negative count still leaves rows of
    // one element.
    for (std::size_t s = 1; s <= 3; ++s) w[s].assign(static_cast<std::size_t>(std::max(0, anzahl)) + 1, 0.0f);
    if (anzahl < 1) return w;
    Reihenblock a, b;
    a.dimensioniere(anzahl);
    b.dimensioniere(anzahl);
    int32_t start = erster, bis = anzahl;
    Lieskurs(0, tix::ChartOrdnerQuelle(0), wp, intervall, start, bis, 1, a, b, 0, 0, TickZeitpuffer);
    for (int32_t i = 1; i <= anzahl; ++i) {
        const std::size_t j = static_cast<std::size_t>(i);
        const float c = a.Reihe[1][j], h = a.Reihe[2][j], l = a.Reihe[3][j];
        w[1][j] = c;
        // A missing high or low would pull its line down to 0; with a close of 101.5 and a high of
        // 0 the high becomes 101.5.
        w[2][j] = h != 0 ? h : c;
        w[3][j] = l != 0 ? l : c;
    }
    return w;
}

platform::graph::Beschreibung minichart_fuellen(int16_t wp, const MinichartWerte& werte, int16_t r, int32_t n)
{
    platform::graph::Beschreibung b;
    b.Punkte = n;
    b.Titel = wp >= 0 && static_cast<std::size_t>(wp) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(wp)] : "";
    b.Untertitel = "minichart";
    static const char* kNamen[] = {"", "Close", "High", "Low"};
    // Close, high and low in the colours of the chart's bars.
    static const int32_t kFarben[] = {-1, 0x800000, 0x008000, 0x0000C0};
    for (int16_t s = 1; s <= r && s <= 3; ++s) {
        platform::graph::Reihe reihe;
        reihe.Name = kNamen[s];
        reihe.Farbe = kFarben[s];
        // The size check lets init pass an empty table with n = 0 to blank the graph.
        for (int32_t i = 1; i <= n && static_cast<std::size_t>(i) < werte[static_cast<std::size_t>(s)].size(); ++i) {
            reihe.X.push_back(static_cast<float>(i));
            reihe.Y.push_back(werte[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]);
        }
        b.Reihen.push_back(std::move(reihe));
    }
    b.Achsen.push_back({1, static_cast<int32_t>(b.Reihen.size()), ""});
    return b;
}

XGraph::XGraph(QWidget* eltern) : QWidget(eltern, Qt::Window)
{
    setObjectName("XGraph");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Pesgoa1 = new platform::graph::GraphWidget(this);
    Pesgoa1->setObjectName("Pesgoa1");
    l->addWidget(Pesgoa1);
    Hasinitskin = true;
    resize(500, 300);
}

void XGraph::Initskin() { MachSkin(this, 0); }

void XGraph::andocken()
{
    const WPInfoFenster& w = WPInfo();
    const QRect i = w.frameGeometry();
    // With a main form 1600 wide and an info window 400 wide at x = 40, 1160 remain. Without a
    // main form the result is 499, since QRect::right() is x + width - 1.
    const int breite = (Hauptfenster() ? Hauptfenster()->width() : i.right() + 500) - i.x() - i.width();
    move(i.x() + i.width(), i.y());
    // A graph without room beside the window keeps its width.
    if (breite > 0) resize(breite, std::max(1, w.height()));
}

void XGraph::laden()
{
    core::Quiet([this] { Initskin(); });
    if (befehl == 1) andocken();
    // Set before init, so a filling that fails still counts as loaded and the next command 1 only
    // docks.
    geladen_ = true;
    init();
}

void XGraph::check()
{
    // Each step goes on after a failing one, as the info window's refill must not stop.
    if (befehl == 1) {
        core::Quiet([this] {
            if (geladen_) andocken();
            else laden();
        });
        core::Quiet([this] {
            show();
            raise();
        });
    } else if (befehl == 2) {
        core::Quiet([this] { init(); });
    }
    befehl = 0;
}

void XGraph::init()
{
    if (nr < 1 || static_cast<std::size_t>(nr) >= WPTabelle.size()) return;
    const int32_t b = SucheBar(core::clock::Date(), 3, nr);
    const auto& iv = IntervallTabelle[3];
    const int32_t kap = static_cast<std::size_t>(nr) < iv.size() ? iv[static_cast<std::size_t>(nr)].Kapazitaet : 0;
    const int32_t n = MinL(1000, kap);
    const std::string ordner = static_cast<std::size_t>(nr) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(nr)] : "";
    setWindowTitle(QString::fromStdString(ordner));
    // No ring for this interval: the empty description replaces the bars of the security shown
    // before.
    if (n < 1) {
        Pesgoa1->Zeige(minichart_fuellen(nr, {}, 3, 0));
        return;
    }
    Pesgoa1->Zeige(minichart_fuellen(nr, minichart_laden(nr, 3, MinichartErsterSlot(b, n, kap), n), 3, n));
}

void XGraph::closeEvent(QCloseEvent* e)
{
    // The next command 1 then goes through laden again and fills the graph afresh.
    geladen_ = false;
    nr = 0;
    QWidget::closeEvent(e);
}

XGraph& XGraphFenster()
{
    static QPointer<XGraph> f;
    // QPointer turns null when the widget is destroyed, so a later call makes a new one.
    if (!f) f = new XGraph;
    return *f;
}

void RegistriereXGraph()
{
    wpinfo_hooks::XGraph = [](int16_t s, int16_t befehl) {
        XGraph& g = XGraphFenster();
        // Both fields must be set before check, which acts on them at once.
        g.nr = s;
        g.befehl = befehl;
        g.check();
    };
    wpinfo_hooks::XGraphNr = [] { return XGraphFenster().nr; };
}

}  // namespace tix
