/*
 * Computes one indicator slot in a fixed sequence: set up the work series, smooth the base rows
 * into them, run the type's branch, then apply signal line and shift. The steps share one
 * IndicesLauf, which carries the record, the four input series and the two output rows. Each step
 * runs under its own error handler, so a failure is logged and the following steps work with what
 * is there. Only a failed setup ends the call.
 */
#include "formulas/indicators/indices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formulas/indicators/indices_branches.h"
#include "formulas/library_calls.h"

namespace tix {

namespace {

bool in(int16_t t, std::initializer_list<int> menge) { return std::find(menge.begin(), menge.end(), t) != menge.end(); }
bool zwischen(int16_t t, int a, int b) { return t >= a && t <= b; }

// This group and hochTiefGruppe have no type in common, which matters because both fill reihe2,
// one with volume and the other with the row after the base row.
bool volumenGruppe(int16_t t) { return in(t, {32, 42, 43, 80}) || zwischen(t, 59, 65); }
bool hochTiefGruppe(int16_t t) { return in(t, {10, 11, 55, 56, 78, 79, 94, 96}) || zwischen(t, 33, 40); }

}  // namespace

// These are exactly the types that have a case in ErsteGruppe or ZweiteGruppe, so a new case there
// needs its number here as well.
bool IndicesTyp(int16_t t)
{
    return zwischen(t, 0, 4) || t == 6 || zwischen(t, 8, 13) || zwischen(t, 26, 30) || zwischen(t, 32, 45) ||
           zwischen(t, 48, 53) || t == 55 || t == 56 || zwischen(t, 76, 80) || zwischen(t, 93, 98);
}

bool IndicesAusLetztemKurs(int16_t t)
{
    return zwischen(t, 10, 13) || zwischen(t, 33, 40) || t == 55 || t == 56 || t == 78 || t == 79;
}

float* Zeile(const formulas::Reihen& block, int r, int32_t letzter)
{
    float* z = block.Zeile(r);
    // Bars count from 1, so 500 bars need 501 elements. The error raised here ends the surrounding
    // step before anything reads past the row.
    if (!z || block.laenge < letzter + 1) core::raiseError(core::err::Index);
    return z;
}

// Kinds other than exactly 1, 2 or 3 return false and leave z untouched; art is a float, so 1.5 is
// such a kind.
bool Glaette(IndicesLauf& l, float art, const float* q, float* z, float periode)
{
    auto& lib = l.host.Aufrufe();
    if (art == 1) lib.meanextra(q, z, l.letzter, core::CInt(periode), 1);
    else if (art == 2) lib.meanexpo(q, z, l.letzter, formulas::ema_faktor(periode), 1);
    else if (art == 3) lib.meanarithmetisch(q, z, l.letzter, core::CInt(periode));
    else return false;
    return true;
}

void Indices(formulas::FormelHost& host, int16_t fenster, int16_t platz, const IndikatorTabelle& indikatoren,
             const formulas::Reihen& indReihen, const formulas::Reihen& indReihen2, int16_t zeile,
             const formulas::Reihen& quellfeld, int16_t quellzeile)
{
    if (fenster < 0 || fenster > 30 || platz < 0 || platz > 20) return;
    IndicesLauf l(host, indikatoren[fenster][platz], fenster, quellfeld, quellzeile);
    auto schritt = [&](const std::function<void()>& fn) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                host.Log("F:Indices" + e.text());
                return std::string();
            },
            fn);
    };
    const IndikatorSatz& s = l.satz;
    const int16_t typ = s.IndTyp;
    // A failing step does not leave this function, so the flag tells whether the rows were set.
    // Without it the later steps would run on missing pointers.
    bool bereit = false;
    schritt([&] {
        l.letzter = core::CInt(static_cast<double>(host.Balkenanzahl(fenster)));
        if (l.letzter < 0) core::raiseError(core::err::Index);
        // Every working series exists, so no branch reads past an undimensioned one.
        l.reihe1 = l.Hilf();
        l.reihe2 = l.Hilf();
        l.reihe3 = l.Hilf();
        l.reihe4 = l.Hilf();
        l.aus1 = Zeile(indReihen, zeile, l.letzter);
        l.aus2 = Zeile(indReihen2, zeile, l.letzter);
        bereit = true;
    });
    if (!bereit) return;

    // Type 45 smooths its own rows in its branch.
    bool glaetten = !(typ == 45 || typ == 46 || zwischen(typ, 81, 85));
    if (typ == 93) {
        schritt([&] {
            const float *c = Zeile(quellfeld, 1, l.letzter), *h = Zeile(quellfeld, 2, l.letzter),
                        *t = Zeile(quellfeld, 3, l.letzter);
            // Type 93 works on the mean of the three rows: 10, 12 and 8 give 10. Where the second
            // or third is 0 the first is taken alone, since a zero would pull the mean down.
            for (int32_t b = 1; b <= l.letzter; ++b)
                l.reihe1[b] = (h[b] != 0 && t[b] != 0) ? (c[b] + h[b] + t[b]) / 3.0f : c[b];
        });
        glaetten = false;
    }
    if (glaetten) {
        const float art = s.GlaettTyp;
        schritt([&] { Glaette(l, art, Zeile(quellfeld, quellzeile, l.letzter), l.reihe1, s.GlaettEinheiten); });
        if (volumenGruppe(typ))
            schritt([&] {
                // Volume is row 4 whatever the base row is, and kind 3 is replaced by kind 1 for
                // it.
                Glaette(l, art == 3 ? 1.0f : art, Zeile(quellfeld, 4, l.letzter), l.reihe2, s.GlaettEinheiten);
            });
        if (hochTiefGruppe(typ)) {
            // The rows are taken relative to the base row, so the two rows behind quellzeile must
            // belong to it; types 33 and 40 need a third.
            schritt([&] { Glaette(l, art, Zeile(quellfeld, quellzeile + 1, l.letzter), l.reihe2, s.GlaettEinheiten); });
            schritt([&] { Glaette(l, art, Zeile(quellfeld, quellzeile + 2, l.letzter), l.reihe3, s.GlaettEinheiten); });
        }
        if (typ == 33 || typ == 40)
            schritt([&] { Glaette(l, art, Zeile(quellfeld, quellzeile + 3, l.letzter), l.reihe4, s.GlaettEinheiten); });
    }

    schritt([&] {
        // A type known to neither group leaves the output rows unchanged.
        if (!ErsteGruppe(l)) ZweiteGruppe(l);
    });

    // The signal line replaces the second line; the shift moves the first line only.
    // A signal line is the whole second line: bars before its first value are 0, not what the
    // branch left there.
    if (s.Signallinie != 0 && s.GlaettTyp >= 1 && s.GlaettTyp <= 3 && s.GlaettTyp == std::floor(s.GlaettTyp))
        schritt([&] {
            // The condition above admits only kinds that Glaette handles, so the row is not
            // cleared without being refilled. This runs before the shift, so the signal line comes
            // from the unshifted first line.
            std::fill(l.aus2 + 1, l.aus2 + 1 + l.letzter, 0.0f);
            Glaette(l, s.GlaettTyp, l.aus1, l.aus2, s.Signallinie);
        });
    if (s.Versatz != 0)
        schritt([&] {
            int32_t k = core::CInt(s.Versatz);
            // Keeps the fills below inside the row; a shift by the full length leaves only zeros.
            if (std::abs(k) > l.letzter) k = k < 0 ? -l.letzter : l.letzter;
            float* a = l.aus1;
            if (k > 0) {
                // Runs from the end so that no source is overwritten before it is read. With 5
                // bars and k = 2, bars 5, 4, 3 take bars 3, 2, 1, and bars 1 and 2 become 0.
                for (int32_t j = l.letzter; j >= k + 1; --j) a[j] = a[j - k];
                std::fill(a + 1, a + 1 + k, 0.0f);
            } else if (k < 0) {
                // Here k is negative, so a[j - k] lies ahead and the loop runs upwards: with 5
                // bars and k = -2, bars 1 to 3 take bars 3 to 5.
                for (int32_t j = 1; j <= l.letzter + k; ++j) a[j] = a[j - k];
                std::fill(a + l.letzter + k + 1, a + l.letzter + 1, 0.0f);
            }
        });
}

}  // namespace tix
