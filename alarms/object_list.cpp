/*
 * Edits GrafikTabelle in place, where records 1 to GeAnzahl count. An object's number is its
 * position, so sorting, removing duplicates and cutting can give objects new numbers, and rows
 * built by GeZeile before that are out of date. GeDublettenEntfernen compares neighbours, so
 * scattered repeats are found only when GeSortieren has brought them together first. Objects leave
 * the table by lowering GeAnzahl; the vector keeps its size.
 */
#include "alarms/object_list.h"

#include "alarms/grafik_tabelle.h"
#include "core/date_texts.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/sorting.h"

#include <algorithm>

namespace tix {

std::string GeTypName(int16_t typ)
{
    // The empty slot 0 makes the type number the index; a new name also needs a higher upper bound
    // in the test below.
    static const char* namen[] = {"",
                                  "1 = Kurze Linien",
                                  "2 = Endloslinien",
                                  "3 = Text",
                                  "4 = Pivot-Linie",
                                  "5 = Support 1",
                                  "6 = Support 2",
                                  "7 = Resistance 1",
                                  "8 = Resistance 2",
                                  "9 = Depotmarken",
                                  "10 = Fibonacci Wertbereich",
                                  "11 = Fibonacci Wertbereich",
                                  "12 = Fibonacci Zeitbereich",
                                  "13 = Rechteck",
                                  "14 = Rechteck 50%-Linie",
                                  "15 = Fixtext",
                                  "16 = Objekt",
                                  "17 = Fibonacci Fanlines",
                                  "18 = Fibonacci Arcs",
                                  "19 = Order-Meldungen"};
    if (typ >= 1 && typ <= 19) return namen[typ];
    return IStr(typ);
}

std::string GeZeile(int32_t n)
{
    if (n < 1 || n > GeAnzahl) return {};
    const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(n)];
    std::string nr = LStr(n);
    nr.resize(5, ' ');
    const std::string key = core::Trim(g.Schluessel).empty() ? "???" : g.Schluessel;
    std::string z = nr + key + " " + g.Text + " " + GeTypName(g.Typ);
    if (g.AlarmBits != 0) z = "!" + z;
    if (g.TickFaktor != 0) z += " T" + core::Str(g.Wert1);
    else z += " M " + DatumPunkt(g.Zeit1) + core::Str(g.Wert1);
    return z;
}

// "ABC" becomes "-'ABC" and back. The marked key no longer fits the chart's name, so the painter
// passes the object over.
void GeMarkeUmschalten(int32_t n)
{
    if (n < 1 || n > GeAnzahl) return;
    std::string& k = GrafikTabelle[static_cast<std::size_t>(n)].Schluessel;
    if (!k.starts_with("-")) {
        k = "-'" + k;
        return;
    }
    k.erase(0, 1);
    if (k.starts_with("'")) k.erase(0, 1);
}

void GeSortieren(int16_t art)
{
    if (GeAnzahl < 1) return;
    std::vector<std::string> schluessel(static_cast<std::size_t>(GeAnzahl) + 1);
    std::vector<int32_t> index(static_cast<std::size_t>(GeAnzahl) + 1);
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
        // Moves tick counters away from date values: tick 500 sorts as 10000500.
        const double t = g.TickFaktor >= 1 ? g.Zeit1 + 10000000.0 : g.Zeit1;
        const std::string datum = core::Str(t) + g.Text + core::Str(g.Wert1);
        schluessel[static_cast<std::size_t>(i)] =
            art == 1 ? g.Schluessel + g.Text : art == 2 ? core::Str(g.Typ) + datum : datum;
        index[static_cast<std::size_t>(i)] = i;
    }
    Sortiere(1, GeAnzahl, schluessel, 1, 1, index);
    // index[i] is the old position of the record that goes to i. Reading from a copy keeps records
    // that the loop has already overwritten; slot 0 is copied along so the positions stay the
    // same.
    const std::vector<GrafikSatz> kopie(GrafikTabelle.begin(), GrafikTabelle.begin() + GeAnzahl + 1);
    for (int32_t i = 1; i <= GeAnzahl; ++i)
        GrafikTabelle[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])];
}

// Colours, line width and alarm bits are not compared: of two neighbours that differ only there,
// GeDublettenEntfernen keeps the earlier one.
bool ge_doppelt(const GrafikSatz& a, const GrafikSatz& b)
{
    // Type and second price count too: a support and a resistance at one place are two objects.
    return a.Schluessel == b.Schluessel && a.Zeit1 == b.Zeit1 && a.Wert1 == b.Wert1 && a.Zeit2 == b.Zeit2 &&
           a.Wert2 == b.Wert2 && a.Text == b.Text && a.Typ == b.Typ;
}

int32_t GeDublettenEntfernen()
{
    if (GeAnzahl < 2) return 0;
    // behalten is the last kept record, and later ones close up behind it: A A B C C ends as A B C
    // and returns 2, while A B A stays as it is.
    int32_t behalten = 1;
    for (int32_t i = 2; i <= GeAnzahl; ++i) {
        const GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
        if (ge_doppelt(GrafikTabelle[static_cast<std::size_t>(behalten)], g)) continue;
        ++behalten;
        if (behalten != i) GrafikTabelle[static_cast<std::size_t>(behalten)] = g;
    }
    const int32_t weg = GeAnzahl - behalten;
    GeAnzahl = behalten;
    return weg;
}

void GeLoeschenAb(int32_t n)
{
    if (n < 1) return;
    GeAnzahl = std::min(GeAnzahl, n - 1);
}

void GeNeuerTicker(const std::vector<int32_t>& zeilen, const std::string& ticker)
{
    // A blank ticker changes nothing, as it would leave the objects without a key.
    const std::string t = core::Trim(ticker);
    if (t.empty()) return;
    for (int32_t r : zeilen)
        if (r + 1 >= 1 && r + 1 <= GeAnzahl) GrafikTabelle[static_cast<std::size_t>(r + 1)].Schluessel = t;
}

bool GeFelderUebernehmen(int32_t n, const GeFelder& f)
{
    if (n < 1 || n > GeAnzahl) return true;
    GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(n)];
    if (f.typIndex >= 0) g.Typ = static_cast<int16_t>(f.typIndex + 1);
    namespace zb = core::zahlbereich;
    // A tick-anchored object counts its anchors in tick records, any other one in date values.
    const bool tick = g.TickFaktor != 0;
    const core::Zahlbereich anker = tick ? core::Zahlbereich{0, zb::Int32.max} : zb::Datum;
    const char* ankerName = tick ? "Tick" : "Tag";
    // Ticker, text, type and alarm bits are taken over even when a number is refused.
    Zahleingabe e;
    e.feld("Minuten / Ticks", f.minuten, zb::Int16, g.Minuten);
    g.Schluessel = f.ticker;
    g.Text = f.text;
    e.feld(std::string(ankerName) + " 1", f.werte[0], anker, g.Zeit1);
    e.feld("Wert 1", f.werte[1], zb::Kurs, g.Wert1);
    e.feld(std::string(ankerName) + " 2", f.werte[2], anker, g.Zeit2);
    e.feld("Wert 2", f.werte[3], zb::Kurs, g.Wert2);
    e.feld("Tickzeit 1", f.werte[4], zb::Datum, g.TickZeit1);
    e.feld("Tickzeit 2", f.werte[5], zb::Datum, g.TickZeit2);
    // Same layout that Beschriftungstext reads: alarmIndex 2 with einmal gives 6. No selection
    // (-1) counts as 0.
    g.AlarmBits = static_cast<int16_t>(4 * (f.einmal ? 1 : 0) + std::max(0, f.alarmIndex));
    return e.melden();
}

}  // namespace tix
