#include "data/quotes/tick_search.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

std::vector<TickSatz> TickPuffer(1);

BidAskSatz AlsBidAsk(const TickSatz& eintrag) { return {eintrag.Kurs, eintrag.Volumen, eintrag.Datum}; }
TickSatz AusBidAsk(const BidAskSatz& bidask) { return {bidask.Bid, bidask.Ask, bidask.Datum}; }

void ResetTickPuffer() { TickPuffer.assign(1, TickSatz{}); }

namespace {

// A tick ring open once for a whole search: the runs of the security's pass when one runs, so
// that the searches of the start's steps share its reads, or runs of its own.
class ts_Ring {
public:
    explicit ts_Ring(int16_t wp) : geteilt_(DurchgangsTicks(wp))
    {
        if (!geteilt_) eigen_.emplace(wp);
    }
    std::span<const uint8_t> saetze(int32_t satz, int32_t n) { return laeufe().saetze(satz, n); }
    TickSatz tick(int32_t satz) { return laeufe().tick(satz); }
    // Events ran: what was read may be stale.
    void vergessen()
    {
        if (geteilt_) geteilt_->auffrischen();
        else eigen_->vergessen();
    }

private:
    TickLaeufe& laeufe() { return geteilt_ ? *geteilt_ : *eigen_; }
    TickLaeufe* geteilt_;
    std::optional<TickLaeufe> eigen_;
};

// Reads ring records by age.
class ts_AlterLeser {
public:
    ts_AlterLeser(ts_Ring& ring, int32_t zeiger, int32_t kapazitaet) : ring_(ring), zeiger_(zeiger), cap_(kapazitaet) {}
    int32_t satz(int32_t alter) const { return TickSatzVonAlter(alter, zeiger_, cap_); }
    TickSatz tick(int32_t alter) { return ring_.tick(satz(alter)); }

private:
    ts_Ring& ring_;
    int32_t zeiger_, cap_;
};

// Written ticks are the ages 0..n-1; the oldest slot tells whether the ring has wrapped.
int32_t ts_anzahlTicks(ts_AlterLeser& r, int32_t cap)
{
    if (r.tick(cap - 1).Datum != 0) return cap;
    int32_t lo = 0, hi = cap - 1;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (r.tick(mid).Datum == 0) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// First position (0 = oldest of n ticks) whose time is above zeit, or not below it.
int32_t ts_grenze(ts_AlterLeser& r, int32_t n, double zeit, bool gleichZaehlt)
{
    int32_t lo = 0, hi = n;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const double t = r.tick(n - 1 - mid).Datum;
        if (gleichZaehlt ? t >= zeit : t > zeit) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// The search itself on an open ring; errors reach the caller.
void ts_sucheAuf(ts_Ring& ring, int32_t ptr, int32_t cap, double zeit, int16_t modus, int32_t& gefunden,
                 TickSatz& ergebnis)
{
    ts_AlterLeser r(ring, ptr, cap);
    const int32_t n = ts_anzahlTicks(r, cap);
    if (n == 0) return;
    int32_t pos = -1;
    if (modus == 2) {
        pos = ts_grenze(r, n, zeit, true);
    } else if (modus == 0) {
        pos = ts_grenze(r, n, zeit, false);
        // Nothing after zeit, but the newest tick is at zeit: that one.
        if (pos == n && r.tick(0).Datum == zeit) pos = n - 1;
    } else {
        pos = ts_grenze(r, n, zeit, false) - 1;
    }
    if (pos < 0 || pos >= n) return;
    ergebnis = r.tick(n - 1 - pos);
    gefunden = r.satz(n - 1 - pos);
}

// suche_tick on a ring that the caller may keep open for further searches; it is opened here
// when not yet open, and dropped after a failed search.
void ts_suche(std::optional<ts_Ring>& ring, int16_t wp, double zeit, int16_t modus, int32_t& satznr, TickSatz& tick)
{
    satznr = 0;
    tick = TickSatz{};
    // A number the table has no record for (a chart's security of a table since shrunk) has no ring.
    if (!WPImTabelle(wp)) return;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t cap = s.TickKapazitaet;
    const int32_t ptr = s.TickZeiger;
    if (ptr == 0 || cap <= 0) return;
    int32_t gefunden = 0;
    TickSatz ergebnis;
    const int fehler = core::StepWithInline(
        [&](const core::RuntimeError& r) { return "F:hts2 " + OrdnerVonWP(wp) + r.text(); }, [&] {
            if (!ring) ring.emplace(wp);
            ts_sucheAuf(*ring, ptr, cap, zeit, modus, gefunden, ergebnis);
        });
    // A failed search closes the ring, as a search of its own would.
    if (fehler) ring.reset();
    satznr = gefunden;
    if (gefunden) tick = ergebnis;
}

// The answer of a search from a time at or after (modus 2), found on the side by
// suche_tick_mit_folgendem, for one later search of the same on the same ring. The ring is
// the same while its pointer, capacity, stand and count of writes are (a whole capacity of
// ticks brings the pointer back to where it was), and a
// failed write, a roll or a rebuild closes the kept rings; the tools that rewrite a ring by
// themselves re-initialise its averages, which drops the answer (TickSucheVergessen).
struct ts_Gemerkt {
    bool da = false;
    double zeit = 0;
    uint64_t stand = 0, geschrieben = 0;
    int32_t ptr = 0, cap = 0, satz = 0;
    TickSatz tick;
};
std::vector<ts_Gemerkt> ts_gemerkt;

void ts_vergissGemerktes(int16_t wp)
{
    if (wp == 0) ts_gemerkt.clear();
    else if (wp > 0 && static_cast<size_t>(wp) < ts_gemerkt.size()) ts_gemerkt[static_cast<size_t>(wp)].da = false;
}

bool ts_ausGemerktem(int16_t wp, double zeit, int32_t& satznr, TickSatz& tick)
{
    if (!WPImTabelle(wp) || static_cast<size_t>(wp) >= ts_gemerkt.size()) return false;
    ts_Gemerkt& g = ts_gemerkt[static_cast<size_t>(wp)];
    if (!g.da) return false;
    g.da = false;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (g.zeit != zeit || g.stand != TickRingStand() || g.geschrieben != TickSchreibStand() ||
        g.ptr != s.TickZeiger || g.cap != s.TickKapazitaet)
        return false;
    satznr = g.satz;
    tick = g.satz ? g.tick : TickSatz{};
    return true;
}

// Reads ring records in order through 1600-byte blocks, each block once per run.
class ts_BlockLeser {
public:
    explicit ts_BlockLeser(ts_Ring& ring) : ring_(ring) {}
    TickSatz satz(int32_t s)
    {
        const int32_t b = (s - 1) / 100 + 1;
        if (b != block_) {
            const std::span<const uint8_t> bytes = ring_.saetze((b - 1) * 100 + 1, 100);
            std::copy(bytes.begin(), bytes.end(), puffer_.begin());
            block_ = b;
            if (++gelesen_ % 10 == 0) {
                core::PumpEvents();
                ring_.vergessen();
            }
        }
        const size_t platz = static_cast<size_t>(s - (b - 1) * 100 - 1);
        return UnpackTickSatz(std::span<const uint8_t>(puffer_).subspan(platz * kTickSatzBytes, kTickSatzBytes));
    }

private:
    ts_Ring& ring_;
    std::array<uint8_t, kTickBlockBytes> puffer_{};
    int32_t block_ = 0;
    int32_t gelesen_ = 0;
};

}  // namespace

void suche_tick(int16_t wp, double zeit, int16_t modus, int32_t& satznr, TickSatz& tick)
{
    std::optional<ts_Ring> ring;
    ts_suche(ring, wp, zeit, modus, satznr, tick);
}

void suche_tick_mit_folgendem(int16_t wp, double zeit, int32_t& satznr, TickSatz& tick)
{
    ts_vergissGemerktes(wp);
    std::optional<ts_Ring> ring;
    ts_suche(ring, wp, zeit, 1, satznr, tick);
    if (!ring || !WPImTabelle(wp)) return;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    ts_Gemerkt g;
    g.zeit = zeit;
    g.stand = TickRingStand();
    g.geschrieben = TickSchreibStand();
    g.ptr = s.TickZeiger;
    g.cap = s.TickKapazitaet;
    // The runs the first search read are still valid: no events ran in between. A failure
    // here keeps nothing; the later search then meets it itself.
    if (core::IgnoreErrors([&] { ts_sucheAuf(*ring, g.ptr, g.cap, zeit, 2, g.satz, g.tick); }) != 0) return;
    g.da = true;
    if (ts_gemerkt.size() <= static_cast<size_t>(wp)) ts_gemerkt.resize(static_cast<size_t>(wp) + 1);
    ts_gemerkt[static_cast<size_t>(wp)] = g;
}

void TickSucheVergessen(int16_t wp)
{
    // A rewritten ring is read afresh by the pass that runs, too.
    DurchgangVergessen(wp);
    ts_vergissGemerktes(wp);
}

namespace {

// Where a range search found the day's ticks: the first and the last slot (0 = none) and the
// number of slots from one to the other.
struct ts_Bereich {
    int32_t a = 0, e = 0, n = 0;
    TickSatz ta, te;
};

// The ticks from von to bis (same day, both included) in ring order through fn; false when the
// day has no ticks there. Errors reach the caller.
bool ts_jeTick(int16_t wp, double von, double bis, bool protokoll, const std::function<void(const TickSatz&)>& fn,
               ts_Bereich* gefunden = nullptr)
{
    if (gefunden) *gefunden = ts_Bereich{};
    if (!WPImTabelle(wp)) return false;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    // One open ring for both searches and the read of the range.
    std::optional<ts_Ring> ring;
    ts_Bereich local;
    ts_Bereich& b = gefunden ? *gefunden : local;
    b = ts_Bereich{};
    if (!ts_ausGemerktem(wp, von, b.a, b.ta)) ts_suche(ring, wp, von, 2, b.a, b.ta);
    if (b.a == 0 || core::Int(b.ta.Datum) != core::Int(von)) return false;
    ts_suche(ring, wp, bis, 1, b.e, b.te);
    if (b.e == 0 || core::Int(b.te.Datum) != core::Int(bis)) return false;
    const int32_t cap = s.TickKapazitaet;
    // Positions from the oldest slot; a range without ticks (e just before a) counts none.
    const int32_t aeltester = NaechsterTickSatz(s.TickZeiger, cap);
    const auto lage = [&](int32_t satz) { return ((satz - aeltester) % cap + cap) % cap; };
    const int32_t n = std::max(0, lage(b.e) - lage(b.a) + 1);
    b.n = n;
    if (protokoll) Padd2(" " + OrdnerVonWP(wp) + " Sätze:" + core::Str(n) + " von" + core::Str(cap));
    if (core::PumpEventsThrottled()) ring->vergessen();
    ts_BlockLeser leser(*ring);
    for (int32_t i = 1; i <= n; ++i) fn(leser.satz(NaechsterTickSatz(b.a + i - 2, cap)));
    return true;
}

// LiesTicks' sums over the priced ticks of a range, taken in ring order.
struct ts_TickSumme {
    float lt = 999999.0f, lh = -999999.0f, le = 0, ll = 0;
    int32_t lv = 0;
    void nimm(const TickSatz& t)
    {
        if (!(t.Kurs > 0)) return;
        if (le == 0) le = t.Kurs;
        if (t.Kurs > lh) lh = t.Kurs;
        if (t.Kurs < lt) lt = t.Kurs;
        lv = core::CLng(static_cast<double>(lv) + t.Volumen);
        ll = t.Kurs;
    }
};

}  // namespace

void JeTickImBereich(int16_t wp, double von, double bis, const std::function<void(const TickSatz&)>& fn)
{
    if (!WPImTabelle(wp) || WPTabelle[static_cast<size_t>(wp)].Art == wpart::Extern) return;
    ts_jeTick(wp, von, bis, false, fn);
}

void LiesTicks(int16_t wp, double von, double bis, float& tief, float& hoch, float& erster, float& letzter,
               int32_t& volumen)
{
    tief = hoch = erster = letzter = 0;
    volumen = 0;
    if (!WPImTabelle(wp) || WPTabelle[static_cast<size_t>(wp)].Art == wpart::Extern) return;
    core::StepWith([&](const core::RuntimeError& r) { return "F:LiesTicks" + core::Str(wp) + r.text(); }, [&] {
        ts_TickSumme summe;
        if (!ts_jeTick(wp, von, bis, true, [&](const TickSatz& t) { summe.nimm(t); })) return;
        tief = summe.lt;
        hoch = summe.lh;
        erster = summe.le;
        letzter = summe.ll;
        volumen = summe.lv;
    });
}

// ---- the whole ring in memory

void TickFortschrittLeeren(QLabel* bild)
{
    if (!bild) return;
    QPixmap pm(std::max(1, bild->width()), std::max(1, bild->height()));
    pm.fill(bild->palette().color(QPalette::Window));
    bild->setPixmap(pm);
    bild->repaint();
}

void TickFortschrittMarke(QLabel* bild, int32_t block, int32_t bloecke)
{
    if (!bild || bloecke <= 0) return;
    QPixmap pm = bild->pixmap();
    if (pm.isNull()) {
        pm = QPixmap(std::max(1, bild->width()), std::max(1, bild->height()));
        pm.fill(bild->palette().color(QPalette::Window));
    }
    const int x = static_cast<int>(static_cast<int64_t>(std::clamp(block, 0, bloecke)) * pm.width() / bloecke);
    {
        QPainter p(&pm);
        p.fillRect(0, 0, std::max(1, x), pm.height(), QColor(255, 0, 0));
    }
    bild->setPixmap(pm);
    bild->repaint();
}

namespace {

struct ts_MausGuard {
    ts_MausGuard() { MausWarten(); }
    ~ts_MausGuard() { MausNormal(); }
};

void ts_hgpFehler(int e) { Padd2("HGP F:" + core::errorText(e)); }

}  // namespace

void lies_tickpuffer(int16_t wp, std::vector<TickSatz>& puffer, int16_t datei, QLabel* bild, int16_t fortschritt,
                     int32_t start, const std::string& dateiname, int32_t& ende, int16_t schnell)
{
    ts_MausGuard maus;
    const uint32_t t0 = core::clock::TickCount();
    const std::string pfad = !dateiname.empty() ? dateiname : datei == 1 ? BidAskDateiName(wp) : TickDateiName(wp);
    int32_t w = start;
    ende = w;
    // A stale buffer of an earlier read must never be written back over this ring.
    puffer.assign(1, TickSatz{});

    std::unique_ptr<core::RecordFile> f;
    if (const int e = core::IgnoreErrors([&] {
            f = std::make_unique<core::RecordFile>(pfad, kTickBlockBytes, core::RecordFile::Mode::Read);
        })) {
        ts_hgpFehler(e);
        return;
    }
    const int64_t laenge = std::max<int64_t>(0, core::fs::FileSize(pfad));
    const int32_t bloecke = static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(laenge) / kTickBlockBytes));
    const int32_t cap = !dateiname.empty() ? bloecke * 100
                        : WPImTabelle(wp)     ? WPTabelle[static_cast<size_t>(wp)].TickKapazitaet
                                              : 0;
    if (cap <= 0 || cap % 100 != 0) {
        Padd2("HGP F:Tickkapazität" + core::Str(cap) + " ist kein Vielfaches von 100");
        return;
    }
    const int32_t schritt = fortschritt ? std::max<int32_t>(1, core::CLng(bloecke / 20.0)) : 1000;
    if (fortschritt) TickFortschrittLeeren(bild);
    puffer.assign(static_cast<size_t>(bloecke) * 100 + 1, TickSatz{});
    const auto setze = [&](int32_t pos, const TickSatz& t) {
        if (pos >= 1 && static_cast<size_t>(pos) < puffer.size()) puffer[static_cast<size_t>(pos)] = t;
        else ts_hgpFehler(core::err::Index);
    };

    std::array<uint8_t, kTickBlockBytes> block{};
    for (int32_t b = 1; b <= bloecke; ++b) {
        if (b % schritt == 0) {
            if (fortschritt) TickFortschrittMarke(bild, b, bloecke);
            core::PumpEvents();
        }
        if (const int e = core::IgnoreErrors([&] { f->read(b, block); })) {
            ts_hgpFehler(e);
            block.fill(0);
        }
        const auto tick = [&](int i) {
            return UnpackTickSatz(std::span<const uint8_t>(block).subspan(static_cast<size_t>(i) * kTickSatzBytes,
                                                                         kTickSatzBytes));
        };
        if (schnell && w + 100 <= cap) {
            for (int i = 0; i < 100; ++i) setze(w + 1 + i, tick(i));
            w += 100;
        } else {
            for (int i = 0; i < 100; ++i) {
                w = w + 1;
                if (w > cap) w = 1;
                setze(w, tick(i));
            }
        }
    }
    f.reset();
    ende = w;
    if (fortschritt) TickFortschrittLeeren(bild);
    Padd2("LGP" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
}

// ---- highs and lows from bars

namespace {

// HiLoAusKursen's figures over bars taken oldest first.
struct ts_BarSumme {
    float h = 0, t = 0;
    float vorneLast = 0, hintenOpen = 0, letzter = 0, erster = 0;
    bool leer = true, hatLetzten = false, hatErsten = false;
    void nimm(const KursSatz& k)
    {
        // As the indicator library's minimum and maximum: zero values do not count. A bar without
        // a high or low stands in with its close, as in the loader's series.
        const float bh = k.High != 0 ? k.High : k.Last;
        const float bt = k.Low != 0 ? k.Low : k.Last;
        if (bh != 0 && (h == 0 || bh > h)) h = bh;
        if (bt != 0 && (t == 0 || bt < t)) t = bt;
        if (leer) vorneLast = k.Last;
        leer = false;
        hintenOpen = k.Open;
        if (k.Last > 0) {
            letzter = k.Last;
            hatLetzten = true;
        }
        if (k.Open > 0 && !hatErsten) {
            erster = k.Open;
            hatErsten = true;
        }
    }
    void ergebnis(float& tief, float& hoch, float& letzterKurs, float& ersterKurs) const
    {
        hoch = h;
        tief = t;
        letzterKurs = hatLetzten ? letzter : vorneLast;
        ersterKurs = hatErsten ? erster : hintenOpen;
    }
};

}  // namespace

void HiLoAusKursen(int16_t wp, double von, double bis, float& tief, float& hoch, float& letzter, float& erster,
                   int16_t intervall)
{
    // An external security has no bar files to read.
    if (!WPImTabelle(wp) || WPTabelle[static_cast<size_t>(wp)].Art == wpart::Extern) return;
    const int32_t a = SucheBar(von, intervall, wp);
    const int32_t e = SucheBar(bis, intervall, wp);
    if (a < 1 || e < 1) return;
    const int32_t cap = IntervallTabelle[static_cast<size_t>(intervall)][static_cast<size_t>(wp)].Kapazitaet;
    if (cap <= 0) return;
    int32_t n = e - a + 1;
    if (e < a) n += cap;

    // The bars as the loader's series of fill mode 0 would hold them, without building the series:
    // every security's day is read at the start. Nothing here lets events run, so one store serves.
    static std::vector<KursSatz> bars;
    LiesBarsRoh(wp, intervall, a, n, bars);
    if (bars.empty()) return;
    ts_BarSumme summe;
    for (const KursSatz& k : bars) summe.nimm(k);
    summe.ergebnis(tief, hoch, letzter, erster);
}

void HiLoTagMinuten()
{
    Padd2("HiLo des Tages aus Minuten");
    const double heute = core::clock::Date();
    const double jetzt = core::clock::Now();
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
        float tief = 0, hoch = 0, letzter = 0, erster = 0;
        HiLoAusKursen(s, heute, jetzt, tief, hoch, letzter, erster, 1);
        KurszeileSatz& z = KurszeilenTabelle.at(static_cast<size_t>(s));
        if (letzter != 0) z.Last = letzter;
        if (hoch != 0) z.High = hoch;
        if (tief != 0) z.Low = tief;
        if (erster != 0) z.Open = erster;
    }
}

namespace {

// Bars after the one in progress at the pass that are kept as read, for a LiesHilo a few
// minutes later, and bars before it: the bar clock may close the last minutes only after the pass.
constexpr int32_t ts_kNachlauf = 4;
constexpr int32_t ts_kVorlauf = 2;

// What LiesHilo takes of one security, read in the start's pass over its rings and brought up
// to date as ticks and bars are stored, so LiesHilo need not read the rings again. Anything that
// cannot be followed (a write elsewhere, a new day, a ring going round) makes it unusable, and
// LiesHilo then reads as it always did.
struct ts_Tag {
    double heute = 0;
    // The day's ticks so far, as LiesTicks sums them.
    bool ticksOk = false;
    bool bereich = false;   // the day's first tick is among them
    bool jenseits = false;  // a tick after LiesHilo's time was stored
    int32_t ptr = 0, cap = 0, n = 0;
    int32_t danach = 0;  // ticks stored after LiesHilo's time
    double zuletzt = 0;  // time of the newest tick
    ts_TickSumme summe;
    core::FileStamp tickStempel;
    // Today's one-minute bars: the closed ones before the last few at the pass summed, those,
    // the bar in progress and the next few as read.
    bool kurseOk = false;
    int32_t a = 0, kap = 0, m = 0, bis = 0;  // first slot; positions summed; positions kept in all
    ts_BarSumme vorher;
    std::array<KursSatz, ts_kVorlauf + 1 + ts_kNachlauf> nach{};
    core::FileStamp kursStempel;
};
std::vector<ts_Tag> ts_tage;
double ts_schnitt = 0;  // LiesHilo's time once it runs: later ticks are not its

ts_Tag* ts_tagVon(int16_t wp)
{
    if (wp < 1 || static_cast<size_t>(wp) >= ts_tage.size()) return nullptr;
    return &ts_tage[static_cast<size_t>(wp)];
}

void ts_merkeTicks(int16_t wp, ts_Tag& g, double jetzt)
{
    TickLaeufe* laeufe = DurchgangsTicks(wp);
    if (!laeufe) return;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    g.ptr = s.TickZeiger;
    g.cap = s.TickKapazitaet;
    if (g.cap <= 0) {
        // No ring takes ticks, and LiesTicks finds none.
        g.ticksOk = true;
        return;
    }
    const uint64_t geschrieben = TickSchreibStand(wp);
    const core::FileStamp vor = laeufe->stempel();
    ts_Bereich b;
    g.bereich = ts_jeTick(wp, g.heute, jetzt, false, [&](const TickSatz& t) { g.summe.nimm(t); }, &b);
    if (g.bereich) {
        // The range must end at the newest tick, for the ticks stored next to extend it.
        if (b.e != g.ptr) return;
        g.n = b.n;
        g.zuletzt = b.te.Datum;
    } else {
        // Only a ring without a tick of today stays open to the day's first one.
        if (b.a != 0) return;
        if (g.ptr >= 1) g.zuletzt = laeufe->tick(g.ptr).Datum;
    }
    // Ticks stored while the range was read are in neither part.
    if (TickSchreibStand(wp) != geschrieben || !(laeufe->stempel() == vor) || g.ptr != s.TickZeiger) return;
    g.tickStempel = vor;
    g.ticksOk = true;
}

void ts_merkeKurse(int16_t wp, ts_Tag& g, double jetzt)
{
    const int32_t a = SucheBar(g.heute, 1, wp);
    const int32_t e = SucheBar(jetzt, 1, wp);
    const int32_t cap = IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    if (a < 1 || e < 1 || cap <= 0) return;
    const int32_t n = e - a + 1 + (e < a ? cap : 0);
    const int32_t alle = std::min(n + ts_kNachlauf, cap);
    std::vector<KursSatz> bars;
    core::FileStamp stempel;
    if (!DurchgangsKurse(wp, 1, a, alle, cap, bars, stempel)) return;
    g.a = a;
    g.kap = cap;
    g.m = std::max(0, n - 1 - ts_kVorlauf);
    g.bis = alle;
    for (int32_t i = 0; i < alle; ++i) {
        if (i < g.m) g.vorher.nimm(bars[static_cast<size_t>(i)]);
        else g.nach[static_cast<size_t>(i - g.m)] = bars[static_cast<size_t>(i)];
    }
    g.kursStempel = stempel;
    g.kurseOk = true;
}

// The kept tick sums when they are LiesTicks' answer now, with its log line.
bool ts_gemerkteTicks(int16_t wp, double heute, double jetzt, float& tief, float& hoch, float& erster, float& letzter,
                      int32_t& volumen)
{
    const ts_Tag* g = ts_tagVon(wp);
    if (!g || !WPImTabelle(wp)) return false;
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (!g->ticksOk || g->heute != heute || core::Int(jetzt) != heute || g->zuletzt > jetzt) return false;
    if (g->ptr != s.TickZeiger || g->cap != s.TickKapazitaet) return false;
    if (g->cap > 0 && !(core::RecordFile::stampOf(TickDateiName(wp)) == g->tickStempel)) return false;
    tief = hoch = erster = letzter = 0;
    volumen = 0;
    if (!g->bereich) return true;
    Padd2(" " + OrdnerVonWP(wp) + " Sätze:" + core::Str(g->n) + " von" + core::Str(g->cap));
    tief = g->summe.lt;
    hoch = g->summe.lh;
    erster = g->summe.le;
    letzter = g->summe.ll;
    volumen = g->summe.lv;
    return true;
}

// HiLoAusKursen's answer from the kept bars; false when they do not give it.
bool ts_gemerkteKurse(int16_t wp, double heute, double jetzt, float& tief, float& hoch, float& letzter, float& erster)
{
    const ts_Tag* g = ts_tagVon(wp);
    if (!g || !g->kurseOk || g->heute != heute) return false;
    // The same searches as HiLoAusKursen, which also leave the search's state as it does.
    const int32_t a = SucheBar(heute, 1, wp);
    const int32_t e = SucheBar(jetzt, 1, wp);
    if (a < 1 || e < 1) return true;
    const int32_t cap = IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    if (cap <= 0) return true;
    const int32_t n = e - a + 1 + (e < a ? cap : 0);
    if (a != g->a || cap != g->kap || n <= g->m || n > g->bis) return false;
    if (!(core::RecordFile::stampOf(KursDateiName(wp, 1)) == g->kursStempel)) return false;
    ts_BarSumme summe = g->vorher;
    for (int32_t i = g->m; i < n; ++i) summe.nimm(g->nach[static_cast<size_t>(i - g->m)]);
    summe.ergebnis(tief, hoch, letzter, erster);
    return true;
}

}  // namespace

void MerkeTagesspanne(int16_t wp)
{
    if (!WPImTabelle(wp)) return;
    if (ts_tage.size() <= static_cast<size_t>(wp)) ts_tage.resize(static_cast<size_t>(wp) + 1);
    ts_Tag& g = ts_tage[static_cast<size_t>(wp)];
    g = ts_Tag{};
    // An external security reads nothing at LiesHilo either.
    if (WPTabelle[static_cast<size_t>(wp)].Art == wpart::Extern) return;
    g.heute = core::clock::Date();
    const double jetzt = core::clock::Now();
    // A failed read keeps nothing: LiesHilo meets the failure itself and reports it as ever.
    if (core::IgnoreErrors([&] { ts_merkeTicks(wp, g, jetzt); }) != 0) g.ticksOk = false;
    if (core::IgnoreErrors([&] { ts_merkeKurse(wp, g, jetzt); }) != 0) g.kurseOk = false;
}

void VergissTagesspannen()
{
    ts_tage.clear();
    ts_schnitt = 0;
}

void TagesspanneTick(int16_t wp, int32_t satz, const TickSatz& t, const core::FileStamp& stempel)
{
    ts_Tag* g = ts_tagVon(wp);
    if (!g || !g->ticksOk) return;
    const auto weg = [g] { g->ticksOk = false; };
    if (satz != NaechsterTickSatz(g->ptr, g->cap)) return weg();
    g->ptr = satz;
    g->tickStempel = stempel;
    // Out of order the searches' answers are not those of the sums.
    if (t.Datum + 1e-9 < g->zuletzt) return weg();
    if (ts_schnitt > 0 && t.Datum > ts_schnitt) {
        g->jenseits = true;
        // The day's first tick must still be in the ring.
        if (g->bereich && g->n + ++g->danach >= g->cap) weg();
        return;
    }
    if (g->jenseits) return weg();
    g->zuletzt = t.Datum;
    if (!g->bereich) {
        if (t.Datum < g->heute) return;
        if (core::Int(t.Datum) != g->heute) return weg();
        g->bereich = true;
    }
    g->summe.nimm(t);
    // The day's first tick must still be in the ring.
    if (++g->n >= g->cap) weg();
}

void TagesspanneKurs(int16_t wp, int16_t k, int32_t slot, const KursSatz& bar, const core::FileStamp& stempel)
{
    ts_Tag* g = ts_tagVon(wp);
    if (!g || !g->kurseOk || k != 1) return;
    g->kursStempel = stempel;
    const int32_t lage = RingRest(static_cast<int64_t>(slot) - g->a, g->kap);
    if (lage < g->m) g->kurseOk = false;
    else if (lage < g->bis) g->nach[static_cast<size_t>(lage - g->m)] = bar;
}

void LiesHilo()
{
    const uint32_t t0 = core::clock::TickCount();
    int32_t korrekturen = 0;
    const double heute = core::clock::Date();
    const double jetzt = core::clock::Now();
    ts_schnitt = jetzt;
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
        const auto line = [s](const core::RuntimeError& r) { return "F:LiesHilo" + core::Str(s) + r.text(); };
        core::StepWith(line, [&] {
            float tief = 0, hoch = 0, erster = 0, letzter = 0;
            int32_t volumen = 0;
            if (!ts_gemerkteTicks(s, heute, jetzt, tief, hoch, erster, letzter, volumen))
                LiesTicks(s, heute, jetzt, tief, hoch, erster, letzter, volumen);
            core::PumpEventsThrottled();
            // Ticks without a price leave LiesTicks' start values, which are no day range.
            if (hoch < tief) hoch = tief = 0;
            KurszeileSatz& z = KurszeilenTabelle.at(static_cast<size_t>(s));
            z.Open = erster;
            z.High = hoch;
            z.Low = tief;
        });
        core::StepWith(line, [&] {
            float tief = 0, hoch = 0, letzter = 0, erster = 0;
            if (!ts_gemerkteKurse(s, heute, jetzt, tief, hoch, letzter, erster))
                HiLoAusKursen(s, heute, jetzt, tief, hoch, letzter, erster, 1);
            KurszeileSatz& z = KurszeilenTabelle.at(static_cast<size_t>(s));
            if (hoch > z.High) {
                z.High = hoch;
                ++korrekturen;
            }
            // A day low of 0 means no tick gave one, so the bars' low stands.
            if (tief != 0 && (z.Low == 0 || tief < z.Low)) {
                z.Low = tief;
                ++korrekturen;
            }
            if (erster != 0) {
                z.Open = erster;
                ++korrekturen;
            }
        });
        // What is taken is dropped at once: a later write of the security must not reach it.
        if (ts_Tag* g = ts_tagVon(s)) *g = ts_Tag{};
    }
    VergissTagesspannen();
    Padd2("Z LiesHilo :" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
    if (korrekturen != 0) Padd2("Durch Minuten korrigiert: " + core::Str(korrekturen));
}

void pruef_kursdateien()
{
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
        if (WPTabelle[static_cast<size_t>(s)].Art == wpart::Extern) continue;
        for (int16_t k = 1; k <= 3; ++k) {
            const std::string datei = KursDateiName(s, k);
            const int64_t laenge = std::max<int64_t>(0, core::fs::FileSize(datei));
            const int64_t soll =
                static_cast<int64_t>(IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(s)].Kapazitaet) *
                static_cast<int64_t>(kKursSatzBytes);
            if (laenge != soll)
                Padd2("Falsch " + datei + core::Str(laenge) + core::Str(soll));
        }
    }
}

}  // namespace tix
