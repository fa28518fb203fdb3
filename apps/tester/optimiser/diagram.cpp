/*
 * Plots the optimiser's stored points as circles over the O1/O2 plane. The ranges in bereich give
 * the axes and, widened by a margin, the user scale of the surface; raster[1] and raster[2] give
 * the tick intervals. Two passes run over the points: the first finds the largest profit or loss
 * by amount, the second draws radii relative to it.
 */
#include "apps/tester/optimiser/diagram.h"

#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace trev {

using platform::surface::Surface;

bool ZeichneDiagramm(Surface& s, const Diagrammdaten& d, float kreisfaktor)
{
    const double xlo = d.bereich[1][1], xhi = d.bereich[2][1];
    const double ylo = d.bereich[1][2], yhi = d.bereich[2][2];
    const double mx = (xhi - xlo) * 0.1;
    double my = (yhi - ylo) * 0.2;
    if (my == 0) my = 1;
    // A range of 10 to 50 is scaled as 6 to 54; equal ends leave no margin and no usable scale, so
    // it stops before the surface is cleared.
    if (xlo - mx == xhi + mx) return false;
    s.Cls();
    s.Scale(xlo - mx, yhi + my, xhi + mx, ylo - my);
    s.Line(xlo, ylo, xhi, ylo);
    s.Line(xlo, ylo, xlo, yhi);
    s.SetFontName("Arial");
    s.SetFontSize(6);
    const double s1 = d.raster[1], s2 = d.raster[2];
    // Ticks: only the first one when the parameter has no steps.
    for (double v = ylo; v <= yhi + 1e-9 * std::fabs(yhi - ylo); v += (yhi - ylo) / s2) {
        s.Line(xlo, v, xlo - mx / 4, v);
        s.PSet(xlo - mx, v);
        s.Print(Text2Stellen6(static_cast<float>(v)));
        // Without steps the increment divides by zero, so the loop has to leave before it is
        // applied.
        if (s2 == 0 || yhi == ylo) break;
    }
    for (double v = xlo; v <= xhi + 1e-9 * std::fabs(xhi - xlo); v += (xhi - xlo) / s1) {
        s.Line(v, ylo, v, ylo - my / 4);
        s.PSet(v, ylo - my + my / 1.5);
        s.Print(Text2Stellen6(static_cast<float>(v)));
        if (s1 == 0) break;
    }
    s.SetDrawMode(platform::surface::DrawMode::MaskPen);
    s.SetFillStyle(platform::surface::FillStyle::Solid);
    // Without a step count of O1 the radius unit takes the plot width as one step.
    const double R = s.ScaleWidth() / (s1 != 0 ? s1 : 1.0) / 3.0 * kreisfaktor;
    if (!d.punkte) return true;
    const auto ende = std::min<size_t>(static_cast<size_t>(std::max(0, d.anzahl)) + 1, d.punkte->size());
    double zmax = 0;
    for (size_t i = 1; i < ende; ++i) zmax = std::max(zmax, std::fabs(double((*d.punkte)[i].Netto)));
    // Results that are all zero have no largest amount to divide by; the axes stay without
    // circles.
    if (zmax == 0) {
        s.SetDrawMode(platform::surface::DrawMode::CopyPen);
        return true;
    }
    auto zahl = [](float v) { return core::Str(v); };
    for (size_t i = 1; i < ende; ++i) {
        const OptiPunktSatz& p = (*d.punkte)[i];
        const double x = p.O[0], y = p.O[1], z = p.Netto;
        // A point skipped here has still counted in zmax, so it can make the visible circles
        // smaller.
        if (x < xlo - mx || x > xhi + mx || y < ylo - my || y > yhi + my) continue;
        s.SetFillColor(z > 0 ? 0xFF00 : 0xFF);
        s.PSet(x, y);
        const double r = std::fabs(z) / zmax * R;
        if (d.raster[3] != 0) {
            s.PSet(x + r, y);
            s.Print(zahl(p.O[2]));
        }
        if (d.raster[4] != 0) {
            s.PSet(x - r, y);
            s.Print(zahl(p.O[3]));
        }
        s.Circle(x, y, r);
    }
    s.SetDrawMode(platform::surface::DrawMode::CopyPen);
    return true;
}

}  // namespace trev
