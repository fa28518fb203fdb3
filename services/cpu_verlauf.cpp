#include "services/cpu_verlauf.h"

#include "core/date_texts.h"
#include "core/main_window_face.h"
#include "platform/surface/image_surface.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

namespace tix {

namespace {

namespace sf = platform::surface;

// One ring drawn into the band top..top+hoehe (user units: x seconds 0..500, y percent).
void cvRing(sf::Surface& s, const std::vector<CpuProbe>& proben, double oben, double hoehe, sf::Color farbe,
            const char* titel)
{
    const auto y = [&](double prozent) { return oben + hoehe - prozent / 100.0 * hoehe; };
    s.Line(0, oben, 500, oben + hoehe, sf::Rgb(240, 240, 240), sf::LineForm::BoxFilled);
    for (int p : {25, 50, 75}) s.Line(0, y(p), 500, y(p), sf::Rgb(200, 200, 200));
    s.SetForeColor(0);
    s.SetCurrentX(2);
    s.SetCurrentY(oben + 1);
    s.Print(titel);
    if (proben.empty()) return;
    const double schritt = 500.0 / 500.0;
    double x = 500 - schritt * static_cast<double>(proben.size() - 1);
    s.SetCurrentX(x);
    s.SetCurrentY(y(proben.front().last));
    for (std::size_t i = 1; i < proben.size(); ++i) {
        x += schritt;
        s.LineTo(x, y(proben[i].last), farbe);
    }
    s.SetForeColor(0);
    s.SetCurrentX(2);
    s.SetCurrentY(oben + hoehe - 12);
    s.Print(ZeitHMS(proben.front().zeit) + " - " + ZeitHMS(proben.back().zeit), false);
}

}  // namespace

std::vector<CpuProbe> CpuVerlaufProben(bool lang)
{
    const int basis = lang ? 500 : 0;
    const int pos = lang ? CpuPosLang : CpuPos;
    std::vector<CpuProbe> r;
    if (pos < 1) return r;
    // Oldest first: the slot after the newest, round to the newest; a slot never written has
    // no time (a sample at exactly midnight with a load of 0 is lost, which does no harm).
    for (int k = 1; k <= 500; ++k) {
        const int i = (pos + k - 1) % 500 + 1;
        const std::size_t j = static_cast<std::size_t>(basis + i);
        if (CpuZeiten[j] == 0 && CpuVerlauf[j] == 0) continue;
        r.push_back({CpuVerlauf[j], CpuZeiten[j]});
    }
    return r;
}

void CpuVerlaufZeichnen(sf::Surface& s)
{
    s.SetBackColor(sf::Rgb(255, 255, 255));
    s.Cls();
    // 500 samples wide; two bands with a gap; 10 units of text room each.
    s.Scale(0, 0, 500, 230);
    cvRing(s, CpuVerlaufProben(false), 0, 110, sf::Rgb(0, 128, 0), "CPU-Last je Sekunde");
    cvRing(s, CpuVerlaufProben(true), 120, 110, sf::Rgb(0, 0, 192), "CPU-Last Mittel je 10 Sekunden");
}

CPULastVerlauf::CPULastVerlauf(QWidget* parent) : QWidget(parent)
{
    setObjectName("CPULastVerlauf");
    setWindowTitle("CPU-Last Verlauf");
    resize(640, 360);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { update(); });
    Timer1->start();
}

void CPULastVerlauf::paintEvent(QPaintEvent*)
{
    sf::ImageSurface bild(width(), height());
    CpuVerlaufZeichnen(bild);
    QPainter p(this);
    p.drawImage(0, 0, bild.Image());
}

}  // namespace tix
