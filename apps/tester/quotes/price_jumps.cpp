/*
 * Finds large changes between neighbouring closes and scales the earlier prices so that the kept
 * jumps vanish. The search writes each jump as a line of text, and that text is the only link to
 * the later steps: the click functions read the bar number at its front, the adjustment also reads
 * the ratio after "#". Deleting lines between search and adjustment is how a jump is kept out, but
 * the rest must stay in ascending order.
 */
#include "apps/tester/quotes/price_jumps.h"

#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/file_rewrite.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/quotes/split_merge.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"

#include <algorithm>
#include <cmath>

namespace trev {

// "KURS.DAT" becomes "KURS.yAT". A path with no dot, or with its first dot at the very end, comes
// back unchanged.
std::string SprungZiel(const std::string& pfad)
{
    std::string z = pfad;
    const auto punkt = z.find('.');
    if (punkt != std::string::npos && punkt + 1 < z.size()) z[punkt + 1] = 'y';
    return z;
}

bool SucheKursspruenge(const std::string& quelle, const std::string& ziel, float punkte, Sprungsuche& s)
{
    s = Sprungsuche{};
    if (quelle == ziel) {
        Meldung("Unterschiedliche Namen für Quelle und Ziel angeben!");
        return false;
    }
    WartezeigerAn();
    try {
        const int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(quelle), 60, 1));
        s.Satzanzahl = static_cast<int32_t>(n);
        // One slot more than there are bars, so that the index is the bar number. Bar k lies in
        // record k + 1, after the header record.
        s.Schlusskurse.assign(static_cast<size_t>(n) + 1, 0.0f);
        Barleser leser(quelle);
        if (n >= 1) {
            formats::BarSatz60 vorher = leser.satz(2);
            s.Schlusskurse[1] = vorher.Feld[0];
            int anzahl = 0;
            for (int64_t k = 2; k <= n; ++k) {
                const formats::BarSatz60& satz = leser.satz(k + 1);
                s.Schlusskurse[static_cast<size_t>(k)] = satz.Feld[0];
                const float diff = satz.Feld[0] - vorher.Feld[0];
                // Strictly greater: with punkte at 5, a change of exactly 5 is no jump.
                if (std::fabs(diff) > punkte) {
                    ++anzahl;
                    const float verhaeltnis = satz.Feld[0] / vorher.Feld[0];
                    // The entry carries the last bar before the jump. A close of 100 at bar 7 and
                    // 50 at bar 8 gives an entry that starts with 7 and ends with the ratio 0.5.
                    s.liste.push_back(core::Str(static_cast<double>(k - 1)) + " " + Auffuellen(vorher.Zeit.substr(0, 6), 12) +
                                      "-" + satz.Zeit.substr(0, 6) + " " + core::Str(diff) + " #" + core::Str(verhaeltnis));
                    if (anzahl > 100) {
                        Meldung("Zu viele Sprünge - Punktezahl erhöhen !");
                        break;
                    }
                }
                vorher = satz;
            }
        }
    } catch (const core::RuntimeError&) {
        // A source that cannot be read gives an empty list.
    }
    WartezeigerAus();
    return true;
}

float Klickabstand(const std::vector<std::string>& liste)
{
    float abstand = 99999;
    float vorher = 0;
    for (const auto& e : liste) {
        const float b = FuehrendeZahl(e);
        // The first entry is measured from 0. Jumps at bars 30 and 90 give distances 30 and 60, so
        // the tolerance is 10.
        abstand = std::min(abstand, b - vorher);
        vorher = b;
    }
    return std::max(5.0f, abstand / 3);
}

int SprungUnterKlick(const std::vector<std::string>& liste, double x, float klickabstand)
{
    const double a = std::floor(x);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const float c = FuehrendeZahl(liste[i]);
        // With tolerance 10, a click at 38.7 is floored to 38 and covers 28 to 48, which hits an
        // entry at 30. The first match wins even if a later one is nearer.
        if (a - klickabstand <= c && c <= a + klickabstand) return static_cast<int>(i);
    }
    return -1;
}

bool AdjustiereKurse(const std::string& quelle, const std::string& ziel, const std::vector<std::string>& liste)
{
    if (liste.empty()) return false;
    if (quelle == ziel) {
        Meldung("Unterschiedliche Namen für Quelle und Ziel angeben!");
        return false;
    }
    const Sanduhr sanduhr;
    const std::size_t m = liste.size();
    std::vector<int64_t> satz(m);
    std::vector<float> faktor(m);
    for (std::size_t i = 0; i < m; ++i) {
        satz[i] = static_cast<int64_t>(core::RoundHalfEven(FuehrendeZahl(liste[i])));
        // An entry without "#" gets factor 1 and changes no price.
        const auto raute = liste[i].find('#');
        faktor[i] = raute == std::string::npos ? 1.0f : core::CSng(core::Val(liste[i].substr(raute + 1)));
    }
    // Jumps at bar 10 with 0.5 and bar 20 with 0.2 scale bars 1 to 10 by 0.1, bars 11 to 20 by 0.2
    // and later bars not at all.
    auto produkt = [&](std::size_t ab) {
        float f = 1;
        for (std::size_t i = ab; i < m; ++i) f *= faktor[i];
        return f;
    };
    // The block below ends the lives of writer and reader before the rename. If an exception
    // leaves it, this object's destructor removes the temporary file.
    Umschreibung neu(ziel);
    {
        core::fs::AppendBytes(neu.temp(), core::FixedField(Kopftext(quelle), 60) + "\r\n");
        core::RecordFile aus(neu.temp(), formats::kBarSatz60Bytes);
        Barleser leser(quelle);
        const int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(quelle), 60, 1));
        std::size_t j = 0;
        int64_t a = satz[0];
        float f = produkt(0);
        std::vector<uint8_t> roh(formats::kBarSatz60Bytes);
        for (int64_t i = 1; i <= n; ++i) {
            formats::BarSatz60 s = leser.satz(i + 1);
            if (f != 1) {
                for (int k = 0; k < 12; ++k) {
                    if (k != 3) s.Feld[static_cast<size_t>(k)] *= f;  // the volume stays
                }
            }
            formats::PackBarSatz60(s, roh);
            aus.write(i + 1, roh);
            // The jump's own bar still gets the old factor; the change applies from the next bar.
            // Only one bar number is awaited at a time, so an entry out of order would hold up
            // those behind it.
            if (i == a) {
                if (j + 1 >= m) {
                    f = 1;
                    // No bar has number -1, so the factor stays 1 to the end.
                    a = -1;
                } else {
                    ++j;
                    a = satz[j];
                    f = produkt(j);
                }
            }
        }
    }
    return neu.fertig();
}

}  // namespace trev
