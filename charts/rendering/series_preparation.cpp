// The series a chart shows beyond its loaded prices, computed before anything is drawn: the
// smoothing lines of the price rows, the rows of indicator slots 13..20 by their type, and the
// window's trading system (its formula rows or the "LOEW" marks, its alarms and the rows shown
// in the slots).
#include "charts/chart_formulas.h"
#include "charts/rendering/extra_series.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_windows.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "formulas/formula_engine.h"
#include "formulas/indicators/chart_host.h"
#include "formulas/indicators/indices.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tix {

namespace {

constexpr const char* kSystemZeilen = "123456789ABCDEFG";

// The last bar that may be read or written in all the given fields: the end of the display, cut to
// the highest index of the shortest field. It can fall below 1, in which case there is no bar to
// work on.
int32_t bis(const VollchartLauf& l, std::initializer_list<const SerienFeld*> felder)
{
    int32_t b = l.c.AnzeigeBis;
    for (const SerienFeld* f : felder) b = std::min(b, f->laenge - 1);
    return b;
}

// The signal line of a slot's row: its smoothing kind and period over the row.
void signallinie(VollchartLauf& l, const IndikatorSatz& s, int16_t r)
{
    if (!(s.Signallinie > 0)) return;
    const SerienFeld& e = l.felder.ergebnis;
    const SerienFeld& y = l.felder.signal;
    if (!e.Zeile(r) || !y.Zeile(r)) return;
    glaetten(s.GlaettTyp, s.Signallinie, e.Zeile(r), y.Zeile(r), bis(l, {&e, &y}));
}

// The source row of a slot: price rows 1..6, second rows 7..12.
std::pair<const SerienFeld*, int16_t> quelle(VollchartLauf& l, int16_t q)
{
    // Numbers run on across the two fields, so 7 is row 1 of the second field and 12 its row 6.
    if (q < 7) return {&l.felder.preis.feld(), q};
    return {&l.felder.zusatz.feld(), static_cast<int16_t>(q - 6)};
}

// One formula run of the window into the target row (exactly one of the three rows not 0).
void formel(VollchartLauf& l, const std::string& text, const SerienFeld& ziel1, int16_t zeile1, const SerienFeld& ziel2,
            int16_t zeile2, const SerienFeld& ziel3, int16_t zeile3)
{
    // Besides the target, the formula gets the price rows, the second rows and the result, signal
    // and extra fields.
    formulas::FormelAufruf a;
    a.formel = text;
    a.A = l.felder.preis;
    a.B = l.felder.zusatz;
    a.I = ziel1;
    a.zeileI = zeile1;
    a.J = ziel2;
    a.zeileJ = zeile2;
    a.K = ziel3;
    a.zeileK = zeile3;
    // Calculation starts at bar 1 and not at the first visible bar, so the rows are also filled to
    // the left of the display.
    a.erster = 1;
    a.anzahl = l.c.AnzeigeBis;
    a.fenster = l.n;
    a.X = l.felder.ergebnis;
    a.Y = l.felder.signal;
    a.Z = l.felder.extra;
    formulas::FormelRechnen(ChartHost(), a);
}

// A formula in a slot: the trading system's rows A and B are its I1..IC, the slot's result row
// the target.
void slotformel(VollchartLauf& l, const std::string& text, int16_t r)
{
    formel(l, text, l.felder.systemA, 0, l.felder.systemB, 0, l.felder.ergebnis, r);
}

// Fills a slot's row from the forecast hooks. Types 81..90 ask for number 1..10; the answer is
// kept in the slot's record, so a later preparation does not load it again. While it is 0 the row
// stays untouched.
void prognose(VollchartLauf& l, int16_t k, const IndikatorSatz& s, int16_t r)
{
    IndikatorSatz& satz = l.slot(k);
    float& merk = satz.Zusatzwerte[kPrognoseSlotElement];
    if (merk == 0 && paint_hooks::pf_slot_laden)
        merk = static_cast<float>(paint_hooks::pf_slot_laden(l.n, static_cast<int16_t>(s.IndTyp - 80)));
    if (merk == 0) return;
    const uint32_t start = core::clock::TickCount();
    float* e = l.felder.ergebnis.feld().Zeile(r);
    const int32_t letzter = bis(l, {&l.felder.ergebnis.feld()});
    // Indexes 1 to letzter are cleared before the hook fills the row, so bars it does not write
    // show 0 and not an earlier result. The max keeps the range from running backwards.
    if (e) std::fill(e + 1, e + 1 + std::max(0, letzter), 0.0f);
    if (paint_hooks::pf_zeichnen) paint_hooks::pf_zeichnen(l.n, k, r, 1, l.c.AnzeigeBis, l.felder.ergebnis);
    // The unsigned difference stays right when the tick counter wraps around between the two
    // readings.
    Padd2("RePF" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

// Chooses the calculation by the slot's type and writes result row k - 12, so slot 13 owns row 1
// and slot 20 row 8. A type without a branch leaves its row alone; type 31 is one of these and
// gets its row later, in handelssystem.
void indikatorslot(VollchartLauf& l, int16_t k)
{
    const IndikatorSatz& s = l.slot(k);
    if (s.Darstellung < 1) return;
    const auto r = static_cast<int16_t>(k - 12);
    const int16_t typ = s.IndTyp;
    const ChartFelder& f = l.felder;
    if (IndicesTyp(typ)) {
        // Types that work on the last price take price row 1, whatever source the slot has set.
        const auto [feld, zeile] = IndicesAusLetztemKurs(typ) ? std::pair<const SerienFeld*, int16_t>{&f.preis.feld(), 1}
                                                              : quelle(l, s.Quelle1);
        Indices(ChartHost(), l.n, k, l.indikatoren, f.ergebnis, f.signal, r, *feld, zeile);
    } else if (typ == 5) {
        const auto [a, za] = quelle(l, s.Quelle1);
        const auto [b, zb] = quelle(l, s.Quelle2);
        sonderreihe_rechnen(l.n, k, l.indikatoren, f.ergebnis, r, *a, za, *b, zb);
    } else if (typ >= 59 && typ <= 67) {
        sonderreihe_rechnen(l.n, k, l.indikatoren, f.ergebnis, r, f.preis, 1, f.zusatz, 1);
    } else if (typ == 7 || typ == 47 || typ == 54 || typ == 57 || typ == 58) {
        if (paint_hooks::bidask_pivot_reihen)
            paint_hooks::bidask_pivot_reihen(l.n, k, l.indikatoren, f.ergebnis, f.signal, r, f.preis, f.zusatz);
    } else if (typ == 46) {
        bidask_spanne_rechnen(l.n, k, l.indikatoren, f.ergebnis, r, f.preis, f.zusatz, f.signal);
    } else if (typ >= 14 && typ <= 25) {
        // Types 14..25 select the window's formula texts 1..12.
        slotformel(l, ChartFormelText.at(static_cast<std::size_t>(l.n)).at(static_cast<std::size_t>(typ - 13)), r);
        signallinie(l, s, r);
    } else if (typ >= 68 && typ <= 75) {
        // Types 68..75 are run as the one-word formulas Z1 to Z8.
        slotformel(l, "Z" + IStr(static_cast<int16_t>(typ - 67)), r);
        signallinie(l, s, r);
    } else if (typ >= 81 && typ <= 90) {
        prognose(l, k, s, r);
        signallinie(l, s, r);
    }
}

// One short red line per visible bar, stored once: a bar whose "LO:" object is already in the
// table (a system file read again) gets none.
void loew_objekte(VollchartLauf& l)
{
    if (!paint_hooks::Ge_add) return;
    ChartSatz& c = l.c;
    for (int32_t b = c.AnzeigeVon; b <= c.AnzeigeBis; ++b) {
        const double zeit = tickzeit(l.felder.zusatz, b);
        // The bar's time is what identifies an existing object; its number can differ between two
        // readings of the file.
        if (paint_hooks::ObjektMitText && paint_hooks::ObjektMitText(l.n, "LO:", zeit)) continue;
        const int32_t zahl = paint_hooks::GeAnzahl ? paint_hooks::GeAnzahl() : 0;
        const float kurs = wert(l.felder.preis, 1, b);
        NeuesObjekt o;
        o.Farbe2 = o.Farbe = 255;
        o.Anker1 = o.Anker2 = zeit;
        o.Verdichtung = c.Verdichtung;
        o.Fenster = l.n;
        o.WP = c.WP;
        o.Typ = 1;
        // Both ends share one time, so the line stands upright, from the bar's price to 5 above
        // it.
        o.Zeit1 = o.Zeit2 = static_cast<double>(b) + c.ErsterSlot;
        o.Kurs1 = kurs;
        o.Kurs2 = kurs + 5;
        o.Text = "LO:" + LStr(zahl + 1) + " " + LStr(b);
        o.Schluessel = c.Name;
        o.Intervall = c.Intervall;
        o.IntervallMinuten = c.IntervallMinuten;
        paint_hooks::Ge_add(o);
        // The key is read back from the object after the call, so a change Ge_add made to it
        // reaches the chart's name.
        c.Name = FesterText(o.Schluessel, 24);
    }
}

void systemzeilen(VollchartLauf& l)
{
    auto& zeilen = SystemFormeln.at(static_cast<std::size_t>(l.n));
    const ChartFelder& f = l.felder;
    for (int i = 1; i <= 16; ++i)
        l.schritt([&] {
            const std::string& text = zeilen[static_cast<std::size_t>(i)];
            if (i <= 6) formel(l, text, f.systemA, static_cast<int16_t>(i), f.systemB, 0, f.systemB, 0);
            else if (i <= 12) formel(l, text, f.systemA, 0, f.systemB, static_cast<int16_t>(i - 6), f.systemB, 0);
            else formel(l, text, f.systemA, 0, f.systemB, 0, f.systemC, static_cast<int16_t>(i - 12));
        });
}

// System line p (1..16) into result row i.
void systemzeileKopieren(VollchartLauf& l, int p, int16_t i)
{
    const ChartFelder& f = l.felder;
    const SerienFeld& quellfeld = p <= 6 ? f.systemA.feld() : p <= 12 ? f.systemB.feld() : f.systemC.feld();
    const int zeile = p <= 6 ? p : p <= 12 ? p - 6 : p - 12;
    const float* q = quellfeld.Zeile(zeile);
    float* z = f.ergebnis.feld().Zeile(i);
    if (!q || !z) return;
    const int32_t letzter = bis(l, {&quellfeld, &f.ergebnis.feld()});
    if (letzter >= 1) std::copy(q + 1, q + 1 + letzter, z + 1);
}

// Runs the active trading system. The lines come first, because the alarms read rows C and the
// slots copy from all three fields.
void handelssystem(VollchartLauf& l)
{
    if (l.c.HSystemAktiv == 0) return;
    auto& zeile1 = SystemFormeln.at(static_cast<std::size_t>(l.n))[1];
    if (zeile1.substr(0, 4) == "LOEW") {
        l.schritt([&] { loew_objekte(l); });
        // The changed text no longer begins with LOEW, so the next preparation does not lay the
        // marks again unless the line is set anew.
        zeile1 = "XLOEW";
    } else {
        systemzeilen(l);
    }
    l.schritt([&] {
        if (paint_hooks::systemsignal_alarme)
            paint_hooks::systemsignal_alarme(l.n, l.felder.systemC, l.felder.preis, l.felder.zusatz);
    });
    const std::string& zuordnung = l.c.SystemZuordnung;
    // Character i belongs to slot 12 + i, hence at most eight for slots 13..20; further characters
    // are ignored.
    const auto anzahl = static_cast<int16_t>(std::min<std::size_t>(8, zuordnung.size()));
    for (int16_t i = 1; i <= anzahl; ++i)
        l.schritt([&] {
            if (l.slot(12 + i).IndTyp != 31) return;
            const char* p = std::strchr(kSystemZeilen, zuordnung[static_cast<std::size_t>(i - 1)]);
            // strchr also finds the terminating zero when asked for a zero character, so that hit
            // has to be turned away as well.
            if (!p || *p == '\0') return;
            systemzeileKopieren(l, static_cast<int>(p - kSystemZeilen) + 1, i);
        });
}

}  // namespace

// The system runs last. Slot formulas therefore see its rows A and B as they stood before this
// call, while slots of type 31 get the fresh lines.
void reihen_vorbereiten(VollchartLauf& l)
{
    for (int i = 1; i <= 5; ++i)
        l.schritt([&] {
            const IndikatorSatz& s = l.slot(i);
            if (!(s.Signallinie > 0)) return;
            const SerienFeld& p = l.felder.preis;
            const SerienFeld& y = l.felder.signal;
            if (p.Zeile(i) && y.Zeile(i)) glaetten(s.GlaettTyp, s.Signallinie, p.Zeile(i), y.Zeile(i), bis(l, {&p, &y}));
        });
    for (int16_t k = 13; k <= 20; ++k) l.schritt([&] { indikatorslot(l, k); });
    handelssystem(l);
}

}  // namespace tix
