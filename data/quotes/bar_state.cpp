#include "data/quotes/bar_state.h"

#include <algorithm>
#include <array>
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
// its state (the same 108 bytes); bytes kept free up to the check sum, its last 4.
constexpr std::size_t bs_Bytes = 256;
constexpr std::size_t bs_Summe = 252;
using bs_Satz = std::array<uint8_t, bs_Bytes>;

std::unique_ptr<core::RecordFile> bs_offen;
// The folder key of each security, made once a run (a security's folder does not move while the
// retrieval runs; a moved one is written under its old key until the next start).
std::vector<uint64_t> bs_schluessel;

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

bs_Satz bs_Packe(int16_t wp)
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
                           static_cast<double>(z.GVol) - b.StartGVol};
    }
    bs_SchreibStand(w, jetzt);
    const BalkenStand* gehalten = GehaltenerBalkenStand(wp);
    w.i32(gehalten ? 1 : 0);
    bs_SchreibStand(w, gehalten ? *gehalten : BalkenStand{});
    w.skip(bs_Summe - w.pos());
    const uint32_t summe = bs_Pruefsumme(std::span<const uint8_t>(r).first(bs_Summe));
    w.i32(static_cast<int32_t>(summe));
    return r;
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
        std::vector<uint8_t> alle(static_cast<size_t>(n) * bs_Bytes, 0);
        for (int16_t wp = 1; wp <= n; ++wp)
            if (bs_Da(wp)) {
                const bs_Satz r = bs_Packe(wp);
                std::copy(r.begin(), r.end(), alle.begin() + static_cast<std::ptrdiff_t>((wp - 1) * bs_Bytes));
            }
        f->writeRun(1, alle);
        bs_offen = std::move(f);
    } catch (const core::RuntimeError& e) {
        bs_Fehler(e);
    }
}

void NotiereBalkenStand(int16_t wp)
{
    if (!bs_offen || !bs_Da(wp)) return;
    try {
        const bs_Satz r = bs_Packe(wp);
        bs_offen->write(wp, r);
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
            const int64_t saetze = std::min<int64_t>(f.countAtOpen(), n);
            alle.resize(static_cast<size_t>(std::max<int64_t>(saetze, 0)) * bs_Bytes);
            if (saetze > 0) f.readRun(1, alle);
        }) != 0)
        return;
    int kaputt = 0;
    for (int16_t wp = 1; wp <= n && static_cast<size_t>(wp) * bs_Bytes <= alle.size(); ++wp) {
        if (!bs_Da(wp)) continue;
        const std::span<const uint8_t> r(alle.data() + static_cast<size_t>(wp - 1) * bs_Bytes, bs_Bytes);
        if (std::all_of(r.begin(), r.end(), [](uint8_t c) { return c == 0; })) continue;
        core::FieldReader l(r);
        const auto lo = static_cast<uint32_t>(l.i32());
        const auto hi = static_cast<uint32_t>(l.i32());
        BalkenStand s = bs_LiesStand(l);
        s.datei = pfad;
        const bool mitGehalten = l.i32() == 1;
        BalkenStand gehalten = bs_LiesStand(l);
        gehalten.datei = pfad;
        l.skip(bs_Summe - l.pos());
        const auto summe = static_cast<uint32_t>(l.i32());
        if (summe != bs_Pruefsumme(r.first(bs_Summe))) {
            ++kaputt;
            VerwirfBalkenStand(wp, pfad, "seine Prüfsumme stimmt nicht");
            continue;
        }
        // A record of another security (one added or removed before this one since) is not its.
        if ((static_cast<uint64_t>(hi) << 32 | lo) != bs_SchluesselVon(wp)) continue;
        std::string grund;
        if (!PruefeBalkenStand(s, grund) || (mitGehalten && !PruefeBalkenStand(gehalten, grund))) {
            VerwirfBalkenStand(wp, pfad, grund);
            continue;
        }
        if (mitGehalten) MerkeGehaltenenBalkenStand(wp, gehalten);
        const BalkenStand* merk = GemerkterBalkenStand(wp);
        if (merk && merk->tickZeit > s.tickZeit) continue;
        MerkeBalkenStand(wp, s);
    }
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
        const std::span<const uint8_t> r(alle.data() + p, bs_Bytes);
        if (std::all_of(r.begin(), r.end(), [](uint8_t c) { return c == 0; })) continue;
        core::FieldReader l(r);
        l.skip(8);
        const double zeit = bs_LiesStand(l).tickZeit;
        // A note kept for a later span may hold a newer tick than the run with the clock set back.
        const bool mitGehalten = l.i32() == 1;
        const double gehalten = bs_LiesStand(l).tickZeit;
        l.skip(bs_Summe - l.pos());
        if (static_cast<uint32_t>(l.i32()) != bs_Pruefsumme(r.first(bs_Summe))) return std::nullopt;
        neuester = std::max({neuester, zeit, mitGehalten ? gehalten : 0.0});
    }
    return neuester;
}

}  // namespace tix
