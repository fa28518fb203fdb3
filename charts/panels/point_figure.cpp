// Point & figure and Renko columns of one slot: boxes of a fixed price height, a new column
// after a reversal of some boxes, the window's column state and last-price marker, then the
// level profile and the RSI of the column middles.
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/quotes/time_grid.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace tix {

// Both are indexed by window number and outlive a paint, so that the next paint can show the
// former last price beside the new one.
std::array<float, 31> PunktFigurMarkeWert{};
std::array<float, 31> PunktFigurMarkeX{};

namespace {
namespace sf = platform::surface;

using RsiWilder = void(const float*, float*, int16_t, int16_t, int16_t);

// Never printed, only measured: its width is the room for the level profile, and the columns start
// to the right of it. Changing its length moves both.
constexpr const char* kProfilText = "xxxxxxxxxx";

// The box loops test and store the same narrowed value, so a level that passes the test is exactly
// the one L takes over.
float f32(double v) { return static_cast<float>(v); }

}  // namespace

// Counts for each price level how many columns cover it and draws the counts as horizontal bars
// from xLinks. The two ends of a column get faktor - 1 on top. With b 2, faktor 3 and one column
// from 100 to 104, the levels 100, 102 and 104 get 3, 1 and 3.
void punktfigur_profil(const PunktFigurSaeulen& sl, float b, float xLinks, ChartZiel& form, int32_t oFarbe, std::vector<float>* zaehler)
{
    const float faktor = PunktFigurProfilFaktor;
    if (faktor == 0 || sl.n < 1 || !(b > 0) || !form.bild) return;
    sf::Surface& s = *form.bild;
    sf::Surface* d = DruckLaeuft != 0 ? form.drucker : nullptr;
    float m = 100000000.0f, mm = -100000000.0f;
    for (int32_t c = 1; c <= sl.n; ++c) {
        m = std::min(m, sl.tief[static_cast<std::size_t>(c)]);
        mm = std::max(mm, sl.hoch[static_cast<std::size_t>(c)]);
    }
    // The tenth of a box absorbs float rounding: a span of 3.9999 with b 2 still gives level 2
    // instead of 1.
    const double kd = core::Int((mm - m + b / 10) / b);
    // A profile with more levels than a 16-bit count holds is left out.
    if (kd < 0 || kd > 32767) return;
    const int32_t k = static_cast<int32_t>(kd);
    std::vector<float> h(static_cast<std::size_t>(k) + 2, 0.0f);
    for (int32_t c = 1; c <= sl.n; ++c) {
        const float lo = sl.tief[static_cast<std::size_t>(c)], hi = sl.hoch[static_cast<std::size_t>(c)];
        // Starts one below the column's lowest level, because the loop raises i before it counts;
        // i + 1 is therefore the lower end.
        int32_t i = static_cast<int32_t>(core::Int((lo - m + b / 10) / b)) - 1;
        auto add = [&](int32_t idx, float v) {
            if (idx >= 0 && idx <= k) h[static_cast<std::size_t>(idx)] += v;
        };
        add(i + 1, faktor - 1);
        for (float level = lo; level <= hi; level = f32(level + b)) {
            ++i;
            add(i, 1);
        }
        add(i, faktor - 1);
    }
    float gross = 0;
    for (int32_t j = 1; j <= k; ++j) gross = std::max(gross, h[static_cast<std::size_t>(j)]);
    // Keeps the division below defined, for instance when there is just one level and the search
    // for the maximum has nothing to visit.
    if (gross == 0) gross = 1;
    // Scales the bars so that the largest count found is as wide as the measured text.
    const double proZaehl = s.TextWidth(kProfilText) / gross;
    s.SetDrawWidth(2);
    for (int32_t j = 0; j <= k; ++j)
        s.Line(xLinks, m + j * b, xLinks + h[static_cast<std::size_t>(j)] * proZaehl, m + j * b, static_cast<sf::Color>(oFarbe));
    s.SetDrawWidth(1);
    if (d) {
        d->SetDrawWidth(2);
        for (int32_t j = 0; j <= k; ++j)
            d->Line(xLinks, m + j * b, xLinks + h[static_cast<std::size_t>(j)] * proZaehl, m + j * b, static_cast<sf::Color>(oFarbe));
        d->SetDrawWidth(1);
    }
    if (zaehler) zaehler->assign(h.begin(), h.begin() + k + 1);
}

// Runs the RSI over the column middles and draws it with its level lines. It replaces the vertical
// scale by 105 at the top to -15 at the bottom and does not restore it, so whatever is drawn in
// prices must come before.
void punktfigur_rsi(const PunktFigurSaeulen& sl, float sx, ChartZiel& form, std::vector<float>* werte)
{
    const int16_t p = PunktFigurRsiPeriode;
    if (p == 0 || sl.n < 1 || !form.bild) return;
    sf::Surface& s = *form.bild;
    sf::Surface* d = DruckLaeuft != 0 ? form.drucker : nullptr;
    // The indicator routine takes its count as a 16-bit number.
    const int32_t n = std::min<int32_t>(sl.n, 32767);
    s.Scale(s.ScaleLeft(), 105, s.ScaleLeft() + s.ScaleWidth(), -15);
    // Index 0 is unused. The extra element n + 1 stays 0 and is the one read when no column has an
    // RSI value.
    std::vector<float> rsi(static_cast<std::size_t>(n) + 2, 0.0f);
    std::vector<float> mitte(sl.mitte.begin(), sl.mitte.begin() + n + 1);
    IndikatorRoutine<RsiWilder>("rsiwilder")(mitte.data(), rsi.data(), static_cast<int16_t>(n), p, 1);
    const double pitch = 2.5 * sx;
    const int niveau = static_cast<int>(OszillatorNiveau);
    auto zeichne = [&](sf::Surface& f) {
        f.SetForeColor(0);
        // Zero counts as "no value yet", so the curve starts at the height of the first column
        // that has one.
        int32_t i = 1;
        while (i <= n && rsi[static_cast<std::size_t>(i)] == 0) ++i;
        f.PSet(pitch, rsi[static_cast<std::size_t>(std::min(i, n + 1))]);
        for (int32_t c = 1; c <= n; ++c)
            if (rsi[static_cast<std::size_t>(c)] != 0) f.LineTo(c * pitch, rsi[static_cast<std::size_t>(c)]);
        // Carries the last value one column further, to where the level lines end.
        f.LineTo((n + 1) * pitch, rsi[static_cast<std::size_t>(n)]);
        f.SetDrawStyle(sf::DrawStyle::Dot);
        const double ende = (n + 1) * pitch;
        // The second pair mirrors the setting around 50: a niveau of 30 draws lines at 30 and 70.
        for (int stufe : {0, 100, niveau, 100 - niveau}) {
            f.Line(1, stufe, ende, stufe);
            f.Print(IStr(static_cast<int16_t>(stufe)), false);
        }
        f.SetDrawStyle(sf::DrawStyle::Solid);
    };
    zeichne(s);
    if (d) {
        const double r2 = DruckRaender[2], r3 = DruckRaender[3];
        const double g = 120 / (1 - (r2 + r3));
        d->Scale(d->ScaleLeft(), 105 - g * r2, d->ScaleLeft() + d->ScaleWidth(), -15 + g * r3);
        zeichne(*d);
    }
    if (werte) *werte = rsi;
}

// Fixes the box height, walks the visible bars and draws a box for each full step of price,
// opening a new column on a reversal. It then stores the window's state and hands the collected
// columns to the profile and the RSI. An umkehr of 0 is replaced by 3 in the caller's variable
// too.
void punktfigur_zeichnen(int16_t, int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, int32_t, int16_t,
                         float& kaestchen, int16_t& umkehr, int16_t renko)
{
    if (n < 0 || n > kChartFensterMax || !form.bild) return;
    sf::Surface& s = *form.bild;
    sf::Surface* d = DruckLaeuft != 0 ? form.drucker : nullptr;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    try {
        const int32_t xFarbe = palettenfarbe(n, 85), oFarbe = palettenfarbe(n, 86);
        s.SetDrawWidth(1);
        s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 25)));
        if (d) {
            d->SetDrawWidth(1);
            d->SetForeColor(static_cast<sf::Color>(druckfarbe(palettenfarbe(n, 25))));
        }
        if (umkehr == 0) umkehr = 3;
        const int32_t v = static_cast<int16_t>(c.AnzeigeVon), b = static_cast<int16_t>(c.AnzeigeBis);
        PunktFigurSaeulen sl;
        // Columns are numbered from 1, and a bar opens at most one.
        sl.tief.assign(static_cast<std::size_t>(std::max(b, 0)) + 2, 0.0f);
        sl.hoch = sl.tief;
        sl.mitte = sl.tief;
        // Searches back for the newest positive price, which the percentage box size below refers
        // to.
        int32_t j = b - 1;
        while (j > v && !(wert(reihe, zeile, j) > 0)) --j;
        if (j < v) j = v;
        const float letzterKurs = wert(reihe, zeile, j);
        // A positive kaestchen is a percentage of the last price, 0 means a thirtieth of the
        // visible scale, and a negative one is the height itself. With a last price of 150, 2
        // gives 3; -0.5 gives 0.5; 0 on a scale from 90 to 120 gives 1.
        float B = 0;
        if (kaestchen > 0)
            B = f32(letzterKurs * kaestchen / 100);
        else if (kaestchen == 0)
            B = (c.SkalaBis - c.SkalaVon) / 30;
        else
            B = -kaestchen;
        // A box of no height would never end a column.
        if (!(B > 0)) return;
        // The distance a price must move against the column to turn it: box 2 and umkehr 3 give 6.
        const float R = f32(B * umkehr);
        j = v;
        while (j < b && !(wert(reihe, zeile, j) > 0)) ++j;
        if (j >= b) return;
        sf::Surface& mass = d ? *d : s;
        // Converts a price height into the horizontal units that cover the same length, so boxes
        // come out square. The minus sign offsets a ScaleHeight that is negative when prices grow
        // upwards. While printing, the printer's proportions apply to both surfaces.
        const double aspekt = -(mass.ScaleWidth() / mass.ScaleHeight()) * (static_cast<double>(mass.PixelHeight()) / mass.PixelWidth());
        double sx = aspekt * B / 2.8;
        const double twips = sx * (mass.PixelWidth() * 1440.0 / mass.DotsPerInch()) / mass.ScaleWidth();
        // Half a box is at least 40 twips wide, a twip being 1/1440 inch; a computed 20 doubles
        // sx. Only the width grows, the height stays tied to the price.
        if (twips > 0 && twips < 40) sx = sx * 40 / twips;
        // Two of these make about 0.71 of a box, which leaves a gap between stacked boxes; the
        // pitch of 2.5 sx does the same between columns.
        const double sy = B / 2.8;
        const double pitch = 2.5 * sx;
        // The start level is rounded down to a whole multiple of the box: 101.3 with a box of 2
        // starts at 100.
        float L = f32(core::Int(wert(reihe, zeile, j) / B) * B);
        int32_t nsaeule = 1;
        sl.tief[1] = sl.hoch[1] = sl.mitte[1] = L;
        float saeuleTief = L, saeuleHoch = L;
        double x = 2.2 * sx + 1 + c.Vorlauf;
        if (PunktFigurProfilFaktor != 0) {
            x += s.TextWidth(kProfilText);
            if (d) x += d->TextWidth(kProfilText);
        }
        // The next price that is not 0 decides the first direction. If there is none, the chart is
        // a single column of one level, and the stored state is left alone.
        int32_t k = j + 1;
        while (k < b && wert(reihe, zeile, k) == 0) ++k;
        // Stores the running low and high under the current column number, so it has to run before
        // either of them is changed for a new column.
        auto schliessen = [&] {
            sl.tief[static_cast<std::size_t>(nsaeule)] = saeuleTief;
            sl.hoch[static_cast<std::size_t>(nsaeule)] = saeuleHoch;
            sl.mitte[static_cast<std::size_t>(nsaeule)] = (saeuleTief + saeuleHoch) / 2;
        };
        bool amRand = false;
        if (k < b) {
            int richtung = wert(reihe, zeile, k) > L ? 1 : -1;
            auto stift = [&](int r) {
                const int32_t f = r == 1 ? xFarbe : oFarbe;
                s.SetForeColor(static_cast<sf::Color>(f));
                if (d) d->SetForeColor(static_cast<sf::Color>(druckfarbe(f)));
            };
            stift(richtung);
            const double startX = c.Vorlauf + (PunktFigurProfilFaktor != 0 ? s.TextWidth(kProfilText) : 0.0);
            s.SetCurrentX(startX);
            s.SetCurrentY(L);
            s.Print("-");
            if (d) {
                d->SetCurrentX(c.Vorlauf + (PunktFigurProfilFaktor != 0 ? d->TextWidth(kProfilText) : 0.0));
                d->SetCurrentY(L);
                d->Print("-");
            }
            // Draws one box at level L. Renko moves right with every box; point & figure stays in
            // its column, with a cross for rising and a circle for falling, and moves only on a
            // reversal.
            auto kasten = [&](bool steigend) {
                if (renko != 0) {
                    x += pitch;
                    s.Line(x - sx, L - sy, x + sx, L + sy, steigend ? sf::LineForm::Box : sf::LineForm::BoxFilled);
                    if (d) d->Line(x - sx, L - sy, x + sx, L + sy, sf::LineForm::Box);
                } else if (steigend) {
                    for (sf::Surface* f : {&s, d}) {
                        if (!f) continue;
                        f->Line(x - sx, L - sy, x + sx, L + sy);
                        f->Line(x + sx, L - sy, x - sx, L + sy);
                    }
                } else {
                    s.Circle(x, L, sx / 1.1);
                    if (d) d->Circle(x, L, sx / 1.1);
                }
            };
            float umkehrKurs = 0;
            int32_t umkehrSlot = 0;
            float letzter = 0;
            // Bar k has only set the direction, so boxes start with the bar after it. This loop
            // includes b, while the searches above stop before it.
            for (int32_t i = k + 1; i <= b; ++i) {
                const float u = wert(reihe, zeile, i);
                if (u > 0) {
                    letzter = u;
                    // Closes the old column, then switches direction, pen and position. The caller
                    // sets the new column's low and high afterwards.
                    auto umkehren = [&](int neu) {
                        umkehrKurs = u;
                        umkehrSlot = i;
                        schliessen();
                        ++nsaeule;
                        richtung = neu;
                        if (renko == 0) x += pitch;
                        stift(neu);
                        s.PSet(x, u);
                        if (d) d->PSet(x, u);
                    };
                    if (richtung == 1) {
                        if (u > L) {
                            // Only full boxes count: from 100 with a box of 2, a price of 105
                            // draws 102 and 104 and leaves L at 104.
                            while (f32(L + B) <= u) {
                                L = f32(L + B);
                                saeuleHoch = L;
                                kasten(true);
                            }
                        } else if (f32(L - R) >= u) {
                            // From L 104 with box 2 and distance 6, a price of 97 turns the
                            // column: it starts one box lower at 102 and runs down through 100 to
                            // 98. A price of 99 changes nothing.
                            umkehren(-1);
                            saeuleHoch = f32(L - B);
                            saeuleTief = saeuleHoch;
                            while (f32(L - B) >= u) {
                                L = f32(L - B);
                                saeuleTief = L;
                                kasten(false);
                            }
                        }
                    } else {
                        if (u <= L) {
                            while (f32(L - B) >= u) {
                                L = f32(L - B);
                                saeuleTief = L;
                                kasten(false);
                            }
                        } else if (f32(L + R) < u) {
                            // Turning up needs a price strictly above the distance: from 98, a
                            // price of 104 does not turn, while 104.5 does and draws 100, 102 and
                            // 104.
                            umkehren(1);
                            saeuleTief = f32(L + B);
                            saeuleHoch = saeuleTief;
                            while (f32(L + B) < u) {
                                L = f32(L + B);
                                saeuleHoch = L;
                                kasten(true);
                            }
                        }
                    }
                }
                // Out of room on the right: the walk stops, and the window's state and marker keep
                // their earlier values, since the later bars were not looked at.
                if (x > s.ScaleLeft() + s.ScaleWidth()) {
                    amRand = true;
                    break;
                }
            }
            if (!amRand) {
                schliessen();
                PunktFigurStatusSatz& st = PunktFigurStatus[static_cast<std::size_t>(n)];
                st.Umkehrkurs = umkehrKurs;
                st.Richtung = static_cast<int16_t>(richtung);
                // Stays 0 when no reversal occurred or the bar cannot be located in a ring.
                st.Umkehrzeit = 0;
                if (umkehrSlot != 0 && c.WP != 0 && c.Intervall >= 1 && c.Intervall <= 3) {
                    const int32_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
                    if (kap > 0) {
                        // Maps a window position, where 1 is ErsterSlot, to a ring slot from 1 to
                        // kap. ErsterSlot 95 and position 10 in a ring of 100 give 103, then 3,
                        // then slot 4. The second modulo keeps a negative sum in range.
                        const int32_t ring = static_cast<int32_t>(((int64_t(c.ErsterSlot) + umkehrSlot - 2) % kap + kap) % kap) + 1;
                        st.Umkehrzeit = BarZeit(ring, c.Intervall, c.WP);
                    }
                }
                // The former price is drawn first, then the new one. The stored values are
                // replaced only after both surfaces are done, so picture and print show the same
                // pair.
                float& marke = PunktFigurMarkeWert[static_cast<std::size_t>(n)];
                float& markeX = PunktFigurMarkeX[static_cast<std::size_t>(n)];
                for (sf::Surface* f : {&s, d}) {
                    if (!f) continue;
                    if (marke != 0)
                        f->Line(markeX + sx, marke, markeX + 4 * sx, marke,
                                static_cast<sf::Color>(f == d ? druckfarbe(palettenfarbe(n, 18)) : palettenfarbe(n, 18)));
                    f->Line(x + sx, letzter, x + 4 * sx, letzter, 0);
                }
                marke = letzter;
                markeX = static_cast<float>(x);
            }
        }
        if (!amRand && k >= b) schliessen();
        sl.n = nsaeule;
        // The profile goes first because it draws in prices, and the RSI changes the vertical
        // scale.
        punktfigur_profil(sl, B, c.Vorlauf, form, oFarbe);
        punktfigur_rsi(sl, static_cast<float>(sx), form);
    } catch (const std::exception& e) {
        // An error ends the painter here with a log entry instead of reaching the caller; during a
        // print it is also flagged through DruckFehler.
        if (d) DruckFehler = 1;
        Padd2(std::string("F:punktfigur_zeichnen ") + e.what());
    }
}

}  // namespace tix
