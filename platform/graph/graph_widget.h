// The result graph on screen: one Qt chart per y axis, stacked by the axes' height shares,
// series as lines (or high-low-close bars), marks as symbols with texts, both title lines, x
// labels and a legend row; or one polar chart. Stacked charts share their plot areas' left and
// right edges, and their scales and titles stay readable at the widget's size. Zoom by rubber
// band with reset; mouse presses and releases reported in graph units.
#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/graph/graph_description.h"

class QChartView;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace platform::graph {

class GraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraphWidget(QWidget* parent = nullptr);
    void Zeige(const Beschreibung& b);
    // A refresh with new data: axes the user zoomed keep their ranges.
    void Zeige(const Beschreibung& b, bool zoomBehalten);
    // Point size of titles, axes and marks (0 = the widget's own), applied in place.
    void SetzeSchriftgroesse(int16_t punkte);
    const Beschreibung& Aktuell() const { return b_; }
    void ZoomZuruecksetzen();
    // True while the user has zoomed into an axis (a kept zoom included).
    bool Gezoomt() const;
    graph::Einstellungen Einstellungen() const;
    void SetzeEinstellungen(const graph::Einstellungen& e);
    // A control flag the window sets while it changes the graph; cleared before a store.
    bool Steuerflag = false;
    // Press and release on the graph: x as point number, y in the axis's units, the axis.
    std::function<void(double x, double y, int achse)> MausRunter, MausHoch;
    // The user changed the settings in the graph's own menu (right click while zoom is off).
    std::function<void()> EinstellungenGeaendert;
    // That menu: grid lines and line width; the caller owns it.
    QMenu* Einstellungsmenue(QWidget* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baue();
    void schriften();
    void legende();
    QFont grundschrift() const;
    // After every layout of the charts (queued, once): tick steps by the room the axes have, the
    // least heights that keep each axis's title whole, and the common plot edges.
    void anpassenPlanen();
    void anpassen();
    bool anpassenGeplant_ = false;
    QWidget* legende_ = nullptr;
    Beschreibung b_;
    std::vector<std::optional<std::array<double, 4>>> zoom_;  // per axis: x from, to, y from, to
    graph::Einstellungen e_;
    QLabel* titel_ = nullptr;
    QLabel* untertitel_ = nullptr;
    QVBoxLayout* stapel_ = nullptr;
    std::vector<QChartView*> ansichten_;
};

// Stores the graph's settings as one block (4-byte length, then the block); the control flag
// is cleared first.
void SpeichereGrafik(const std::string& datei, GraphWidget& g);
// Hands a stored block to the graph as its settings; a missing or foreign block is ignored.
bool LadeGrafik(const std::string& datei, GraphWidget& g);

}  // namespace platform::graph
