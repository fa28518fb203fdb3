// Where a printed chart lies on the sheet: the sheet is a grid of DruckRaster columns and rows
// inside the base margins, chart k takes cell k (left to right, from the lower edge up), and
// every painter that prints first maps its own coordinate rectangle onto that cell.
#include "charts/rendering/print_layout.h"

#include "charts/windows/chart_windows.h"
#include "core/print_start_files.h"
#include "core/protocol_log.h"
#include "core/runtime/runtime_error.h"
#include "core/startup_tables.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {
namespace sf = platform::surface;
double blatt_twips(int pixel, const sf::Surface& s) { return pixel * 1440.0 / s.DotsPerInch(); }
}  // namespace

void druck_position(int16_t k, const std::array<float, 4>& basis, std::array<float, 4>& zelle, double blattBreite,
                    double blattHoehe)
{
    const int C = DruckRaster[0], R = DruckRaster[1];
    if (C == 0 || R == 0 || blattBreite == 0 || blattHoehe == 0) throw core::RuntimeError(11);
    const float W = 1 - basis[0] - basis[1], H = 1 - basis[2] - basis[3];
    const int spalte = (k - 1) % C, reihe = (k - 1) / C;
    const auto gx = static_cast<float>(DruckAbstand / blattBreite * 567);
    const auto gy = static_cast<float>(DruckAbstand / blattHoehe * 567);
    zelle[0] = basis[0] + W * static_cast<float>(spalte) / static_cast<float>(C);
    zelle[1] = basis[1] + W * static_cast<float>(C - spalte - 1) / static_cast<float>(C) + gx;
    zelle[2] = basis[2] + H * static_cast<float>(reihe) / static_cast<float>(R);
    zelle[3] = basis[3] + H * static_cast<float>(R - reihe - 1) / static_cast<float>(R) + gy;
}

void Printerscale(sf::Surface& p, float x1, float y1, float x2, float y2, int16_t rahmen)
{
    // Every step is logged on failure and the next one still runs, whatever the switches say.
    const auto schritt = [](auto&& fn) {
        try {
            fn();
        } catch (const core::RuntimeError& e) {
            Padd2("F:Printerscale " + e.text());
        } catch (const std::exception& e) {
            Padd2(std::string("F:Printerscale ") + e.what());
        }
    };
    std::array<float, 4>& m = ZellRaender;
    schritt([&] { druck_position(DruckZaehler, DruckRand, m, blatt_twips(p.PixelWidth(), p), blatt_twips(p.PixelHeight(), p)); });
    schritt([&] {
        if (m[0] + m[1] == 1 || m[2] + m[3] == 1) m.fill(0.1f);
    });
    schritt([&] {
        const float kx = (x2 - x1) / (1 - (m[0] + m[1]));
        const float ky = (y2 - y1) / (1 - (m[2] + m[3]));
        p.Scale(x1 - kx * m[0], y2 + ky * m[3], x2 + kx * m[1], y1 - ky * m[2]);
    });
    schritt([&] {
        p.SetDrawMode(sf::DrawMode::CopyPen);
        p.SetDrawWidth(std::max<int>(3, DruckLinienstaerke));
        p.SetFillStyle(sf::FillStyle::Transparent);
    });
    if (rahmen != 0) schritt([&] { p.Line(x1, y2, x2, y1, 0, sf::LineForm::Box); });
    schritt([&] { p.SetDrawWidth(std::max<int>(1, DruckLinienstaerke)); });
}

}  // namespace tix
