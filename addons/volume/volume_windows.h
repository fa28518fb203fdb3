// The five volume-analysis windows "Volumenanalyse": the bar graph of volume, trades and volume
// per trade over the price levels on three stacked axes, and the polar graph of volume and
// trades around a circle of levels. Both graphs are computed here as plain data; the graph
// widgets that show them come in through va_graph_hooks.
#pragma once
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/form_placement.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tix {

struct VaHistogramm;
struct VaParamSatz;

struct VaAnmerkung {
    float x = 0, y = 0;
    std::string text;
};

// The bar graph: three subsets over the same x (Step x bucket), stacked on three y axes.
struct VaBalkenGraph {
    std::string titel, untertitel;
    std::vector<float> x;                      // points
    std::array<std::vector<float>, 3> y;       // volume, minus trades, volume per trade
    std::array<int32_t, 3> farben{0xFF0000, 255, 0};
    std::array<std::string, 3> achsen{"Volumen", "Handlungen", "Quotienten"};
    std::array<std::string, 3> legende{};      // the subsets' texts in the legend: empty
    std::array<bool, 3> umgekehrt{false, true, false};
    std::array<float, 3> anteile{0.45f, 0.45f, 0.1f};
    std::string xAchse = "Kursniveau", rechteAchse = "Quotient";
    std::vector<VaAnmerkung> anmerkungen;      // the newest price: at its bucket's volume and at 0
    bool zoomAus = false;                      // a new layout switches the zoom off
};

// The polar graph: angle and radius per point for volume (scaled to the trade counts) and trades.
struct VaPolarGraph {
    std::string titel;
    std::vector<float> winkel;
    std::array<std::vector<float>, 2> r;
    float maxR = 0;
    std::vector<std::string> beschriftungen;  // at most 12 angle labels
    std::vector<float> beschriftungsWinkel;   // the angle of each label's bucket
    bool leer() const { return winkel.empty(); }
};

VaBalkenGraph va_balkengraph(const VaHistogramm& h, const VaParamSatz& p, int16_t layout);
// One bucket or a zero maximum gives an empty graph.
VaPolarGraph va_polargraph(const VaHistogramm& h, const VaParamSatz& p);

namespace va_graph_hooks {
// Show the graph in the window's place for it (a widget of the graph layer); empty = the place
// shows the graph's title and a line that the graph display is missing.
extern std::function<void(QWidget* platz, const VaBalkenGraph& g)> Balken;
extern std::function<void(QWidget* platz, const VaPolarGraph& g)> Polar;
extern std::function<void(QWidget* platz)> ZoomZurueck;
// The window's font size 0..2 changed with its size.
extern std::function<void(QWidget* platz, int16_t schrift)> Schrift;
}  // namespace va_graph_hooks
// Sets the hooks to the graphs of platform/graph.
void RegistriereVolumenGrafik();

class VaForm1 : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit VaForm1(int16_t nr, QWidget* parent = nullptr);
    ~VaForm1() override;
    void Initskin() override;

    int16_t GF_nr = 0;
    QPushButton* Command3 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "Zoom zurück"
    QPushButton* Command1 = nullptr;  // "Einstellen.."
    QWidget* Pesgo1 = nullptr;        // bar graph
    QWidget* Pepso1 = nullptr;        // polar graph
    int16_t Schrift = 0;              // font size of both graphs, 0..2, by the window's size
    QTimer* Timer1 = nullptr;

    // Places the buttons and graphs by the diagram kind; stores the placement unless loading.
    void VanalyLayout();
    void diagramme(const VaHistogramm& h, const VaParamSatz& p, int16_t layout);
    // The computation's timer settings into Timer1.
    void timer_uebernehmen();

    VaBalkenGraph letzterBalken;
    VaPolarGraph letzterPolar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void platzhalter(QWidget* platz, const std::string& titel, const std::string& zeile);
    bool laedt_ = true;
};

// The window of number n (1..5), made and shown when missing; null outside 1..5.
VaForm1* VaFensterForm(int16_t n, bool zeigen);
// Sets the computation's layout and display hooks to these windows.
void RegistriereVolumenFenster();

}  // namespace tix
