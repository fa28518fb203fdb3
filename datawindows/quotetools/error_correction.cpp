/*
 * Repairs stored bars and ticks whose prices fall outside the band of the request, where a price
 * of 0 counts as outside. For bars, FehlerSuchen narrows the time range, Fehlertest mends single
 * fields and collects the records with a bad last price, and fehler_ersetzen then fills those from
 * their neighbours. The two passes share FehlerListe and each read the file anew, so Fehlertest
 * must have written its result first. KorrekturTrades works independently on the tick files. In
 * each case the file is read whole, changed in memory and replaced in one go.
 */
#include "datawindows/quotetools/error_correction.h"

#include "data/quotes/ma_recalc.h"

#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/time_grid.h"
#include "datawindows/quotetools/price_conversion.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tix {

KorrekturAuftrag FehlerkorrekturVorgabe;
int16_t FehlerkorrekturKompakt = 0;

void FehlerkorrekturLogik::Normbereich(const std::string& zeile, std::string& unten, std::string& oben)
{
    // Upper case makes the search for the words below independent of the spelling in the list.
    const std::string z = core::Cp1252Upper(zeile);
    unten = "0.5";
    oben = "50000";
    const struct {
        const char* wort;
        const char* u;
        const char* o;
    } regeln[] = {{"BUND", "50", "150"}, {"BOBL", "50", "150"}, {"DAX", "1000", "7000"}, {"DEMU", "50", "500"}};
    // The loop does not stop at a hit, so the last matching rule wins: a line with both BUND and
    // DAX gets 1000 to 7000.
    for (const auto& r : regeln)
        if (z.find(r.wort) != std::string::npos) {
            unten = r.u;
            oben = r.o;
        }
}

namespace {

// Must succeed before the other helpers index the tables with this request. It also guarantees a
// capacity above 0, which the modulo steps in the ring loops rely on.
bool EkRing(const KorrekturAuftrag& a, int32_t& cap)
{
    if (a.Intervall < 1 || a.Intervall > 3 || a.WP < 0 || size_t(a.WP) >= IntervallTabelle[size_t(a.Intervall)].size())
        return false;
    cap = IntervallTabelle[size_t(a.Intervall)][size_t(a.WP)].Kapazitaet;
    return cap > 0;
}

double EkEnde(const KorrekturAuftrag& a)
{
    // The end is at most one day after the checkpoint. With a checkpoint of 45000.5, a Bis of
    // 45010 becomes 45001.5, and so does a Bis of 0.
    const double grenze = IntervallTabelle[size_t(a.Intervall)][size_t(a.WP)].Checkpoint + 1;
    return a.Bis == 0 ? grenze : std::min(a.Bis, grenze);
}

double EkAnfang(const KorrekturAuftrag& a)
{
    const double aeltester = BarZeit(IntervallTabelle[size_t(a.Intervall)][size_t(a.WP)].Zeiger, a.Intervall, a.WP);
    // A Von of 0, meaning no start, turns into the time of the bar at Zeiger.
    return std::max(a.Von, aeltester);
}

KursSatz EkLies(const std::string& b, int32_t r)
{
    // Record numbers start at 1, so record r begins at byte (r - 1) * kKursSatzBytes. The caller
    // keeps r within the capacity.
    return UnpackKursSatz(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + size_t(r - 1) * kKursSatzBytes,
                                                   kKursSatzBytes));
}

void EkSchreib(std::string& b, int32_t r, const KursSatz& k)
{
    PackKursSatz(k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(b.data()) + size_t(r - 1) * kKursSatzBytes, kKursSatzBytes));
}

std::string EkRingLesen(const std::string& pfad, int32_t cap)
{
    std::string b = core::fs::ReadBytes(pfad).value_or(std::string());
    // A missing or short file is padded with zero bytes, so any record up to cap can be read. A
    // longer file keeps its tail, which is written back unchanged.
    if (b.size() < size_t(cap) * kKursSatzBytes) b.resize(size_t(cap) * kKursSatzBytes, '\0');
    return b;
}

}  // namespace

bool FehlerkorrekturLogik::FehlerSuchen(std::string& meldung)
{
    int32_t cap = 0;
    if (!EkRing(a, cap)) return false;
    // Only an end that was entered can contradict the start, as 0 means open.
    if (a.Bis != 0 && a.Von > a.Bis) {
        meldung = "Zeiten überprüfen !";
        return false;
    }
    // The narrowed times replace those in the request and are visible to the caller. Fehlertest
    // limits them again, which changes nothing further while the ring stays the same.
    a.Von = EkAnfang(a);
    a.Bis = EkEnde(a);
    if (a.Von > a.Bis) {
        meldung = "Kein passender Zeitbereich";
        return false;
    }
    // The order matters: the second call works through the list the first one has filled.
    Fehlertest();
    fehler_ersetzen();
    liste.push_back("Entfernte Kurse: " + core::Str(FehlerAnzahl));
    return true;
}

void FehlerkorrekturLogik::Fehlertest()
{
    FehlerListe.clear();
    FehlerListe.reserve(10000);
    FehlerAnzahl = 0;
    liste.clear();
    int32_t cap = 0;
    if (!EkRing(a, cap)) return;
    // Lives until the method ends and so spans reading, changing and writing back.
    const WPEingefroren eingefroren(a.WP);
    try {
        const int32_t start = SucheBar(EkAnfang(a), a.Intervall, a.WP);
        const int32_t ende = SucheBar(EkEnde(a), a.Intervall, a.WP);
        if (ende == -2 || start < 1) return;
        const std::string pfad = KursDateiName(a.WP, a.Intervall);
        std::string b = EkRingLesen(pfad, cap);
        bool geschrieben = false;
        int16_t ergaenzt = 0;
        auto text = [](int32_t r, const KursSatz& k) {
            return core::Str(r) + " " + core::Str(k.Last) + core::Str(k.Low) + core::Str(k.High);
        };
        // About fifty marks a pass, not one a bar.
        const auto schritt = std::max<int32_t>(1, int32_t(std::nearbyint(cap / 50.0)));
        FortschrittLeeren(Bild, 0, cap);
        for (int32_t i = 0; i < cap; ++i) {
            if (i % schritt == 0) FortschrittBalken(Bild, i, kFortschrittRot);
            // Walks the ring from start and wraps at its end. With cap = 100 and start = 100, i =
            // 0 gives record 100 and i = 1 gives record 1.
            const int32_t r = ((i + start + cap - 1) % cap) + 1;
            KursSatz k = EkLies(b, r);
            bool schreib = false;
            if (k.Last != 0) {
                const KursSatz v = k;
                // Missing fields take the last price, then bid and ask are widened to enclose it.
                // Last 100 with bid 0 and ask 99.5 ends with both at 100.
                if (k.High == 0) k.High = k.Last;
                if (k.Low == 0) k.Low = k.Last;
                if (k.Bid == 0) k.Bid = k.Last;
                if (k.Ask == 0) k.Ask = k.Last;
                if (k.Last > k.Ask) k.Ask = k.Last;
                if (k.Last < k.Bid) k.Bid = k.Last;
                if (k.Open == 0) k.Open = k.Last;
                if (std::memcmp(&v, &k, sizeof k) != 0) {
                    ++ergaenzt;
                    schreib = true;
                }
            }
            // One bit per field in the order of the array: 1 last, 2 high, 4 low, 8 bid, 16 ask,
            // 32 open. It is built after the filling above, so a filled field is judged by its new
            // value.
            int maske = 0;
            const float felder[6] = {k.Last, k.High, k.Low, k.Bid, k.Ask, k.Open};
            for (int f = 0; f < 6; ++f)
                if (!im_normbereich(felder[f])) maske |= 1 << f;
            if (k.Last == 0) {
                // Only the last price is missing and the rest fits, so the middle of low and high
                // stands in: 99 and 101 give 100.
                if (maske == 1) {
                    k.Last = (k.Low + k.High) / 2;
                    liste.push_back("Aut.korrigiert " + text(r, k));
                    schreib = true;
                } else if (k.High != 0 && k.Low != 0) {
                    // The line is written before the bar is cleared, so it still shows the old
                    // prices. A bar without high or low does not get here, which leaves empty
                    // records alone.
                    liste.push_back("Aut.gelöscht " + text(r, k));
                    k = KursSatz{};
                    schreib = true;
                }
            } else if (maske != 0) {
                if (maske & 1) {
                    // A bad last price is only noted here. Its replacement needs both neighbours,
                    // and the following one has not been checked yet.
                    FehlerListe.push_back(r);
                    ++FehlerAnzahl;
                } else {
                    // The last price is good here, so it can replace whichever other fields are
                    // out of band.
                    if (maske & 2) k.High = k.Last;
                    if (maske & 4) k.Low = k.Last;
                    if (maske & 8) k.Bid = k.Last;
                    if (maske & 16) k.Ask = k.Last;
                    if (maske & 32) k.Open = k.Last;
                    // If the open alone was wrong it is corrected without a line in the list.
                    if (maske != 32) liste.push_back("Aut.korrigiert " + text(r, k));
                    schreib = true;
                }
            }
            if (k.IntVol < 0) {
                liste.push_back("Aut.Umsatzkorrektur " + core::Str(r) + " " + core::Str(k.IntVol));
                k.IntVol = 0;
                schreib = true;
            }
            if (schreib) {
                EkSchreib(b, r, k);
                geschrieben = true;
            }
            // Tested after the work, so the end bar is included. If it is never met, the loop
            // stops after one full turn.
            if (r == ende) break;
        }
        if (ergaenzt > 0) liste.push_back("Aut.korrigiert " + core::Str(ergaenzt) + " mal fehlt HiLoBidAsk");
        FortschrittLeeren(Bild, 0, cap);
        // The single write comes last, so an exception during the pass leaves the file untouched.
        if (geschrieben) core::fs::ReplaceFile(pfad, b);
    } catch (const std::exception& e) {
        FortschrittLeeren(Bild, 0, cap);
        Padd2(std::string("F:Fehlertest") + e.what());
    }
}

void FehlerkorrekturLogik::fehler_ersetzen()
{
    int32_t cap = 0;
    if (FehlerListe.empty() || !EkRing(a, cap)) return;
    const WPEingefroren eingefroren(a.WP);
    try {
        const std::string pfad = KursDateiName(a.WP, a.Intervall);
        std::string b = EkRingLesen(pfad, cap);
        for (int32_t r : FehlerListe) {
            // Neighbours wrap around the ring: with cap = 100, record 1 has 100 and 2, record 100
            // has 99 and 1.
            const int32_t p = ((r + cap - 2) % cap) + 1, n = (r % cap) + 1;
            const KursSatz kp = EkLies(b, p), kn = EkLies(b, n);
            KursSatz k = EkLies(b, r);
            // Repairs go into the same buffer that the next round reads. If records 5 and 6 are
            // both bad, 5 is cleared because of 6, and 6 is then cleared because 5 holds 0. Only a
            // bad bar between two good ones gets their mean.
            if (im_normbereich(kp.Last) && im_normbereich(kn.Last)) {
                k.Last = (kn.Last + kp.Last) / 2;
                k.High = (kn.High + kp.High) / 2;
                k.Low = (kn.Low + kp.Low) / 2;
                k.Open = k.Last;
            } else {
                k = KursSatz{};
            }
            EkSchreib(b, r, k);
        }
        core::fs::ReplaceFile(pfad, b);
    } catch (const std::exception&) {
        // The bars stay as they were.
    }
}

void FehlerkorrekturLogik::KorrekturTrades(double jetzt)
{
    if (a.WP < 0 || size_t(a.WP) >= WPTabelle.size()) return;
    const WPSatz& w = WPTabelle[size_t(a.WP)];
    // One limit is enough to switch the filter on; the other then stays open.
    const bool filter = a.Von != 0 || a.Bis != 0;
    for (int pass = 0; pass <= 1; ++pass) {
        if (pass == 1 && w.BidAskMerken == 0) break;
        try {
            const WPEingefroren eingefroren(a.WP);
            const std::string pfad = pass == 0 ? TickDateiName(a.WP) : BidAskDateiName(a.WP);
            std::string b = core::fs::ReadBytes(pfad).value_or(std::string());
            // Uses no more records than the file really contains. A missing file gives 0 and the
            // pass is skipped.
            const int32_t cap = std::min<int32_t>(w.TickKapazitaet, int32_t(b.size() / kTickSatzBytes));
            if (cap < 1) continue;
            struct E {
                float v1, v2;
                double t;
            };
            // One element more than needed, so that index i matches record i; element 0 is unused.
            std::vector<E> e(size_t(cap) + 1);
            for (int32_t i = 1; i <= cap; ++i) {
                const char* p = b.data() + size_t(i - 1) * kTickSatzBytes;
                std::memcpy(&e[size_t(i)].v1, p, 4);
                std::memcpy(&e[size_t(i)].v2, p + 4, 4);
                std::memcpy(&e[size_t(i)].t, p + 8, 8);
            }
            const int32_t ptr = std::clamp(w.TickZeiger, 0, cap);
            // The time at the pointer is the upper limit for the others. If there is none, the
            // caller's present time serves instead.
            double tN = ptr > 0 ? e[size_t(ptr)].t : 0;
            if (tN == 0) tN = jetzt;
            // The stored ticks in ring order, the oldest first; empty slots are no ticks.
            std::vector<int32_t> ring;
            for (int32_t j = 1; j <= cap; ++j) {
                // Starts behind the pointer and ends on it. With ptr = 3 and cap = 5 the order is
                // 4, 5, 1, 2, 3.
                const int32_t k = ((ptr + j - 1) % cap) + 1;
                if (e[size_t(k)].t != 0) ring.push_back(k);
            }
            for (size_t q = 1; q < ring.size(); ++q) e[size_t(ring[q])].t = std::min(e[size_t(ring[q])].t, tN);
            bool geaendert = false;
            const size_t n = ring.size();
            const size_t schritt = std::max<size_t>(1, n / 20);
            FortschrittLeeren(Bild, 0, double(n));
            // The first and last tick lack a neighbour and are treated after the loop. Writing q +
            // 1 < n avoids the unsigned underflow that n - 1 would give for an empty ring.
            for (size_t q = 1; q + 1 < n; ++q) {
                if (q % schritt == 0) FortschrittBalken(Bild, double(q), kFortschrittRot);
                E& x = e[size_t(ring[q])];
                if (filter && (x.t < a.Von || (a.Bis != 0 && x.t > a.Bis))) continue;
                const E& v = e[size_t(ring[q - 1])];
                const E& h = e[size_t(ring[q + 1])];
                // The predecessor has already been through this loop, the successor has not.
                // Between 100 and 102 the bad value becomes 101; without two good neighbours it
                // becomes 0.
                if (!im_normbereich(x.v1)) {
                    ++tickEntfernt;
                    geaendert = true;
                    if (im_normbereich(v.v1) && im_normbereich(h.v1)) {
                        x.v1 = (v.v1 + h.v1) / 2;
                    } else {
                        x.v1 = 0;
                        x.v2 = pass == 0 ? 1.0f : 0.0f;
                    }
                }
                // In the bid/ask file the second value is a price too and has to fit the band. In
                // the trades file it is left unchecked.
                if (pass == 1 && !im_normbereich(x.v2)) {
                    geaendert = true;
                    x.v2 = im_normbereich(v.v2) && im_normbereich(h.v2) ? (v.v2 + h.v2) / 2 : 0.0f;
                }
            }
            if (n >= 2) {
                if (!im_normbereich(e[size_t(ring[n - 1])].v1)) {
                    // With a neighbour on one side only, the end tick becomes a full copy of it,
                    // time included.
                    e[size_t(ring[n - 1])] = e[size_t(ring[n - 2])];
                    geaendert = true;
                }
                if (!im_normbereich(e[size_t(ring[0])].v1)) {
                    e[size_t(ring[0])] = e[size_t(ring[1])];
                    geaendert = true;
                }
            }
            FortschrittLeeren(Bild, 0, double(n));
            // The counter is not reset here, so it adds up over both passes and over repeated
            // calls on the same object.
            Padd2("Ticks entfernt: " + core::Str(tickEntfernt));
            if (geaendert) {
                for (int32_t i = 1; i <= cap; ++i) {
                    char* p = b.data() + size_t(i - 1) * kTickSatzBytes;
                    std::memcpy(p, &e[size_t(i)].v1, 4);
                    std::memcpy(p + 4, &e[size_t(i)].v2, 4);
                    std::memcpy(p + 8, &e[size_t(i)].t, 8);
                }
                core::fs::ReplaceFile(pfad, b);
            }
        } catch (const std::exception& ex) {
            Padd2(std::string("F:KorrekturTrades") + ex.what());
        }
    }
    try {
        // Runs once both passes are through, because the averages are derived from the ticks.
        alle_gd_init(a.WP, 0);
    } catch (const std::exception& ex) {
        Padd2(std::string("F:KorrekturTrades") + ex.what());
    }
}

}  // namespace tix
