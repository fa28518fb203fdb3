/*
 * Draws the objects of GrafikTabelle onto one chart window and, if one is passed, onto a printer.
 * GEZeigen filters the records, converts a copy of each remaining one to the chart's scale, maps
 * its anchors to chart units and clips it. What is visible then goes through a fixed order: alarm
 * marks, index and slope, line or area, pick list entry, alarm check, caption. The order matters
 * because the caption continues from the current position the line leaves. The table itself is
 * changed only in the place and window last drawn, which later strip repaints read. Steps whose
 * hook is empty are left out or replaced by a plain default.
 */
#include "alarms/object_painter.h"

#include <algorithm>
#include <string_view>
#include <cmath>
#include <vector>

#include "alarms/anchor_mapping.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/object_hooks.h"
#include "alarms/object_labels.h"
#include "charts/chart_record.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/surface.h"

namespace tix {

using platform::surface::Surface;

ClipFeld ClipPunkte{};

namespace grafik_hooks {
// Not owned: nothing here deletes it, so whoever sets it must keep it alive until it is replaced
// or reset to null.
LinienAlarmPruefung* LinienAlarme = nullptr;
std::function<int32_t(int16_t, int16_t)> palettenfarbe;
std::function<void(Surface&, float, float, float, float, int32_t, int32_t, int16_t, const ClipFeld&)> verlauf_flaeche;
std::function<int32_t(int32_t)> druckfarbe;
std::function<bool()> MausSchwebt;
std::function<void(int16_t, Surface&)> markiere_elemente;
std::function<void()> AlarmlisteZu;
}  // namespace grafik_hooks

namespace {

// The oldest tick of a security's ring, read once per record.
struct AeltesterTickSatz {
    int16_t wp = -1;
    int32_t satz = -1;
    double datum = 0;
} AeltesterTick;

double aeltesterTick(int16_t wp)
{
    const WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
    // The oldest tick lies right after the pointer and wraps round at the end: with a capacity of
    // 100, pointer 40 gives record 41 and pointer 100 gives record 1.
    const int32_t satz = w.TickZeiger >= w.TickKapazitaet ? 1 : w.TickZeiger + 1;
    if (AeltesterTick.wp != wp || AeltesterTick.satz != satz) {
        TickSatz t;
        lies_trade2(wp, satz, t);
        AeltesterTick = {wp, satz, t.Datum};
    }
    return AeltesterTick.datum;
}

// The chart as one painter call sees it, set up at the first object that passes the filters.
struct Lauf {
    // Binds a reference into ChartFenster, so fenster must be checked before a Lauf is built.
    Lauf(int16_t fenster, Surface& f, Surface* d) : n(fenster), chart(ChartFenster[static_cast<std::size_t>(fenster)]), form(f), drucker(d) {}
    int16_t n = 0;
    const ChartSatz& chart;
    Surface& form;
    Surface* drucker = nullptr;
    bool tickChart = false, fremd = false;
    std::string name, ordner;
    std::vector<std::string> ausblenden;
    bool eingerichtet = false;
    AnkerBezug anker;
    float links = 0, rechts = 0, oben = 0, unten = 0;
    bool fokus = false;
};

bool schluesselPasst(const std::string& schluessel, const std::string& name)
{
    // The key without its trailing blanks equals the name (no copy: every object is asked).
    std::size_t laenge = schluessel.size();
    while (laenge > 0 && schluessel[laenge - 1] == ' ') --laenge;
    if (std::string_view(schluessel).substr(0, laenge) == name || schluessel == "*") return true;
    // Only the part before the star counts: "AB*" and "AB*X" both fit every name that starts with
    // "AB".
    const std::size_t stern = schluessel.find('*');
    return stern != std::string::npos && name.rfind(schluessel.substr(0, stern), 0) == 0;
}

// Interval filter: the object's own interval only, or every interval of the same length.
bool intervallPasst(const Lauf& l, const GrafikSatz& g)
{
    const ChartSatz& c = l.chart;
    // Own interval only. Minuten 0 leaves the length open, otherwise it must equal the chart's; a
    // chart with fremd set goes by this rule whatever the switch says.
    if (LinienDreiIntervalle != 0 || l.fremd)
        return g.Intervall == c.Intervall && (g.Minuten == 0 || g.Minuten == c.IntervallMinuten);
    if (g.Minuten == 0) return true;
    // Minutes that match what this security has set for the object's own interval let it show in
    // every interval. Otherwise the length must equal the chart's.
    if (g.Intervall >= 1 && g.Intervall <= 3) {
        const auto& tabelle = IntervallTabelle[static_cast<std::size_t>(g.Intervall)];
        if (static_cast<std::size_t>(c.WP) < tabelle.size() &&
            g.Minuten == core::RoundHalfEven(tabelle[static_cast<std::size_t>(c.WP)].IntervallMinuten))
            return true;
    }
    return g.Minuten == c.IntervallMinuten;
}

// The visible text of the screen-setup rule: "@", the setup number, a blank, the text.
bool setupPasst(std::string& sicht)
{
    const std::size_t at = sicht.find('@');
    if (at == std::string::npos) return true;
    int16_t stellen = 0;
    const int32_t nr = LValVornLen(sicht.substr(at + 1), stellen);
    if (nr != AktSetup + 1) return false;
    // Text before the "@" goes too: with AktSetup 1, "x@2 Ziel" becomes "Ziel". std::min keeps
    // substr from throwing when the count runs past the end.
    sicht = core::Trim(sicht.substr(std::min(sicht.size(), at + 1 + static_cast<std::size_t>(stellen))));
    return true;
}

void einrichten(Lauf& l, const ChartGeometrie& geo, int16_t teil, int16_t behalten, GrafikAuswahl* auswahl)
{
    const ChartSatz& c = l.chart;
    Surface& f = l.form;
    l.anker = AnkerBezugSetzen(l.n);
    const double n = static_cast<double>(c.AnzeigeBis) - c.AnzeigeVon + 1;
    const double g = c.Zusatzrand;
    const double a = c.Schalter[1] != 0 ? 1 : 0;
    const double v = c.Volumenanalyse.An != 0 ? 1 : 0;
    // The width left for the shown columns, from which u, the width of one reserve column in chart
    // units, follows: RandOben 300, n 100 and nenner 6000 give u = 5.
    const double nenner = geo.FormBreite - static_cast<double>(geo.RahmenPixel) * geo.TwipsProPixel - (1 + g + a + v) * geo.RandOben;
    // A form too narrow for its reserve columns has none.
    const double u = nenner > 0 ? geo.RandOben * n / nenner : 0;
    l.links = static_cast<float>(c.AnzeigeVon);
    l.rechts = static_cast<float>(f.ScaleLeft() + f.ScaleWidth() - (a + v) * u);
    l.oben = static_cast<float>(f.ScaleTop());
    const double anteil = geo.FormHoehe > 0 ? geo.RandLinks / geo.FormHoehe : 0;
    // ScaleHeight is multiplied with its sign, so this is the lower edge whichever way y runs:
    // RandLinks 200 of FormHoehe 4000 leaves the upper 95 percent.
    l.unten = static_cast<float>(f.ScaleTop() + f.ScaleHeight() * (1 - anteil));
    // Only a full paint of the focus chart touches the pick list; behalten lets a further call add
    // to the entries already there.
    if (teil == 0 && l.fokus && auswahl) {
        if (behalten == 0) *auswahl = GrafikAuswahl{};
        auswahl->SkalaX = geo.FormBreite != 0 ? static_cast<float>(f.ScaleWidth() / geo.FormBreite) : 0;
        auswahl->SkalaY = geo.FormHoehe != 0 ? static_cast<float>(-f.ScaleHeight() / geo.FormHoehe) : 0;
    }
    if (grafik_hooks::LinienAlarme) grafik_hooks::LinienAlarme->Einrichten(l.n, c.WP);
    l.eingerichtet = true;
}

// The first support and resistance have an element of their own, the second to fifth share one per
// side. An unknown code falls back to 27, the element of an ordinary typ 2 line.
int16_t pivotElement(const std::string& sicht)
{
    if (sicht.starts_with("'P:P")) return 29;
    if (sicht.starts_with("'P:S1")) return 30;
    if (sicht.starts_with("'P:R1")) return 32;
    for (const char* s : {"'P:S2", "'P:S3", "'P:S4", "'P:S5"})
        if (sicht.starts_with(s)) return 31;
    for (const char* r : {"'P:R2", "'P:R3", "'P:R4", "'P:R5"})
        if (sicht.starts_with(r)) return 33;
    return 27;
}

// The object's colour and second colour; -1 takes the palette element of its type.
void farben(const Lauf& l, const GrafikSatz& g, const std::string& sicht, int32_t& farbe, int32_t& farbe2)
{
    farbe2 = g.Farbe2;
    if (g.Farbe != -1) {
        farbe = g.Farbe;
        return;
    }
    int16_t e = static_cast<int16_t>(g.Typ + 25);
    if (g.Typ == 2) {
        if (sicht.starts_with("'P:")) e = pivotElement(sicht);
        if (sicht.starts_with("SL:")) e = 87;
        if (sicht.starts_with("'WQ")) e = 88;
    } else if (g.Typ == 13 || g.Typ == 14) {
        e = sicht.starts_with("'Pi") ? 80 : sicht.starts_with("'Pa") ? 81 : 48;
        farbe2 = Rgb(255, 255, 255);
    } else if (g.Typ == 15) {
        e = 50;
    } else if (g.Typ == 17 || g.Typ == 18 || g.Typ == 19) {
        e = static_cast<int16_t>(g.Typ + 60);
    }
    farbe = Palettenfarbe(l.n, e);
}

// A positive Dicke is solid, zero and below dotted: 3 gives solid width 3, 0 and -1 dotted at the
// present width, -3 dotted at width 3. It expects a solid pen of width 1 to begin with, which
// stiftZurueck restores when given the same dicke.
void stift(Surface& f, int16_t dicke)
{
    if (dicke < 1) f.SetDrawStyle(platform::surface::DrawStyle::Dot);
    if (dicke <= -2) f.SetDrawWidth(-dicke);
    if (dicke > 1) f.SetDrawWidth(dicke);
}

void stiftZurueck(Surface& f, int16_t dicke)
{
    if (dicke > 1) f.SetDrawWidth(1);
    if (dicke < 1) {
        f.SetDrawWidth(1);
        f.SetDrawStyle(platform::surface::DrawStyle::Solid);
    }
}

void flaeche(Lauf& l, const GrafikSatz& g, const ClipPunkt& p1, const ClipPunkt& p2, int32_t farbe, int32_t farbe2)
{
    Surface& f = l.form;
    using platform::surface::LineForm;
    if (g.Fuellung == 0) {
        f.Line(p1.x, p1.y, p2.x, p2.y, AlsFarbe(farbe), LineForm::Box);
    } else {
        const auto modus = f.GetDrawMode();
        // Fuellung 2 to 7 reach the hook as 0 to 5. Other values, or no hook, give a plain fill;
        // the printer gets the plain one in either case.
        if (g.Fuellung >= 2 && g.Fuellung <= 7 && grafik_hooks::verlauf_flaeche) {
            grafik_hooks::verlauf_flaeche(f, p1.x, p1.y, p2.x, p2.y, farbe, farbe2, static_cast<int16_t>(g.Fuellung - 2),
                                          ClipPunkte);
            // The caption starts at the current position, so y is put where Line would have left
            // it.
            f.SetCurrentY(p2.y);
        } else {
            f.Line(p1.x, p1.y, p2.x, p2.y, AlsFarbe(farbe), LineForm::BoxFilled);
        }
        f.SetDrawMode(modus);
    }
    if (l.drucker) {
        const int32_t d = grafik_hooks::druckfarbe ? grafik_hooks::druckfarbe(farbe) : farbe;
        l.drucker->Line(p1.x, p1.y, p2.x, p2.y, AlsFarbe(d), g.Fuellung == 0 ? LineForm::Box : LineForm::BoxFilled);
        l.drucker->SetDrawMode(platform::surface::DrawMode::CopyPen);
    }
}

}  // namespace

void GEZeigen(int16_t fenster, Surface& form, const ChartGeometrie& geometrie, int16_t teil, float streifenX,
              int16_t modus, int16_t auswahlBehalten, int16_t streifenBreite, GrafikAuswahl* auswahl, Surface* drucker)
{
    if (LinienTexteAus != 0) return;
    if (fenster < 1 || fenster > kChartFensterMax) return;
    const uint32_t t0 = core::clock::TickCount();
    Lauf l(fenster, form, drucker);
    const ChartSatz& c = l.chart;
    if (c.WP < 0 || static_cast<std::size_t>(c.WP) >= WPTabelle.size()) return;
    if (!AusblendTexte.empty()) {
        std::vector<std::string> teile;
        int16_t zahl = 0;
        Teile(AusblendTexte, teile, 100, ";", zahl);
        // An empty word would hide every object.
        for (int16_t i = 1; i <= std::min<int16_t>(zahl, 100); ++i)
            if (!teile[static_cast<std::size_t>(i)].empty()) l.ausblenden.push_back(teile[static_cast<std::size_t>(i)]);
    }
    // Must come before bl is set up, since breiteC measures "C" in this font.
    if (!Schrift4.Name.empty()) {
        form.SetFontName(Schrift4.Name);
        form.SetFontSize(Schrift4.Groesse);
        form.SetFontBold(Schrift4.Fett != 0);
    }
    BeschriftungsLauf bl{form, drucker, fenster, static_cast<float>(form.TextWidth("C"))};
    bl.logSkala = c.LogSkalaAktiv;
    const WPSatz& wp = WPTabelle[static_cast<std::size_t>(c.WP)];
    l.fremd = wp.Art == wpart::Extern;
    l.tickChart = c.Verdichtung > 0 && !l.fremd;
    l.name = l.fremd ? ExternerSchluessel(fenster) : core::RTrim(c.Name);
    l.ordner = static_cast<std::size_t>(c.WP) < WPOrdner.size() ? core::Cp1252Upper(WPOrdner[static_cast<std::size_t>(c.WP)]) : "";
    const std::string programmordner = core::Cp1252Upper(Basispfad);
    l.fokus = AktChart[0] == fenster;

    std::string sicht, boxTeil;
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        // The cheap filters first, on the table's record; only an object that passes is copied.
        const GrafikSatz& t = GrafikTabelle[static_cast<std::size_t>(i)];
        if (t.Typ < 0 || t.Typ > 20) continue;
        // modus 1 leaves out typ 13 and modus 2 draws nothing else, so one call with each covers
        // every type once.
        if ((modus == 1 && t.Typ == 13) || (modus == 2 && t.Typ != 13)) continue;
        if (l.tickChart != (t.TickFaktor > 0)) continue;
        if (!schluesselPasst(t.Schluessel, l.name)) continue;
        TextZerlegen(t.Text, sicht, boxTeil);
        if (std::any_of(l.ausblenden.begin(), l.ausblenden.end(),
                        [&](const std::string& w) { return sicht.find(w) != std::string::npos; }))
            continue;
        if (t.TickFaktor > 0 && !t.Ordner.empty()) {
            const std::string o = core::Cp1252Upper(t.Ordner);
            if (o != l.ordner && programmordner + o != l.ordner) continue;
        }
        // In a strip repaint, an object whose right end was last drawn left of the strip is left
        // out: LetztesX 80 with streifenX 90 is skipped. With LetztesX 0 the object goes on to the
        // full test.
        if (teil == 1 && t.LetztesFenster == fenster && t.LetztesX != 0 && t.LetztesX < streifenX && t.Typ != 19)
            continue;
        if (!intervallPasst(l, t)) continue;
        // Comes after the other text tests, because a match rewrites sicht.
        if (!setupPasst(sicht)) continue;
        // The copy is converted to the chart's scale below; the table keeps the stored values.
        GrafikSatz g = t;

        if (!l.eingerichtet) {
            einrichten(l, geometrie, teil, auswahlBehalten, auswahl);
            bl.links = l.links;
            bl.rechts = l.rechts;
            bl.us32 = wp.Kursumrechnung != 0 && US32tel != 0 && Datenquelle == 0 ? 1 : 0;
        }
        // A tick object whose anchor tick has left the ring is gone from this chart.
        if (l.tickChart && g.TickZeit1 > 0 && g.TickZeit2 < 50000 && aeltesterTick(c.WP) > g.TickZeit1) continue;
        int16_t umgerechnet = 0;
        LogLinUmrechnen(g, c.LogSkalaAktiv, umgerechnet);
        if (umgerechnet == -1) continue;

        // Placement and clipping.
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // References to shared clipping results that the next clipping overwrites; p1 and p2 are
        // copied out before the alarm hooks run.
        ClipFeld& p = ClipErgebnis;
        int16_t& anzahl = ClipAnzahl;
        if (g.Typ == 15) {
            // Typ 15 is placed by fractions of the form, not by date and price: Zeit1 = 0.25 with
            // ScaleLeft 100 and ScaleWidth 200 gives x = 150.
            p[1] = {static_cast<float>(form.ScaleLeft() + form.ScaleWidth() * g.Zeit1),
                    static_cast<float>(form.ScaleTop() + form.ScaleHeight() * g.Wert1)};
            p[2] = p[1];
            anzahl = 1;
        } else {
            if (!AnkerAbbilden(l.anker, g, x1, y1, x2, y2)) continue;
            float rechts = l.rechts;
            float xTag = 0;
            if (g.Typ == 20 && TagesendeSpalte(l.anker, g, xTag) && xTag >= l.links && xTag <= l.rechts) rechts = xTag;
            if (g.Typ == 13 || g.Typ == 14 || g.Typ == 16) {
                float ax = x1, ay = y1, bx = x2, by = y2;
                if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
                ClipRechteck(l.links, l.unten, rechts, l.oben, ax, ay, bx, by, p, anzahl);
            } else {
                const int16_t weiter = g.Typ == 2 || g.Typ == 10 || g.Typ == 11 || g.Typ == 17 || g.Typ == 20 ? 1 : 0;
                ClipLinie(l.links, l.unten, rechts, l.oben, x1, y1, x2, y2, p, anzahl, weiter);
            }
        }
        const bool flaechig = g.Typ == 13 || g.Typ == 14 || g.Typ == 16;
        if (flaechig && teil == 1 && anzahl == 2) {
            // Areas are cut to the strip, so that what lies outside is not painted over: with a
            // strip from 90 to 95, an area from 50 to 120 shrinks to 90 to 95 and one ending at 80
            // is dropped.
            if (streifenX + streifenBreite < p[1].x || p[2].x < streifenX) anzahl = 0;
            else {
                p[1].x = std::max(p[1].x, streifenX);
                p[2].x = std::min(p[2].x, streifenX + static_cast<float>(streifenBreite));
            }
        }
        if ((g.Typ == 13 || g.Typ == 14) && anzahl == 2 && x2 != x1 && y1 != y2) {
            // Visible corners as fractions of the whole rectangle, for the gradient hook: x1 =
            // 100, x2 = 200 and a visible part from 150 to 200 give 0.5 and 1. The test above
            // keeps the divisors from being zero.
            ClipPunkte[1] = {(p[1].x - x1) / (x2 - x1), (p[1].y - y1) / (y2 - y1)};
            ClipPunkte[2] = {(p[2].x - x1) / (x2 - x1), (p[2].y - y1) / (y2 - y1)};
        }
        const bool sichtbar = anzahl == 2 || (anzahl == 1 && (g.Typ == 3 || g.Typ == 9 || g.Typ == 15 || g.Typ == 19));
        if (!sichtbar) continue;
        GrafikSatz& eintrag = GrafikTabelle[static_cast<std::size_t>(i)];
        eintrag.LetztesX = p[2].x;
        eintrag.LetztesFenster = fenster;
        const ClipPunkt p1 = p[1], p2 = p[2];

        // Points at g and sicht, which do not outlive this object's turn, so a hook must not keep
        // it after the call.
        SichtbaresObjekt objekt{fenster, i, &g, x1, y1, x2, y2, p1, l.anker.xJetzt, c.LogSkalaAktiv, &sicht};
        if (grafik_hooks::LinienAlarme && g.AlarmBits != 0) grafik_hooks::LinienAlarme->Marken(form, drucker, objekt);
        LinienNummern(bl, i, g, p1, p2, anzahl);

        std::vector<Surface*> ziele{&form};
        if (drucker) ziele.push_back(drucker);
        for (Surface* f : ziele) stift(*f, g.Dicke);
        int32_t farbe = 0, farbe2 = 0;
        farben(l, g, sicht, farbe, farbe2);
        if (g.Typ == 13 || g.Typ == 14) {
            flaeche(l, g, p1, p2, farbe, farbe2);
        } else {
            const bool rueckwaerts = sicht.starts_with("_") || sicht.starts_with("FW:");
            // The line has to end where the caption is to begin, because Line leaves the current
            // position there; for these texts that is p1.
            const ClipPunkt& von = rueckwaerts ? p2 : p1;
            const ClipPunkt& bis = rueckwaerts ? p1 : p2;
            form.SetForeColor(AlsFarbe(farbe));
            form.Line(von.x, von.y, bis.x, bis.y);
            if (drucker) {
                drucker->SetForeColor(AlsFarbe(grafik_hooks::druckfarbe ? grafik_hooks::druckfarbe(farbe) : farbe));
                drucker->Line(von.x, von.y, bis.x, bis.y);
            }
        }
        for (Surface* f : ziele) stiftZurueck(*f, g.Dicke);

        if (teil == 0 && l.fokus && auswahl && auswahl->Zahl < kAuswahlElemente) {
            const int16_t k = ++auswahl->Zahl;
            auswahl->Elemente[static_cast<std::size_t>(k)] = {
                AuswahlPunktF{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, AuswahlPunktF{p1.x, p1.y}, AuswahlPunktF{p2.x, p2.y}};
            auswahl->Index[static_cast<std::size_t>(k)] = i;
        }
        if (grafik_hooks::LinienAlarme) grafik_hooks::LinienAlarme->Pruefen(objekt);
        // Types 3 to 12 get a caption even without text; typ 12, for one, has its circle drawn
        // there.
        if (!sicht.empty() || (g.Typ >= 3 && g.Typ <= 12)) Beschriften(bl, g, sicht, boxTeil, p1, p2, farbe);
    }

    if (l.fokus && !(grafik_hooks::MausSchwebt && grafik_hooks::MausSchwebt()) && ZModus == 7 &&
        grafik_hooks::markiere_elemente)
        grafik_hooks::markiere_elemente(fenster, form);
    if (grafik_hooks::AlarmlisteZu) grafik_hooks::AlarmlisteZu();
    // Leaves the form in font Schrift2, since the objects and their markup have changed it.
    if (!Schrift2.Name.empty()) {
        form.SetFontName(Schrift2.Name);
        form.SetFontSize(Schrift2.Groesse);
        form.SetFontBold(Schrift2.Fett != 0);
    }
    const uint32_t dauer = core::clock::TickCount() - t0;
    if (dauer > 20) Padd2("GEZeigen" + core::Str(static_cast<int32_t>(dauer)));
}

void ResetGEZeigen()
{
    // Without this, a refilled ring with the same security and record number would still answer
    // with the old date.
    AeltesterTick = {};
    ClipPunkte = {};
    grafik_hooks::LinienAlarme = nullptr;
    grafik_hooks::palettenfarbe = nullptr;
    grafik_hooks::verlauf_flaeche = nullptr;
    grafik_hooks::druckfarbe = nullptr;
    grafik_hooks::MausSchwebt = nullptr;
    grafik_hooks::markiere_elemente = nullptr;
    grafik_hooks::AlarmlisteZu = nullptr;
}

}  // namespace tix
