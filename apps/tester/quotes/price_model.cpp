/*
 * Stores the loaded quotes and answers lookups by field number and by time. Fields 1 to 6 and 7 to
 * 12 go through separate column maps into separate matrices, where column 0 means that the field
 * is absent. Times are day numbers with the time of day as fraction, made from text by the
 * functions at the end, and the time search bisects them, so they must ascend from bar 1.
 */
#include "apps/tester/quotes/price_model.h"

#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

namespace trev {

void Kursmatrix::dimensioniere(int32_t obereBar, int spalten)
{
    obereBar_ = obereBar < 0 ? 0 : obereBar;
    spalten_ = spalten < 0 ? 0 : spalten;
    // Both bounds are inclusive, hence the + 1: bars 0 to 10 and columns 0 to 4 take 55 floats.
    d_.assign(static_cast<std::size_t>(obereBar_ + 1) * static_cast<std::size_t>(spalten_ + 1), 0.0f);
}

void Kursmatrix::umformen(int32_t obereBar, int spalten)
{
    // Compares with the bounds as dimensioniere would clamp them, so a negative request matches an
    // already emptied matrix.
    if (obereBar_ != std::max(0, obereBar) || spalten_ != std::max(0, spalten)) dimensioniere(obereBar, spalten);
}

float KursModell::feld(int32_t bar, int f) const
{
    if (f >= 1 && f <= 6) {
        const int s = KursSpalte[static_cast<size_t>(f)];
        return s > 0 && KursMatrix.enthaelt(bar, s) ? KursMatrix.at(bar, s) : 0.0f;
    }
    if (f >= 7 && f <= 12) {
        // The second map is indexed from 1 again: field 8 uses entry 2.
        const int s = KursSpalte2[static_cast<size_t>(f - 6)];
        return s > 0 && KursMatrix2.enthaelt(bar, s) ? KursMatrix2.at(bar, s) : 0.0f;
    }
    return 0.0f;
}

void KursModell::setzeFeld(int32_t bar, int f, float wert)
{
    if (f >= 1 && f <= 6) {
        const int s = KursSpalte[static_cast<size_t>(f)];
        if (s > 0 && KursMatrix.enthaelt(bar, s)) KursMatrix.at(bar, s) = wert;
    } else if (f >= 7 && f <= 12) {
        const int s = KursSpalte2[static_cast<size_t>(f - 6)];
        if (s > 0 && KursMatrix2.enthaelt(bar, s)) KursMatrix2.at(bar, s) = wert;
    }
}

std::string KursModell::BarZeitText(int32_t i) const
{
    if (i < 0) return {};
    if (ZeitenNumerisch == 1) {
        if (static_cast<size_t>(i) >= BarZeiten.size()) return {};
        return tix::ZeitStempel12(BarZeiten[static_cast<size_t>(i)]);
    }
    if (static_cast<size_t>(i) >= ZeitTexte.size()) return {};
    return ZeitTexte[static_cast<size_t>(i)];
}

int32_t KursModell::SucheZeitIndex(const std::string& text, double& t, double& offset, double& toleranz) const
{
    if (t == 0) t = ZeitWert(text);
    const double ziel = t + offset;
    const int32_t n = AnzahlBars;
    // Bars count from 1, so BarZeiten must reach index n. Without numeric times the search ends
    // here with -1.
    if (n < 1 || static_cast<int32_t>(BarZeiten.size()) <= n) return -1;
    auto zeit = [&](int32_t i) { return BarZeiten[static_cast<size_t>(i)]; };

    // Bisection; it stops when the next index repeats the current one or the one before it.
    int32_t unten = 1, oben = n;
    int32_t index = static_cast<int32_t>(core::RoundHalfEven((n + 1) / 2.0));
    int32_t vorher = 0;
    for (;;) {
        int32_t naechster;
        if (zeit(index) >= ziel) {
            oben = index;
            // Halves round down on the way down and to even on the way up, so the index can settle
            // or swing between two neighbours.
            naechster = static_cast<int32_t>(core::Int((index + unten) / 2.0));
        } else {
            unten = index;
            naechster = static_cast<int32_t>(core::RoundHalfEven((index + oben) / 2.0));
        }
        if (naechster == index || naechster == vorher) break;
        vorher = index;
        index = naechster;
    }
    // The bisection may stop beside the wanted bar. Going back up to two bars lets the forward
    // walk below find it; its 0.000001 day, about 0.09 seconds, absorbs rounding in the time
    // fractions.
    if (index > 1) --index;
    if (index > 1) --index;
    while (zeit(index) + 0.000001 < ziel && index < n) ++index;
    // The second test matters with a positive offset: if t + offset lies behind the last bar, that
    // bar still counts as long as it is not before t.
    const bool gefunden = zeit(index) + 0.000001 >= ziel || zeit(index) >= t;
    if (toleranz > 0 && zeit(index) - t > toleranz) {
        double ohne = 0, keine = 0;
        // Zero offset and zero tolerance go in as locals, so the caller's values stay as they were
        // and the search repeats only once.
        return SucheZeitIndex(text, t, ohne, keine);
    }
    return gefunden ? index : -1;
}

void KursModell::leeren() { *this = KursModell{}; }

bool FelderVorhanden(const std::string& benoetigt, const std::string& vorhanden)
{
    const auto a = benoetigt.find_first_not_of(' ');
    if (a == std::string::npos) return true;
    const auto b = benoetigt.find_last_not_of(' ');
    // Only the outer blanks are skipped; a blank between two letters is looked up like any other
    // character.
    for (std::size_t i = a; i <= b; ++i) {
        if (vorhanden.find(benoetigt[i]) == std::string::npos) return false;
    }
    return true;
}

std::string TrimDoppel(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ') {
            // A blank is only noted here and written before the next character, so leading and
            // trailing ones never reach the result.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

namespace {

double pm_gruppe(const std::string& text, std::size_t pos)
{
    if (pos >= text.size()) return 0;
    // Val reads at most two characters, and a group past the end of the text gives 0, so shorter
    // time texts are accepted.
    return core::Int(core::Val(text.substr(pos, 2)));
}

double pm_datum(const std::string& text)
{
    const int jj = static_cast<int>(pm_gruppe(text, 4));
    const int jahr = jj <= 29 ? 2000 + jj : 1900 + jj;
    return core::DateSerial(jahr, static_cast<int>(pm_gruppe(text, 2)), static_cast<int>(pm_gruppe(text, 0)));
}

double pm_stunden(const std::string& text)
{
    // "1830" at position 6 gives 18/24 + 30/1440, about 0.7708 of a day.
    return pm_gruppe(text, 6) / 24.0 + pm_gruppe(text, 8) / 1440.0;
}

// Shared by all calls without a lock, so ZeitWertSchnell must not run in two threads at once.
struct {
    std::string text;
    double wert = 0;
} DatumsCache;

}  // namespace

double ZeitWert(const std::string& text)
{
    return pm_datum(text) + pm_stunden(text) + pm_gruppe(text, 10) / 86400.0;
}

double ZeitWertSchnell(const std::string& text)
{
    const std::string datum = text.substr(0, 6);
    // Consecutive bars of one day hit the cache and skip the date conversion; an empty key never
    // counts as a hit.
    if (datum != DatumsCache.text || DatumsCache.text.empty()) {
        DatumsCache.text = datum;
        DatumsCache.wert = pm_datum(text);
    }
    return DatumsCache.wert + pm_stunden(text);
}

}  // namespace trev
