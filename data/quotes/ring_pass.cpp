/*
 * Shares the open ring files of one security between several readers, so that each file is opened
 * once and its records are read in larger pieces. A RingDurchgang claims the global rp_jetzt;
 * while it lives, the functions that take a security open its files on demand and answer from
 * them, and without it they return null or false and the caller must read for itself. When the
 * pass ends, its files move to rp_behalten if keeping is on, and NimmRingdatei hands each one to
 * the next opener.
 */
#include "data/quotes/ring_pass.h"

#include <algorithm>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "data/quotes/tick_ring.h"

namespace tix {

// The buffer is not initialised; a place counts only below belegt_ and with its run number in
// lauf_.
TickLaeufe::TickLaeufe(int16_t wp) : wp_(wp), bytes_(new uint8_t[kPlaetze * kLaufBytes]) { oeffnen(); }

// Defined here because the header only declares RecordFile, and unique_ptr needs the complete type
// to delete it.
TickLaeufe::~TickLaeufe() = default;

void TickLaeufe::oeffnen()
{
    f_.reset();
    belegt_ = 0;
    // Both counters are taken before the file is opened, so a change during the opening shows as a
    // difference at the next look.
    stand_ = TickRingStand();
    geschrieben_ = TickSchreibStand(wp_);
    f_ = NimmRingdatei(wp_, 0);
    if (!f_) f_ = std::make_unique<core::RecordFile>(TickDateiName(wp_), kTickSatzBytes, core::RecordFile::Mode::Read);
}

std::unique_ptr<core::RecordFile> TickLaeufe::abgeben()
{
    belegt_ = 0;
    return std::move(f_);
}

std::span<const uint8_t> TickLaeufe::saetze(int32_t satz, int32_t n)
{
    // A ring closed since (rebuilt, moved), or one whose open failed, is opened again.
    if (!f_ || stand_ != TickRingStand()) oeffnen();
    // Runs count from 0, records from 1: satz 805 lies in run 2, which begins at record 801, so ab
    // skips 4 records.
    const int32_t lauf = (satz - 1) / kLauf;
    const auto ab = static_cast<std::size_t>(satz - 1 - lauf * kLauf) * kTickSatzBytes;
    const auto laenge = static_cast<std::size_t>(n) * kTickSatzBytes;
    for (std::size_t i = 0; i < belegt_; ++i)
        if (lauf_[i] == lauf) return platz(i).subspan(ab, laenge);
    // Free places are filled first, then reused in turn, so a span returned earlier may be
    // overwritten by a later call.
    const std::size_t i = belegt_ < kPlaetze ? belegt_++ : (naechster_++ % kPlaetze);
    // The place loses its number before the read: a failed read may have changed its bytes, and
    // the old number would pass them off as a good run.
    lauf_[i] = -1;
    if (core::IgnoreErrors([&] { f_->readRun(static_cast<int64_t>(lauf) * kLauf + 1, platz(i)); }) != 0) {
        einzeln_.resize(laenge);
        f_->readRun(satz, einzeln_);
        return einzeln_;
    }
    lauf_[i] = lauf;
    return platz(i).subspan(ab, laenge);
}

void TickLaeufe::jeSatz(int32_t von, int32_t anzahl, const std::function<void(const TickSatz&)>& fn)
{
    const auto bis = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(von) + anzahl - 1, saetzeBeimOeffnen()));
    for (int32_t s = std::max(von, 1); s <= bis;) {
        // Each piece ends at a run boundary, as saetze requires: from record 395 the first piece
        // has 6 records and the next starts at 401.
        const int32_t n = std::min(bis - s + 1, kLauf - (s - 1) % kLauf);
        const std::span<const uint8_t> b = saetze(s, n);
        for (int32_t i = 0; i < n; ++i)
            fn(UnpackTickSatz(b.subspan(static_cast<std::size_t>(i) * kTickSatzBytes, kTickSatzBytes)));
        s += n;
    }
}

// A record cut short at the end is not counted, since the division rounds down.
int64_t TickLaeufe::saetzeBeimOeffnen() { return bytesBeimOeffnen() / static_cast<int64_t>(kTickSatzBytes); }

int64_t TickLaeufe::bytesBeimOeffnen()
{
    if (!f_ || stand_ != TickRingStand()) oeffnen();
    return f_->bytesAtOpen();
}

void TickLaeufe::vergessen()
{
    belegt_ = 0;
    geschrieben_ = TickSchreibStand(wp_);
    if (stand_ != TickRingStand()) oeffnen();
}

void TickLaeufe::auffrischen()
{
    if (stand_ != TickRingStand() || geschrieben_ != TickSchreibStand(wp_)) vergessen();
}

void TickLaeufe::neuLesen()
{
    belegt_ = 0;
    // Opened afresh at the next look, never under a search that holds this object.
    stand_ = TickRingStand() - 1;
}

core::FileStamp TickLaeufe::stempel()
{
    if (!f_ || stand_ != TickRingStand()) oeffnen();
    return f_->stamp();
}

namespace {

// The bar records one pass has read, by interval and slot.
struct rp_Kursdatei {
    std::unique_ptr<core::RecordFile> datei;
    std::vector<std::pair<int32_t, KursSatz>> gelesen;
};

struct rp_Durchgang {
    // 0 means that no pass runs.
    int16_t wp = 0;
    std::optional<TickLaeufe> ticks;
    std::array<rp_Kursdatei, 4> kurse;
};

rp_Durchgang rp_jetzt;

bool rp_laeuft(int16_t wp) { return wp > 0 && rp_jetzt.wp == wp; }

// The files kept between the start's steps, by security and file.
struct rp_Behalten {
    bool an = false;
    // grenze is the most files that may be kept, offen the number held now, abgewiesen the number
    // closed for want of room.
    std::size_t grenze = 0, offen = 0, abgewiesen = 0;
    std::vector<std::array<std::unique_ptr<core::RecordFile>, 4>> dateien;
};
rp_Behalten rp_behalten;

void rp_behalte(int16_t wp, int16_t art, std::unique_ptr<core::RecordFile> f)
{
    // f is owned here, so each early return closes the file.
    if (!f || !rp_behalten.an) return;
    if (rp_behalten.offen >= rp_behalten.grenze) {
        ++rp_behalten.abgewiesen;
        return;
    }
    auto& d = rp_behalten.dateien;
    if (d.size() <= static_cast<std::size_t>(wp)) d.resize(static_cast<std::size_t>(wp) + 1);
    auto& platz = d[static_cast<std::size_t>(wp)][static_cast<std::size_t>(art)];
    if (!platz) ++rp_behalten.offen;
    platz = std::move(f);
}

std::string rp_pfad(int16_t wp, int16_t art) { return art == 0 ? TickDateiName(wp) : KursDateiName(wp, art); }

void rp_ende()
{
    const int16_t wp = rp_jetzt.wp;
    if (rp_jetzt.ticks) rp_behalte(wp, 0, rp_jetzt.ticks->abgeben());
    rp_jetzt.ticks.reset();
    for (int16_t k = 1; k <= 3; ++k) rp_behalte(wp, k, std::move(rp_jetzt.kurse[static_cast<std::size_t>(k)].datei));
    for (rp_Kursdatei& k : rp_jetzt.kurse) k = rp_Kursdatei{};
    rp_jetzt.wp = 0;
}

}  // namespace

// aktiv_ marks the one object that began the pass, so a nested one, even for the same security,
// cannot end it early.
RingDurchgang::RingDurchgang(int16_t wp) : aktiv_(rp_jetzt.wp == 0 && wp > 0)
{
    if (aktiv_) rp_jetzt.wp = wp;
}

RingDurchgang::~RingDurchgang()
{
    if (aktiv_) rp_ende();
}

TickLaeufe* DurchgangsTicks(int16_t wp)
{
    if (!rp_laeuft(wp)) return nullptr;
    if (!rp_jetzt.ticks) rp_jetzt.ticks.emplace(wp);
    else rp_jetzt.ticks->auffrischen();
    return &*rp_jetzt.ticks;
}

namespace {

// Callers must have checked that the pass runs and that k is 1 to 3.
rp_Kursdatei& rp_kursdatei(int16_t wp, int16_t k)
{
    rp_Kursdatei& d = rp_jetzt.kurse[static_cast<std::size_t>(k)];
    if (!d.datei) d.datei = NimmRingdatei(wp, k);
    if (!d.datei) d.datei = std::make_unique<core::RecordFile>(KursDateiName(wp, k), kKursSatzBytes, core::RecordFile::Mode::Read);
    return d;
}

}  // namespace

core::RecordFile* DurchgangsKursdatei(int16_t wp, int16_t k)
{
    if (!rp_laeuft(wp) || k < 1 || k > 3) return nullptr;
    return rp_kursdatei(wp, k).datei.get();
}

void RingdateienBehalten(int16_t anzahl)
{
    RingdateienSchliessen();
    const std::size_t bedarf = 4 * static_cast<std::size_t>(std::max<int16_t>(anzahl, 0));
    // Room for the intake's kept rings and everything else the program opens: a soft limit
    // below what is needed is raised as far as the hard one allows.
    constexpr std::size_t reserve = 4096;
    rlimit r{};
    std::size_t soll = 0;
    if (getrlimit(RLIMIT_NOFILE, &r) == 0) {
        if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < bedarf + reserve && r.rlim_cur < r.rlim_max) {
            const rlim_t vorher = r.rlim_cur;
            r.rlim_cur = r.rlim_max == RLIM_INFINITY ? bedarf + reserve : std::min<rlim_t>(r.rlim_max, bedarf + reserve);
            if (setrlimit(RLIMIT_NOFILE, &r) != 0) r.rlim_cur = vorher;
        }
        soll = r.rlim_cur == RLIM_INFINITY ? bedarf : static_cast<std::size_t>(r.rlim_cur);
        // With anzahl 1500 the need is 6000 files: a soft limit of 1024 under a high hard one is
        // raised to 10096, which leaves 6000 after the reserve; with a hard limit of 4096 a
        // quarter, 1024, may be kept. If getrlimit fails, soll stays 0 and nothing is kept.
        soll = soll > 2 * reserve ? soll - reserve : soll / 4;
    }
    rp_behalten.an = true;
    rp_behalten.grenze = std::min(bedarf, soll);
}

void RingdateienBehaltenEnde()
{
    if (!rp_behalten.an) return;
    rp_behalten.an = false;
    if (rp_behalten.abgewiesen != 0)
        Padd2("Ringdateien:" + core::Str(static_cast<int32_t>(rp_behalten.offen)) + " bis zum Abrufstart offen, " +
              core::Str(static_cast<int32_t>(rp_behalten.abgewiesen)) + " werden wegen der Dateigrenze neu geöffnet");
}

void RingdateienSchliessen()
{
    rp_behalten = rp_Behalten{};
}

std::unique_ptr<core::RecordFile> NimmRingdatei(int16_t wp, int16_t art)
{
    auto& d = rp_behalten.dateien;
    if (wp < 1 || art < 0 || art > 3 || static_cast<std::size_t>(wp) >= d.size()) return nullptr;
    std::unique_ptr<core::RecordFile> f = std::move(d[static_cast<std::size_t>(wp)][static_cast<std::size_t>(art)]);
    if (!f) return nullptr;
    // The count falls even if the path proves to name another file, because f is closed on that
    // return.
    --rp_behalten.offen;
    // A file put in the path's place since (a rename, a move, a rebuild) is another file.
    const core::FileStamp jetzt = core::RecordFile::stampOf(rp_pfad(wp, art));
    const core::FileStamp offen = f->stamp();
    if (jetzt.dev != offen.dev || jetzt.ino != offen.ino) return nullptr;
    f->refreshLength();
    return f;
}

bool DurchgangsKurse(int16_t wp, int16_t k, int32_t von, int32_t anzahl, int32_t cap, std::vector<KursSatz>& bars,
                     core::FileStamp& stempel)
{
    if (!rp_laeuft(wp) || k < 1 || k > 3) return false;
    core::RecordFile& f = *rp_kursdatei(wp, k).datei;
    // Taken before the records, so a write during the reading leaves the bars with an older stamp,
    // never a newer one.
    stempel = f.stamp();
    bars.clear();
    if (anzahl < 1 || cap < 1) return true;
    bars.reserve(static_cast<std::size_t>(anzahl));
    std::vector<uint8_t> puffer;
    int32_t satz = (von - 1) % cap + 1;
    for (int32_t rest = anzahl; rest > 0;) {
        // A stretch stops at slot cap: 5 bars from slot 998 of 1000 are read as 998 to 1000, then
        // 1 and 2.
        const int32_t lauf = std::min(rest, cap - satz + 1);
        puffer.assign(static_cast<std::size_t>(lauf) * kKursSatzBytes, 0);
        f.readRun(satz, puffer);
        for (int32_t i = 0; i < lauf; ++i)
            bars.push_back(UnpackKursSatz(std::span<const uint8_t>(puffer).subspan(static_cast<std::size_t>(i) * kKursSatzBytes, kKursSatzBytes)));
        rest -= lauf;
        satz = 1;
    }
    return true;
}

bool DurchgangsKurs(int16_t wp, int16_t k, int32_t satz, KursSatz& bar)
{
    if (!rp_laeuft(wp) || k < 1 || k > 3) return false;
    rp_Kursdatei& d = rp_kursdatei(wp, k);
    for (const auto& [s, b] : d.gelesen)
        if (s == satz) {
            bar = b;
            return true;
        }
    std::array<uint8_t, kKursSatzBytes> puffer{};
    d.datei->read(satz, puffer);
    bar = UnpackKursSatz(puffer);
    d.gelesen.emplace_back(satz, bar);
    return true;
}

void DurchgangKursGeschrieben(int16_t wp, int16_t k, int32_t satz, const KursSatz& bar)
{
    if (!rp_laeuft(wp) || k < 1 || k > 3) return;
    for (auto& [s, b] : rp_jetzt.kurse[static_cast<std::size_t>(k)].gelesen)
        if (s == satz) b = bar;
}

void DurchgangVergessen(int16_t wp)
{
    if (rp_jetzt.wp == 0 || (wp != 0 && wp != rp_jetzt.wp)) return;
    // The tick object is only marked, since a caller may hold its pointer; the bar handles are
    // closed at once.
    if (rp_jetzt.ticks) rp_jetzt.ticks->neuLesen();
    for (rp_Kursdatei& k : rp_jetzt.kurse) k = rp_Kursdatei{};
}

}  // namespace tix
