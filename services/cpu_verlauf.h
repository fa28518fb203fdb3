// The CPU load history window CPULastVerlauf: the one-second ring (last 500 s) above, the
// ten-second ring of the long average (last 5000 s) below, each oldest to newest with the time
// of day of its oldest and newest sample. It paints through the drawing surface; a one-second
// timer repaints it while it is open.
#pragma once
#include <QWidget>

#include <cstdint>
#include <vector>

class QTimer;

namespace platform::surface {
class Surface;
}

namespace tix {

struct CpuProbe {
    int16_t last = 0;
    float zeit = 0;  // time of day as a fraction of a day
};

// The samples of the short (lang false) or the long ring in time order; unused slots are left out.
std::vector<CpuProbe> CpuVerlaufProben(bool lang);
// Draws both rings onto the surface, scaled to its size.
void CpuVerlaufZeichnen(platform::surface::Surface& s);

class CPULastVerlauf : public QWidget {
    Q_OBJECT
public:
    explicit CPULastVerlauf(QWidget* parent = nullptr);
    QTimer* Timer1 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace tix
