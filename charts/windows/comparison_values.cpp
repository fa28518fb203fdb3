/*
 * Fetches bar fields or ticks of other securities and lines them up with the slots of a chart.
 * addiv turns the text in the chart record into the window's source list, so it has to run before
 * KursAbgleich whenever that text changes. KursAbgleich works out the time of each slot, has the
 * bar or the tick reader fill a row buffer at those times, and copies one field per source into
 * VergleichsWerte. Verteilen stands apart: it spreads the chart's own bars over the gaps of past
 * days.
 */
#include "charts/windows/comparison_values.h"

#include "charts/chart_record.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/security_lookup.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tix {

// Entries 1..8 belong to the sources of the same number. The table is shared by all windows, so it
// describes the list that was built last.
std::array<std::string, 9> VergleichswertNamen;

namespace {

// The place of a letter, counted from 1, is the Feld number: C is 1, O is 7 and the digit 1 is 8.
constexpr const char* kFeldBuchstaben = "CVHLBAO12345";

// at() throws for a number outside the table instead of reading past its end.
ChartSatz& rec(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

// The unsigned difference stays right when the counter wraps between the two readings.
uint32_t ms(uint32_t t0) { return core::clock::TickCount() - t0; }

// Time of chart slot i of an interval chart: its ring slot (the last of a merged group).
double slotZeit(const ChartSatz& c, int32_t i)
{
    const int32_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
    if (kap <= 0) return 0;
    const int64_t m = c.Verdichtung < 0 ? -c.Verdichtung : 1;
    // Ring slots count from 1, so the sum is reduced to 0..kap-1 and then raised by 1. With kap
    // 100, ErsterSlot 99 and m 1, position 1 gives slot 99 and position 3 gives (99 + 3 - 2) % 100
    // + 1 = 1. With ErsterSlot 1 and groups of 5, position 1 gives slot 5, the last of its group.
    // Adding kap before the second remainder keeps a negative value in range.
    const int64_t slot = ((static_cast<int64_t>(c.ErsterSlot) + m * i - 2) % kap + kap) % kap + 1;
    return BarZeit(static_cast<int32_t>(slot), c.Intervall, c.WP);
}

// The interval of a source: its own number, or for 0 the first interval of its security that
// has the source's minutes.
int16_t quellIntervall(const VergleichSatz& q)
{
    if (q.Intervall >= 1 && q.Intervall <= 3) return q.Intervall;
    for (int16_t v = 1; v <= 3; ++v)
        if (core::CInt(RingZustand(v, q.WP).IntervallMinuten) == q.Minuten) return v;
    return 0;
}

// The bars of source (s, v) at the slot times A(L..N).
void fuelleAusBars(int16_t s, int16_t v, const std::vector<double>& A, int32_t L, int32_t N, std::vector<KursSatz>& B)
{
    const uint32_t t0 = core::clock::TickCount();
    B.assign(static_cast<std::size_t>(N) + 1, KursSatz{});
    if (v < 1) return;
    const std::string datei = KursDateiName(s, v);
    // A full build of more than 200 bars reads blocks of 200 records, because neighbouring slots
    // mostly share a block and it is then read once. Shorter or partial ranges read single
    // records.
    if (L == 1 && N > 200) {
        core::RecordFile f(datei, kKursBlockBytes, core::RecordFile::Mode::Read);
        std::vector<uint8_t> block(kKursBlockBytes);
        int32_t imPuffer = 0;
        for (int32_t i = L; i <= N; ++i) {
            const int32_t slot = SucheBar(A[static_cast<std::size_t>(i)], v, s);
            if (slot <= 0) continue;
            // Block and place both count from 1: slot 401 gives block 400 / 200 + 1 = 3 and place
            // 401 - 400 = 1.
            const int32_t b = (slot - 1) / 200 + 1;
            const int32_t p = slot - (b - 1) * 200;
            if (b != imPuffer) {
                f.read(b, block);
                imPuffer = b;
            }
            B[static_cast<std::size_t>(i)] =
                UnpackKursSatz(std::span<const uint8_t>(block).subspan(static_cast<std::size_t>(p - 1) * kKursSatzBytes, kKursSatzBytes));
        }
    } else {
        core::RecordFile f(datei, kKursSatzBytes, core::RecordFile::Mode::Read);
        std::vector<uint8_t> satz(kKursSatzBytes);
        for (int32_t i = L; i <= N; ++i) {
            const int32_t slot = SucheBar(A[static_cast<std::size_t>(i)], v, s);
            if (slot <= 0) continue;
            f.read(slot, satz);
            B[static_cast<std::size_t>(i)] = UnpackKursSatz(satz);
        }
        // The slot after the last stored bar gets the bar being built now.
        const double jetzt = core::clock::Now();
        // Looks for the last position that has a price or whose time has passed. If there is none,
        // i0 stays L - 1 and the live bar goes to L; with i0 = N there is no position left for it.
        int32_t i0 = L - 1;
        for (int32_t i = N; i >= L; --i)
            if (B[static_cast<std::size_t>(i)].Last != 0 || A[static_cast<std::size_t>(i)] < jetzt) {
                i0 = i;
                break;
            }
        if (i0 < N) {
            KursSatz& live = B[static_cast<std::size_t>(i0 + 1)];
            const KurszeileSatz& z = KurszeilenTabelle.at(static_cast<std::size_t>(s));
            const AktBalkenSatz& a = AktBalken.at(static_cast<std::size_t>(v)).at(static_cast<std::size_t>(s));
            live.Last = z.Last;
            // GVol is a running total, so the bar's own volume is what has been added since its
            // start.
            live.IntVol = static_cast<float>(z.GVol - a.StartGVol);
            live.High = a.High;
            live.Low = a.Low;
            live.Bid = z.Bid;
            live.Ask = z.Ask;
            live.Open = a.Open;
            float* gd[] = {&live.G1, &live.G2, &live.G3, &live.G4, &live.G5};
            for (int k = 1; k <= 5; ++k) {
                const auto& w = GDWerte[static_cast<std::size_t>(k)];
                *gd[k - 1] = static_cast<std::size_t>(s) < w.size() ? w[static_cast<std::size_t>(s)].Aktuell : 0.0f;
            }
        }
    }
    if (Entwicklermodus[0] != 0) Padd2("R:" + core::Str(static_cast<int32_t>(ms(t0))));
}

// Ticks read by record from 1600-byte blocks.
class TickBloecke {
public:
    explicit TickBloecke(int16_t s) : f_(TickDateiName(s), kTickBlockBytes, core::RecordFile::Mode::Read), block_(kTickBlockBytes) {}
    TickSatz lies(int32_t satz)
    {
        // Tick 250 gives block 249 / 100 + 1 = 3 and the zero-based place 250 - 200 - 1 = 49.
        // Blocks count from 1, so the starting value 0 of imPuffer_ forces the first read.
        const int32_t b = (satz - 1) / 100 + 1;
        if (b != imPuffer_) {
            f_.read(b, block_);
            imPuffer_ = b;
        }
        return UnpackTickSatz(std::span<const uint8_t>(block_).subspan(static_cast<std::size_t>(satz - (b - 1) * 100 - 1) * kTickSatzBytes, kTickSatzBytes));
    }

private:
    core::RecordFile f_;
    std::vector<uint8_t> block_;
    int32_t imPuffer_ = 0;
};

// The ticks of source s at the slot times; false when the tick ranges do not overlap at all.
bool fuelleAusTicks(int16_t s, const std::vector<double>& A, int32_t L, int32_t N, std::vector<KursSatz>& B)
{
    B.assign(static_cast<std::size_t>(N) + 1, KursSatz{});
    int32_t satz = 0;
    TickSatz t;
    // A far later and a far earlier time are searched to get the two ends of the stored ticks.
    suche_tick(s, 90000.0, 1, satz, t);
    const double neuester = t.Datum;
    suche_tick(s, 1.0, 0, satz, t);
    const double aeltester = t.Datum;
    const double t1 = A[static_cast<std::size_t>(L)];
    // Takes the last slot time that is set, since positions without a time hold 0.
    double tN = 0;
    for (int32_t i = L; i <= N; ++i)
        if (A[static_cast<std::size_t>(i)] != 0) tN = A[static_cast<std::size_t>(i)];
    if (neuester < t1 || tN < aeltester) {
        Padd2("keine Übereinstimmung Tickbereich");
        return false;
    }
    int32_t start = L;
    // Slots before the oldest tick cannot be served, so the walk begins at the first slot after
    // it; if there is none, B stays all zero.
    if (aeltester > t1) {
        start = 0;
        for (int32_t i = L; i <= N; ++i)
            if (A[static_cast<std::size_t>(i)] > aeltester) {
                start = i;
                break;
            }
        if (start == 0) return true;
    }
    // From here on rec is the number of the current tick record and hides the function of the same
    // name.
    int32_t rec = 0;
    suche_tick(s, A[static_cast<std::size_t>(start)], 1, rec, t);
    while (rec == 0 && start < N) {
        ++start;
        suche_tick(s, A[static_cast<std::size_t>(start)], 1, rec, t);
    }
    if (rec == 0) return true;
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(s));
    const int32_t cap = w.TickKapazitaet;
    const int32_t zeiger = w.TickZeiger;
    if (cap <= 0) return true;
    // Times are counted in days: a tick found more than a day before the slot is passed over for
    // the next one, with record 1 following record cap.
    if (A[static_cast<std::size_t>(start)] - t.Datum > 1) rec = rec + 1 > cap ? 1 : rec + 1;
    TickBloecke ticks(s);
    TickSatz aktuell = ticks.lies(rec);
    bool herum = false;
    for (int32_t i = start; i <= N; ++i) {
        const double ziel = A[static_cast<std::size_t>(i)];
        const int32_t erster = rec;
        TickSatz vorher = aktuell;
        bool ende = false;
        // The tick reached at the slot time is taken even when it is the newest one.
        while (aktuell.Datum < ziel) {
            vorher = aktuell;
            rec = rec + 1 > cap ? 1 : rec + 1;
            if (rec == 1 && erster != 1) herum = true;
            aktuell = ticks.lies(rec);
            // Stops after a full turn of the ring, or when the newest tick still lies before the
            // slot; the later slots then stay zero.
            if ((herum && rec == erster) || (rec == zeiger && aktuell.Datum < ziel)) {
                ende = true;
                break;
            }
        }
        if (ende) break;
        const TickSatz& genommen = aktuell.Datum == ziel ? aktuell : vorher;
        B[static_cast<std::size_t>(i)].Last = genommen.Kurs;
        B[static_cast<std::size_t>(i)].IntVol = genommen.Volumen;
        // One step back, so the next slot again starts from a tick before the one just reached.
        // With ticks at 10, 12 and 15 and slots at 13 and 14, the first slot stops at 15 and takes
        // 12; without the step the second would start at 15 and take that later tick.
        rec = rec - 1 < 1 ? cap : rec - 1;
        aktuell = ticks.lies(rec);
    }
    return true;
}

}  // namespace

// Items are separated by commas and read ticker;interval;minutes;letters, with one source per
// letter. "ABC;0;15;CV,XYZ;2;60;H" gives three sources with Feld 1, 2 and 3, if both securities
// are found. Items with fewer than three semicolons, unknown securities and unknown letters are
// skipped without using up a number; a repeated letter gives a second source.
void vergleichsliste_bauen(int16_t n, std::vector<VergleichSatz>& liste, int16_t& zahl)
{
    const std::string text = rec(n).Vergleichswerte;
    zahl = 0;
    if (text.empty() || text.find(';') == std::string::npos) return;
    std::size_t a = 0;
    while (a <= text.size()) {
        const std::size_t b = text.find(',', a);
        const std::string item = text.substr(a, b == std::string::npos ? std::string::npos : b - a);
        // Moving past the end of the text after the last item is what ends the loop.
        a = b == std::string::npos ? text.size() + 1 : b + 1;
        std::vector<std::string> teile;
        std::size_t p = 0;
        for (int k = 0; k < 3; ++k) {
            const std::size_t q = item.find(';', p);
            if (q == std::string::npos) break;
            teile.push_back(item.substr(p, q - p));
            p = q + 1;
        }
        if (teile.size() < 3) continue;
        const std::string buchstaben = item.substr(p);
        const std::string ticker = teile[0];
        const int16_t intervall = core::CInt(core::Val(teile[1]));
        const int16_t minuten = core::CInt(core::Val(teile[2]));
        int16_t wp = 0;
        suche_ordner(ticker, 0, minuten, intervall, "", wp);
        if (wp == 0) continue;
        for (char ch : buchstaben) {
            const char* stelle = std::strchr(kFeldBuchstaben, ch);
            // strchr also finds the closing null of the table, so a null character has to be ruled
            // out separately.
            if (ch == '\0' || !stelle) continue;
            const int e = static_cast<int>(stelle - kFeldBuchstaben) + 1;
            ++zahl;
            // The list grows but does not shrink, so entries of a longer earlier list can remain;
            // zahl, not size(), tells which are valid.
            if (liste.size() < static_cast<std::size_t>(zahl) + 2) liste.resize(static_cast<std::size_t>(zahl) + 2);
            VergleichSatz& q = liste[static_cast<std::size_t>(zahl)];
            q.WP = wp;
            q.Minuten = minuten;
            if (intervall >= 0 && intervall <= 255) q.Intervall = static_cast<uint8_t>(intervall);
            q.Feld = static_cast<uint8_t>(e);
            if (zahl < 9) {
                const std::string t = static_cast<std::size_t>(wp) < WPTicker.size() ? core::RTrim(WPTicker[static_cast<std::size_t>(wp)]) : "";
                VergleichswertNamen[static_cast<std::size_t>(zahl)] = t + "/" + core::Str(minuten) + "-Min" + "/" + std::string(1, ch);
            }
        }
        for (int i = zahl + 1; i <= 8; ++i) VergleichswertNamen[static_cast<std::size_t>(i)] = "Vergleichswert" + core::Str(int16_t(i));
    }
}

// The template window 0 and numbers out of range are left alone.
void addiv(int16_t n)
{
    if (n < 1 || n > kChartFensterMax) return;
    core::StepWith([n](const core::RuntimeError& e) { return "F:addiv" + core::Str(n) + std::string(e.what()); }, [&] {
        ChartReihenSatz& r = ChartReihen[static_cast<std::size_t>(n)];
        vergleichsliste_bauen(n, r.Vergleichsquellen, r.VergleichsquellenZahl);
    });
}

// Only the positions from unten to Anzahl are recomputed and earlier values stay, so a tick can
// update just the end of the chart. A k above 0 selects the tick reader, otherwise the bar reader
// is used.
void KursAbgleich(int16_t n, ChartReihenSatz& r, int32_t unten, int16_t k)
{
    const ChartSatz& c = rec(n);
    const int16_t zahl = r.VergleichsquellenZahl;
    if (zahl <= 0) return;
    const uint32_t t0 = core::clock::TickCount();
    const int32_t N = c.Anzahl;
    const int32_t L = std::max<int32_t>(1, unten);
    if (L > N) return;
    if (r.VergleichsWerte.size() < static_cast<std::size_t>(zahl) + 1)
        r.VergleichsWerte.resize(static_cast<std::size_t>(zahl) + 1, std::vector<float>(static_cast<std::size_t>(N) + 2, 0.0f));
    std::vector<double> A(static_cast<std::size_t>(N) + 1, 0.0);
    for (int32_t i = L; i <= N; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (k > 0) {
            const auto& Z = r.ZusatzReihe.Reihe;
            // A tick's date-time is stored as two floats, since one float is too coarse for it;
            // positions missing in either column get time 0.
            A[ui] = ui < Z[5].size() && ui < Z[6].size() ? DatumAusHaelften(Z[5][ui], Z[6][ui]) : 0.0;
        } else {
            A[ui] = slotZeit(c, i);
        }
    }
    std::vector<KursSatz> B;
    int16_t gelesenWP = -1, gelesenIv = -1;
    for (int16_t j = 1; j <= zahl && static_cast<std::size_t>(j) < r.Vergleichsquellen.size(); ++j) {
        const VergleichSatz& q = r.Vergleichsquellen[static_cast<std::size_t>(j)];
        const int16_t v = quellIntervall(q);
        bool weiter = true;
        // Neighbouring sources of the same security and interval share one read, as the letters of
        // one item do. The starting value -1 matches no interval, so the first source is read.
        if (q.WP != gelesenWP || v != gelesenIv) {
            gelesenWP = q.WP;
            gelesenIv = v;
            core::StepWith([](const core::RuntimeError& e) { return "KA" + std::string(e.what()); }, [&] {
                if (k > 0) weiter = fuelleAusTicks(q.WP, A, L, N, B);
                else fuelleAusBars(q.WP, v, A, L, N, B);
            });
            // Keeps the copy below within bounds if the step ended before B had its full size.
            if (B.size() < static_cast<std::size_t>(N) + 1) B.assign(static_cast<std::size_t>(N) + 1, KursSatz{});
        }
        if (!weiter) return;
        if (q.Feld == 0 || q.Feld > 12) continue;
        std::vector<float>& spalte = r.VergleichsWerte[static_cast<std::size_t>(j)];
        if (spalte.size() < static_cast<std::size_t>(N) + 2) spalte.resize(static_cast<std::size_t>(N) + 2, 0.0f);
        for (int32_t i = L; i <= N; ++i) spalte[static_cast<std::size_t>(i)] = B[static_cast<std::size_t>(i)].Feld(q.Feld - 1);
    }
    if (Entwicklermodus[0] != 0)
        Padd2(std::string(k > 0 ? "Kursabgleich für" : "KursAbgleich für") + core::Str(N) + core::Str(static_cast<int32_t>(ms(t0))));
}

// Works in place, one past day at a time: the priced bars of a day are collected while its slots
// are cleared, then written back at even distances. Today's slots are not touched, and the order
// of the bars within a day is kept.
void Verteilen(int16_t n, ChartReihenSatz& r)
{
    const ChartSatz& c = rec(n);
    if (VerteilenLuecken == 0 || c.Verdichtung > 0 || c.WP == 0) return;
    const uint32_t t0 = core::clock::TickCount();
    // Element 0 is unused, so the last valid position is the size less 1; an empty series gives -1
    // and ends the call.
    const int32_t N = std::min<int32_t>(c.Anzahl, static_cast<int32_t>(r.PreisReihe.Reihe[1].size()) - 1);
    if (N < 1) return;
    auto& P = r.PreisReihe.Reihe;
    auto& Z = r.ZusatzReihe.Reihe;
    const double heute = std::floor(core::clock::Now());
    double tag = std::floor(slotZeit(c, 1));
    if (tag >= heute) return;
    // Holds copies, because the slot is cleared right after it is collected: w 1..6 are the
    // columns of PreisReihe, 7..12 those of ZusatzReihe.
    struct Eintrag {
        int32_t von = 0;
        std::array<float, 13> w{};
    };
    std::vector<Eintrag> G;
    int32_t start = 1;
    // bis is the position after the day's last slot. For slots 1..10 with 5 bars, bis is 11, the
    // step is 11 / 5 = 2.2 and the bars go to 1, 3, 5, 7 and 9. A single bar goes to the first
    // slot.
    auto verteilen = [&](int32_t bis) {
        const std::size_t cnt = G.size();
        // A day with more priced bars than minutes stays as it was loaded.
        const bool zuViel = cnt > 1440;
        const float schritt = cnt > 1 ? static_cast<float>(bis - start + 1) / static_cast<float>(cnt) : 0.0f;
        for (std::size_t o = 1; o <= cnt; ++o) {
            const auto p = static_cast<std::size_t>(zuViel ? G[o - 1].von
                                                           : static_cast<int32_t>(std::floor(static_cast<double>(schritt * static_cast<float>(o - 1)) + start)));
            for (int f = 1; f <= 6; ++f) {
                P[static_cast<std::size_t>(f)][p] = G[o - 1].w[static_cast<std::size_t>(f)];
                Z[static_cast<std::size_t>(f)][p] = G[o - 1].w[static_cast<std::size_t>(f + 6)];
            }
        }
        G.clear();
    };
    int32_t i = 1;
    for (; i <= N; ++i) {
        const double g = std::floor(slotZeit(c, i));
        if (g != tag) {
            // The finished day is written before start moves on, because verteilen still needs the
            // old start; slot i has not been read or cleared yet.
            if (!G.empty()) verteilen(i);
            start = i;
            tag = g;
            if (g >= heute) break;
        }
        const auto ui = static_cast<std::size_t>(i);
        if (P[1][ui] != 0) {
            Eintrag e;
            e.von = i;
            for (int f = 1; f <= 6; ++f) {
                e.w[static_cast<std::size_t>(f)] = P[static_cast<std::size_t>(f)][ui];
                e.w[static_cast<std::size_t>(f + 6)] = Z[static_cast<std::size_t>(f)][ui];
            }
            G.push_back(e);
        }
        for (int f = 1; f <= 6; ++f) {
            P[static_cast<std::size_t>(f)][ui] = 0;
            Z[static_cast<std::size_t>(f)][ui] = 0;
        }
    }
    // The last day has no following day to trigger its write. After a stop at today G is already
    // empty, so nothing is written twice.
    if (!G.empty()) verteilen(N + 1);
    if (Entwicklermodus[0] != 0) Padd2("Verteilen:" + core::Str(static_cast<int32_t>(ms(t0))));
}

// Clears only the names; the source lists and values lie in ChartReihen, which ResetChartWindows
// empties.
void ResetComparisonValues() { VergleichswertNamen.fill(std::string()); }

}  // namespace tix
