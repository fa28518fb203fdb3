/*
 * Turns one grid run's result tables into a chart description and shows it in a graph widget
 * embedded in the window. Drawing goes from the rasterGraph hook to RasterBeschreibung, which
 * builds the subtitle, series, axes, markers and date labels, and then to the widget's Zeige. The
 * building steps only read their inputs, apart from the clock time in the subtitle. The window
 * reaches this code through hooks that RegistriereRasterGraph assigns, so that function has to run
 * before the hooks can draw or exchange settings.
 */
#include "systems/grid/graph/grid_graph.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "platform/graph/graph_widget.h"
#include "systems/grid/window/dadezerudi_window.h"

namespace grid {

namespace graph = platform::graph;

namespace {
// Out-of-range indexes yield 0, which the callers also treat as "no value", so tables of different
// lengths can be read with the same index.
float kurs(const RasterTabellen& t, int32_t q)
{
    return q >= 0 && q < static_cast<int32_t>(t.Kurse.size()) ? t.Kurse[static_cast<std::size_t>(q)] : 0.0f;
}
float wert(const std::vector<float>& v, int32_t q)
{
    return q >= 0 && q < static_cast<int32_t>(v.size()) ? v[static_cast<std::size_t>(q)] : 0.0f;
}
int16_t zustand(const RasterTabellen& t, int32_t q)
{
    return q >= 0 && q < static_cast<int32_t>(t.Zustand.size()) ? t.Zustand[static_cast<std::size_t>(q)] : int16_t{0};
}
// The record count is capped by the table size. With groesse() at 0 the result is -1, and the
// loops that run up to it do nothing.
int32_t letzter_punkt(const RasterSatz& r, const RasterTabellen& t) { return std::min(r.Punkte, t.groesse() - 1); }
}  // namespace

std::string RasterUntertitel(const RasterSatz& r, const RasterTabellen& t)
{
    const int32_t n = letzter_punkt(r, t);
    std::string zustandText;
    // The low two bits hold the position and the higher bits the exit reason. A state of 5 gives 5
    // % 4 = 1, LONG, and 5 & 4 marks the profit exit. The position is read at LetzterPunkt, the
    // exit reason at the last usable record n.
    const int pos = zustand(t, r.LetzterPunkt) % 4;
    if (pos == 1) zustandText = " LONG ";
    else if (pos == 2) zustandText = " SHORT ";
    const int16_t aus = zustand(t, n);
    if (aus & 4) zustandText += " GEWINNMITNAHME ";
    else if (aus & 8) zustandText += " VERLUSTBEGRENZUNG ";
    else if (aus & 16) zustandText += " GD-STOP ";
    float letzter = 0;
    // Walks back over zero prices to the latest real one. Index 0 is not read, and LAST stays 0 if
    // no price is found.
    for (int32_t q = n; q >= 1 && letzter == 0; --q) letzter = kurs(t, q);
    return tix::DatumUS() + " " + tix::ZeitHMS(core::clock::Now()) + " " + zustandText + " LAST=" + core::Str(letzter);
}

graph::Beschreibung RasterBeschreibung(const RasterSatz& r, const RasterTabellen& t, const Anzeigefenster& a,
                                       const std::string& titel, const std::vector<SignalMarke>& marken, bool markenGross,
                                       const GrafikOptionen& optionen)
{
    graph::Beschreibung b;
    b.Titel = titel;
    b.Untertitel = RasterUntertitel(r, t);
    b.XAchse = "Datensätze";
    b.Punkte = a.m;
    b.Zoom = optionen.zoombar;
    const int32_t n = letzter_punkt(r, t);
    // Names, colours and the switch below share the index s, so a change of order must be made in
    // all three.
    static const char* kNamen[] = {"Kurs", "GD kurz", "GD lang", "Nullinie", "Tripel-GD"};
    // Price dark blue, the averages green and red, the zero line grey, the third average violet.
    static const int32_t kFarben[] = {0x800000, 0x008000, 0x0000C0, 0x808080, 0x800080};
    for (int s = 0; s < 5; ++s) {
        graph::Reihe reihe;
        reihe.Name = kNamen[s];
        reihe.Farbe = kFarben[s];
        // Record a.f + i is drawn at x = i, and both the data end and the window width limit the
        // loop. With n = 500, a.f = 400 and a.m = 80, records 401 to 480 appear at x 1 to 80.
        for (int32_t i = 1; i <= n - a.f && i <= a.m; ++i) {
            const int32_t q = a.f + i;
            float y = 0;
            switch (s) {
            case 0: y = kurs(t, q); break;
            case 1: y = wert(t.KurzGD, q); break;
            case 2: y = wert(t.LangGD, q); break;
            case 3: y = wert(t.Nullinie, q); break;
            default: y = r.Variante >= 1 ? wert(t.TripelGD, q) : 0.0f; break;
            }
            // An average that is not computed yet (0) is not drawn; the dual variant's third
            // average is its line at 0.
            if (y == 0 && s > 0 && !(s == 4 && r.Variante < 1)) continue;
            // X is stored with each value because skipped records would otherwise shift the later
            // points to the left.
            reihe.X.push_back(static_cast<float>(i));
            reihe.Y.push_back(y);
        }
        b.Reihen.push_back(std::move(reihe));
    }
    b.Achsen.push_back({1, 5, "Kurs/Stopkurs"});
    if (optionen.plusMinus) {
        // The running result from the first drawn point, zeros before the first exit included;
        // its axis always shows the zero line.
        graph::Reihe gv;
        gv.Name = "G/V";
        gv.Farbe = 0x808000;
        float lo = 0, hi = 0;
        for (int32_t i = 1; i <= n - a.f && i <= a.m; ++i) {
            const float y = wert(t.Summe, a.f + i);
            gv.X.push_back(static_cast<float>(i));
            gv.Y.push_back(y);
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
        b.Reihen.push_back(std::move(gv));
        graph::Achse achse{1, 1, "G/V"};
        // Adds 5 percent of the span at both ends: -20 to 80 becomes -25 to 85. If all results are
        // 0 there is no span, and the axis keeps its default limits.
        if (hi > lo) {
            const float rand = (hi - lo) * 0.05f;
            achse.Min = lo - rand, achse.Max = hi + rand;
        }
        b.Achsen.push_back(achse);
    }
    b.MarkenGroesse = markenGross ? 85 : 70;
    for (const SignalMarke& m : marken)
        b.Marken.push_back({static_cast<float>(m.x), m.y, m.text, m.farbe, graph::Symbol::Signal});
    b.Marken.push_back({static_cast<float>(n - a.f), kurs(t, n), "", -1, graph::Symbol::Letzter});
    b.Marken.push_back({static_cast<float>(n - a.f), r.Nullinie, "Nulllinie", 128, graph::Symbol::Keins});
    // The step is at least 1, otherwise a small a.o would round to 0 and the loop would never
    // advance. With a.o = 200 the labels stand at x = 1, 21, 41 and so on.
    const int32_t schritt = std::max<int32_t>(1, core::CLng(a.o / 10.0));
    for (int32_t q = a.f + 1; q <= n; q += schritt)
        if (q < static_cast<int32_t>(t.Zeiten.size()))
            b.XBeschriftungen.push_back({static_cast<float>(q - a.f), tix::DatumZeitKurzM(t.Zeiten[static_cast<std::size_t>(q)]), 0});
    return b;
}

namespace {

// The window's graph place holds one graph widget, made on first use; the window stores and
// restores its settings block (rmoveop.prm) through the hooks set below.
graph::GraphWidget& graph_in(QWidget* platz)
{
    auto* w = platz->findChild<graph::GraphWidget*>("Grafik");
    if (w != nullptr) return *w;
    if (platz->layout() == nullptr) new QVBoxLayout(platz);
    platz->layout()->setContentsMargins(0, 0, 0, 0);
    w = new graph::GraphWidget(platz);
    // The name is what findChild looks for on the next call; without it each call would add
    // another widget. The widget belongs to platz through Qt's parent link and is deleted with it.
    w->setObjectName("Grafik");
    platz->layout()->addWidget(w);
    return *w;
}
}  // namespace

void RegistriereRasterGraph()
{
    grafikZustandHolen = [](QWidget* platz) {
        graph::GraphWidget& g = graph_in(platz);
        g.Steuerflag = false;
        return g.Einstellungen().Text();
    };
    grafikZustandSetzen = [](QWidget* platz, const std::string& block) {
        graph::GraphWidget& g = graph_in(platz);
        // Starts from a copy of the current settings and applies it only if Lies accepts the
        // block, so a rejected block leaves the widget unchanged.
        graph::Einstellungen e = g.Einstellungen();
        if (e.Lies(block)) g.SetzeEinstellungen(e);
    };
    grafikZoomZurueck = [](QWidget* platz) { graph_in(platz).ZoomZuruecksetzen(); };
    rasterGraph = [](QWidget* platz, const RasterSatz& r, const RasterTabellen& t, const Anzeigefenster& a,
                     const std::string& titel, const std::vector<SignalMarke>& marken) {
        if (platz == nullptr) return;
        graph::GraphWidget& g = graph_in(platz);
        const QScreen* bild = QGuiApplication::primaryScreen();
        // Markers are enlarged when the widget is narrower than half the primary screen. On a 1920
        // pixel screen, a width of 800 gives size 85 and 1000 gives 70; with no screen it is 70.
        const bool gross = bild != nullptr && bild->geometry().width() / 2 > g.width();
        g.Zeige(RasterBeschreibung(r, t, a, titel, marken, gross, grafikOptionen), true);
    };
}

}  // namespace grid
