/*
 * Translates the volume windows' bar and polar data into graph descriptions and shows them in the
 * windows. RegistriereVolumenGrafik fills the va_graph_hooks; from then on VaForm1's drawing calls
 * reach graph_in, which finds or makes the graph widget in the given place, and the widget gets
 * the finished description. Nothing is kept here: the widget is found again by its object name,
 * and the font size is read from the window that owns the place.
 */
#include "addons/volume/volume_graphs.h"

#include <QLabel>
#include <QLayout>

#include <algorithm>

#include "addons/volume/volume_windows.h"
#include "platform/graph/graph_widget.h"

namespace tix {

namespace graph = platform::graph;

// Values outside 0..2 take the nearest end: -1 gives 7 points, 5 gives 10.
int16_t va_schriftpunkte(int16_t schrift)
{
    static const int16_t kPunkte[] = {7, 8, 10};
    return kPunkte[std::clamp<int16_t>(schrift, 0, 2)];
}

graph::Beschreibung va_balken_beschreibung(const VaBalkenGraph& g, int16_t schrift)
{
    graph::Beschreibung b;
    b.Titel = g.titel;
    b.Untertitel = g.untertitel;
    b.XAchse = g.xAchse;
    b.Zoom = true;
    b.Schriftgroesse = va_schriftpunkte(schrift);
    b.Punkte = static_cast<int32_t>(g.x.size());
    b.Legende = true;
    b.RechterTitel = g.rechteAchse;
    if (!g.x.empty()) {
        b.XVon = *std::min_element(g.x.begin(), g.x.end());
        b.XBis = *std::max_element(g.x.begin(), g.x.end());
        // A single level still gets an axis around it.
        if (b.XBis <= b.XVon) b.XVon -= 1, b.XBis += 1;
    }
    // Series and axes are added in step, one series to an axis, so index s has to mean the same in
    // y, legende, farben, anteile, achsen and umgekehrt.
    for (std::size_t s = 0; s < 3; ++s) {
        graph::Reihe r;
        r.Name = g.legende[s];
        r.X = g.x;
        r.Y = g.y[s];
        r.Farbe = g.farben[s];
        // Volume and trades are areas over the levels, the quotient a line.
        r.Art = s < 2 ? graph::Darstellung::Flaeche : graph::Darstellung::Linie;
        // A level without volume or trades is a value of its own: the curve stays on the scale.
        r.NullIstWert = true;
        b.Reihen.push_back(std::move(r));
        graph::Achse a;
        a.Anteil = g.anteile[s];
        a.Reihen = 1;
        a.Beschriftung = g.achsen[s];
        a.Umgekehrt = g.umgekehrt[s];
        b.Achsen.push_back(a);
    }
    for (const VaAnmerkung& m : g.anmerkungen) b.Marken.push_back({m.x, m.y, m.text, 0, graph::Symbol::Letzter});
    return b;
}

graph::Beschreibung va_polar_beschreibung(const VaPolarGraph& g, int16_t schrift)
{
    graph::Beschreibung b;
    b.Titel = g.titel;
    b.Polar = true;
    b.Schriftgroesse = va_schriftpunkte(schrift);
    b.Punkte = static_cast<int32_t>(g.winkel.size());
    // Both subsets are in the legend, with empty texts as in the bar graph.
    b.Legende = true;
    // Without data the description ends here, with title and legend but no series or axis.
    if (g.leer()) return b;
    static const int32_t kFarben[] = {0xFF0000, 255};
    for (std::size_t s = 0; s < 2; ++s) {
        graph::Reihe r;
        r.X = g.winkel;
        r.Y = g.r[s];
        r.Farbe = kFarben[s];
        b.Reihen.push_back(std::move(r));
    }
    // Both series share the one axis 0..maxR; that works because va_polargraph has already scaled
    // the volume to the trades' range.
    graph::Achse a;
    a.Reihen = 2;
    a.Min = 0;
    a.Max = g.maxR;
    b.Achsen.push_back(a);
    for (std::size_t k = 0; k < g.beschriftungen.size() && k < g.beschriftungsWinkel.size(); ++k)
        b.XBeschriftungen.push_back({g.beschriftungsWinkel[k], g.beschriftungen[k], 0});
    return b;
}

namespace {
// The graph in a window's place, made on first use; the place's stand-in text goes.
graph::GraphWidget& graph_in(QWidget* platz)
{
    auto* w = platz->findChild<graph::GraphWidget*>("Grafik");
    if (w == nullptr) {
        delete platz->findChild<QLabel*>("platzhalter");
        w = new graph::GraphWidget(platz);
        // The next call finds the widget by this name; without it each call would add another
        // graph to the place.
        w->setObjectName("Grafik");
        platz->layout()->setContentsMargins(0, 0, 0, 0);
        platz->layout()->addWidget(w);
    }
    return *w;
}

int16_t schrift_von(QWidget* platz)
{
    // The places are direct children of a VaForm1; under any other parent size 1, 8 points, is
    // used.
    auto* f = qobject_cast<VaForm1*>(platz->parentWidget());
    return f != nullptr ? f->Schrift : int16_t{1};
}
}  // namespace

void RegistriereVolumenGrafik()
{
    va_graph_hooks::Balken = [](QWidget* platz, const VaBalkenGraph& g) {
        graph_in(platz).Zeige(va_balken_beschreibung(g, schrift_von(platz)), !g.zoomAus);
    };
    va_graph_hooks::Polar = [](QWidget* platz, const VaPolarGraph& g) {
        graph_in(platz).Zeige(va_polar_beschreibung(g, schrift_von(platz)));
    };
    va_graph_hooks::Schrift = [](QWidget* platz, int16_t schrift) {
        // Looks for the graph but makes none: one made later takes its size from schrift_von.
        if (auto* w = platz->findChild<graph::GraphWidget*>("Grafik")) w->SetzeSchriftgroesse(va_schriftpunkte(schrift));
    };
    va_graph_hooks::ZoomZurueck = [](QWidget* platz) {
        if (auto* w = platz->findChild<graph::GraphWidget*>("Grafik")) w->ZoomZuruecksetzen();
    };
}

}  // namespace tix
