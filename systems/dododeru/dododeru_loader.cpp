// The window's quote loader: bars of one interval or ticks (optionally compressed) of the range
// into the series the run reads, with the partial reload of real time.
#include <algorithm>
#include <cmath>

#include "core/indicator_library.h"
#include "charts/chart_record.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {

// A security number outside the table gives capacity 0, which LadeKurse reads as "no ring": ticks
// then load nothing, and bars get no times.
int32_t tickKapazitaet(int16_t wp)
{
    return wp >= 0 && wp < static_cast<int16_t>(WPTabelle.size()) ? WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet : 0;
}

// Only intervals 1 to 3 have a table here; anything else, or an unknown security, also gives 0.
int32_t barKapazitaet(int16_t wp, int16_t intervall)
{
    if (intervall < 1 || intervall > 3) return 0;
    const auto& t = IntervallTabelle[static_cast<std::size_t>(intervall)];
    return wp >= 0 && wp < static_cast<int16_t>(t.size()) ? t[static_cast<std::size_t>(wp)].Kapazitaet : 0;
}

// A run-time error of one step is passed over; the next step runs.
template <class F>
void schritt(F&& f)
{
    core::Quiet(std::function<void()>(std::forward<F>(f)));
}

}  // namespace

void Dododeru::LaderEinrichten()
{
    KurseLaden = [this] {
        // The typed length is rounded and then held within the int16_t range before the cast,
        // since casting a double outside that range is undefined.
        const double l = core::RoundHalfEven(core::Val(Steuerung.Text5));
        LadeKurse(Bereich, static_cast<int16_t>(std::clamp(l, -32768.0, 32767.0)), Steuerung.Combo3, Verschiebung);
    };
}

void Dododeru::LadeKurse(SystemBereichSatz& b, int16_t laenge, int16_t art, int16_t s)
{
    const int16_t wp = b.WPNr;
    DatenWP = wp, DatenTicksProBar = b.TicksProBar, DatenIntervall = b.Intervall;
    const bool ticks = b.TicksProBar >= 1;
    int32_t von = 0, bis = 0, anzahl = 0;
    // Quotes lie in a circular store, so a range may run past its last place and go on at place 1.
    // The capacity is needed for each wrap below.
    const int32_t ring = ticks ? tickKapazitaet(wp) : barKapazitaet(wp, b.Intervall);
    if (ticks) {
        von = b.TickVon, bis = b.TickBis;
        // Without a first or last tick there is nothing to load.
        if (von == 0 || bis == 0 || ring <= 0) {
            Dimensioniere(0);
            KurseZusatz5.assign(static_cast<std::size_t>(Kapazitaet) + 1, 0.0f);
            KurseZusatz6 = KurseZusatz5;
            LetzterVon = 0, LetzterBis = 0, LetzteAnzahl = 0;
            return;
        }
        // A range that wraps is unrolled: with a ring of 1000, von 990 and bis 10, bis becomes
        // 1010 and the count 21.
        if (bis < von) bis += ring;
        anzahl = bis - von + 1;
        // Rounded up so that a last, incomplete bar counts too: 21 ticks at 5 per bar give 25 / 5
        // = 5 bars.
        if (Kompression == 1) anzahl = (anzahl + b.TicksProBar - 1) / b.TicksProBar;
    } else {
        schritt([&] {
            von = SucheBar(b.VonZeit, b.Intervall, wp);
            bis = SucheBar(b.BisZeit, b.Intervall, wp);
        });
        // Here bis keeps its place in the ring and only the count unrolls: ring 500, von 490, bis
        // 5 give 5 + 500 - 490 + 1 = 16 bars.
        anzahl = bis >= von ? bis - von + 1 : bis + ring - von + 1;
    }
    if (anzahl < 0) anzahl = 0;

    const int16_t tickFaktor = ticks ? int16_t(1) : int16_t(0);
    Reihenblock a, z;
    // Reads n elements from ring place start into two fresh blocks: a supplies the prices in rows
    // 1 to 3, z the extra rows 5 and 6. Both are sized first.
    auto lies = [&](int32_t start, int32_t n, int16_t faktor) {
        a.dimensioniere(n);
        z.dimensioniere(n);
        int32_t st = start, bb = n;
        schritt([&] { Lieskurs(1, tix::ChartOrdnerQuelle(b.ChartNr), wp, b.Intervall, st, bb, 1, a, z, faktor, 0, TickZeitpuffer); });
    };
    // Only the end of the range may have moved for a partial reload, and the arrays must already
    // hold the new count. Setting LetzterVon to 0 from outside therefore forces a full load.
    // Compressed bars of several ticks are always read afresh.
    const bool teilweise = LetzterVon == von && LetzterVon != 0 && (b.TicksProBar == 1 || Kompression == 0) &&
                           Kapazitaet >= anzahl;
    if (teilweise) {
        // Walks back over empty closes to the last filled element. That element is read again too,
        // because its bar may have grown since the last load.
        int32_t i = LetzteAnzahl;
        while (i >= 1 && (i >= static_cast<int32_t>(Kurse.Kurs.size()) || Kurse.Kurs[static_cast<std::size_t>(i)] == 0)) --i;
        if (i < 1) i = 1;
        // Maps element i back to its ring place: LetzterBis 200, LetzteAnzahl 100 and i 98 give
        // 198. With 105 elements now wanted, n is 8 and elements 98 to 105 are written.
        int32_t start = LetzterBis - (LetzteAnzahl - i);
        if (start < 1) start += ring;
        const int32_t n = anzahl - i + 1;
        if (n >= 1) {
            lies(start, n, tickFaktor);
            for (int32_t j = 1; j <= n; ++j) {
                const auto d = static_cast<std::size_t>(i + j - 1), q = static_cast<std::size_t>(j);
                Kurse.Kurs[d] = a.Reihe[1][q], Kurse.Hoch[d] = a.Reihe[2][q], Kurse.Tief[d] = a.Reihe[3][q];
                KurseZusatz5[d] = z.Reihe[5][q], KurseZusatz6[d] = z.Reihe[6][q];
            }
        }
        Anzahl = anzahl;
    } else {
        // Has to come before the two assigns, which take their length from Kapazitaet.
        Dimensioniere(anzahl);
        KurseZusatz5.assign(static_cast<std::size_t>(Kapazitaet) + 1, 0.0f);
        KurseZusatz6 = KurseZusatz5;
        if (anzahl > 0) {
            // With compression the reader gets the ticks per bar, matching anzahl, which then
            // counts bars and not ticks.
            const int16_t faktor = Kompression == 1 ? b.TicksProBar : tickFaktor;
            lies(von, anzahl, faktor);
            for (int32_t j = 1; j <= anzahl; ++j) {
                const auto q = static_cast<std::size_t>(j);
                Kurse.Kurs[q] = a.Reihe[1][q], Kurse.Hoch[q] = a.Reihe[2][q], Kurse.Tief[q] = a.Reihe[3][q];
                KurseZusatz5[q] = z.Reihe[5][q], KurseZusatz6[q] = z.Reihe[6][q];
            }
        }
    }

    // Smoothing over the close from element 0 on, count Kapazitaet, start element 1. Without
    // smoothing (or without a length) the working series is the close itself, rebuilt whole so
    // that a shift below never applies twice to the part a partial reload kept.
    const bool glaetten = art >= 1 && art <= 3 && laenge > 0;
    if (!glaetten) Glattkurs = Kurse.Kurs;
    else {
        const float* q = Kurse.Kurs.data();
        float* t = Glattkurs.data();
        auto nullen = [&] {
            for (int32_t j = 1; j <= laenge && j <= Kapazitaet; ++j) t[j] = 0;
        };
        schritt([&] {
            using Glaetten = void(const float*, float*, int32_t, int32_t, int32_t);
            using Expo = void(const float*, float*, int32_t, float, int32_t);
            if (art == 1) {
                nullen();
                IndikatorRoutine<Glaetten>("meanextra_l")(q, t, Kapazitaet, laenge, 1);
            } else if (art == 2) {
                // The weight of the newest value follows from the length: 9 gives 2 / 10 = 0.2.
                IndikatorRoutine<Expo>("meanexpo_l")(q, t, Kapazitaet, 2.0f / (static_cast<float>(laenge) + 1.0f), 1);
            } else if (art == 3) {
                nullen();
                IndikatorRoutine<Glaetten>("meanarithmetisch_l")(q, t, Kapazitaet, laenge, 1);
            }
        });
    }
    // Shift: every value moves s places on, the first s become 0.
    if (s > 0) {
        // Runs from the top down so that no value is overwritten before it has been moved: with s
        // = 2, element 10 takes 8 before 8 takes 6.
        for (int32_t j = Kapazitaet; j >= s + 1; --j)
            Glattkurs[static_cast<std::size_t>(j)] = Glattkurs[static_cast<std::size_t>(j - s)];
        for (int32_t j = 1; j <= s && j <= Kapazitaet; ++j) Glattkurs[static_cast<std::size_t>(j)] = 0;
    }

    // The run's series start cleared on every load.
    const std::size_t n = static_cast<std::size_t>(Kapazitaet) + 1;
    for (auto* v : {&Stopkurs, &Stopabstand, &Tradeergebnis, &Summenkurve, &ZeitzuschlagRoh}) v->assign(n, 0.0f);
    Seite.assign(n, 0);
    Zeitzuschlag.assign(n, 0.0);
    Zeiten.assign(n, 0.0);

    if (ticks) {
        for (int32_t j = 1; j <= Anzahl; ++j) {
            const auto q = static_cast<std::size_t>(j);
            // The time of a tick arrives as two single-precision parts, as one float is too coarse
            // for a date with its time of day.
            Zeiten[q] = DatumAusHaelften(KurseZusatz5[q], KurseZusatz6[q]);
        }
    } else if (ring > 0) {
        // Turns the running number into a ring place from 1 to ring: ring 500 and von 490 give
        // place 500 for j = 11 and place 1 for j = 12.
        for (int32_t j = 1; j <= Anzahl; ++j)
            schritt([&] { Zeiten[static_cast<std::size_t>(j)] = BarZeit(((von + j - 2) % ring) + 1, b.Intervall, wp); });
    }
    // Kept for the next call, which compares them to decide whether a partial reload will do.
    LetzterVon = von, LetzterBis = bis, LetzteAnzahl = Anzahl;
}

}  // namespace tix
