// The plain program the chart benchmark measures the chart against: it shows the bars of a ring
// file as the chart window shows them, with one QPainter and no layer between. Each picture reads
// the bars shown (one read, two where the ring wraps), keeps its value ranges by the window's
// rules and draws the margins, the date axis, the value axes with their labels and last-price
// box, the price bars and the volume bars in the window's look: the same primitives for the
// same dots, so that both pictures agree dot for dot.
#pragma once
#include "bench/setup/demo_chart.h"

#include <memory>

class QImage;

namespace bench_chart {

class Referenzchart {
public:
    explicit Referenzchart(const Ring& ring);
    ~Referenzchart();
    Referenzchart(const Referenzchart&) = delete;
    Referenzchart& operator=(const Referenzchart&) = delete;

    // Reads the bars and draws them on the picture (its whole area is painted).
    void Zeichnen(QImage& bild);

private:
    struct Lauf;
    std::unique_ptr<Lauf> lauf_;
};

}  // namespace bench_chart
