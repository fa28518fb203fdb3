/*
 * Rewrites whole quote files: zeroes them, resizes a tick ring, cuts ticks out of one or refills
 * one from the bars of interval 1. The complete new content goes to a temporary file through baue,
 * and ersetze then renames it over the target, so an error while building leaves the old file in
 * place. In a ring the pointer names the record of the newest tick, and the record after it,
 * wrapping round, is the oldest position. Where a pointer changes, it does so only after the file
 * has been replaced, so that the two keep matching.
 */
#include "data/quotes/quote_file_tools.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {
namespace qft {

constexpr int64_t kNullStueck = 32000;  // bytes per zero piece
constexpr int32_t kSatzStueck = 20000;  // records per copied piece

using Fueller = std::function<void(int32_t satz, std::span<uint8_t> rec)>;

// The rebuild name beside the file: its last character becomes "x" (trades.re2 -> trades.rex).
std::string tempName(const std::string& ziel)
{
    std::string t = ziel;
    // A name that is empty or already ends in x gets one more x, as replacing the last character
    // could give the target's own name.
    if (t.empty() || t.back() == 'x' || t.back() == 'X') return t + "x";
    t.back() = 'x';
    return t;
}

void append(const std::string& pfad, const std::vector<uint8_t>& bytes, std::size_t n)
{
    core::fs::AppendBytes(pfad, std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
}

// Writes the new content to the temporary name: `saetze` records of `satzBytes`, each filled by
// fuelle (null = zeros), in bounded pieces. Returns the temporary path.
std::string baue(const std::string& ziel, int64_t saetze, std::size_t satzBytes, const Fueller* fuelle)
{
    const std::string temp = tempName(ziel);
    if (core::fs::Exists(temp) && !core::fs::Remove(temp)) core::raiseError(core::fs::LastError());
    // With saetze = 0 the loop below appends nothing, so this empty append is the only write the
    // temporary file gets.
    core::fs::AppendBytes(temp, {});
    try {
        // At least one record per piece, or a record longer than kNullStueck would keep the loop
        // from advancing. A zero file of 70000 single bytes is written as 32000, 32000 and 6000.
        const int64_t jeStueck = fuelle ? kSatzStueck : std::max<int64_t>(1, kNullStueck / static_cast<int64_t>(satzBytes));
        std::vector<uint8_t> stueck;
        for (int64_t q = 1; q <= saetze;) {
            const int64_t n = std::min(jeStueck, saetze - q + 1);
            // Zeroed anew for each piece: a filler may leave its record untouched, and that record
            // then has to be empty instead of holding bytes of the piece before.
            stueck.assign(static_cast<std::size_t>(n) * satzBytes, 0);
            if (fuelle)
                for (int64_t i = 0; i < n; ++i)
                    (*fuelle)(static_cast<int32_t>(q + i),
                              std::span<uint8_t>(stueck.data() + static_cast<std::size_t>(i) * satzBytes, satzBytes));
            append(temp, stueck, stueck.size());
            q += n;
        }
    } catch (...) {
        core::fs::Remove(temp);
        throw;
    }
    return temp;
}

void ersetze(const std::string& temp, const std::string& ziel)
{
    // A kept tick ring handle would go on writing into the file this one replaces.
    SchliesseTickRinge();
    if (!core::fs::RenameOver(temp, ziel)) {
        // Fetched before the removal, which could change the last error.
        const int e = core::fs::LastError();
        core::fs::Remove(temp);
        core::raiseError(e ? e : core::err::PfadZugriff);
    }
}

// Replaces a file by zero bytes of the given length.
void nullen(const std::string& pfad, int64_t laenge)
{
    ersetze(baue(pfad, laenge, 1, nullptr), pfad);
}

int32_t ringSatz(int64_t satz, int32_t kapazitaet)
{
    // Folds any number, also 0 or a negative one, into 1..kapazitaet, which must be above 0. With
    // 100 records, 101 gives 1, 0 gives 100 and -5 gives 95; the added kapazitaet offsets the
    // negative remainder of C++.
    return static_cast<int32_t>(((satz - 1) % kapazitaet + kapazitaet) % kapazitaet + 1);
}

// The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 it is 32.
int32_t verstrichen(uint32_t start) { return static_cast<int32_t>(core::clock::TickCount() - start); }

}  // namespace qft

// laenge is input and output: a negative length counts as 0, and it is set to 0 only once the file
// is in place. If an error is raised it keeps its value.
void datei_anlegen(const std::string& pfad, int32_t& laenge)
{
    qft::nullen(pfad, std::max<int32_t>(laenge, 0));
    laenge = 0;
}

void kurse_loeschen(int16_t wp)
{
    const std::array<std::string, 4> dateien = {KursDateiName(wp, 1), KursDateiName(wp, 2),
                                                KursDateiName(wp, 3), TickDateiName(wp)};
    for (const std::string& d : dateien) {
        // Each file keeps its length, so the ring capacities still fit. A missing file raises an
        // error, and the files before it in the list are already zeroed by then.
        const int64_t laenge = core::fs::FileSize(d);
        if (laenge < 0) core::raiseError(core::err::DateiNichtGefunden);
        qft::nullen(d, laenge);
    }
}

// Lays the newest ticks out in order, ending at the last record, which becomes the new pointer.
// From 5 records with pointer 2 to 3 records, the old records 5, 1 and 2 become 1, 2 and 3;
// growing to 8 leaves records 1 to 3 empty. On failure the result is false and neuerZeiger is
// untouched.
bool TradeCopy(const std::string& quelle, const std::string& ziel, int32_t alteKapazitaet,
               int32_t alterZeiger, int32_t neueKapazitaet, int32_t& neuerZeiger)
{
    const int32_t altK = alteKapazitaet;
    const int32_t neuK = std::max<int32_t>(neueKapazitaet, 0);
    const int32_t n = altK > 0 ? std::min(altK, neuK) : 0;
    const int rc = core::Step("TradeCopy", [&] {
        core::RecordFile alt(quelle, kTickSatzBytes, core::RecordFile::Mode::Read);
        // Target record q holds the (neuK - q)-th newest record of the old ring.
        const qft::Fueller fuelle = [&](int32_t q, std::span<uint8_t> rec) {
            // Also keeps ringSatz from dividing by an old capacity of 0, since n is 0 then.
            if (q <= neuK - n) return;
            const int32_t j = neuK - q;
            alt.read(qft::ringSatz(static_cast<int64_t>(alterZeiger) - j, altK), rec);
        };
        // quelle == ziel (in any spelling) resizes in place: the old file is read until the
        // rebuilt one replaces it.
        const std::string temp = qft::baue(ziel, neuK, kTickSatzBytes, &fuelle);
        qft::ersetze(temp, ziel);
    });
    if (rc != 0) return false;
    neuerZeiger = neuK;
    return true;
}

void reset_gd(int16_t wp, int32_t von, int32_t anzahl)
{
    const uint32_t t0 = core::clock::TickCount();
    WPSatz& wps = WPTabelle.at(static_cast<std::size_t>(wp));
    const int32_t cap = wps.TickKapazitaet;
    const int32_t ptr = wps.TickZeiger;
    if (cap > 0 && von >= 1 && von <= cap && anzahl > 0) {
        // Positions count from 1, the oldest, to cap, the newest, so a range running past the
        // newest tick is cut off there.
        const int32_t weg = std::min(anzahl, cap - von + 1);
        auto satzVon = [&](int32_t pos) { return qft::ringSatz(static_cast<int64_t>(ptr) + pos, cap); };
        auto positionVon = [&](int32_t satz) { return qft::ringSatz(static_cast<int64_t>(satz) - ptr, cap); };
        // Record of the old ring that ends up at record p, 0 = empty.
        auto herkunft = [&](int32_t p) -> int32_t {
            const int32_t j = positionVon(p);
            if (j < von) return p;
            if (j <= cap - weg) return satzVon(j + weg);
            return 0;
        };
        std::vector<std::string> dateien = {TickDateiName(wp)};
        // The bid/ask file is shifted by the same mapping, so its records stay level with the
        // ticks.
        if (wps.BidAskMerken) dateien.push_back(BidAskDateiName(wp));
        std::vector<std::string> temps;
        try {
            for (const std::string& d : dateien) {
                core::RecordFile alt(d, kTickSatzBytes, core::RecordFile::Mode::Read);
                const qft::Fueller fuelle = [&](int32_t p, std::span<uint8_t> rec) {
                    if (const int32_t s = herkunft(p)) alt.read(s, rec);
                };
                temps.push_back(qft::baue(d, cap, kTickSatzBytes, &fuelle));
            }
        } catch (...) {
            for (const std::string& t : temps) core::fs::Remove(t);
            throw;
        }
        // Begins only when all rebuilds are complete; an error before that removes them and leaves
        // both old files.
        for (std::size_t i = 0; i < dateien.size(); ++i) qft::ersetze(temps[i], dateien[i]);

        // The newest tick left: the last non-empty position, 0 when none is left.
        core::RecordFile ticks(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, kTickSatzBytes> rec{};
        int32_t neu = 0;
        for (int32_t pos = cap; pos >= 1 && neu == 0; --pos) {
            ticks.read(satzVon(pos), rec);
            if (UnpackTickSatz(rec).Datum != 0) neu = satzVon(pos);
        }
        wps.TickZeiger = neu;
        if (ServerModus == 1) TptrUpdate(wp);
    }
    // Runs even if the range was invalid and nothing was removed; after a removal it has to follow
    // the new pointer.
    alle_gd_init(wp, 0);
    Padd2("ResetGD" + core::Str(qft::verstrichen(t0)));
}

// Makes one tick of each usable bar, from its opening price, volume and time. The bars are
// collected newest first and written in reverse, so the oldest tick lands in record 1 and the
// newest in record k, with empty records behind it.
void kurspuffer_aus_minuten(int16_t wp, QLabel* anzeige)
{
    MausWarten();
    WPSatz& wps = WPTabelle.at(static_cast<std::size_t>(wp));
    const IntervallSatz iv = IntervallTabelle[1].at(static_cast<std::size_t>(wp));
    int32_t cur = 0;
    // Without the present slot or the bars the old ring stays: nothing to rebuild it from.
    if (core::Quiet([&] { cur = SucheBar(core::clock::Now(), 1, wp); }) != 0) {
        MausNormal();
        return;
    }
    SetzeAnzeige(anzeige, OrdnerVonWP(wp));

    // Back from the present slot through the whole ring down to its oldest slot.
    const int32_t K = iv.Kapazitaet;
    // Number of slots from the oldest to the present one. With K = 100, Zeiger = 90 and cur = 10
    // it is 21: slots 90 to 100 and 1 to 10.
    const int32_t anzahl = (K > 0 && cur >= 1 && cur <= K) ? qft::ringSatz(cur - iv.Zeiger + 1, K) : 0;
    // The limit by TickKapazitaet also keeps k, the later pointer, inside the ring.
    const int32_t m = std::clamp<int32_t>(wps.TickKapazitaet, 0, 8000);
    std::vector<TickSatz> puffer;
    puffer.reserve(static_cast<std::size_t>(m));
    const int gelesen = core::Quiet([&] {
        core::RecordFile kurse(KursDateiName(wp, 1), kKursSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, kKursSatzBytes> rec{};
        for (int32_t i = 1; i <= anzahl && static_cast<int32_t>(puffer.size()) < m; ++i) {
            const int32_t slot = ((cur - i + K) % K) + 1;
            // Its own Quiet, so one unreadable bar is skipped and the loop goes on; the outer one
            // catches a bar file that cannot be opened.
            core::Quiet([&] {
                kurse.read(slot, rec);
                const KursSatz bar = UnpackKursSatz(rec);
                if (bar.IntVol != 0 && bar.Open != 0)
                    puffer.push_back(TickSatz{bar.Open, bar.IntVol, BarZeit(slot, 1, wp)});
            });
        }
    });

    if (gelesen != 0) {
        MausNormal();
        return;
    }
    const int32_t k = static_cast<int32_t>(puffer.size());
    const int rc = core::Quiet([&] {
        const qft::Fueller fuelle = [&](int32_t q, std::span<uint8_t> rec) {
            if (q <= k) PackTickSatz(puffer[static_cast<std::size_t>(k - q)], rec);
        };
        const std::string datei = TickDateiName(wp);
        qft::ersetze(qft::baue(datei, std::max<int32_t>(wps.TickKapazitaet, 0), kTickSatzBytes, &fuelle), datei);
    });
    // If the rebuild failed, the old pointer stays with the old file. Without any usable bar the
    // ring is all zeros and the pointer 0.
    if (rc == 0) {
        wps.TickZeiger = k;
        if (ServerModus == 1) core::Quiet([&] { TptrUpdate(wp); });
    }
    MausNormal();
}

}  // namespace tix
