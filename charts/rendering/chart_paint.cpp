/*
 * Gives a paint access to the window's series rows by row number and bar, through raw pointers
 * into the stored vectors. ChartFelder builds its views with FeldSicht::setze, and tickzeit reads
 * a time back through such a view.
 */
#include "charts/rendering/chart_paint.h"

#include "charts/windows/chart_windows.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cstring>

namespace tix {

void FeldSicht::setze(std::vector<float>* zeilen, int anzahl)
{
    zeiger_.assign(static_cast<std::size_t>(anzahl) + 1, nullptr);
    int32_t laenge = 0;
    for (int r = 1; r <= anzahl; ++r) {
        std::vector<float>& z = zeilen[r];
        zeiger_[static_cast<std::size_t>(r)] = z.empty() ? nullptr : z.data();
        const auto n = static_cast<int32_t>(z.size());
        // The shortest row sets the common length: rows of 300, 300 and 0 values give 0, so an
        // index below laenge fits all of them.
        laenge = r == 1 ? n : std::min(laenge, n);
    }
    feld_ = SerienFeld{zeiger_.data(), static_cast<int16_t>(anzahl), anzahl > 0 ? laenge : 0};
}

ChartFelder::ChartFelder(ChartReihenSatz& r)
{
    preis.setze(r.PreisReihe.Reihe.data(), 6);
    zusatz.setze(r.ZusatzReihe.Reihe.data(), 6);
    ergebnis.setze(r.Arbeitsreihe1.data(), 8);
    signal.setze(r.Arbeitsreihe2.data(), 8);
    systemA.setze(r.Systemreihe1.data(), 6);
    systemB.setze(r.Systemreihe2.data(), 6);
    systemC.setze(r.Systemreihe3.data(), 4);
    // Element 0 is not a row, hence the size less one; for an empty array the outer max turns -1
    // into no rows.
    const int m = std::max(0, std::min<int>(r.VergleichsquellenZahl, static_cast<int>(r.VergleichsWerte.size()) - 1));
    extra.setze(r.VergleichsWerte.data(), m);
}

double tickzeit(const SerienFeld& zusatz, int32_t i)
{
    const float tief = wert(zusatz, 5, i), hoch = wert(zusatz, 6, i);
    double t = 0;
    std::memcpy(&t, &tief, 4);
    std::memcpy(reinterpret_cast<char*>(&t) + 4, &hoch, 4);
    return t;
}

double TextHoehe(const platform::surface::Surface& s, const std::string& text)
{
    const double h = s.TextHeight(text);
    return s.ScaleHeight() < 0 ? -h : h;
}

}  // namespace tix
