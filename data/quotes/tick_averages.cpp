#include "data/quotes/tick_averages.h"

#include "data/quotes/bar_resume.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

namespace {

// The tick file GDupdate keeps open between calls, and its last record read.
struct ta_Offen {
    std::unique_ptr<core::RecordFile> datei;
    std::string pfad;
    int32_t satz = 0;
    TickSatz tick;
    core::RecordFile* gehalten = nullptr;  // the intake's handle the record came from, if any
};

ta_Offen& ta_offen()
{
    static ta_Offen o;
    return o;
}

void ta_schliessen()
{
    ta_Offen& o = ta_offen();
    o.datei.reset();
    o.pfad.clear();
    o.satz = 0;
    o.gehalten = nullptr;
}


int32_t ta_satz(int64_t unwrapped, int32_t cap) { return RingRest(unwrapped - 1, cap) + 1; }

// The slot after slot s (Start % cap + 1 for the slots of the ring).
int32_t ta_weiter(int32_t s, int32_t cap) { return s >= 0 ? RingRest(s, cap) + 1 : s % cap + 1; }

// Tick n (unwrapped index) through the kept file; a record read again right after is not re-read.
const TickSatz& ta_ausDatei(int16_t wp, int64_t n, int32_t cap)
{
    ta_Offen& o = ta_offen();
    const int32_t satz = ta_satz(n, cap);
    // While the retrieval runs the intake's own handle reads what it has just written.
    if (core::RecordFile* gehalten = GehaltenerTickRing(wp)) {
        if (o.gehalten != gehalten || satz != o.satz) {
            std::array<uint8_t, kTickSatzBytes> rec{};
            o.satz = 0;
            o.gehalten = nullptr;
            gehalten->read(satz, rec);
            o.tick = UnpackTickSatz(rec);
            o.satz = satz;
            o.gehalten = gehalten;
        }
        return o.tick;
    }
    const std::string pfad = TickDateiName(wp);
    if (!o.datei || o.pfad != pfad) {
        ta_schliessen();
        o.datei = std::make_unique<core::RecordFile>(pfad, kTickSatzBytes, core::RecordFile::Mode::Read);
        o.pfad = pfad;
    }
    if (o.gehalten || satz != o.satz) {
        std::array<uint8_t, kTickSatzBytes> rec{};
        o.satz = 0;
        o.gehalten = nullptr;
        o.datei->read(satz, rec);
        o.tick = UnpackTickSatz(rec);
        o.satz = satz;
    }
    return o.tick;
}

// The held ticks newest first, in a ring of a power-of-two size: each look-up is one load.
class ta_Ticks {
public:
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    void clear() { n_ = 0; }
    const TickSatz& operator[](std::size_t i) const { return b_[(kopf_ + i) & (b_.size() - 1)]; }
    const TickSatz& back() const { return (*this)[n_ - 1]; }
    void push_front(TickSatz t)
    {
        if (n_ == b_.size()) wachsen();
        kopf_ = (kopf_ - 1) & (b_.size() - 1);
        b_[kopf_] = t;
        ++n_;
    }
    void push_back(TickSatz t)
    {
        if (n_ == b_.size()) wachsen();
        b_[(kopf_ + n_) & (b_.size() - 1)] = t;
        ++n_;
    }
    void pop_back() { --n_; }

private:
    void wachsen()
    {
        std::vector<TickSatz> neu(std::max<std::size_t>(16, 2 * b_.size()));
        for (std::size_t i = 0; i < n_; ++i) neu[i] = (*this)[i];
        b_.swap(neu);
        kopf_ = 0;
    }
    std::vector<TickSatz> b_;
    std::size_t kopf_ = 0;
    std::size_t n_ = 0;
};

// The newest ticks of each security that its averages still need, kept in memory: each tick is
// read from the ring once, when it is new, and dropped when no window holds it any more. A ring
// that was closed or rebuilt (a new stand of the rings), a moved pointer beyond the ticks held or
// a new capacity start afresh.
struct ta_Speicher {
    uint64_t stand = 0;
    int32_t cap = 0;
    int32_t ptr = 0;  // the newest slot held
    ta_Ticks neu;     // [0] = slot ptr, then older slots
};
std::vector<ta_Speicher> ta_speicher;

ta_Speicher& ta_speicherVon(int16_t wp)
{
    const auto i = static_cast<size_t>(wp);
    if (ta_speicher.size() <= i) ta_speicher.resize(i + 1);
    return ta_speicher[i];
}

void ta_vergessen()
{
    ta_schliessen();
    ta_speicher.clear();
}

// Brings the security's memory up to the ring pointer: the ticks written since are read once.
void ta_nachziehen(int16_t wp, int32_t ptr, int32_t cap)
{
    ta_Speicher& m = ta_speicherVon(wp);
    if (m.stand != TickRingStand() || m.cap != cap) {
        m = ta_Speicher{};
        m.stand = TickRingStand();
        m.cap = cap;
        m.ptr = ptr;
        return;
    }
    const int32_t dazu = RingRest(static_cast<int64_t>(ptr) - m.ptr, cap);
    if (m.neu.empty() || dazu >= cap - static_cast<int32_t>(m.neu.size())) {
        m.neu.clear();
        m.ptr = ptr;
        return;
    }
    // The ticks the intake has just written come from its memory, the rest from the file.
    core::RecordFile* const gehalten = GehaltenerTickRing(wp);
    int32_t von = 1;
    for (; von <= dazu; ++von) {
        const TickSatz* t = GeschriebenerTick(gehalten, wp, ta_satz(static_cast<int64_t>(m.ptr) + von, cap));
        if (!t) break;
        m.neu.push_front(*t);
    }
    if (von > dazu) {
        m.ptr = ptr;
        return;
    }
    if (core::RecordFile* f = von < dazu ? gehalten : nullptr) {
        // The new ticks in one read per stretch of the ring (two where it wraps).
        static std::vector<uint8_t> puffer;
        int32_t erster = ta_satz(static_cast<int64_t>(m.ptr) + von, cap);
        for (int32_t rest = dazu - von + 1; rest > 0;) {
            const int32_t lauf = std::min(rest, cap - erster + 1);
            puffer.resize(static_cast<size_t>(lauf) * kTickSatzBytes);
            f->readRun(erster, puffer);
            for (int32_t k = 0; k < lauf; ++k)
                m.neu.push_front(UnpackTickSatz(std::span<const uint8_t>(puffer).subspan(
                    static_cast<size_t>(k) * kTickSatzBytes, kTickSatzBytes)));
            rest -= lauf;
            erster = 1;
        }
    } else {
        for (int32_t j = von; j <= dazu; ++j) m.neu.push_front(ta_ausDatei(wp, static_cast<int64_t>(m.ptr) + j, cap));
    }
    m.ptr = ptr;
}

// Tick n (unwrapped index) from memory, or once from the file when memory does not reach it
// yet; an older tick next to the ones held joins them.
const TickSatz& ta_lies(ta_Speicher& m, int16_t wp, int64_t n, int32_t cap)
{
    const int32_t alter = RingRest(static_cast<int64_t>(m.ptr) - ta_satz(n, cap), cap);
    if (m.cap == cap && alter < static_cast<int32_t>(m.neu.size())) return m.neu[static_cast<size_t>(alter)];
    const TickSatz& t = ta_ausDatei(wp, n, cap);
    if (m.cap == cap && alter == static_cast<int32_t>(m.neu.size()) && alter < cap - 1) {
        m.neu.push_back(t);
        return m.neu.back();
    }
    return t;
}

// Drops the held ticks that no average of the security needs any more.
void ta_kuerzen(int16_t wp, int32_t cap)
{
    ta_Speicher& m = ta_speicherVon(wp);
    int32_t gebraucht = 0;
    for (int16_t k = 1; k <= 5; ++k) {
        const GDSatz& g = GDTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
        if (g.Menge == 0 || g.Ticks <= 0) continue;
        gebraucht = std::max(gebraucht, RingRest(static_cast<int64_t>(m.ptr) - g.Start, cap) + 1);
    }
    while (static_cast<int32_t>(m.neu.size()) > gebraucht) m.neu.pop_back();
}

float ta_ziel(const GDSatz& g) { return static_cast<float>(g.Menge) * static_cast<float>(g.Faktor); }

}  // namespace

void ResetTickAverages()
{
    ta_vergessen();
    TickSucheVergessen();
    ResetTickPuffer();
}

void gd_leeren(int16_t gd, int16_t wp)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    GDSatz& g = GDTabelle[static_cast<size_t>(gd)][static_cast<size_t>(wp)];
    g.Ticks = 0;
    g.Start = s.TickZeiger == 0 || s.TickZeiger + 1 > s.TickKapazitaet ? 1 : s.TickZeiger + 1;
    g.Volumen = 0;
    g.Umsatz = 0;
}

namespace {

// The first blocks of a security's ring that its averages read while they are re-initialised
// together, so the five of them read each of those blocks from the file once. Dropped whenever
// events ran: a tick may have arrived since.
class ta_Bloecke {
public:
    static constexpr std::size_t kPlaetze = 16;
    explicit ta_Bloecke(core::RecordFile& datei) : datei_(&datei) {}
    // The blocks from the runs of the security's pass, which keeps what it read itself.
    explicit ta_Bloecke(TickLaeufe& laeufe) : laeufe_(&laeufe) {}
    void lies(int32_t b, std::array<uint8_t, kTickBlockBytes>& block)
    {
        if (laeufe_) {
            const std::span<const uint8_t> bytes = laeufe_->saetze((b - 1) * 100 + 1, 100);
            std::copy(bytes.begin(), bytes.end(), block.begin());
            return;
        }
        for (std::size_t i = 0; i < belegt_; ++i)
            if (nr_[i] == b) {
                block = inhalt_[i];
                return;
            }
        datei_->read(b, block);
        if (belegt_ == kPlaetze) return;
        nr_[belegt_] = b;
        inhalt_[belegt_++] = block;
    }
    void vergessen()
    {
        belegt_ = 0;
        if (laeufe_) laeufe_->auffrischen();
    }

private:
    core::RecordFile* datei_ = nullptr;
    TickLaeufe* laeufe_ = nullptr;
    std::array<int32_t, kPlaetze> nr_{};
    // Not cleared: only the places taken are read, and each security begins with a new one.
    std::array<std::array<uint8_t, kTickBlockBytes>, kPlaetze> inhalt_;
    std::size_t belegt_ = 0;
};

void ta_init(ta_Bloecke& bloecke, int16_t gd, int16_t wp, QLabel* anzeige)
{
    SetzeAnzeige(anzeige, "GD:" + OrdnerVonWP(wp));
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t cap = s.TickKapazitaet;
    const int32_t ptr = s.TickZeiger;
    GDSatz& g = GDTabelle[static_cast<size_t>(gd)][static_cast<size_t>(wp)];
    if (cap <= 0 || ptr < 1) {
        gd_leeren(gd, wp);
        return;
    }
    const float ziel = ta_ziel(g);
    const int e = core::StepWith([](const core::RuntimeError& r) { return "' GD-Init-Fehler" + r.text(); }, [&] {
        float volumen = 0, umsatz = 0;
        int32_t besucht = 0, letzter = 0, blockNr = 0;
        std::array<uint8_t, kTickBlockBytes> block{};
        // Newest tick first, through the blocks of 100 ticks; each block is read once.
        for (int64_t i = static_cast<int64_t>(ptr) + cap; i >= ptr + 1; --i) {
            ++besucht;
            letzter = ta_satz(i, cap);
            const int32_t b = (letzter - 1) / 100 + 1;
            if (b != blockNr) {
                bloecke.lies(b, block);
                blockNr = b;
            }
            const size_t platz = static_cast<size_t>(letzter - (b - 1) * 100 - 1);
            const TickSatz t =
                UnpackTickSatz(std::span<const uint8_t>(block).subspan(platz * kTickSatzBytes, kTickSatzBytes));
            if (t.Volumen == 0) break;  // the unwritten part of a ring holds zeros
            if (t.Kurs > 0) {
                umsatz += t.Kurs * t.Volumen;
                volumen += t.Volumen;
            }
            if (volumen >= ziel) break;
        }
        g.Ticks = besucht;
        g.Start = letzter;
        g.Volumen = volumen;
        g.Umsatz = umsatz;
        if (TickprotAn && volumen < ziel)
            Padd("'" + WPTicker[static_cast<size_t>(wp)] + core::Str(gd) + " GD nicht erreicht" + core::Str(volumen));
    });
    // Half-summed windows must not survive a failed read.
    if (e) gd_leeren(gd, wp);
}

}  // namespace

void gd_init(core::RecordFile& datei, int16_t gd, int16_t wp, QLabel* anzeige)
{
    ta_Bloecke bloecke(datei);
    ta_init(bloecke, gd, wp, anzeige);
}

void BalkenMitGD(int16_t wp, KursSatz& bar)
{
    float* gd[6] = {nullptr, &bar.G1, &bar.G2, &bar.G3, &bar.G4, &bar.G5};
    for (std::size_t k = 1; k <= 5; ++k) {
        const GDSatz& g = GDTabelle[k].at(static_cast<size_t>(wp));
        *gd[k] = static_cast<float>(g.Umsatz / MaxV(1, g.Volumen));
    }
}

void alle_gd_init(int16_t wp, int16_t gd, const std::function<void(int16_t)>& vorher,
                  const std::function<void(int16_t)>& nachher)
{
    const uint32_t t0 = core::clock::TickCount();
    // A tool may have replaced the ring file under the handle and the ticks GDupdate keeps.
    ta_vergessen();
    if (wp != 0) TickSucheVergessen(wp);
    const int16_t von = wp == 0 ? int16_t{1} : wp;
    const int16_t bis = wp == 0 ? WPAnzahl[0] : wp;
    const int16_t gvon = gd == 0 ? int16_t{1} : gd;
    const int16_t gbis = gd == 0 ? int16_t{5} : gd;
    for (int16_t s = von; s <= bis; ++s) {
        const auto line = [s](const core::RuntimeError& r) { return "F:alle_gd_init" + core::Str(s) + r.text(); };
        // The security's steps share the reads of its rings.
        const RingDurchgang durchgang(s);
        if (vorher) vorher(s);
        std::unique_ptr<core::RecordFile> datei;
        std::optional<ta_Bloecke> bloecke;
        for (int16_t k = gvon; k <= gbis; ++k) {
            core::StepWith(line, [&] {
                gd_leeren(k, s);
                const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
                if (w.GDAus != 0 || w.TickZeiger < 1) return;
                if (core::PumpEventsThrottled() && bloecke) bloecke->vergessen();
                if (!bloecke) {
                    if (TickLaeufe* laeufe = DurchgangsTicks(s)) {
                        bloecke.emplace(*laeufe);
                    } else {
                        datei = std::make_unique<core::RecordFile>(TickDateiName(s), kTickBlockBytes,
                                                                   core::RecordFile::Mode::Read);
                        bloecke.emplace(*datei);
                    }
                }
                ta_init(*bloecke, k, s, L_Uhrzeit);
            });
        }
        // The bars in progress start over from what the rings hold for their period, and the bars
        // an earlier run left unclosed are made of their ticks, with the averages it ended with.
        // One average set anew changes no tick: the bars in progress stay as they are.
        if (gd == 0) core::StepWith(line, [&] { BalkenAusRingen(s); });
        if (nachher) core::StepWith(line, [&] { nachher(s); });
    }
    if (wp == 0) {
        Padd2("Alle GD2-Inits" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
        SetzeAnzeige(L_Uhrzeit, "GD OK");
    }
}

namespace {

// The window from the ring afresh, on the copy g of average k.
void ta_neuAufbau(int16_t wp, int16_t k, GDSatz& g)
{
    GDSatz& eintrag = GDTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
    const GDSatz alt = eintrag;
    eintrag = g;
    core::RecordFile datei(TickDateiName(wp), kTickBlockBytes, core::RecordFile::Mode::Read);
    gd_init(datei, k, wp, nullptr);
    g = eintrag;
    eintrag = alt;
}

// One average brought up to date on a copy; the caller keeps it only when no step failed.
void ta_update(ta_Speicher& m, int16_t wp, int16_t k, GDSatz& g, int32_t ptr, int32_t cap)
{
    const float ziel = ta_ziel(g);
    const int32_t neuester = ta_satz(static_cast<int64_t>(g.Start) + g.Ticks - 1, cap);
    int32_t neu = RingRest(static_cast<int64_t>(ptr) - neuester, cap);
    if (static_cast<int64_t>(g.Ticks) + neu > cap) {
        // New ticks overwrote the window's oldest ones, whose values can no longer be taken off.
        ta_neuAufbau(wp, k, g);
        neu = 0;
    }
    int64_t ende = static_cast<int64_t>(g.Start) + g.Ticks - 1 + neu;

    for (int64_t n = static_cast<int64_t>(g.Start) + g.Ticks; n <= ende; ++n) {
        const TickSatz& t = ta_lies(m, wp, n, cap);
        if (t.Kurs > 0) {
            g.Volumen += t.Volumen;
            g.Umsatz += t.Kurs * t.Volumen;
        }
    }
    int64_t weg = 0;
    if (ziel < g.Volumen) {
        for (int64_t n = g.Start; n <= ende; ++n) {
            const TickSatz& t = ta_lies(m, wp, n, cap);
            if (t.Kurs > 0) {
                if (ziel > g.Volumen - t.Volumen) break;
                g.Volumen -= t.Volumen;
                g.Umsatz -= t.Kurs * t.Volumen;
            }
            g.Start = ta_weiter(g.Start, cap);
            ++weg;
        }
    }
    const int64_t anzahl = static_cast<int64_t>(g.Ticks) + neu - weg;
    g.Ticks = anzahl <= 0 ? 0 : ptr - g.Start + 1 + (g.Start > ptr ? cap : 0);
    // The window stays below the whole ring, so the next tick cannot overwrite one of its ticks.
    if (g.Ticks >= cap) {
        g.Ticks = cap - 1;
        const TickSatz& t = ta_lies(m, wp, g.Start, cap);
        g.Start = ta_weiter(g.Start, cap);
        if (t.Kurs > 0) {
            g.Volumen -= t.Volumen;
            g.Umsatz -= t.Kurs * t.Volumen;
        }
    }
}

}  // namespace

void GDupdate(int16_t wp)
{
    if (wp == 0) {
        ta_vergessen();
        return;
    }
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.GDAus != 0) return;
    const int32_t cap = s.TickKapazitaet;
    const int32_t ptr = s.TickZeiger;
    if (cap <= 0 || ptr < 1) return;
    const auto i = static_cast<size_t>(wp);
    // The five averages' records and the oldest ticks they drop lie apart in memory: asked for
    // together first, they arrive together instead of one after the other.
    for (size_t k = 1; k <= 5; ++k) {
        if (i < GDTabelle[k].size()) __builtin_prefetch(GDTabelle[k].data() + i);
        if (i < GDWerte[k].size()) __builtin_prefetch(GDWerte[k].data() + i, 1);
    }
    // A record kept from the last call may have been overwritten since.
    ta_offen().satz = 0;
    ta_nachziehen(wp, ptr, cap);
    ta_Speicher& m = ta_speicherVon(wp);
    for (size_t k = 1; k <= 5; ++k) {
        const GDSatz& g = GDTabelle[k][i];
        if (g.Menge == 0 || g.Ticks <= 0 || m.cap != cap) continue;
        const auto alter = static_cast<size_t>(RingRest(static_cast<int64_t>(m.ptr) - g.Start, cap));
        if (alter < m.neu.size()) __builtin_prefetch(&m.neu[alter]);
    }
    for (int16_t k = 1; k <= 5; ++k) {
        GDSatz& g = GDTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)];
        if (g.Menge == 0) continue;
        const bool neu = ta_satz(static_cast<int64_t>(g.Start) + g.Ticks - 1, cap) != ptr;
        if (!neu && g.Ticks < cap) continue;
        GDSatz kopie = g;
        const int e = core::StepWithInline(
            [&](const core::RuntimeError& r) { return "F:GDupdate" + core::Str(wp) + core::Str(k) + r.text(); },
            [&] { ta_update(m, wp, k, kopie, ptr, cap); });
        if (e) {
            Padd2("gdup" + core::Str(static_cast<int32_t>(e)));
            // A broken handle is dropped so the next average opens the file afresh.
            ta_schliessen();
            m = ta_Speicher{};
            continue;
        }
        g = kopie;
        if (g.Volumen != 0) GDWerte[static_cast<size_t>(k)][static_cast<size_t>(wp)].Aktuell = g.Umsatz / g.Volumen;
    }
    ta_kuerzen(wp, cap);
}

}  // namespace tix
