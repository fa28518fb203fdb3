/*
 * Builds the heading line of the main list and puts its rows in order. SortSchluessel turns one
 * criterion of one security into a text key. mainlist_sortieren joins two such keys per entry,
 * sorts by bytes or by number, and writes the row table together with its inverse. mainlist_tausch
 * and mainlist_wert instead sort a key array handed in by the caller and share one helper for
 * moving the entries. Table reads for a security go through a bounds-checked lookup that yields a
 * default entry.
 */
#include "mainwindow/list_columns.h"

#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form_logic.h"

#include <algorithm>
#include <numeric>

namespace tix {

namespace {


// Returns a copy, or a value-initialised entry for an index outside the table, so callers need no
// range check of their own.
template <typename V>
auto lcEintrag(const V& v, int i) -> typename V::value_type
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : typename V::value_type{};
}

// A fixed-width field of the master record at its full width, trailing blanks kept.
std::string lcFeld(const std::string& text, size_t n) { return WPFeld(text, n); }

// The change is added to 100000. Last 55 against a previous close of 50 gives 100010 in percent
// and 100005 as a difference. If either price is 0 the key is exactly 100000, so the security
// ranks with the unchanged ones and the division by zero is avoided.
std::string lcAenderungsSchluessel(int16_t s, bool prozent)
{
    const float last = lcEintrag(KurszeilenTabelle, s).Last;
    const float vortag = lcEintrag(WPTabelle, s).Vortagsclose;
    if (last == 0 || vortag == 0) return core::Str(100000.0);
    const double d = static_cast<double>(last) - vortag;
    return core::Str(100000.0 + (prozent ? d / vortag * 100.0 : d));
}

// Byte order of the Windows-1252 texts: blank < digits < capitals < small letters < umlauts.
bool lcKleiner(const std::string& a, const std::string& b)
{
    // The casts matter because char is signed on x86: umlauts lie above 127 and would otherwise
    // compare as negative, ahead of the blank.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

// The order of the entries erster..letzter by the comparison; equal entries keep their order,
// as an exchange sort that only swaps unequal neighbours keeps them.
template <typename Kleiner>
void lcSortiere(int16_t erster, int16_t letzter, std::vector<std::string>& schluessel, int16_t mitIndex,
                std::vector<int16_t>& indexliste, int16_t absteigend, Kleiner kleiner)
{
    // An empty, one-entry or out-of-range span returns with nothing changed.
    if (erster < 0 || letzter <= erster || static_cast<size_t>(letzter) >= schluessel.size()) return;
    // The index list moves along only if mitIndex is exactly 1 and the list reaches letzter.
    const bool index = mitIndex == 1 && static_cast<size_t>(letzter) < indexliste.size();
    // Holds original positions, not keys. The comparisons look up arrays indexed by those
    // positions, so the keys may move only after the sort has finished.
    std::vector<size_t> ordnung(static_cast<size_t>(letzter - erster + 1));
    std::iota(ordnung.begin(), ordnung.end(), static_cast<size_t>(erster));
    // Descending swaps the arguments instead of reversing the result, which keeps equal entries in
    // their order in both directions.
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](size_t a, size_t b) { return absteigend ? kleiner(b, a) : kleiner(a, b); });
    // Collected in a second array first, since writing straight back would overwrite entries not
    // yet read. Keys C, A, B give the order 1, 2, 0 and come back as A, B, C.
    std::vector<std::string> k(ordnung.size());
    std::vector<int16_t> ix(ordnung.size());
    for (size_t i = 0; i < ordnung.size(); ++i) {
        k[i] = std::move(schluessel[ordnung[i]]);
        if (index) ix[i] = indexliste[ordnung[i]];
    }
    for (size_t i = 0; i < ordnung.size(); ++i) {
        schluessel[static_cast<size_t>(erster) + i] = std::move(k[i]);
        if (index) indexliste[static_cast<size_t>(erster) + i] = ix[i];
    }
}

}  // namespace


std::string SpaltenKopfGefuellt(int16_t c)
{
    const ListenSpalte* sp = SpaltenKatalog(c);
    if (!sp) return {};
    std::string kopf = sp->kopf;
    // Column 19 takes its width from TrendZeichenZahl plus one, the others from the catalogue.
    const size_t breite = c == 19 ? static_cast<size_t>(std::max<int16_t>(TrendZeichenZahl + 1, 0))
                                  : static_cast<size_t>(sp->breite);
    // Columns without davor are filled behind and never cut, so a long heading exceeds the width.
    // With davor, the heading is filled in front and cut: "Bid" at width 6 becomes three blanks
    // and "Bid".
    if (!sp->davor) {
        if (kopf.size() < breite) kopf.append(breite - kopf.size(), ' ');
        return kopf;
    }
    if (kopf.size() > breite) return kopf.substr(0, breite);
    return std::string(breite - kopf.size(), ' ') + kopf;
}

std::string mainlist_kopf(int16_t spaltenZahl, int16_t listenNr)
{
    const size_t w = listenNr == 0 ? 0 : 1;
    if (!ListenSpalten[w].empty()) ListenSpaltenGesetzt[w] = 1;
    // Keeps the last two digits, so 4 gives "05" and 9 gives "10". The loop reads this pair as the
    // first column number: with "0712" behind "05", columns 5, 7 and 12 follow.
    const std::string vorn = "0" + IStr(static_cast<int16_t>(spaltenZahl + 1));
    const std::string folge = vorn.substr(vorn.size() - 2) + ListenSpalten[w];
    Padd2("ML" + IStr(listenNr) + "=" + ListenSpalten[w]);
    std::string kopf = "<_|< 1|< 2|< 3|";
    for (size_t p = 0; p < folge.size(); p += 2) {
        const double c = core::Val(folge.substr(p, 2));
        // Pairs outside 1 to 44 are skipped. SpaltenKatalog must have an entry for each number let
        // through, because its result is dereferenced at once.
        if (c <= 0 || c > 44) continue;
        const auto nr = static_cast<int16_t>(c);
        kopf += (SpaltenKatalog(nr)->rechts ? ">" : "<") + SpaltenKopfGefuellt(nr) + "|";
    }
    // Drops the last "|"; the fixed head guarantees there is one.
    kopf.pop_back();
    return kopf;
}

// False for 37, 38 and everything from 40 up; mainlist_sortieren then reuses the key it computed
// last.
bool SortSchluesselEigen(int16_t modus) { return !(modus == 37 || modus == 38 || modus >= 40); }

// Text fields keep their full width, so in a joined key the second criterion starts at the same
// place for each entry.
std::string SortSchluessel(int16_t modus, int16_t s)
{
    const WPSatz wp = lcEintrag(WPTabelle, s);
    const KurszeileSatz z = lcEintrag(KurszeilenTabelle, s);
    using core::Str;
    switch (modus) {
    case 0: return Str(wp.Boersenplatz);
    case 1: return lcEintrag(WPOrdner, s);
    case 2: return lcFeld(wp.Ticker, 24);
    case 3: return lcFeld(wp.Bezeichnung, 20);
    case 4: return lcFeld(wp.BisTicker, 18);
    case 5: return Str(wp.Farbe);
    case 6: return Str(s);
    case 7: return lcAenderungsSchluessel(s, true);
    case 8: return lcAenderungsSchluessel(s, false);
    case 9: return Str(z.GleichVol);
    case 10: return Str(z.GVol);
    case 11: return Str(z.Bid);
    case 12: return Str(z.BidVol);
    case 13: return Str(z.Ask);
    case 14: return Str(z.AskVol);
    case 15: return Str(z.Last);
    case 16: return Str(wp.TickKapazitaet);
    case 17: return lcFeld(wp.TenforeTicker, 8);
    case 18: return lcFeld(wp.TenforeAlias, 8);
    case 19: return lcFeld(z.UpDown, 3);
    case 20: return trend_zaehler(z.UpDown);
    case 21: return lcFeld(wp.SatQuoteTicker, 21);
    case 22: return lcFeld(wp.LorbaneTicker, 14);
    case 23: return Str(z.Open);
    case 24: return Str(z.High);
    case 25: return Str(z.Low);
    case 26: return Str(wp.Optionen);
    case 36: return Str(lcEintrag(BisAlias, s));
    case 39: return lcFeld(wp.BisTransTicker, 20);
    default:
        // Modes 27 to 35 test bits 0 to 8 of Optionen. Mode 30 tests bit 3 and yields 8 or 0,
        // which splits the list into two groups.
        if (modus >= 27 && modus <= 35) return Str(static_cast<int32_t>(wp.Optionen & (1 << (modus - 27))));
        return {};
    }
}

// Reads only the first word, so a joined key counts by its first number and the rest is ignored. A
// key of blanks alone gives 0.
float SchluesselWert(const std::string& schluessel)
{
    const size_t a = schluessel.find_first_not_of(' ');
    if (a == std::string::npos) return 0;
    const size_t e = schluessel.find(' ', a);
    return static_cast<float>(core::Val(schluessel.substr(a, e == std::string::npos ? std::string::npos : e - a)));
}

void mainlist_tausch(int16_t erster, int16_t letzter, std::vector<std::string>& schluessel, int16_t mitIndex,
                     std::vector<int16_t>& indexliste, int16_t absteigend)
{
    // Converted once before the sort for the byte comparison; the texts moved in schluessel stay
    // UTF-8.
    std::vector<std::string> bytes(schluessel.size());
    for (size_t i = 0; i < schluessel.size(); ++i) bytes[i] = core::Utf8ToCp1252(schluessel[i]);
    lcSortiere(erster, letzter, schluessel, mitIndex, indexliste, absteigend,
               [&](size_t a, size_t b) { return lcKleiner(bytes[a], bytes[b]); });
}

// Compares numbers, so "9" comes before "10", where mainlist_tausch puts "10" first.
void mainlist_wert(int16_t erster, int16_t letzter, std::vector<std::string>& schluessel, int16_t mitIndex,
                   std::vector<int16_t>& indexliste, int16_t absteigend)
{
    std::vector<float> werte(schluessel.size());
    for (size_t i = 0; i < schluessel.size(); ++i) werte[i] = SchluesselWert(schluessel[i]);
    lcSortiere(erster, letzter, schluessel, mitIndex, indexliste, absteigend,
               [&](size_t a, size_t b) { return werte[a] < werte[b]; });
}

void mainlist_sortieren(const std::array<int16_t, 2>& kriterien, int16_t istUser, int16_t absteigend)
{
    // A first criterion of -1 leaves the present order untouched.
    if (kriterien[0] == -1) return;
    MausWarten();
    const int16_t n = std::max<int16_t>(WPAnzahl[0], 0);
    // Entry e (0-based) holds security wps[e]; its key is kept in Windows-1252 bytes.
    std::vector<int16_t> wps;
    for (int16_t s = 1; s <= n; ++s) {
        // The user list is read in its present row order, which equal keys then keep; the other
        // list starts from the security numbers. User rows holding 0 are left out.
        const int16_t wp = istUser ? lcEintrag(UserZeilenWP, s) : s;
        if (wp != 0) wps.push_back(wp);
    }
    std::vector<std::string> schluessel(wps.size());
    std::string zuletzt;
    for (const int16_t modus : kriterien)
        for (size_t e = 0; e < wps.size(); ++e) {
            // With criteria 3 and 37, the second part is the last entry's name for all entries, so
            // only the first criterion decides.
            if (SortSchluesselEigen(modus)) zuletzt = core::Utf8ToCp1252(SortSchluessel(modus, wps[e]));
            std::string teil = zuletzt;
            // Fills short keys to ten characters, so that a blank separates them from the next
            // part; longer ones stay whole.
            if (teil.size() < 10) teil.append(10 - teil.size(), ' ');
            schluessel[e] += teil;
        }
    std::vector<size_t> ordnung(wps.size());
    std::iota(ordnung.begin(), ordnung.end(), size_t(0));
    // Criteria 15 and 6 sort by number, 2 and 6 by text, and 15 and 20 by text as well, because
    // the second is above 16.
    const bool text = kriterien[0] < 6 || kriterien[1] > 16;
    if (text) {
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](size_t a, size_t b) {
            return absteigend ? lcKleiner(schluessel[b], schluessel[a]) : lcKleiner(schluessel[a], schluessel[b]);
        });
    } else {
        std::vector<float> werte(wps.size());
        for (size_t e = 0; e < wps.size(); ++e) werte[e] = SchluesselWert(schluessel[e]);
        std::stable_sort(ordnung.begin(), ordnung.end(),
                         [&](size_t a, size_t b) { return absteigend ? werte[b] < werte[a] : werte[a] < werte[b]; });
    }
    // Only the pair of tables belonging to the chosen list is written.
    auto& zeileZuWP = istUser ? UserZeilenWP : SortReihenfolge;
    auto& wpZuZeile = istUser ? UserZeileVonWP : ListenReihenfolge;
    // Rows count from 1, hence one element more than there are entries.
    if (zeileZuWP.size() <= wps.size()) zeileZuWP.resize(wps.size() + 1, 0);
    for (size_t i = 0; i < ordnung.size(); ++i) {
        const int16_t wp = wps[ordnung[i]];
        zeileZuWP[i + 1] = wp;
        // A user list can hold a security number larger than its row count, so this table grows by
        // number. Security 7 in row 1 gives zeileZuWP[1] = 7 and wpZuZeile[7] = 1.
        if (wpZuZeile.size() <= static_cast<size_t>(wp)) wpZuZeile.resize(static_cast<size_t>(wp) + 1, 0);
        wpZuZeile[static_cast<size_t>(wp)] = static_cast<int16_t>(i + 1);
    }
    MausNormal();
}

// The name keeps its 20 characters so that the intervals line up; they come from tables 1 to 3,
// joined by "/".
std::string ChartmenueText(int16_t s)
{
    std::string text = lcFeld(lcEintrag(WPTabelle, s).Bezeichnung, 20) + " ";
    for (int k = 1; k <= 3; ++k) {
        if (k > 1) text += "/";
        text += core::Str(lcEintrag(IntervallTabelle[static_cast<size_t>(k)], s).IntervallMinuten);
    }
    return text;
}


}  // namespace tix
