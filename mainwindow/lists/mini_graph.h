// The small graph beside the info window (XGraph): the newest bars of interval 3 of a security,
// at most 1000, as close, high and low lines. The bar reading and the graph set-up are plain
// functions; the form docks to the info window's right edge.
#pragma once
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "core/form_placement.h"
#include "platform/graph/graph_description.h"

namespace platform::graph {
class GraphWidget;
}

namespace tix {

// The first ring slot of the n bars that end before today's slot b: ((b - n - 1) mod capacity) + 1, so
// the ring wraps and a difference of 0 gives the last slot.
int32_t MinichartErsterSlot(int32_t b, int32_t n, int32_t kapazitaet);

// The value table: rows 1..3 (close; high or the close when 0; low or the close when 0), one
// column per bar; index 0 of each row is unused.
using MinichartWerte = std::array<std::vector<float>, 4>;
MinichartWerte minichart_laden(int16_t wp, int16_t intervall, int32_t erster, int32_t anzahl);
// r series of n points over x = 1..n, the security's folder as title, "minichart" below.
platform::graph::Beschreibung minichart_fuellen(int16_t wp, const MinichartWerte& werte, int16_t r, int32_t n);

class XGraph : public QWidget, public FormSchnittstelle {
public:
    explicit XGraph(QWidget* eltern = nullptr);
    int16_t nr = 0;      // the security shown; 0 while closed
    int16_t befehl = 0;  // 1 dock and show, 2 fill again; cleared by check
    platform::graph::GraphWidget* Pesgoa1 = nullptr;
    void check();
    void init();
    bool geladen() const { return geladen_; }
    void Initskin() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void andocken();
    void laden();
    bool geladen_ = false;
};

// The one small graph (made on first use) and the info window's hooks to it.
XGraph& XGraphFenster();
void RegistriereXGraph();

}  // namespace tix
