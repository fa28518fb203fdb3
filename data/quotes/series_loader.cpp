/*
 * Fills chart series from a security's stored data: plain or merged bars from the interval rings,
 * single ticks or tick bars from the tick ring, or daily values from a stock folder. Lieskurs
 * packs its arguments into an Aufruf and picks the source by the security's kind and then by the
 * sign of faktor; LiesBarsRoh returns whole bar records instead. Reads and stores run inside
 * schritt, which logs a failure and lets the loader go on, so a bad record normally costs one bar
 * and the caller gets no error. Ring slots and output bars both count from 1, and output bar 1
 * belongs to slot start.
 */
#include "data/quotes/series_loader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::vector<PreisVolumen> TickZeitpuffer;

void Reihenblock::dimensioniere(int32_t bisbalken)
{
    // One element more than bisbalken, so that bisbalken itself is a valid index; a negative value
    // leaves the series empty. Earlier contents are lost.
    for (auto& r : Reihe) r.assign(static_cast<std::size_t>(bisbalken < 0 ? 0 : bisbalken + 1), 0.0f);
}

float& Reihenblock::at(int f, int32_t i)
{
    // Inside the loader this error ends only the current step, so a series that is too short loses
    // bars instead of being written past its end.
    if (f < 0 || f > 6 || i < 0 || static_cast<std::size_t>(i) >= Reihe[static_cast<std::size_t>(f)].size())
        core::raiseError(core::err::Index);
    return Reihe[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
}

namespace qsl {

// A failing step of the loader logs its label alone.
bool schritt(const std::function<void()>& fn)
{
    // True means that fn ran to its end. An error stops here, so whatever depends on fn must test
    // the result.
    return core::StepWith([](const core::RuntimeError&) { return std::string("F:Lieskurs"); }, fn) == 0;
}

PreisVolumen& puffer(std::vector<PreisVolumen>& p, int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= p.size()) core::raiseError(core::err::Index);
    return p[static_cast<std::size_t>(i)];
}

// Ticks fetched by record from 1600-byte blocks, so sequential reading costs one read per
// 100 ticks; the bid/ask twin is read from the same block number.
class TickQuelle {
public:
    TickQuelle(int16_t wp, bool mitBA)
        : ticks_(TickDateiName(wp), kTickBlockBytes, core::RecordFile::Mode::Read)
    {
        // Without its bid/ask twin the ticks still load; their bid and ask read as 0.
        if (mitBA) schritt([&] { ba_.emplace(BidAskDateiName(wp), kTickBlockBytes, core::RecordFile::Mode::Read); });
    }
    void hol(int32_t satz, TickSatz& t, BidAskSatz& b)
    {
        if (satz < 1) core::raiseError(63);
        // Record 250 lies in block 3, which begins at record 201, so it is read 49 records into
        // the buffer.
        const int32_t block = (satz - 1) / 100 + 1;
        if (block != block_) {
            // 0 is no block number, so after a failed read neither buffer is taken for a loaded
            // block and the next request reads again.
            block_ = 0;
            ticks_.read(block, tickBuf_);
            if (ba_) ba_->read(block, baBuf_);
            block_ = block;
        }
        // One offset serves both buffers, which relies on the bid/ask record being as long as the
        // tick record.
        const std::size_t at = static_cast<std::size_t>(satz - (block - 1) * 100 - 1) * kTickSatzBytes;
        t = UnpackTickSatz(std::span<const uint8_t>(tickBuf_).subspan(at, kTickSatzBytes));
        b = ba_ ? UnpackBidAskSatz(std::span<const uint8_t>(baBuf_).subspan(at, kBidAskSatzBytes)) : BidAskSatz{};
    }

private:
    core::RecordFile ticks_;
    std::optional<core::RecordFile> ba_;
    std::array<uint8_t, kTickBlockBytes> tickBuf_{};
    std::array<uint8_t, kTickBlockBytes> baBuf_{};
    int32_t block_ = 0;
};

void setzeZeit(Reihenblock& b, int32_t i, double datum)
{
    // The series hold floats, too coarse for a date with its time, so the value is split over two
    // of them. For bars the same two series take G4 and G5.
    float tief = 0, hoch = 0;
    DatumInHaelften(datum, tief, hoch);
    b.at(5, i) = tief;
    b.at(6, i) = hoch;
}

// The arguments of one load; A, B and zeit refer to the caller's storage, which must outlive it.
// Bars abbalken to bisbalken are filled, both included.
struct Aufruf {
    int16_t fuellart;
    int16_t wp;
    int16_t intervall;
    int32_t start;
    int32_t bisbalken;
    int32_t abbalken;
    Reihenblock& A;
    Reihenblock& B;
    // Above 0 the number of ticks per bar, 0 for stored bars as they are, below 0 the number of
    // stored bars merged into one: -5 merges five.
    int16_t faktor;
    int16_t nurpreise;
    std::vector<PreisVolumen>& zeit;
};

void fuelleBar(const Aufruf& a, int32_t i, const KursSatz& k)
{
    a.A.at(1, i) = k.Last;
    // fuellart 2 wants the close alone, 0 wants everything, 3 adds the volume to high, low, G4 and
    // G5, and any other value goes without it.
    if (a.fuellart == 2) return;
    // A stored high or low of 0 counts as missing, and the close stands in for it.
    a.A.at(2, i) = k.High != 0 ? k.High : k.Last;
    a.A.at(3, i) = k.Low != 0 ? k.Low : k.Last;
    if (a.fuellart == 0 || a.fuellart == 3) a.A.at(4, i) = k.IntVol;
    a.B.at(5, i) = k.G4;
    a.B.at(6, i) = k.G5;
    if (a.fuellart != 0) return;
    a.A.at(5, i) = k.Open;
    a.A.at(6, i) = k.Bid;
    a.B.at(1, i) = k.Ask;
    a.B.at(2, i) = k.G1;
    a.B.at(3, i) = k.G2;
    a.B.at(4, i) = k.G3;
}

// True when every series the fill writes holds the bars abbalken..bisbalken, so no bar can fail.
bool reihenPassen(const Aufruf& a)
{
    if (a.abbalken < 0) return false;
    const auto bis = static_cast<std::size_t>(std::max(a.bisbalken, 0));
    // All twelve series are tested whatever fuellart is; a short one that this fill would not
    // touch merely sends the load down the slower checked path.
    for (int f = 1; f <= 6; ++f)
        if (a.A.Reihe[static_cast<std::size_t>(f)].size() <= bis || a.B.Reihe[static_cast<std::size_t>(f)].size() <= bis)
            return false;
    return true;
}

// Bars von..bis of plain ring slots from record satz on, each handed to f with its record; a
// slot whose read failed is skipped. Only a slot outside the run in memory reads, and only a
// read can fail.
template <class F>
void jeBar(KursLeser& q, int32_t cap, int32_t satz, int32_t von, int32_t bis, F&& f)
{
    for (int32_t i = von; i <= bis;) {
        const int32_t dieser = satz;
        if (q.imPuffer(dieser)) {
            // The slots in memory from here on, without a test per bar; a run in memory never
            // passes the ring's end, so only its last slot may wrap.
            const int32_t n = std::min(q.imPufferAb(dieser), bis - i + 1);
            const uint8_t* p = q.daten(dieser);
            for (int32_t k = 0; k < n; ++k)
                f(i + k, std::span<const uint8_t>(p + static_cast<std::size_t>(k) * kKursSatzBytes, kKursSatzBytes));
            i += n;
            // With cap 1000, a run of two slots from 999 ends at 1000, and the next slot is 1.
            const int32_t letzter = dieser + n - 1;
            satz = letzter == cap ? 1 : letzter + 1;
            continue;
        }
        // Advanced before the read, so a slot that fails leaves a gap at its own bar and the later
        // bars keep their places.
        satz = satz == cap ? 1 : satz + 1;
        std::span<const uint8_t> rec;
        if (schritt([&] { rec = q.satz(dieser); })) f(i, rec);
        ++i;
    }
}

// Plain bars straight into the series when nothing can fail on the way; the same stores as
// fuelleBar.
void fuelleBarsDirekt(const Aufruf& a, KursLeser& q, int32_t cap)
{
    // Plain pointers without a range test: the caller must have checked reihenPassen and a start
    // that gives no negative slot. A change to what fuelleBar stores has to be made here as well.
    std::array<float*, 7> A{}, B{};
    for (std::size_t f = 1; f <= 6; ++f) {
        A[f] = a.A.Reihe[f].data();
        B[f] = a.B.Reihe[f].data();
    }
    const bool nurSchluss = a.fuellart == 2, mitVolumen = a.fuellart == 0 || a.fuellart == 3, alle = a.fuellart == 0;
    // With start 990, abbalken 20 and cap 1000 this gives slot 9: bar 11 lies in slot 1000 and bar
    // 12 in slot 1.
    const int32_t satz = static_cast<int32_t>((static_cast<int64_t>(a.start) + a.abbalken - 2) % cap) + 1;
    jeBar(q, cap, satz, a.abbalken, a.bisbalken, [&](int32_t i, std::span<const uint8_t> rec) {
        const KursSatz k = UnpackKursSatz(rec);
        A[1][i] = k.Last;
        if (nurSchluss) return;
        A[2][i] = k.High != 0 ? k.High : k.Last;
        A[3][i] = k.Low != 0 ? k.Low : k.Last;
        if (mitVolumen) A[4][i] = k.IntVol;
        B[5][i] = k.G4;
        B[6][i] = k.G5;
        if (!alle) return;
        A[5][i] = k.Open;
        A[6][i] = k.Bid;
        B[1][i] = k.Ask;
        B[2][i] = k.G1;
        B[3][i] = k.G2;
        B[4][i] = k.G3;
    });
}

void ladeBars(const Aufruf& a, const std::string& datei)
{
    const IntervallSatz& iv = IntervallTabelle[static_cast<std::size_t>(a.intervall)].at(static_cast<std::size_t>(a.wp));
    const int32_t cap = iv.Kapazitaet;
    // The slots the pass reads: one per bar, or m per merged bar.
    const int64_t bars = std::max<int64_t>(0, static_cast<int64_t>(a.bisbalken) - a.abbalken + 1);
    // Passed to the reader as the number of slots needed: 200 bars with faktor -5 need 1000, with
    // faktor 0 just 200.
    const int64_t bedarf = bars * std::max<int64_t>(1, -static_cast<int64_t>(a.faktor));
    std::optional<KursLeser> q;
    if (!schritt([&] { q.emplace(datei, cap, static_cast<int32_t>(std::min<int64_t>(bedarf, INT32_MAX))); })) return;
    auto lies = [&](int32_t satz, KursSatz& k) { k = UnpackKursSatz(q->satz(satz)); };
    // cap is the divisor of each slot calculation below, so an empty ring is logged and the series
    // stay as they were.
    if (cap <= 0) {
        schritt([] { core::raiseError(core::err::DivisionDurchNull); });
        return;
    }
    if (a.faktor == 0) {
        // The remainder of a negative number is negative in C++, so the direct path also requires
        // that the first slot does not fall below 1.
        if (reihenPassen(a) && static_cast<int64_t>(a.start) + a.abbalken - 2 >= 0) {
            fuelleBarsDirekt(a, *q, cap);
            return;
        }
        // Each bar has its own step here, so a failed read or a store outside the series leaves
        // the other bars intact.
        for (int32_t i = a.abbalken; i <= a.bisbalken; ++i)
            schritt([&] {
                KursSatz k;
                lies(static_cast<int32_t>((static_cast<int64_t>(a.start) + i - 2) % cap) + 1, k);
                fuelleBar(a, i, k);
            });
        return;
    }
    const int32_t m = -a.faktor;
    // With start 1, five stored bars per output bar and abbalken 3, reading begins at slot 11,
    // since bars 1 and 2 own slots 1 to 10.
    int64_t slot = ((static_cast<int64_t>(a.start) - 1) + static_cast<int64_t>(a.abbalken - 1) * m) % cap + 1;
    for (int32_t i = a.abbalken; i <= a.bisbalken; ++i) {
        // low and high start beyond any expected price. Lows of 0 are skipped, so low may keep
        // 999999; a high of 0 does replace -999999. Both cases fall back to the close when the bar
        // is stored.
        float close = 0, low = 999999, high = -999999, vol = 0, open = 0;
        KursSatz rec;
        bool gelesen = true;
        for (int32_t j = 1; j <= m; ++j) {
            const int64_t satz = slot;
            slot = slot + 1 > cap ? 1 : slot + 1;
            // A slot that cannot be read spoils its whole output bar, which is then not written.
            if (!schritt([&] { lies(static_cast<int32_t>(satz), rec); })) gelesen = false;
            // The first open that is not 0 and the last close that is not 0 count, so empty slots
            // inside a group do not blank the bar.
            if (open == 0) open = rec.Open;
            vol += rec.IntVol;
            if (rec.Last != 0) close = rec.Last;
            if (rec.High > high) high = rec.High;
            if (rec.Low != 0 && rec.Low < low) low = rec.Low;
            // Tested after the advance, so a group under way ends before slot Zeiger. The tick
            // loops test before advancing and include the record at TickZeiger.
            if (slot == iv.Zeiger) break;
        }
        // Without any close the output bar keeps what it held before.
        if (close == 0 || !gelesen) continue;
        schritt([&] {
            a.A.at(1, i) = close;
            a.A.at(2, i) = high != 0 ? high : close;
            a.A.at(3, i) = low != 999999 ? low : close;
            // These values are not merged; they come from the last record of the group, as do Bid,
            // Ask and G1 to G3 below.
            a.B.at(5, i) = rec.G4;
            a.B.at(6, i) = rec.G5;
            if (a.fuellart != 0) return;
            a.A.at(4, i) = vol;
            a.A.at(5, i) = open;
            a.A.at(6, i) = rec.Bid;
            a.B.at(1, i) = rec.Ask;
            a.B.at(2, i) = rec.G1;
            a.B.at(3, i) = rec.G2;
            a.B.at(4, i) = rec.G3;
        });
    }
}

void ladeEinzelticks(const Aufruf& a, TickQuelle& q, bool mitBA, int32_t cap, int32_t ptr)
{
    for (int32_t i = a.abbalken; i <= a.bisbalken; ++i) {
        const int32_t satz = static_cast<int32_t>((static_cast<int64_t>(a.start) + i - 2) % cap) + 1;
        TickSatz t;
        BidAskSatz b;
        schritt([&] {
            q.hol(satz, t, b);
            // Price and volume alone go to the caller's buffer, and neither series block is
            // touched.
            if (a.nurpreise != 0) {
                puffer(a.zeit, i) = PreisVolumen{t.Kurs, t.Volumen};
                return;
            }
            // A single tick is a bar whose close, high and low are the same price.
            a.A.at(1, i) = t.Kurs;
            a.A.at(2, i) = t.Kurs;
            a.A.at(3, i) = t.Kurs;
            if (a.fuellart == 0) a.A.at(4, i) = t.Volumen;
            if (a.fuellart != 2) setzeZeit(a.B, i, t.Datum);
            if (a.fuellart == 0 && mitBA) {
                a.A.at(6, i) = b.Bid;
                a.B.at(1, i) = b.Ask;
            }
        });
        // Outside the step, so the loop ends at TickZeiger even if that record could not be read;
        // going on would wrap to the other end of the ring.
        if (satz == ptr) break;
    }
}

void ladeTickbars(const Aufruf& a, TickQuelle& q, bool mitBA, int32_t cap, int32_t ptr)
{
    const int32_t m = a.faktor;
    int32_t satz = static_cast<int32_t>(((static_cast<int64_t>(a.start) - 1) + static_cast<int64_t>(a.abbalken - 1) * m) % cap) + 1;
    bool ende = false;
    float v = 0;  // the chosen bid/ask value and its record carry over from bar to bar
    BidAskSatz letzterBA;
    for (int32_t i = a.abbalken; i <= a.bisbalken; ++i) {
        float low = 999999, high = -999999, baTief = 999999, baHoch = -999999, vol = 0, open = 0, ersterBA = 0;
        float close = 0;
        double letzteZeit = 0;
        bool gelesen = true;
        int32_t j = 1;
        for (; j <= m; ++j) {
            TickSatz t;
            BidAskSatz b;
            // A failed read leaves t and b at their defaults. The loop still runs on to keep satz
            // in step, and the bar is dropped afterwards.
            if (!schritt([&] { q.hol(satz, t, b); })) gelesen = false;
            vol += t.Volumen;
            close = t.Kurs;
            // With any other setting v stays 0, and the bid/ask figures of the bar have nothing to
            // collect.
            if (BidAskStattLast == 1) v = b.Bid;
            else if (BidAskStattLast == 2) v = b.Ask;
            if (open == 0) open = t.Kurs;
            if (ersterBA == 0) ersterBA = v;
            letzteZeit = t.Datum;
            if (t.Kurs > high) high = t.Kurs;
            if (t.Kurs < low) low = t.Kurs;
            if (v > baHoch) baHoch = v;
            if (v != 0 && v < baTief) baTief = v;
            if (v != 0) letzterBA = b;
            if (satz == ptr) {
                ende = true;
                break;
            }
            satz = satz + 1 > cap ? 1 : satz + 1;
        }
        // A full loop ends with j at m + 1, so it is cut back to m. If the seventh of ten ticks is
        // at TickZeiger, j stays 7, and that is the count stored below for the growing bar.
        if (j > m) j = m;
        if (gelesen)
            schritt([&] {
                if (a.nurpreise != 0) {
                    puffer(a.zeit, i) = PreisVolumen{close, vol};
                    return;
                }
                a.A.at(1, i) = close;
                if (a.fuellart == 2) return;
                a.A.at(2, i) = high;
                a.A.at(3, i) = low;
                setzeZeit(a.B, i, letzteZeit);
                if (a.fuellart != 0) return;
                a.A.at(4, i) = vol;
                a.A.at(5, i) = open;
                if (!mitBA) return;
                a.A.at(6, i) = letzterBA.Bid;
                a.B.at(1, i) = letzterBA.Ask;
                a.B.at(2, i) = baHoch;
                // Zeros are left out of baTief, so 999999 means that no value came, and baHoch
                // takes its place.
                a.B.at(3, i) = baTief == 999999 ? baHoch : baTief;
                a.B.at(4, i) = ersterBA;
            });
        if (ende && a.fuellart != 2) {
            // The last, still growing bar tells the chart how many ticks it holds so far.
            if (BidAskStattLast == 0 && a.nurpreise == 0) schritt([&] { a.B.at(2, i) = static_cast<float>(j); });
            break;
        }
    }
}

void ladeTicks(const Aufruf& a, bool mitBA)
{
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(a.wp));
    const int32_t cap = w.TickKapazitaet;
    std::optional<TickQuelle> q;
    if (!schritt([&] { q.emplace(a.wp, mitBA); })) return;
    if (cap <= 0) {
        schritt([] { core::raiseError(core::err::DivisionDurchNull); });
        return;
    }
    // q lives for the whole load, so its block buffer carries over from one bar to the next.
    if (a.faktor == 1) ladeEinzelticks(a, *q, mitBA, cap, w.TickZeiger);
    else ladeTickbars(a, *q, mitBA, cap, w.TickZeiger);
}

// The daily series of an external security from its stock folder.
void ladeExtern(const Aufruf& a, const OrdnerQuelle& ordner)
{
    if (!ordner.gueltig) {
        schritt([] { core::raiseError(core::err::Index); });
        return;
    }
    // The open stock folder is program-wide state: it is switched only if another one is needed,
    // and it stays switched after the load.
    if (AktienordnerPfad != ordner.aktienordner)
        schritt([&] {
            AktienordnerName = ordner.aktienordner;
            std::string pfad = ordner.aktienordner;
            Aktienordner_oeffnen(pfad);
            SetzeAktienordnerMenue(AktienordnerPfad);
        });
    // Tested after the opening step because a failure there is only logged and does not stop this
    // function.
    if (Aktien2Datei == 0 || a.wp == 0) return;
    schritt([&] {
        const Aktien2Satz satz = lies_aktien2satz(core::CLng(ordner.ordnerWPSatz));
        const std::array<int16_t, 7> keys = satz.Reihenkeys();
        int16_t reihen = 6;
        if (SMemAn != 0) {
            // With SMemAn set the second block shrinks to one element per series, and reihen
            // becomes the highest series that has a key: keys at 1, 2 and 4 give 4.
            for (auto& r : a.B.Reihe) r.assign(1, 0.0f);
            reihen = 0;
            for (int16_t f = 1; f <= 6; ++f)
                if (keys[static_cast<std::size_t>(f)] != 0) reihen = f;
        }
        Reihenfeld werte;
        lies_ordnerkurse(satz, keys, reihen, a.bisbalken, a.start, werte);
        // The stock-folder reader sizes the first block to its days 0..bisbalken + 1.
        const std::size_t tage = static_cast<std::size_t>(werte.tageBis() + 1);
        // Unlike the ring loaders, this one resizes the caller's first block, so its length
        // follows the days delivered. Series 0 and those past reihenBis are left at 0.
        for (int16_t f = 0; f <= 6; ++f) {
            std::vector<float>& r = a.A.Reihe[static_cast<std::size_t>(f)];
            r.assign(tage, 0.0f);
            if (f >= 1 && f <= werte.reihenBis())
                for (std::size_t i = 0; i < tage; ++i) r[i] = werte(static_cast<int32_t>(i), f);
        }
    });
}

}  // namespace qsl

void LiesBarsRoh(int16_t wp, int16_t intervall, int32_t start, int32_t n, std::vector<KursSatz>& bars)
{
    const uint32_t t0 = core::clock::TickCount();
    // Sized before any check, so bars has n entries on each failing path too; a slot that could
    // not be read keeps a default record, and bar i is at index i - 1.
    bars.assign(static_cast<std::size_t>(std::max(n, 0)), KursSatz{});
    if (n <= 0) return;
    if (intervall < 1 || intervall > 3) {
        qsl::schritt([] { core::raiseError(core::err::Index); });
        return;
    }
    const std::string datei = KursDateiName(wp, intervall);
    const int32_t cap = IntervallTabelle[static_cast<std::size_t>(intervall)].at(static_cast<std::size_t>(wp)).Kapazitaet;
    std::optional<KursLeser> q;
    if (!qsl::schritt([&] { q.emplace(datei, cap, n); })) return;
    if (cap <= 0) {
        qsl::schritt([] { core::raiseError(core::err::DivisionDurchNull); });
        return;
    }
    // A start below 1 would give a negative slot, so it is logged and the default records are
    // returned.
    if (start < 1) {
        qsl::schritt([] { core::raiseError(63); });
        return;
    }
    qsl::jeBar(*q, cap, static_cast<int32_t>((start - 1) % cap) + 1, 1, n,
               [&](int32_t i, std::span<const uint8_t> rec) { bars[static_cast<std::size_t>(i - 1)] = UnpackKursSatz(rec); });
    const auto ms = static_cast<int32_t>(core::clock::TickCount() - t0);
    if (ms > 100) Padd2("LK" + core::Str(static_cast<float>(ms / 1000.0)) + core::Str(n) + datei);
}

void Lieskurs(int16_t fuellart, const OrdnerQuelle& ordner, int16_t wp, int16_t intervall, int32_t& start,
              int32_t& bisbalken, int32_t abbalken, Reihenblock& reiheA, Reihenblock& reiheB,
              int16_t faktor, int16_t nurpreise, std::vector<PreisVolumen>& zeitpuffer)
{
    const uint32_t t0 = core::clock::TickCount();
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(wp));
    // start and bisbalken are copied here, so the caller's variables keep their values although
    // they come in by reference.
    const qsl::Aufruf a{fuellart, wp, intervall, start, bisbalken, abbalken, reiheA, reiheB, faktor, nurpreise, zeitpuffer};
    auto ms = [&] { return static_cast<int32_t>(core::clock::TickCount() - t0); };
    // The kind is tested first, so faktor and intervall have no effect for an external security;
    // after that a positive faktor means ticks, and intervall is checked for bars alone.
    if (w.Art == wpart::Extern) {
        qsl::ladeExtern(a, ordner);
        if (ms() > 100) Padd2("LK" + core::Str(static_cast<float>(ms() / 1000.0)) + core::Str(bisbalken));
        return;
    }
    // When only prices are wanted the bid/ask twin is not even opened.
    const bool mitBA = nurpreise == 0 && w.BidAskMerken != 0;
    if (faktor > 0) {
        qsl::ladeTicks(a, mitBA);
        if (ms() > 100) Padd2("LK für" + core::Str(bisbalken) + " ab" + core::Str(start) + core::Str(ms()));
        return;
    }
    if (intervall < 1 || intervall > 3) {
        qsl::schritt([] { core::raiseError(core::err::Index); });
        return;
    }
    const std::string datei = KursDateiName(wp, intervall);
    qsl::ladeBars(a, datei);
    if (ms() > 100) Padd2("LK" + core::Str(static_cast<float>(ms() / 1000.0)) + core::Str(bisbalken) + datei);
}

}  // namespace tix
