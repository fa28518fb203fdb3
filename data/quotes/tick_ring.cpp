#include "data/quotes/tick_ring.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"

namespace tix {

int32_t TickSatzVonAlter(int32_t alter, int32_t zeiger, int32_t kapazitaet)
{
    if (kapazitaet <= 0) return 0;
    return RingRest(static_cast<int64_t>(zeiger) - alter - 1, kapazitaet) + 1;
}

int32_t NaechsterTickSatz(int32_t zeiger, int32_t kapazitaet)
{
    if (kapazitaet <= 0) return 0;
    return RingRest(zeiger, kapazitaet) + 1;
}

namespace {

std::string tr_writeLine(int16_t wp, int e) { return "F:schreib_trade2 " + core::Str(wp) + core::errorText(e); }

// A ring that takes no tick: logged each time, named to the user once.
void tr_nichtGeschrieben(int16_t wp, int e)
{
    Padd2(tr_writeLine(wp, e));
    DateiNichtGeschrieben(TickDateiName(wp), e);
}

// The intake must not send ticks to a security without a ring; saying so beats creating a file.
bool tr_hasRing(int16_t wp, const char* label)
{
    if (WPTabelle[static_cast<size_t>(wp)].TickKapazitaet > 0) return true;
    Padd2(std::string(label) + core::Str(wp) + " Tickkapazität 0");
    return false;
}

void tr_publish(int16_t wp)
{
    if (ServerModus != 1) return;
    if (const int e = core::IgnoreErrors([&] { TptrUpdate(wp); })) Padd2(tr_writeLine(wp, e));
}

// While the retrieval runs the intake keeps each security's ring files open between ticks; every
// write still goes straight into the file's pages, so nothing waits in the program's memory. A handle
// belongs to the folder and capacity it was opened with: a moved folder or a new geometry
// reopens. The number of kept handles stays well below the process's file limit.
struct tr_Offen {
    std::string ordner;
    int32_t kapazitaet = 0;
    uint64_t seit = 0;  // opening order, for closing the oldest when the limit is reached
    std::unique_ptr<core::RecordFile> datei[2];  // 0 trades.re2, 1 trades.bi2
};
std::vector<tr_Offen> tr_offen;
std::deque<std::pair<int16_t, uint64_t>> tr_reihenfolge;
uint64_t tr_zaehler = 0;
size_t tr_anzahl = 0;

size_t tr_grenze()
{
    static const size_t grenze = [] {
        rlimit r{};
        if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return size_t{4096};
        const auto soft = static_cast<size_t>(r.rlim_cur);
        return soft > 512 ? soft - 256 : soft / 2;
    }();
    return grenze;
}

bool tr_offenHalten() { return AbrufInit != 0; }

// The ticks of the latest writing call through a kept ring, so that readers of the ticks just
// written (the tick averages) need not read them back. Only the newest kGemerkt are held; the
// file stays the truth for anything older, and the memory goes with the handle it was written
// through.
constexpr int32_t kGemerkt = 256;
struct tr_Gemerkt {
    int16_t wp = 0;
    const core::RecordFile* datei = nullptr;
    int32_t bis = 0;     // slot of the newest tick held
    int32_t anzahl = 0;  // ticks held, ending at bis
    uint32_t nr = 0;     // position of the newest tick in ticks
    std::array<TickSatz, kGemerkt> ticks{};
};
tr_Gemerkt tr_gemerkt;

void tr_vergiss(const core::RecordFile* datei = nullptr)
{
    if (!datei || tr_gemerkt.datei == datei) {
        tr_gemerkt.anzahl = 0;
        tr_gemerkt.datei = nullptr;
    }
}

// A tick that reached slot satz of the security's ring through f. Only the kept handle's writes
// are held, and only while they follow each other slot by slot.
void tr_merke(const core::RecordFile& f, int16_t wp, int32_t satz, int32_t kapazitaet, const TickSatz& tick)
{
    tr_Gemerkt& g = tr_gemerkt;
    const auto i = static_cast<size_t>(wp);
    if (i >= tr_offen.size() || tr_offen[i].datei[0].get() != &f) return;
    if (g.datei != &f || g.wp != wp || g.anzahl == 0 || NaechsterTickSatz(g.bis, kapazitaet) != satz) {
        g.wp = wp;
        g.datei = &f;
        g.anzahl = 0;
    }
    g.ticks[++g.nr % kGemerkt] = tick;
    g.bis = satz;
    g.anzahl = std::min(g.anzahl + 1, std::min(kGemerkt, kapazitaet));
}

void tr_schliesse(tr_Offen& o)
{
    for (auto& d : o.datei)
        if (d) {
            tr_vergiss(d.get());
            d.reset();
            --tr_anzahl;
        }
    o.ordner.clear();
}

// The kept ring file of the security, opened when needed; null when it cannot be opened
// (fehler then holds the error) or when the retrieval does not run (the caller opens it itself).
core::RecordFile* tr_gehalten(int16_t wp, int art, int& fehler)
{
    if (!tr_offenHalten()) {
        if (tr_anzahl) SchliesseTickRinge();
        return nullptr;
    }
    const auto i = static_cast<size_t>(wp);
    if (tr_offen.size() <= i) tr_offen.resize(i + 1);
    tr_Offen& o = tr_offen[i];
    const WPSatz& s = WPTabelle[i];
    static const std::string keinOrdner;
    const std::string& ordner = i < WPOrdner.size() ? WPOrdner[i] : keinOrdner;
    if (o.kapazitaet != s.TickKapazitaet || o.ordner != ordner) tr_schliesse(o);
    if (o.datei[art]) return o.datei[art].get();
    while (tr_anzahl >= tr_grenze() && !tr_reihenfolge.empty()) {
        const auto [alt, seit] = tr_reihenfolge.front();
        tr_reihenfolge.pop_front();
        if (static_cast<size_t>(alt) < tr_offen.size() && tr_offen[static_cast<size_t>(alt)].seit == seit)
            tr_schliesse(tr_offen[static_cast<size_t>(alt)]);
    }
    const std::string pfad = art == 0 ? TickDateiName(wp) : BidAskDateiName(wp);
    fehler = core::IgnoreErrors([&] { o.datei[art] = std::make_unique<core::RecordFile>(pfad, kTickSatzBytes); });
    if (!o.datei[art]) return nullptr;
    // The kept ring is written in place tick after tick: a ring of its full length is written
    // through its mapped pages (one shorter, still growing, is written plainly).
    o.datei[art]->mapForWriting(s.TickKapazitaet);
    ++tr_anzahl;
    if (o.ordner.empty()) {
        o.ordner = ordner;
        o.kapazitaet = s.TickKapazitaet;
        o.seit = ++tr_zaehler;
        tr_reihenfolge.emplace_back(wp, o.seit);
    }
    return o.datei[art].get();
}

// Advances the pointer, writes the tick; a failed write puts the old pointer back so the
// record does not count, and closes a kept handle.
void tr_appendOne(core::RecordFile& f, int16_t wp, const TickSatz& tick)
{
    WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t vorher = s.TickZeiger;
    s.TickZeiger = NaechsterTickSatz(vorher, s.TickKapazitaet);
    struct {
        core::RecordFile& f;
        int32_t satz;
        std::array<uint8_t, kTickSatzBytes> rec{};
    } w{f, s.TickZeiger};
    PackTickSatz(tick, w.rec);
    // One captured reference keeps the step's callable in place: nothing is allocated per tick.
    if (const int e = core::IgnoreErrors([&w] { w.f.write(w.satz, w.rec); })) {
        tr_nichtGeschrieben(wp, e);
        s.TickZeiger = vorher;
        SchliesseTickRinge(wp);
        return;
    }
    tr_merke(f, wp, s.TickZeiger, s.TickKapazitaet, tick);
    TagesspanneTick(wp, s.TickZeiger, tick, f.stamp());
}

// The ticks with volume from ticks[i] on that fill consecutive slots up to the ring's end (at
// most kLauf), written with one write; the pointer moves past them. Returns the index after the
// last tick taken; on a failed write the pointer stays and the index is i, nothing counted.
constexpr std::size_t kLauf = 64;
std::size_t tr_appendRun(core::RecordFile& f, int16_t wp, std::span<const TickSatz> ticks, std::size_t i)
{
    WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t vorher = s.TickZeiger;
    const int32_t erster = NaechsterTickSatz(vorher, s.TickKapazitaet);
    std::array<uint8_t, kTickSatzBytes * kLauf> bytes{};
    std::size_t k = 0, j = i;
    int32_t slot = erster;
    for (; j < ticks.size() && k < kLauf; ++j) {
        if (ticks[j].Volumen == 0) continue;
        if (k > 0 && slot == 1) break;  // the ring wraps: the rest is the next run
        PackTickSatz(ticks[j], std::span<uint8_t>(bytes).subspan(k * kTickSatzBytes, kTickSatzBytes));
        ++k;
        slot = NaechsterTickSatz(slot, s.TickKapazitaet);
    }
    if (k == 0) return j;
    if (core::IgnoreErrors([&] { f.writeRun(erster, std::span<const uint8_t>(bytes).first(k * kTickSatzBytes)); }))
        return i;
    s.TickZeiger = erster + static_cast<int32_t>(k) - 1;  // the run ends at or before the ring's end
    for (std::size_t n = i, satz = static_cast<std::size_t>(erster); n < j; ++n)
        if (ticks[n].Volumen != 0) {
            tr_merke(f, wp, static_cast<int32_t>(satz), s.TickKapazitaet, ticks[n]);
            TagesspanneTick(wp, static_cast<int32_t>(satz++), ticks[n], f.stamp());
        }
    return j;
}

std::unique_ptr<core::RecordFile> tr_open(const std::string& path, core::RecordFile::Mode mode, int& fehler)
{
    std::unique_ptr<core::RecordFile> f;
    fehler = core::IgnoreErrors([&] { f = std::make_unique<core::RecordFile>(path, kTickSatzBytes, mode); });
    return f;
}

// The tick ring for one writing call: the kept handle, or one opened for the call into eigen.
core::RecordFile* tr_ringZumSchreiben(int16_t wp, std::unique_ptr<core::RecordFile>& eigen, int& fehler)
{
    if (core::RecordFile* f = tr_gehalten(wp, 0, fehler)) return f;
    if (fehler) return nullptr;
    eigen = tr_open(TickDateiName(wp), core::RecordFile::Mode::ReadWrite, fehler);
    return eigen.get();
}

// The bid/ask file for one writing call; raises when it cannot be opened.
core::RecordFile& tr_bidAskZumSchreiben(int16_t wp, std::unique_ptr<core::RecordFile>& eigen)
{
    int fehler = 0;
    if (core::RecordFile* f = tr_gehalten(wp, 1, fehler)) return *f;
    if (fehler) core::raiseError(fehler);
    eigen = std::make_unique<core::RecordFile>(BidAskDateiName(wp), kBidAskSatzBytes);
    return *eigen;
}

}  // namespace

uint64_t tr_stand = 1;

void SchliesseTickRinge(int16_t wp)
{
    ++tr_stand;
    if (wp > 0) {
        if (static_cast<size_t>(wp) < tr_offen.size()) tr_schliesse(tr_offen[static_cast<size_t>(wp)]);
        return;
    }
    for (auto& o : tr_offen) tr_schliesse(o);
    tr_offen.clear();
    tr_reihenfolge.clear();
}

uint64_t TickRingStand() { return tr_stand; }

static uint64_t tr_schreibStand = 0;
uint64_t TickSchreibStand() { return tr_schreibStand; }

// The writing calls by security, so that what a reader keeps of one ring outlives ticks of others.
static std::vector<uint64_t> tr_schreibStandVon;
static void tr_zaehleSchreiben(int16_t wp)
{
    ++tr_schreibStand;
    if (wp < 0) return;
    if (tr_schreibStandVon.size() <= static_cast<size_t>(wp)) tr_schreibStandVon.resize(static_cast<size_t>(wp) + 1, 0);
    ++tr_schreibStandVon[static_cast<size_t>(wp)];
}
uint64_t TickSchreibStand(int16_t wp)
{
    return wp >= 0 && static_cast<size_t>(wp) < tr_schreibStandVon.size() ? tr_schreibStandVon[static_cast<size_t>(wp)] : 0;
}

bool TickRingOffen(int16_t wp)
{
    if (wp < 0 || static_cast<size_t>(wp) >= tr_offen.size()) return false;
    const tr_Offen& o = tr_offen[static_cast<size_t>(wp)];
    return o.datei[0] || o.datei[1];
}

core::RecordFile* GehaltenerTickRing(int16_t wp)
{
    if (!tr_offenHalten() || wp < 0 || static_cast<size_t>(wp) >= tr_offen.size()) return nullptr;
    const auto i = static_cast<size_t>(wp);
    const tr_Offen& o = tr_offen[i];
    // A handle of another folder or geometry is stale; the next write reopens it.
    if (!o.datei[0] || o.kapazitaet != WPTabelle[i].TickKapazitaet || i >= WPOrdner.size() || o.ordner != WPOrdner[i])
        return nullptr;
    return o.datei[0].get();
}

const TickSatz* GeschriebenerTick(int16_t wp, int32_t satz)
{
    const tr_Gemerkt& g = tr_gemerkt;
    if (g.anzahl == 0 || g.wp != wp) return nullptr;
    return GeschriebenerTick(GehaltenerTickRing(wp), wp, satz);
}

const TickSatz* GeschriebenerTick(const core::RecordFile* gehalten, int16_t wp, int32_t satz)
{
    const tr_Gemerkt& g = tr_gemerkt;
    if (g.anzahl == 0 || g.wp != wp || g.datei != gehalten || gehalten == nullptr) return nullptr;
    const int32_t cap = WPTabelle[static_cast<size_t>(wp)].TickKapazitaet;
    if (satz < 1 || satz > cap) return nullptr;
    const int32_t alter = RingRest(static_cast<int64_t>(g.bis) - satz, cap);
    if (alter >= g.anzahl) return nullptr;
    return &g.ticks[(g.nr - static_cast<uint32_t>(alter)) % kGemerkt];
}

void schreib_trade2(int16_t wp, const TickSatz& tick)
{
    tr_vergiss();
    tr_zaehleSchreiben(wp);
    if (!tr_hasRing(wp, "F:schreib_trade2 ")) return;
    int e = 0;
    std::unique_ptr<core::RecordFile> eigen;
    if (core::RecordFile* f = tr_ringZumSchreiben(wp, eigen, e)) tr_appendOne(*f, wp, tick);
    else tr_nichtGeschrieben(wp, e);
    tr_publish(wp);
}

void schreib_trade2block(int16_t wp, int16_t anzahl, std::span<const TickSatz> ticks)
{
    tr_vergiss();
    tr_zaehleSchreiben(wp);
    if (!tr_hasRing(wp, "F:schreib_trade2 ")) return;
    const size_t n = std::min(ticks.size(), static_cast<size_t>(std::max<int16_t>(anzahl, 0)));
    int e = 0;
    std::unique_ptr<core::RecordFile> eigen;
    if (core::RecordFile* f = tr_ringZumSchreiben(wp, eigen, e)) {
        const std::span<const TickSatz> block = ticks.first(n);
        for (size_t i = 0; i < n;) {
            // Consecutive slots go out in one write; only when that fails are the run's ticks
            // written one by one, so a failing tick is logged and skipped as before.
            const size_t weiter = tr_appendRun(*f, wp, block, i);
            if (weiter != i) {
                i = weiter;
                continue;
            }
            if (ticks[i].Volumen != 0) tr_appendOne(*f, wp, ticks[i]);
            ++i;
            // A failed write closed the kept handle; the block's next tick opens it again.
            if (!eigen && !TickRingOffen(wp)) f = tr_ringZumSchreiben(wp, eigen, e);
            if (!f) {
                tr_nichtGeschrieben(wp, e);
                break;
            }
        }
    } else {
        tr_nichtGeschrieben(wp, e);
    }
    tr_publish(wp);
}

void schreib_bidask(int16_t wp, int32_t satznr, const BidAskSatz& bidask)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.BidAskMerken == 0) return;
    const int e = core::StepWithInline(
        [&](const core::RuntimeError& r) { return "F:schreib_bidask " + core::Str(wp) + r.text(); },
        [&] {
            // A record beyond the ring would lengthen the file past its capacity.
            if (satznr < 1 || satznr > s.TickKapazitaet) core::raiseError(63);
            std::unique_ptr<core::RecordFile> eigen;
            core::RecordFile& f = tr_bidAskZumSchreiben(wp, eigen);
            std::array<uint8_t, kBidAskSatzBytes> rec{};
            PackBidAskSatz(bidask, rec);
            f.write(satznr, rec);
        });
    if (e) SchliesseTickRinge(wp);
}

void schreib_bidaskblock(int16_t wp, int32_t& startsatz, int16_t anzahl, std::span<const BidAskSatz> bidasks,
                         std::span<const float> volumen)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.BidAskMerken == 0) return;
    const auto line = [&](const core::RuntimeError& r) { return "F:schreib_bidaskblock " + core::Str(wp) + r.text(); };
    std::unique_ptr<core::RecordFile> eigen;
    core::RecordFile* f = nullptr;
    if (core::StepWith(line, [&] {
            if (s.TickKapazitaet <= 0 || startsatz < 1) core::raiseError(63);
            f = &tr_bidAskZumSchreiben(wp, eigen);
        }) != 0)
        return;
    const int32_t cap = s.TickKapazitaet;
    if (startsatz > cap) startsatz = NaechsterTickSatz(startsatz - 1, cap);
    const size_t n = std::min({bidasks.size(), volumen.size(), static_cast<size_t>(std::max<int16_t>(anzahl, 0))});
    for (size_t i = 0; i < n; ++i) {
        if (volumen[i] == 0) continue;
        std::array<uint8_t, kBidAskSatzBytes> rec{};
        PackBidAskSatz(bidasks[i], rec);
        // A failed record still advances, so later bid/asks stay beside their ticks.
        if (core::StepWith(line, [&] {
                if (!f) f = &tr_bidAskZumSchreiben(wp, eigen);
                f->write(startsatz, rec);
            }) != 0 &&
            !eigen) {
            SchliesseTickRinge(wp);
            f = nullptr;
        }
        startsatz = startsatz + 1;
        if (startsatz > cap) startsatz = 1;
    }
}

void lies_trade2(int16_t wp, int32_t satznr, TickSatz& tick)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (satznr > s.TickKapazitaet) return;
    const int e = core::IgnoreErrors([&] {
        if (satznr < 1) core::raiseError(63);
        if (TickLaeufe* ring = DurchgangsTicks(wp)) {
            tick = ring->tick(satznr);
            return;
        }
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, kTickSatzBytes> rec{};
        f.read(satznr, rec);
        tick = UnpackTickSatz(rec);
    });
    if (e) Padd2("F:lies_trade2" + core::Str(wp) + core::Str(satznr) + core::errorText(e));
}

double tick_zeit(int16_t wp, int32_t satznr)
{
    TickSatz t{};
    lies_trade2(wp, satznr, t);
    return t.Datum;
}

void lies_tradeHiLo(int16_t wp, int32_t& n, float& tief, float& hoch, float& letzter, int32_t& satztief,
                    int32_t& satzhoch)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t cap = s.TickKapazitaet;
    const int32_t ptr = s.TickZeiger;
    hoch = -100000000.0f;
    tief = 100000000.0f;
    bool gefunden = false;
    const auto line = [&](int e) { return "F:lies_tradeHiLo" + core::Str(wp) + core::Str(n) + core::errorText(e); };
    if (cap > 0) {
        // More than the ring's ticks would only read records twice.
        const int32_t anzahl = std::clamp(n, 0, cap);
        n = ptr - anzahl + 1;
        int e = 0;
        auto f = tr_open(TickDateiName(wp), core::RecordFile::Mode::Read, e);
        if (!f) Padd2(line(e));
        for (; f && n <= ptr; ++n) {
            const int32_t satz = (n >= 1 && n <= cap) ? n : NaechsterTickSatz(n + cap - 1, cap);
            std::array<uint8_t, kTickSatzBytes> rec{};
            if (const int fe = core::IgnoreErrors([&] { f->read(satz, rec); })) {
                Padd2(line(fe));
                continue;
            }
            const TickSatz t = UnpackTickSatz(rec);
            if (t.Kurs == 0) continue;
            gefunden = true;
            letzter = t.Kurs;
            if (t.Kurs > hoch) {
                hoch = t.Kurs;
                satzhoch = satz;
            }
            if (t.Kurs < tief) {
                tief = t.Kurs;
                satztief = satz;
            }
        }
    }
    n = ptr + 1;
    if (!gefunden) hoch = tief = 0;
}

}  // namespace tix
