/*
 * Turns the position table into a short list of closable lines for one security and writes new and
 * closed positions back into it. Setting the security fills the caption and price and then
 * rebuilds the lines; an accepted entry or close changes the table first, then calls the list
 * callback, then rebuilds. The rebuild also records which table slot stands behind a line, and
 * closing relies on that mapping.
 */
#include "orders/depot/quick_depot.h"

#include "orders/depot/depot_table.h"

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

namespace {
float qdKurs(int16_t wp)
{
    // Slot 0 is no security; it and a number past the table give 0 instead of a read outside it.
    return wp > 0 && std::size_t(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[wp].Last : 0.0f;
}
std::string qdTicker24(int16_t wp)
{
    std::string t = wp > 0 && std::size_t(wp) < WPTabelle.size() ? WPTabelle[wp].Ticker : std::string();
    t.resize(24, ' ');
    return t;
}
}  // namespace

void QuickDepotLogik::init(int16_t wp)
{
    Wp = wp;
    Caption = "Quick-Depot " + qdTicker24(wp);
    NeuPreis = core::Str(qdKurs(wp));
    aufbauen();
}

void QuickDepotLogik::aufbauen()
{
    const std::string ticker = core::RTrim(qdTicker24(Wp));
    int16_t n = 0;
    for (int16_t i = 1; i <= DepotAnzahl && n < kZeilenMax; ++i) {
        const DepotSatz& s = DepotTabelle[i];
        // Lines are matched by ticker, not by number, so securities sharing a ticker share the
        // list.
        if (core::RTrim(s.Ticker) != ticker || core::Val(s.Status) != 0)
            continue;
        ++n;
        Zeile& z = Zeilen[n];
        z.menge = core::Str(s.Stueck);
        z.knopf = std::string("CLOSE ") + (s.Typ == "L" || s.Typ == "K" ? "LONG" : "SHORT");
        z.preis = core::Str(qdKurs(s.WPNr));
        z.label = s.Kaufdatum.substr(0, 10) + "/" + core::Str(s.Kaufkurs);
        QuickDepotZeilen[n] = i;
    }
    // Clearing the rest keeps a line from an earlier, longer list from closing a position: slot 0
    // is refused there.
    for (int16_t k = int16_t(n + 1); k <= kZeilenMax; ++k) {
        QuickDepotZeilen[k] = 0;
        Zeilen[k] = Zeile{};
    }
    ZeilenZahl = n;
    NeuAktiv = n < kZeilenMax;
    if (!NeuAktiv && Piep) Piep();
}

bool QuickDepotLogik::neue_position(int16_t art)
{
    // Both numbers are checked before the table grows, so a refused one leaves no entry behind.
    // A position needs both numbers: an empty quantity or price is named, not stored as 0.
    Zahleingabe e(true);
    float stueck = 0;
    double kurs = 0;
    e.feld("Anzahl", KommaZuPunkt(NeuMenge), core::zahlbereich::Kurs, stueck);
    e.feld("Kurs", KommaZuPunkt(NeuPreis), core::zahlbereich::Kurs, kurs);
    if (!e.melden()) {
        NeuPreis = core::Str(qdKurs(Wp));
        return false;
    }
    ++DepotAnzahl;
    // The table must grow before the new slot is written: with count and capacity both 2, capacity
    // becomes 12 and slots 0..12 exist.
    if (DepotAnzahl >= DepotKapazitaet) {
        DepotKapazitaet = int16_t(DepotKapazitaet + 10);
        DepotTabelle.resize(std::size_t(DepotKapazitaet) + 1);
    }
    // The previous slot's bytes carry over: point value, fees, note and the reserves.
    DepotSatz s = DepotTabelle[DepotAnzahl - 1];
    s.Stueck = stueck;
    s.WPNr = Wp;
    s.Kaufdatum = ZeitStempel12(core::clock::Now()).substr(0, 10);
    s.Kaufkurs = kurs;
    s.Wertdatum = s.Kaufdatum;
    s.Wertkurs = s.Kaufkurs;
    s.Status = "0";
    s.Ticker = DepotFeld(std::size_t(Wp) < WPTicker.size() ? WPTicker[Wp] : std::string(), 13);
    s.Typ = art == 0 ? "L" : "S";
    DepotTabelle[DepotAnzahl] = std::move(s);
    if (depotreset) depotreset();
    aufbauen();
    return true;
}

bool QuickDepotLogik::schliessen(int16_t n)
{
    if (n < 1 || n > kZeilenMax || QuickDepotZeilen[n] == 0) return false;
    double kurs = 0;
    if (!ZahlFeld("Kurs", KommaZuPunkt(Zeilen[n].preis), core::zahlbereich::Kurs, kurs)) {
        aufbauen();  // the line shows the live price again
        return false;
    }
    DepotSatz& s = DepotTabelle[QuickDepotZeilen[n]];
    s.Status = "1";
    s.Wertdatum = ZeitStempel12(core::clock::Now()).substr(0, 10);
    s.Wertkurs = kurs;
    // The callback runs after the three fields are set, so a list it builds shows the closed
    // state.
    if (depotreset) depotreset();
    aufbauen();
    return true;
}

}  // namespace tix
