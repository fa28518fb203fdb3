/*
 * Holds the drawing objects of all charts in one table and adds, deletes, packs and reorders them.
 * Entries 1 to GeAnzahl are in use without gaps, element 0 stays unused, and the table has
 * GeKapazitaet + 1 elements. Ge_add appends at the end, while the deleting functions go through
 * behalte, which closes the gaps and so renumbers the objects behind them: an index or reference
 * kept across such a call may name another object. An object belongs to a security through its
 * key, which for securities of a stock folder is built from the folder's record instead of the
 * ticker.
 */
#include "alarms/grafik_tabelle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "alarms/object_hooks.h"
#include "charts/chart_record.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::vector<GrafikSatz> GrafikTabelle(101);
int32_t GeAnzahl = 0;
int32_t GeKapazitaet = 100;

namespace {

bool wpGueltig(int16_t wp) { return wp >= 0 && static_cast<std::size_t>(wp) < WPTabelle.size(); }
// Window 0 is let through as the neutral element that Ge_add and LoescheElemente fall back to.
bool fensterGueltig(int16_t n) { return n >= 0 && n <= kChartFensterMax; }

void logGeAdd() { Padd2("F:Ge_add " + core::errorText(core::err::Index)); }

// Every record of the table in order, without those the predicate drops.
void behalte(const std::function<bool(const GrafikSatz&)>& bleibt)
{
    // Kept records slide down in order: of five objects without 2 and 4, object 3 moves to 2 and 5
    // to 3, places 4 and 5 are blanked and GeAnzahl becomes 3. A record already in place is not
    // moved onto itself, which could lose its strings.
    int32_t neu = 0;
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        const std::size_t si = static_cast<std::size_t>(i);
        if (!bleibt(GrafikTabelle[si])) continue;
        ++neu;
        if (neu != i) GrafikTabelle[static_cast<std::size_t>(neu)] = std::move(GrafikTabelle[si]);
    }
    for (int32_t i = neu + 1; i <= GeAnzahl; ++i) GrafikTabelle[static_cast<std::size_t>(i)] = GrafikSatz{};
    GeAnzahl = neu;
}

// The depot filter: "D", then ":" as its second or third character, or two digits and ":".
bool depotMarke(const std::string& t)
{
    // "D:", "D3:" and "D12:" pass; "DAX:" does not, as its second character is no digit.
    if (t.empty() || t[0] != 'D') return false;
    if ((t.size() > 1 && t[1] == ':') || (t.size() > 2 && t[2] == ':')) return true;
    return t.size() > 3 && std::isdigit(static_cast<unsigned char>(t[1])) &&
           std::isdigit(static_cast<unsigned char>(t[2])) && t[3] == ':';
}

bool geloeschtDurchFilter(const GrafikSatz& g, int16_t modus, const std::string& filter, const std::string& praefix,
                          double von, double bis)
{
    // True means the object goes. Mode 3 spares objects with a tick factor, mode 4 those without;
    // then key and text prefix must both fit, an empty one fitting everything.
    if (modus == 3 && g.TickFaktor != 0) return false;
    if (modus == 4 && g.TickFaktor == 0) return false;
    if (!filter.empty() && g.Schluessel != filter) return false;
    if (praefix.empty()) return true;
    if (praefix == "D:") return depotMarke(g.Text);
    if (g.Text.starts_with(praefix)) {
        if (von == 0) return true;
        // With a start given, the object must lie wholly inside the range: for 100 to 200, tick
        // times 120 and 180 go, 120 and 210 stay. The "D:" and paragraph filters ignore the range.
        return !(g.TickZeit1 < von || g.TickZeit2 > bis);
    }
    static const std::string paragraf = "§";
    if (praefix.starts_with(paragraf)) {
        const std::size_t p = g.Text.find(paragraf);
        // The whole rest from the first paragraph sign must be equal: "§12" removes "Kauf §12" but
        // not "Kauf §123".
        if (p != std::string::npos) return g.Text.substr(p) == praefix;
    }
    return false;
}

}  // namespace

std::string ExternerSchluessel(int16_t fenster)
{
    if (fenster < 1 || fenster > kChartFensterMax) return "???";
    const double index = std::nearbyint(ChartFenster[static_cast<std::size_t>(fenster)].OrdnerWPIndex);
    if (index < 0 || index >= static_cast<double>(OrdnerWertpapiere.size())) return "???";
    const Aktien2Satz& a = OrdnerWertpapiere[static_cast<std::size_t>(index)];
    // The identification number, then the 12 characters that follow the name in the record.
    std::string nummer = a.Kennummer;
    // Padding or cutting to 8 places makes the addition start at the ninth: "123456" is followed
    // by two blanks.
    nummer.resize(8, ' ');
    const std::string zusatz(reinterpret_cast<const char*>(a.roh.data()) + 30, 12);
    return core::RTrim(nummer + core::Cp1252ToUtf8(zusatz));
}

std::string SchluesselVon(int16_t wp, int16_t fenster)
{
    if (wpGueltig(wp) && WPTabelle[static_cast<std::size_t>(wp)].Art == wpart::Extern) return ExternerSchluessel(fenster);
    if (wp >= 0 && static_cast<std::size_t>(wp) < WPTicker.size()) return core::RTrim(WPTicker[static_cast<std::size_t>(wp)]);
    return {};
}

void Ge_add(int32_t farbe2, int32_t farbe, double tickZeit1, double tickZeit2, int16_t tickFaktor, int16_t fenster,
            int16_t wp, int16_t typ, double zeit1, float wert1, double zeit2, float wert2, const std::string& text,
            const std::string& schluessel, int16_t intervall, int16_t minuten, int16_t dicke, int16_t fuellung)
{
    // An invalid security is only logged; the object is still added, with the key passed in and no
    // folder.
    if (!wpGueltig(wp)) logGeAdd();
    if (!fensterGueltig(fenster)) {
        logGeAdd();
        fenster = 0;
    }
    const bool extern_ = wpGueltig(wp) && WPTabelle[static_cast<std::size_t>(wp)].Art == wpart::Extern;
    // At 100 of 100 the capacity becomes 200. Growing can move all entries, so references into the
    // table do not outlive this call.
    if (GeAnzahl >= GeKapazitaet) {
        GeKapazitaet += 100;
        GrafikTabelle.resize(static_cast<std::size_t>(GeKapazitaet) + 1);
    }
    ++GeAnzahl;
    GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(GeAnzahl)];
    g = GrafikSatz{};
    if (extern_) {
        // For a stock folder the key and tick factor passed in are ignored.
        g.Schluessel = ExternerSchluessel(fenster);
        g.TickFaktor = 0;
    } else {
        g.Schluessel = core::RTrim(schluessel);
        g.TickFaktor = tickFaktor;
        if (wpGueltig(wp) && static_cast<std::size_t>(wp) < WPOrdner.size()) g.Ordner = WPOrdner[static_cast<std::size_t>(wp)];
    }
    // Pivot, support and resistance lines are always computed on linear prices.
    if (fenster > 0 && (typ < 4 || typ > 8))
        g.LogModus = ChartFenster[static_cast<std::size_t>(fenster)].LogSkalaAktiv;
    g.Typ = typ;
    g.Zeit1 = zeit1;
    g.Wert1 = wert1;
    g.Zeit2 = zeit2;
    g.Wert2 = wert2;
    g.Text = text;
    g.Intervall = intervall;
    g.Minuten = minuten;
    g.Fuellung = fuellung;
    g.TickZeit1 = tickZeit1;
    g.TickZeit2 = tickZeit2;
    g.Dicke = std::max<int16_t>(-10, dicke);
    // Colour 0 is stored as -1, the same value Ge_lesen gives an object whose colour is absent
    // from the file.
    g.Farbe = farbe == 0 ? -1 : farbe;
    g.Farbe2 = farbe2 == 0 ? -1 : farbe2;
}

void Ge_loeschen(const std::string& schluessel, int16_t modus, const std::string& praefix, double datumVon,
                 double datumBis)
{
    // Mode 8 removes every object of type 19, whatever the other arguments say.
    if (modus == 8) {
        behalte([](const GrafikSatz& g) { return g.Typ != 19; });
        return;
    }
    behalte([&](const GrafikSatz& g) { return !geloeschtDurchFilter(g, modus, schluessel, praefix, datumVon, datumBis); });
}

void Ge_packen()
{
    behalte([](const GrafikSatz& g) {
        return !(g.Schluessel.empty() || g.Schluessel == "-" || g.Schluessel.starts_with("-'"));
    });
    // Capacity may shrink here, which is possible only because the gaps are closed first: 130
    // objects left give 230.
    GeKapazitaet = GeAnzahl + 100;
    GrafikTabelle.resize(static_cast<std::size_t>(GeKapazitaet) + 1);
}

void LoescheElemente(const std::string& praefix1, const std::string& praefix2, int16_t nurAktuelle)
{
    const int16_t akt = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax ? AktChart[0] : 0;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(akt)];
    const bool extern_ = wpGueltig(c.WP) && WPTabelle[static_cast<std::size_t>(c.WP)].Art == wpart::Extern;
    const std::string ticker = extern_ ? ExternerSchluessel(akt) : core::Trim(c.Name);
    const std::string ordner = c.WP >= 0 && static_cast<std::size_t>(c.WP) < WPOrdner.size()
                                   ? core::Cp1252Upper(WPOrdner[static_cast<std::size_t>(c.WP)])
                                   : std::string();
    if (GeAnzahl == 0) return;
    MausWarten();
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
        // An empty prefix fits every text, so a caller with a single prefix should pass it twice.
        if (!g.Text.starts_with(praefix1) && !g.Text.starts_with(praefix2)) continue;
        if (nurAktuelle != 0) {
            if (core::RTrim(g.Schluessel) != ticker) continue;
            // An object without a folder counts as belonging to the current chart once its key
            // fits.
            if (!g.Ordner.empty() && core::Cp1252Upper(g.Ordner) != ordner) continue;
        }
        // Emptying the key only marks the object; Ge_packen removes it afterwards, so indices stay
        // steady during the loop.
        g.Schluessel.clear();
    }
    Ge_packen();
    // The hooks run after packing, when the table has its final numbering.
    for (int16_t n = 1; n <= kChartFensterMax; ++n)
        if (ChartFenster[static_cast<std::size_t>(n)].WP != 0 && grafik_hooks::sizepos_anwenden)
            grafik_hooks::sizepos_anwenden(n, 0);
    if (grafik_hooks::AuswahlLeeren) grafik_hooks::AuswahlLeeren();
    MausNormal();
}

void TauscheLetzteElemente()
{
    // With one object the swap would bring the unused element 0 into the table.
    if (GeAnzahl < 2) return;
    std::swap(GrafikTabelle[static_cast<std::size_t>(GeAnzahl - 1)], GrafikTabelle[static_cast<std::size_t>(GeAnzahl)]);
}

void ResetGrafikTabelle()
{
    GrafikTabelle.assign(101, GrafikSatz{});
    GeAnzahl = 0;
    GeKapazitaet = 100;
}

}  // namespace tix
