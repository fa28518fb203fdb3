#include "data/quotes/bar_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr const char* bs_Datei = "laufbalk.dat";
// key 8; the bars' state: tick slot 4, tick time 8, three bars of 32; 4 marking a kept note and
// its state (the same 108 bytes); 4 of marks, bit k-1 for the bar of interval k whose ticks carried
// volume, bit k+2 for the kept note's, bit k+5 for a bar whose open's time follows; the open's
// time of each bar (3 times 4, seconds before the bar's end); a record written before the marks
// holds 0 there; bytes kept free, the note's number in its security's run of notes (4) and the
// check sum, its last 4.
constexpr std::size_t bs_Bytes = 256;
constexpr std::size_t bs_Folge = 248;
constexpr std::size_t bs_Summe = 252;
using bs_Satz = std::array<uint8_t, bs_Bytes>;

std::unique_ptr<core::RecordFile> bs_offen;
// The folder key of each security, made once a run (a security's folder does not move while the
// retrieval runs; a moved one is written under its old key until the next start).
std::vector<uint64_t> bs_schluessel;
// The number of each security's newest note. A security has two records, 2wp-1 and 2wp, and its
// notes go into them in turn, into the file's mapping without a system call each: a kill while
// one is being stored leaves the other whole, a call older, which the next start joins with the
// ticks stored after it as it would the newer.
std::vector<uint32_t> bs_folge;

int64_t bs_SatzVon(int16_t wp, uint32_t folge) { return 2 * int64_t(wp) - 1 + (folge & 1u); }

uint64_t bs_Hash(std::string_view s)
{
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint32_t bs_Pruefsumme(std::span<const uint8_t> b)
{
    uint32_t h = 2166136261u;
    for (const uint8_t c : b) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

uint64_t bs_SchluesselVon(int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    if (su < bs_schluessel.size() && bs_schluessel[su] != 0) return bs_schluessel[su];
    const uint64_t k = bs_Hash(OrdnerSchluessel(OrdnerVonWP(wp))) | 1;
    if (bs_schluessel.size() <= su) bs_schluessel.resize(su + 1, 0);
    bs_schluessel[su] = k;
    return k;
}

// The open's time as seconds before the bar's end, in a float: rounded so that the time read back
// is never later than the open's, so no later tick of the bar is taken for an older one.
float bs_SekundenVorEnde(double ende, double openZeit)
{
    float f = static_cast<float>(std::max(0.0, (ende - openZeit) * 86400.0));
    // The reader's own sum decides; a float step or two at most.
    while (ende - static_cast<double>(f) / 86400.0 > openZeit) f = std::nextafter(f, HUGE_VALF);
    return f;
}

double bs_TickZeit(int16_t wp, int32_t satz)
{
    if (satz < 1) return 0;
    if (const TickSatz* t = GeschriebenerTick(wp, satz)) return t->Datum;
    if (const double t = GelesenerNeuesterTick(wp, satz); t > 0) return t;
    double zeit = 0;
    core::Quiet([&] { zeit = tick_zeit(wp, satz); });
    return zeit;
}

void bs_SchreibStand(core::FieldWriter& w, const BalkenStand& s)
{
    w.i32(s.tickSatz);
    w.f64(s.tickZeit);
    for (size_t k = 1; k <= 3; ++k) {
        const BalkenStand::Balken& b = s.balken[k];
        w.f64(b.ende);
        w.f32(b.open);
        w.f32(b.hoch);
        w.f32(b.tief);
        w.f32(b.schluss);
        w.f64(b.volumen);
    }
}

BalkenStand bs_LiesStand(core::FieldReader& l)
{
    BalkenStand s;
    s.tickSatz = l.i32();
    s.tickZeit = l.f64();
    for (size_t k = 1; k <= 3; ++k) {
        BalkenStand::Balken& b = s.balken[k];
        b.ende = l.f64();
        b.open = l.f32();
        b.hoch = l.f32();
        b.tief = l.f32();
        b.schluss = l.f32();
        b.volumen = l.f64();
    }
    return s;
}

bs_Satz bs_Packe(int16_t wp, uint32_t folge)
{
    const auto su = static_cast<size_t>(wp);
    const WPSatz& ws = WPTabelle[su];
    const KurszeileSatz& z = KurszeilenTabelle[su];
    bs_Satz r{};
    core::FieldWriter w(r);
    const uint64_t key = bs_SchluesselVon(wp);
    w.i32(static_cast<int32_t>(key & 0xffffffffu));
    w.i32(static_cast<int32_t>(key >> 32));
    BalkenStand jetzt;
    jetzt.tickSatz = ws.TickKapazitaet > 0 ? ws.TickZeiger : 0;
    jetzt.tickZeit = bs_TickZeit(wp, jetzt.tickSatz);
    for (size_t k = 1; k <= 3; ++k) {
        const AktBalkenSatz& b = AktBalken[k][su];
        jetzt.balken[k] = {su < NaechsteZeit[k].size() ? NaechsteZeit[k][su] : 0.0, b.Open, b.High, b.Low, b.Schluss,
                           static_cast<double>(z.GVol) - b.StartGVol, b.MitVolumen, b.OpenZeit};
    }
    bs_SchreibStand(w, jetzt);
    const BalkenStand* gehalten = GehaltenerBalkenStand(wp);
    w.i32(gehalten ? 1 : 0);
    bs_SchreibStand(w, gehalten ? *gehalten : BalkenStand{});
    int32_t marken = 0;
    std::array<float, 4> vorEnde{};
    for (size_t k = 1; k <= 3; ++k) {
        const BalkenStand::Balken& b = jetzt.balken[k];
        if (b.mitVolumen) marken |= 1 << (k - 1);
        if (gehalten && gehalten->balken[k].mitVolumen) marken |= 1 << (k + 2);
        if (b.openZeit > 0 && b.ende > 0 && b.openZeit <= b.ende + kBalkenRundung) {
            marken |= 1 << (k + 5);
            vorEnde[k] = bs_SekundenVorEnde(b.ende, b.openZeit);
        }
    }
    w.i32(marken);
    for (size_t k = 1; k <= 3; ++k) w.f32(vorEnde[k]);
    w.skip(bs_Folge - w.pos());
    w.i32(static_cast<int32_t>(folge));
    const uint32_t summe = bs_Pruefsumme(std::span<const uint8_t>(r).first(bs_Summe));
    w.i32(static_cast<int32_t>(summe));
    return r;
}

// One record as read: empty (never written) gives nothing.
struct bs_Gelesen {
    bool summeStimmt = false;
    uint64_t schluessel = 0;
    uint32_t folge = 0;
    BalkenStand stand;
    bool mitGehalten = false;
    BalkenStand gehalten;
};

std::optional<bs_Gelesen> bs_Lies(std::span<const uint8_t> r)
{
    if (std::all_of(r.begin(), r.end(), [](uint8_t c) { return c == 0; })) return std::nullopt;
    bs_Gelesen g;
    core::FieldReader l(r);
    const auto lo = static_cast<uint32_t>(l.i32());
    const auto hi = static_cast<uint32_t>(l.i32());
    g.schluessel = static_cast<uint64_t>(hi) << 32 | lo;
    g.stand = bs_LiesStand(l);
    g.mitGehalten = l.i32() == 1;
    g.gehalten = bs_LiesStand(l);
    const int32_t marken = l.i32();
    for (size_t k = 1; k <= 3; ++k) {
        BalkenStand::Balken& b = g.stand.balken[k];
        b.mitVolumen = (marken & (1 << (k - 1))) != 0;
        g.gehalten.balken[k].mitVolumen = (marken & (1 << (k + 2))) != 0;
        const float vorEnde = l.f32();
        // A value no time can give counts as not known.
        if ((marken & (1 << (k + 5))) != 0 && std::isfinite(vorEnde) && vorEnde >= 0 && b.ende > 0)
            b.openZeit = b.ende - static_cast<double>(vorEnde) / 86400.0;
    }
    l.skip(bs_Folge - l.pos());
    g.folge = static_cast<uint32_t>(l.i32());
    g.summeStimmt = static_cast<uint32_t>(l.i32()) == bs_Pruefsumme(r.first(bs_Summe));
    return g;
}

bool bs_Da(int16_t wp)
{
    const auto su = static_cast<size_t>(wp);
    return wp >= 1 && su < WPTabelle.size() && su < KurszeilenTabelle.size() && su < AktBalken[1].size() &&
           su < AktBalken[2].size() && su < AktBalken[3].size() && WPTabelle[su].Art == wpart::Normal;
}

void bs_Fehler(const core::RuntimeError& e)
{
    bs_offen.reset();
    Padd2("F:laufbalk " + std::string(e.what()));
    DateiNichtGeschrieben(BalkenStandPfad(), e.number());
}

}  // namespace

std::string BalkenStandPfad() { return Basispfad + bs_Datei; }

std::string OrdnerSchluessel(const std::string& ordner)
{
    std::string p = core::StoredToPath(core::PathToStored(ordner));
    while (!p.empty() && p.back() == '/') p.pop_back();
    return core::Cp1252Upper(p);
}

void BalkenStandStarten()
{
    bs_offen.reset();
    bs_schluessel.clear();
    const int16_t n = WPAnzahl[0];
    // A client shares the server's program folder and stores no bar of its own.
    if (n < 1 || ServerModus == 2) return;
    try {
        auto f = std::make_unique<core::RecordFile>(BalkenStandPfad(), bs_Bytes);
        // Each security's first note in its second record, the first left empty.
        bs_folge.assign(static_cast<size_t>(n) + 1, 1);
        std::vector<uint8_t> alle(2 * static_cast<size_t>(n) * bs_Bytes, 0);
        for (int16_t wp = 1; wp <= n; ++wp)
            if (bs_Da(wp)) {
                const bs_Satz r = bs_Packe(wp, 1);
                std::copy(r.begin(), r.end(), alle.begin() + static_cast<std::ptrdiff_t>((bs_SatzVon(wp, 1) - 1) * int64_t(bs_Bytes)));
            }
        f->writeRun(1, alle);
        // Unmapped (a full disk) the notes are written plainly, whole records each.
        f->mapForWritingInPieces(2 * int64_t(n));
        bs_offen = std::move(f);
    } catch (const core::RuntimeError& e) {
        bs_Fehler(e);
    }
}

void NotiereBalkenStand(int16_t wp)
{
    if (!bs_offen || !bs_Da(wp)) return;
    try {
        const auto su = static_cast<size_t>(wp);
        if (bs_folge.size() <= su) bs_folge.resize(su + 1, 1);
        const uint32_t folge = ++bs_folge[su];
        const bs_Satz r = bs_Packe(wp, folge);
        bs_offen->write(bs_SatzVon(wp, folge), r);
    } catch (const core::RuntimeError& e) {
        bs_Fehler(e);
    }
}

void BalkenStandBeenden() { bs_offen.reset(); }

void LiesBalkenStandDatei()
{
    const std::string pfad = BalkenStandPfad();
    if (!core::fs::IsFile(pfad)) return;
    const int16_t n = WPAnzahl[0];
    std::vector<uint8_t> alle;
    int64_t bytes = 0;
    if (core::Quiet([&] {
            core::RecordFile f(pfad, bs_Bytes, core::RecordFile::Mode::Read);
            bytes = f.bytesAtOpen();
            const int64_t saetze = std::min<int64_t>(f.countAtOpen(), 2 * int64_t(n));
            alle.resize(static_cast<size_t>(std::max<int64_t>(saetze, 0)) * bs_Bytes);
            if (saetze > 0) f.readRun(1, alle);
        }) != 0)
        return;
    int kaputt = 0;
    // Each retrieval start writes a record with its key and check sum for every security whose
    // bars it notes: a file that holds none (empty, or NUL bytes only) lost its notes.
    bool notiert = false, leer = true;
    for (int16_t wp = 1; wp <= n && !notiert; ++wp) notiert = bs_Da(wp);
    for (int16_t wp = 1; wp <= n && bs_SatzVon(wp, 0) * int64_t(bs_Bytes) <= static_cast<int64_t>(alle.size()); ++wp) {
        if (!bs_Da(wp)) continue;
        // The newer of the security's two notes whose check sum holds: the other may have been
        // cut by a kill while it was being stored.
        std::optional<bs_Gelesen> neuer;
        bool verletzt = false;
        for (const uint32_t platz : {0u, 1u}) {
            const int64_t satz = bs_SatzVon(wp, platz);
            if (satz * int64_t(bs_Bytes) > static_cast<int64_t>(alle.size())) continue;
            const auto g = bs_Lies(std::span<const uint8_t>(alle.data() + static_cast<size_t>(satz - 1) * bs_Bytes, bs_Bytes));
            if (!g) continue;
            leer = false;
            if (!g->summeStimmt) {
                verletzt = true;
                continue;
            }
            if (!neuer || static_cast<int32_t>(g->folge - neuer->folge) > 0) neuer = g;
        }
        if (!neuer) {
            if (verletzt) {
                ++kaputt;
                VerwirfBalkenStand(wp, pfad, "seine Prüfsumme stimmt nicht");
            }
            continue;
        }
        // A record of another security (one added or removed before this one since) is not its.
        if (neuer->schluessel != bs_SchluesselVon(wp)) continue;
        BalkenStand s = neuer->stand;
        s.datei = pfad;
        const bool mitGehalten = neuer->mitGehalten;
        BalkenStand gehalten = neuer->gehalten;
        gehalten.datei = pfad;
        std::string grund;
        if (!PruefeBalkenStand(s, grund) || (mitGehalten && !PruefeBalkenStand(gehalten, grund))) {
            VerwirfBalkenStand(wp, pfad, grund);
            continue;
        }
        if (mitGehalten) MerkeGehaltenenBalkenStand(wp, gehalten);
        const BalkenStand* merk = GemerkterBalkenStand(wp);
        if (merk && merk->tickZeit > s.tickZeit) {
            // merkkurs.da3 noted ticks stored after the last note here (an end's last quotes); its
            // text holds no open's time and no volume mark: a bar both note with the same end and
            // open has the time and mark noted here.
            BalkenStand m = *merk;
            for (size_t k = 1; k <= 3; ++k) {
                BalkenStand::Balken& b = m.balken[k];
                const BalkenStand::Balken& h = s.balken[k];
                if (!(h.open > 0) || h.open != b.open || std::fabs(h.ende - b.ende) > 0.5 / 86400.0) continue;
                b.openZeit = h.openZeit;
                b.mitVolumen = b.mitVolumen || h.mitVolumen;
            }
            MerkeBalkenStand(wp, m);
            continue;
        }
        MerkeBalkenStand(wp, s);
    }
    if (notiert && leer && bytes % static_cast<int64_t>(bs_Bytes) == 0)
        VerwirfBalkenStand(0, pfad, bytes == 0 ? "sie ist leer" : "sie enthält keinen Eintrag, nur Nullbytes");
    // A file cut inside a record, or grown by bytes no record holds.
    if (bytes % static_cast<int64_t>(bs_Bytes) != 0 && kaputt == 0)
        VerwirfBalkenStand(0, pfad, core::StrTrim(static_cast<int32_t>(bytes % static_cast<int64_t>(bs_Bytes))) +
                                        " Bytes am Ende gehören zu keinem Eintrag");
}

std::optional<double> NeuesterNotierterTick()
{
    const std::string pfad = BalkenStandPfad();
    if (!core::fs::IsFile(pfad)) return std::nullopt;
    std::vector<uint8_t> alle;
    if (core::Quiet([&] {
            core::RecordFile f(pfad, bs_Bytes, core::RecordFile::Mode::Read);
            if (f.bytesAtOpen() % static_cast<int64_t>(bs_Bytes) != 0) core::raiseError(62);
            alle.resize(static_cast<size_t>(f.countAtOpen()) * bs_Bytes);
            if (!alle.empty()) f.readRun(1, alle);
        }) != 0)
        return std::nullopt;
    double neuester = 0;
    for (size_t p = 0; p + bs_Bytes <= alle.size(); p += bs_Bytes) {
        const auto g = bs_Lies(std::span<const uint8_t>(alle.data() + p, bs_Bytes));
        if (!g) continue;
        // A record cut by a kill may have held the newest tick: the rings tell it then.
        if (!g->summeStimmt) return std::nullopt;
        // A note kept for a later span may hold a newer tick than the run with the clock set back.
        neuester = std::max({neuester, g->stand.tickZeit, g->mitGehalten ? g->gehalten.tickZeit : 0.0});
    }
    return neuester;
}

}  // namespace tix
