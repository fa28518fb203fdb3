// The chart panels in the program: the painters into the paint hooks, the redraw entry into
// the intake's hook, the info panel onto each chart form's picture Picture1, the bar reader for
// the formulas, and the fonts of all panels.
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/runtime/number_text.h"
#include "core/einstell.h"
#include "core/settings_globals.h"
#include "formulas/indicators/chart_host.h"
#include "intake/intake_globals.h"
#include "core/menu_targets.h"
#include "platform/surface/image_surface.h"
#include "services/zeichensatz.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <memory>

namespace tix {

namespace {
namespace sf = platform::surface;

std::array<std::unique_ptr<sf::ImageSurface>, 31> tafelBilder;
std::array<double, 31> tafelSkala{};  // scale height in lines of each panel, 0 = none set

sf::ImageSurface& tafel_bild(int16_t n, QLabel& bild)
{
    auto& b = tafelBilder[static_cast<std::size_t>(n)];
    const int w = std::max(1, bild.width()), h = std::max(1, bild.height());
    if (!b)
        b = std::make_unique<sf::ImageSurface>(w, h);
    else if (b->PixelWidth() != w || b->PixelHeight() != h)
        b->Resize(w, h);
    return *b;
}

void schrift_setzen(sf::Surface& s, const SchriftSatz& f)
{
    if (!(f.Groesse > 0)) return;
    s.SetFontName(f.Name);
    s.SetFontSize(f.Groesse);
    s.SetFontBold(f.Fett != 0);
}

void panel_malen(Chart1& form, int16_t n)
{
    if (n < 1 || n > kChartFensterMax || !form.Picture1) return;
    QLabel& bild = *form.Picture1;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    if (c.Infofenster != 0) {
        bild.setVisible(true);
        if (form.Image1) form.Image1->setVisible(true);
    }
    sf::ImageSurface& s = tafel_bild(n, bild);
    schrift_setzen(s, Schrift1);
    const double zeilen = tafelSkala[static_cast<std::size_t>(n)];
    if (zeilen > 0) s.Scale(0, 0, s.PixelWidth(), zeilen);
    InfoTafel t;
    t.bild = &s;
    t.wachsen = [&bild](double f) { bild.setFixedHeight(static_cast<int>(bild.height() * f + 0.5)); };
    Pic1paint(t, n);
    bild.setPixmap(QPixmap::fromImage(s.Image()));
}

void skala_setzen(int16_t vierzehn, int16_t n)
{
    if (n < 1 || n > kChartFensterMax || !ChartForm[static_cast<std::size_t>(n)]) return;
    Chart1& form = *ChartForm[static_cast<std::size_t>(n)];
    if (!form.Picture1) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    float h = c.InfoZeilen + 1.1f;
    // Without a choice of fields (mask 0: every field) the stored line count is no count of
    // them: a screen setup turns a count of 0 into 1, which left room for two lines only.
    if (h == 1.1f || core::CLng(c.InfoFelder) == 0) h = 20.4f;
    if (vierzehn != 0) h = 14;
    QLabel& bild = *form.Picture1;
    bild.setVisible(true);
    sf::ImageSurface& s = tafel_bild(n, bild);
    schrift_setzen(s, Schrift1);
    s.SetScaleMode(sf::ScaleMode::Pixel);
    if (c.Infofenster != -1) {
        bild.setFixedHeight(std::max(1, static_cast<int>(1.2 * s.TextHeight("X") + 0.5)));
        tafelSkala[static_cast<std::size_t>(n)] = 1.2;
        return;
    }
    const int frei = std::max(1, form.height() - bild.y());
    bild.setFixedHeight(std::max(1, std::min(frei, static_cast<int>(s.TextHeight("1") * h + 0.5))));
    tafelSkala[static_cast<std::size_t>(n)] = h;
    panel_malen(form, n);
}

}  // namespace

void panels::infofelder_alle(const SchriftSatz& schrift, int16_t formFlag)
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        Chart1* f = ChartForm[static_cast<std::size_t>(n)];
        if (!f || ChartGeladen[static_cast<std::size_t>(n)] == 0) continue;
        if (schrift.Groesse > 0) {
            if (formFlag != 0)
                schrift_setzen(f->Bild(), schrift);
            else if (f->Picture1)
                schrift_setzen(tafel_bild(n, *f->Picture1), schrift);
        }
        if (InfofensterArt & 1) skala_setzen(0, n);
    }
}

void RegistriereChartPanels()
{
    paint_hooks::yskala = yskala;
    paint_hooks::balken_zeichnen = balken_zeichnen;
    paint_hooks::punkte_zeichnen = punkte_zeichnen;
    paint_hooks::punktfigur_zeichnen = punktfigur_zeichnen;
    paint_hooks::kurve_zeichnen = kurve_zeichnen;
    paint_hooks::indikator_zusatz = indikator_zusatz;
    paint_hooks::chart_skala_setzen = [](int16_t vierzehn, ChartZiel&, int16_t n) { skala_setzen(vierzehn, n); };
    paint_hooks::chart_felder_neu = chart_felder_neu;
    intake_hooks::chart_auffrischen = panels::chart_auffrischen;
    GLMC_aufruf = [](int16_t n) { GLMC(n); };
    chart_hooks::Pic1paint = panel_malen;
    chart_feld = [](int16_t fenster, int32_t balken, std::array<float, 21>& werte) {
        if (fenster < 1 || fenster > kChartFensterMax || ChartReihen[static_cast<std::size_t>(fenster)].PreisReihe.Reihe[1].empty())
            return false;
        FeldTabelle t(1);
        t[0].fill(0);
        panels::chart_feld(fenster, balken, t, 0, 0);
        werte = t[0];
        return true;
    };
    tix::infofelder_alle = [] { panels::infofelder_alle(Schrift1, 0); };
    // The settings dialog switching the quote info panel of an open chart on or off.
    einstell_hooks::InfoPanelZeigen = [](int16_t n, bool an) {
        if (n < 1 || n > kChartFensterMax || !ChartForm[static_cast<std::size_t>(n)]) return;
        Chart1& f = *ChartForm[static_cast<std::size_t>(n)];
        ChartFenster[static_cast<std::size_t>(n)].Infofenster = an ? int16_t(-1) : int16_t(0);
        if (an && chart_hooks::infobild_laden) chart_hooks::infobild_laden(n);
        f.Picture1->setVisible(an);
        f.Image1->setVisible(an);
    };
    menue_ziele::Setze("pivot_texte", [](int16_t s, int16_t c, int16_t loeschen) { pivot_texte(s, c, loeschen); });
}

void ResetChartPanels()
{
    for (auto& b : tafelBilder) b.reset();
    tafelSkala.fill(0);
    ChartEinstellOffen = EinstellUnterfenster = 0;
    ProzentUmschaltung = 0;
    PunktFigurMarkeWert.fill(0);
    PunktFigurMarkeX.fill(0);
    for (auto& p : PFSlots) p.clear();
    GLMC_aufruf = nullptr;
    einstell_hooks::Normal = einstell_hooks::Aktiv = nullptr;
    einstell_hooks::Piep = einstell_hooks::Fokus = nullptr;
    einstell_hooks::InfoPanelZeigen = nullptr;
}

}  // namespace tix
