/*
 * Replays a security's stored bars, oldest first, through five volume windows and writes the
 * resulting averages back into the same records, one interval at a time. A window is weighted by
 * volume and reaches back just far enough to hold its target. The slot at which it first filled is
 * noted per interval in F, and phase 2 reads F to decide from which bar on a source interval's
 * averages may overwrite a target's. Phase 1 therefore has to finish for all intervals before
 * phase 2 starts; a buffer that cannot be compacted ends the run before that.
 */
#include "data/quotes/ma_recalc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {
namespace mar {

constexpr uint32_t kRot = kFortschrittRot;
constexpr uint32_t kBlau = 0x0000FF;

struct Eintrag {
    float Kurs = 0;
    float Volumen = 0;
};

// F(k, i): the slot of interval i at which average k first filled its window; 0 = never.
using ErsteGueltige = std::array<std::array<int32_t, 4>, 6>;

class Balkendatei {
public:
    Balkendatei(int16_t wp, int16_t intervall) : f_(KursDateiName(wp, intervall), kKursSatzBytes) {}
    // A record that cannot be read or written is passed over (nullopt / false).
    std::optional<KursSatz> lies(int32_t satz)
    {
        // k is assigned only after both the read and the unpacking got through, so an error in
        // either leaves it empty.
        std::optional<KursSatz> k;
        core::Quiet([&] {
            f_.read(satz, buf_);
            k = UnpackKursSatz(buf_);
        });
        return k;
    }
    void schreib(int32_t satz, const KursSatz& k)
    {
        core::Quiet([&] {
            PackKursSatz(k, buf_);
            f_.write(satz, buf_);
        });
    }

private:
    core::RecordFile f_;
    std::array<uint8_t, kKursSatzBytes> buf_{};
};

void leeren(const GDFortschritt* b, double links, double rechts) { FortschrittLeeren(b, links, rechts); }

void fortschritt(const GDFortschritt* b, int64_t p, uint32_t rgb)
{
    // Both loops call this before they read a record. Between read and write, an event that
    // changed the record would lose its change to the older copy.
    if (p % 100 != 0) return;
    FortschrittBalken(b, static_cast<double>(p), rgb);
    core::PumpEvents();
}

// Weight that replaces the bars' own volume for the listed places; 0 means the stored volume
// counts. An interval that rounds to 0 minutes therefore also falls back to the stored volume.
int32_t balkengewicht(int16_t wp, int16_t intervall)
{
    static constexpr std::array<int16_t, 10> kPlaetze = {5, 6, 7, 9, 12, 13, 14, 15, 24, 26};
    const int16_t platz = WPTabelle[static_cast<std::size_t>(wp)].Boersenplatz;
    if (Datenquelle != 0 || std::find(kPlaetze.begin(), kPlaetze.end(), platz) == kPlaetze.end()) return 0;
    return static_cast<int32_t>(core::RoundHalfEven(IntervallTabelle[static_cast<std::size_t>(intervall)][static_cast<std::size_t>(wp)].IntervallMinuten));
}

// The five volume windows over the stream of bar entries of one interval.
class Fenster {
public:
    Fenster(int16_t wp, int32_t laenge) : puffer_(static_cast<std::size_t>(laenge) + 1)
    {
        for (int k = 1; k <= 5; ++k) {
            const GDSatz& g = GDTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)];
            ziel_[k] = static_cast<double>(g.Menge) * static_cast<double>(g.Faktor);
        }
    }
    int32_t n() const { return n_; }
    // Adds an entry; F(k) is set to slot the first time a window is full without its oldest entry.
    // False when the buffer is full and nothing can be dropped.
    bool neu(float kurs, float vol, int32_t slot, ErsteGueltige& F, int16_t intervall)
    {
        ++n_;
        puffer_[static_cast<std::size_t>(n_)] = Eintrag{kurs, vol};
        for (int k = 1; k <= 5; ++k) {
            V_[k] += vol;
            U_[k] += static_cast<double>(kurs) * vol;
            // Drops the oldest entries while the rest still reaches the target. With target 100
            // and volumes 60, 50, 40 the sum is 150, but without the 60 only 90 remain, so all
            // stay; a further 20 leaves 110 without the 60, which is dropped, and F gets this
            // slot.
            for (;;) {
                const Eintrag& alt = puffer_[static_cast<std::size_t>(s_[k])];
                const double x = V_[k] - alt.Volumen;
                if (ziel_[k] > x) break;
                if (F[k][static_cast<std::size_t>(intervall)] == 0) F[k][static_cast<std::size_t>(intervall)] = slot;
                // With a target of 0 or less the loop gets as far as the newest entry. It stays,
                // so the window is never empty and wert has a volume to divide by.
                if (s_[k] == n_) break;
                V_[k] -= alt.Volumen;
                U_[k] -= static_cast<double>(alt.Volumen) * alt.Kurs;
                ++s_[k];
            }
        }
        // Compacts as soon as the last place is taken, so that the next call finds room at n_ + 1.
        return n_ < laenge() || verdichte();
    }
    float wert(int k) const { return static_cast<float>(U_[k] / V_[k]); }

private:
    int32_t laenge() const { return static_cast<int32_t>(puffer_.size()) - 1; }

    // Drops the entries before the oldest window start (at least 19 when the newest window
    // starts near the end). A window whose start is dropped loses those entries from its sums.
    bool verdichte()
    {
        const int32_t L = laenge();
        int32_t smax = 0, smin = L;
        for (int k = 1; k <= 5; ++k) {
            smax = std::max(smax, s_[k]);
            smin = std::min(smin, s_[k]);
        }
        if (L - smax < 20 && smin < 20) smin = 20;
        // At most n_ - 1 entries go, which keeps the newest one in every window. With L = 100 and
        // window starts from 31 to 60, d is 30 and 70 entries remain; with starts from 1 to 60, d
        // is 0 and the call fails.
        const int32_t d = std::min(smin - 1, n_ - 1);
        if (d < 1) return false;
        for (int k = 1; k <= 5; ++k) {
            for (; s_[k] <= d; ++s_[k]) {
                const Eintrag& e = puffer_[static_cast<std::size_t>(s_[k])];
                V_[k] -= e.Volumen;
                U_[k] -= static_cast<double>(e.Volumen) * e.Kurs;
            }
            s_[k] -= d;
        }
        std::copy(puffer_.begin() + d + 1, puffer_.begin() + n_ + 1, puffer_.begin() + 1);
        n_ -= d;
        return true;
    }

    std::vector<Eintrag> puffer_;  // entries 1..L
    int32_t n_ = 0;
    std::array<int32_t, 6> s_{1, 1, 1, 1, 1, 1};
    std::array<double, 6> V_{}, U_{}, ziel_{};
};

// Phase 1 for one interval; false after the buffer underflow.
bool phase1(int16_t wp, int16_t i, const GDFortschritt* bild, QLabel* anzeige, ErsteGueltige& F)
{
    core::PumpEvents();
    const int32_t w = balkengewicht(wp, i);
    SetzeAnzeige(anzeige, "Neuberechnung Intervall Nummer " + core::Str(i));
    // A copy, so the range of the loop stays fixed even if events pumped on the way change the
    // table.
    const IntervallSatz iv = IntervallTabelle[static_cast<std::size_t>(i)][static_cast<std::size_t>(wp)];
    const int32_t K = iv.Kapazitaet;
    if (K <= 0) return true;
    const int32_t tickKap = WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet;
    // Without a tick ring the buffer is as long as the bar ring, which never overflows it.
    Fenster fenster(wp, tickKap > 0 ? tickKap : K);

    const int64_t first = iv.Zeiger;
    int64_t last = SucheBar(core::clock::Now(), i, wp);
    // p counts on past the ring's end and is folded back to a slot below. With K = 100, first = 90
    // and the present slot 10, last becomes 110 and p = 101 is slot 1.
    if (last < first) last += K;
    Balkendatei datei(wp, i);
    leeren(bild, static_cast<double>(first), static_cast<double>(last));
    for (int64_t p = first; p <= last; ++p) {
        fortschritt(bild, p, kRot);
        const int32_t slot = static_cast<int32_t>((p - 1) % K) + 1;
        std::optional<KursSatz> bar = datei.lies(slot);
        if (!bar) continue;
        // The weight also goes into the record written back, in place of the stored volume.
        if (w > 0) bar->IntVol = static_cast<float>(w);
        if (bar->IntVol > 0 && bar->Last != 0 && !fenster.neu(bar->Last, bar->IntVol, slot, F, i)) {
            Hinweis("Pufferunterlauf - Abbruch", 0);
            return false;
        }
        // Bars before the first usable one keep their averages. Later bars without price or volume
        // add nothing to the windows and take the averages as they stand.
        if (fenster.n() == 0) continue;
        bar->G1 = fenster.wert(1);
        bar->G2 = fenster.wert(2);
        bar->G3 = fenster.wert(3);
        bar->G4 = fenster.wert(4);
        bar->G5 = fenster.wert(5);
        datei.schreib(slot, *bar);
    }
    return true;
}

// Whether sslot comes after v in ring order, where P is the oldest slot and P - 1 the newest. With
// 100 slots and P = 90, v = 95 admits 96 to 100 and 1 to 89, while v = 10 admits only 11 to 89.
bool gueltig(int32_t v, int32_t P, int32_t sslot)
{
    if (v == 0) return false;
    if (v < P) return v < sslot && sslot < P;
    return sslot > v || sslot < P;
}

void phase2(int16_t wp, int16_t quelle, int16_t ziel, const char* titel, const GDFortschritt* bild,
            QLabel* anzeige, const ErsteGueltige& F)
{
    core::PumpEvents();
    SetzeAnzeige(anzeige, titel);
    const IntervallSatz qs = IntervallTabelle[static_cast<std::size_t>(quelle)][static_cast<std::size_t>(wp)];
    const IntervallSatz zs = IntervallTabelle[static_cast<std::size_t>(ziel)][static_cast<std::size_t>(wp)];
    if (qs.Kapazitaet <= 0 || zs.Kapazitaet <= 0) return;
    // Target bars older than the source's oldest bar have nothing to take over. If that time has
    // no slot in the target ring, the run covers the ring from its oldest slot.
    int64_t first = SucheBar(BarZeit(qs.Zeiger, quelle, wp), ziel, wp);
    if (first < 1) first = zs.Zeiger;
    int64_t last = SucheBar(core::clock::Now(), ziel, wp);
    if (last < first) last += zs.Kapazitaet;
    Balkendatei qd(wp, quelle);
    Balkendatei zd(wp, ziel);
    leeren(bild, static_cast<double>(first), static_cast<double>(last));
    std::array<bool, 6> c{};
    for (int64_t p = first; p <= last; ++p) {
        fortschritt(bild, p, kBlau);
        const int32_t dslot = static_cast<int32_t>((p - 1) % zs.Kapazitaet) + 1;
        std::optional<KursSatz> zbar = zd.lies(dslot);
        if (!zbar) continue;
        const int32_t sslot = SucheBar(BarZeit(dslot, ziel, wp), quelle, wp);
        if (sslot < 1) continue;
        const std::optional<KursSatz> qbar = qd.lies(sslot);
        if (!qbar) continue;
        for (int k = 1; k <= 5; ++k) {
            // Once set, c[k] stays set for the rest of the run. The bar that sets it still keeps
            // its own value; copying starts with the next one.
            if (c[k]) zbar->Feld(6 + k) = qbar->Feld(6 + k);
            else c[k] = gueltig(F[k][static_cast<std::size_t>(quelle)], qs.Zeiger, sslot);
        }
        zd.schreib(dslot, *zbar);
    }
}

// The normal pointer comes back however the run ends.
struct Sanduhr {
    Sanduhr() { MausWarten(); }
    ~Sanduhr() { MausNormal(); }
};

}  // namespace mar

void gds_neu_berechnen(int16_t wp, const GDFortschritt* bild, QLabel* anzeige)
{
    mar::Sanduhr sanduhr;
    mar::ErsteGueltige F{};
    for (int16_t i = 1; i <= 3; ++i)
        if (!mar::phase1(wp, i, bild, anzeige, F)) return;
    // The order matters: interval 3 first takes interval 2's own averages, before those are
    // overwritten from interval 1. Interval 1 comes last, so its values win wherever its windows
    // were full.
    mar::phase2(wp, 2, 3, "I2->I3", bild, anzeige, F);
    mar::phase2(wp, 1, 2, "I1->I2", bild, anzeige, F);
    mar::phase2(wp, 1, 3, "I1->I3", bild, anzeige, F);
}

void FortschrittLeeren(const GDFortschritt* b, double links, double rechts)
{
    if (b && b->leeren) b->leeren(links, rechts);
}

void FortschrittBalken(const GDFortschritt* b, double bis, uint32_t rgb)
{
    if (b && b->balken) b->balken(bis, rgb);
}

}  // namespace tix
