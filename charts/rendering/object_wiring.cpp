/*
 * Joins the chart paint to the drawing-object table and its painter by filling two sets of hooks:
 * paint_hooks, which a chart paint calls, and grafik_hooks, through which the painter gets its
 * colours and gradients. A paint arrives in ObjekteZeigen, which sizes the target in twips, lends
 * the focus chart's pick list to GEZeigen and stores the result again. The table lambdas walk
 * entries 1 to GeAnzahl and match objects by the key built from a window's WP and number.
 */
#include "charts/rendering/object_wiring.h"

#include "charts/gradients/gradient_fill.h"
#include "charts/palettes/palette_table.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/object_painter.h"
#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/hit_test.h"
#include "platform/surface/surface.h"

#include <algorithm>

namespace tix {

namespace {

// The size test must come first: the subtraction is unsigned and would wrap for a text shorter
// than the ending. "A_S:L" with "_S:L" compares from position 5 - 4 = 1 and matches.
bool endet_mit(const std::string& s, const std::string& ende)
{
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

int16_t wp_von(int16_t n)
{
    // kChartFensterMax itself is a valid window; anything outside 0..kChartFensterMax yields WP 0
    // instead of indexing past the array.
    if (n < 0 || n > kChartFensterMax) return 0;
    return ChartFenster[static_cast<std::size_t>(n)].WP;
}

// The focus chart's pick list lives with the chart windows' hit test; the painter fills its own
// form of it, so it is handed over both ways around one painter call.
void auswahl_holen(GrafikAuswahl& a)
{
    // Entries count from 1, so index 0 is not copied. The count is cut to what the receiving array
    // holds; auswahl_geben does the same with AuswahlMax on the way back.
    a.Zahl = std::min<int16_t>(AuswahlZahl, static_cast<int16_t>(kAuswahlElemente));
    for (int16_t e = 1; e <= a.Zahl; ++e) {
        for (int p = 0; p < 3; ++p) {
            const AuswahlPunkt& q = AuswahlElemente[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)];
            a.Elemente[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)] = {q.x, q.y};
        }
        a.Index[static_cast<std::size_t>(e)] = AuswahlIndex[static_cast<std::size_t>(e)];
    }
}

void auswahl_geben(const GrafikAuswahl& a, int16_t n, int twipsProPixel)
{
    AuswahlZahl = std::min<int16_t>(a.Zahl, AuswahlMax);
    for (int16_t e = 1; e <= AuswahlZahl; ++e) {
        for (int p = 0; p < 3; ++p) {
            const AuswahlPunktF& q = a.Elemente[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)];
            AuswahlPunkt& z = AuswahlElemente[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)];
            z.x = q.x;
            z.y = q.y;
        }
        AuswahlIndex[static_cast<std::size_t>(e)] = a.Index[static_cast<std::size_t>(e)];
    }
    AuswahlChart = n;
    // The painter's scale is multiplied by twips per pixel: a SkalaX of 0.5 at 15 twips per pixel
    // is stored as 7.5.
    AuswahlPixelX = a.SkalaX * static_cast<float>(twipsProPixel);
    AuswahlPixelY = a.SkalaY * static_cast<float>(twipsProPixel);
}

}  // namespace

void ObjekteZeigen(int16_t n, ChartZiel& ziel, int16_t update, float position, int16_t modus, int16_t durchgang,
                   int16_t breite)
{
    // Without a picture nothing is painted and the stored pick list stays as it was.
    if (ziel.bild == nullptr) return;
    platform::surface::Surface& s = *ziel.bild;
    ChartGeometrie geo;
    // The form size is given in twips, so 800 pixels at 15 twips per pixel become 12000.
    geo.FormBreite = static_cast<double>(s.PixelWidth()) * geo.TwipsProPixel;
    geo.FormHoehe = static_cast<double>(s.PixelHeight()) * geo.TwipsProPixel;
    const bool fokus = AktChart[0] == n;
    GrafikAuswahl auswahl;
    // Pass 0 starts from a newly constructed list; only later passes continue with the stored one.
    if (fokus && durchgang != 0) auswahl_holen(auswahl);
    // Other windows pass a null list and skip the write-back, so painting them cannot replace the
    // focus chart's entries.
    GEZeigen(n, s, geo, update, position, modus, durchgang, breite, fokus ? &auswahl : nullptr, ziel.drucker);
    if (fokus) auswahl_geben(auswahl, n, geo.TwipsProPixel);
}

void RegistriereZeichenobjektHooks()
{
    paint_hooks::GEZeigen = ObjekteZeigen;
    // The count is read at each call, not captured here, so callers see later additions and
    // removals.
    paint_hooks::GeAnzahl = [] { return GeAnzahl; };
    paint_hooks::Ge_add = [](NeuesObjekt& o) {
        Ge_add(o.Farbe2, o.Farbe, o.Anker1, o.Anker2, o.Verdichtung, o.Fenster, o.WP, o.Typ, o.Zeit1, o.Kurs1, o.Zeit2,
               o.Kurs2, o.Text, o.Schluessel, o.Intervall, o.IntervallMinuten, o.Dicke, o.Fuellung);
        // Reads the key from the entry at GeAnzahl after the call, relying on the new object being
        // the last in the table.
        o.Schluessel = GrafikTabelle[static_cast<std::size_t>(GeAnzahl)].Schluessel;
    };
    paint_hooks::ObjektMitText = [](int16_t n, const std::string& anfang, double anker) {
        const std::string key = SchluesselVon(wp_von(n), n);
        for (int32_t i = 1; i <= GeAnzahl; ++i) {
            const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
            // rfind with position 0 tests the start of the text only, so an empty anfang fits
            // every text. The anchor is compared exactly, without tolerance, against both
            // TickZeit1 and Zeit1.
            if (g.Schluessel == key && g.Text.rfind(anfang, 0) == 0 && (g.TickZeit1 == anker || g.Zeit1 == anker))
                return true;
        }
        return false;
    };
    paint_hooks::stopobjekte_entfernen = [](int16_t n) {
        const std::string key = SchluesselVon(wp_von(n), n);
        bool weg = false;
        for (int32_t i = 1; i <= GeAnzahl; ++i) {
            GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
            if (g.Typ == 3 && g.Schluessel == key && (endet_mit(g.Text, "_S:L") || endet_mit(g.Text, "S:H"))) {
                // Matches are only marked here by overwriting their key; Ge_packen runs once after
                // the loop, so the table is not repacked while i still walks it.
                g.Schluessel.assign(1, '-');
                weg = true;
            }
        }
        if (weg) Ge_packen();
    };
    grafik_hooks::palettenfarbe = [](int16_t n, int16_t element) { return palettenfarbe(n, element); };
    grafik_hooks::verlauf_flaeche = [](platform::surface::Surface& form, float x1, float y1, float x2, float y2,
                                       int32_t farbe1, int32_t farbe2, int16_t richtung, const ClipFeld& punkte) {
        Verlaufspunkte p{};
        // Only points 1 and 2 are carried over; the other elements of p keep their zero
        // initialisation.
        for (std::size_t i = 1; i <= 2; ++i) p[i] = {punkte[i].x, punkte[i].y};
        verlauf_flaeche(form, x1, y1, x2, y2, farbe1, farbe2, richtung, p);
    };
    grafik_hooks::druckfarbe = [](int32_t farbe) { return druckfarbe(farbe); };
}

}  // namespace tix
