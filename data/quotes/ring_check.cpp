#include "data/quotes/ring_check.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tix {
namespace {

constexpr double rcGrenze = 1e18;         // no price, volume or count of a ring comes near it
constexpr double rcErsterTag = 25569;     // 1970-01-01: no quote feed stamped a tick before it
constexpr double rcLetzterTag = 2958465;  // 9999-12-31
constexpr double rcRueckschritt = kTickRueckschrittTage;
// The prices of one bar lie within three decades of each other; floats read from junk bytes
// scatter over seventy.
constexpr float rcPreisSpanne = 1000;
constexpr int64_t rcBlock = 4096;   // records read and mended at once
constexpr int64_t rcProben = 4;     // records looked at across the ring besides the writer's last and next

bool rcZahl(double v) { return std::isfinite(v) && std::fabs(v) < rcGrenze; }

// A tick a writer can have stored: an empty slot is zeros throughout; a tick carries a time of
// the quote feeds' calendar, and an ordinary security's price and volume are not negative.
bool rcTickMoeglich(std::span<const uint8_t> b, bool normal)
{
    const TickSatz t = UnpackTickSatz(b);
    if (t.Datum == 0) return t.Kurs == 0 && t.Volumen == 0;
    if (!rcZahl(t.Kurs) || !rcZahl(t.Volumen) || !std::isfinite(t.Datum)) return false;
    if (t.Datum < rcErsterTag || t.Datum > rcLetzterTag) return false;
    return !normal || (t.Kurs >= 0 && t.Volumen >= 0);
}

// a <= b but for the rounding of a float.
bool rcHoechstens(float a, float b) { return a <= b + std::fabs(b) * 1e-6f; }

// A bar an ordinary security's ticks can give: open and last within low and high (a price of 0
// holds none), its prices of one size, its volume not negative. A combination's fields hold
// legs and differences of other kinds: they only need to be numbers.
bool rcBarMoeglich(std::span<const uint8_t> b, bool normal)
{
    const KursSatz k = UnpackKursSatz(b);
    for (int i = 0; i < 12; ++i)
        if (!rcZahl(k.Feld(i))) return false;
    if (!normal || k.leer()) return true;
    if (k.IntVol < 0) return false;
    if (k.High != 0 && k.Low != 0 && !rcHoechstens(k.Low, k.High)) return false;
    for (const float p : {k.Last, k.Open}) {
        if (p == 0) continue;
        if ((k.High != 0 && !rcHoechstens(p, k.High)) || (k.Low != 0 && !rcHoechstens(k.Low, p))) return false;
    }
    float klein = 0, gross = 0;
    for (const float p : {k.Last, k.High, k.Low, k.Open}) {
        if (p == 0) continue;
        klein = klein == 0 ? std::fabs(p) : std::min(klein, std::fabs(p));
        gross = std::max(gross, std::fabs(p));
    }
    return gross <= klein * rcPreisSpanne;
}

bool rcLeer(std::span<const uint8_t> b)
{
    return std::all_of(b.begin(), b.end(), [](uint8_t x) { return x == 0; });
}

struct rcRing {
    std::string datei;
    std::string art;  // "Tickdatei", "Kursdatei"
    std::size_t satz;
    int32_t kapazitaet;
    int32_t probe;  // a record the writer stored last or next
    std::function<bool(std::span<const uint8_t>)> moeglich;
    bool tickring = false;  // read through the security's pass, which the pointer search goes on with
    int16_t intervall = 0;  // of a bar file, read through the pass that reads it next
};

std::string rcName(int16_t wp) { return PfadTeil(OrdnerVonWP(wp), 1, 0); }

// Tick x between the kept ticks p before and n after it in the file: out of the ring's order
// when it is older than p and newer than n where the ring turns from its newest to its oldest
// tick between them, or outside p .. n anywhere else (each by more than the step back allowed).
bool rcAusserReihe(double p, double x, double n)
{
    if (p <= n + rcRueckschritt) return x + rcRueckschritt < p || x > n + rcRueckschritt;
    return x + rcRueckschritt < p && x > n + rcRueckschritt;
}

// The records of the ring no writer stored: those no writer can store, and in a tick ring those
// that break its order of time on their own.
struct rcUrteil {
    std::vector<bool> weg;
    int64_t anzahl = 0;  // records refused
    int64_t belegt = 0;  // records not empty
};

rcUrteil rcUrteilen(const rcRing& r, int64_t saetze)
{
    rcUrteil u;
    u.weg.assign(static_cast<std::size_t>(saetze), false);
    struct Tick {
        int64_t satz;
        double zeit;
    };
    std::vector<Tick> anfang;  // the first two kept ticks, the neighbours of the last ones
    std::optional<Tick> a, b;
    const auto verwerfen = [&](int64_t satz) {
        u.weg[static_cast<std::size_t>(satz - 1)] = true;
        ++u.anzahl;
    };
    const auto folgt = [&](const Tick& c) {
        if (anfang.size() < 2) anfang.push_back(c);
        if (a && b) {
            if (rcAusserReihe(a->zeit, b->zeit, c.zeit)) verwerfen(b->satz);
            else a = b;
            b = c;
        } else if (!a) a = c;
        else b = c;
    };
    core::RecordFile f(r.datei, r.satz, core::RecordFile::Mode::Read);
    std::vector<uint8_t> block;
    for (int64_t von = 1; von <= saetze; von += rcBlock) {
        const int64_t n = std::min(rcBlock, saetze - von + 1);
        block.assign(static_cast<std::size_t>(n) * r.satz, 0);
        f.readRun(von, block);
        for (int64_t i = 0; i < n; ++i) {
            const std::span<const uint8_t> rec(block.data() + i * r.satz, r.satz);
            if (rcLeer(rec)) continue;
            ++u.belegt;
            if (!r.moeglich(rec)) verwerfen(von + i);
            else if (r.tickring) folgt({von + i, UnpackTickSatz(rec).Datum});
        }
    }
    // The file goes round: the last kept ticks lie between the ones before them and the first.
    if (a && b && anfang.size() == 2 && anfang[0].satz != a->satz && anfang[0].satz != b->satz) {
        if (rcAusserReihe(a->zeit, b->zeit, anfang[0].zeit)) verwerfen(b->satz);
        else a = b;
        if (rcAusserReihe(a->zeit, anfang[0].zeit, anfang[1].zeit)) verwerfen(anfang[0].satz);
    }
    return u;
}

// The refused records blanked in place, a block at a time; each block's refused bytes go to the
// ring's kept-aside file before the block is written back, so nothing is lost and a ring of any
// capacity costs one block of memory.
void rcBlanke(const rcRing& r, int64_t saetze, const std::vector<bool>& weg)
{
    core::RecordFile f(r.datei, r.satz, core::RecordFile::Mode::ReadWrite);
    std::vector<uint8_t> b;
    for (int64_t von = 1; von <= saetze; von += rcBlock) {
        const int64_t n = std::min(rcBlock, saetze - von + 1);
        if (std::none_of(weg.begin() + (von - 1), weg.begin() + (von - 1 + n), [](bool x) { return x; })) continue;
        b.assign(static_cast<std::size_t>(n) * r.satz, 0);
        f.readRun(von, b);
        std::string beiseite;
        for (int64_t i = 0; i < n; ++i) {
            if (!weg[static_cast<std::size_t>(von - 1 + i)]) continue;
            const std::span<uint8_t> rec(b.data() + i * r.satz, r.satz);
            beiseite.append(reinterpret_cast<const char*>(rec.data()), r.satz);
            std::fill(rec.begin(), rec.end(), uint8_t{0});
        }
        BeiseiteAnhaengen(r.datei, beiseite);
        f.writeRun(von, b);
    }
}

// The file as found is kept aside whole, and the ring written anew: the first `nehmen` records of
// the file kept aside, then empty ones up to `saetze` records, copied a block at a time. Returns
// where the file was kept; empty when it could not be moved, and the file stays as it was.
std::string rcNeuSchreiben(const rcRing& r, int64_t nehmen, int64_t saetze)
{
    const std::string ablage = Beiseitelegen(r.datei);
    if (ablage.empty()) return ablage;
    core::RecordFile alt(ablage, r.satz, core::RecordFile::Mode::Read);
    core::RecordFile neu(r.datei, r.satz, core::RecordFile::Mode::ReadWrite);
    std::vector<uint8_t> b;
    for (int64_t von = 1; von <= saetze; von += rcBlock) {
        const int64_t n = std::min(rcBlock, saetze - von + 1);
        b.assign(static_cast<std::size_t>(n) * r.satz, 0);
        if (von <= nehmen) alt.readRun(von, std::span<uint8_t>(b).first(static_cast<std::size_t>(std::min(n, nehmen - von + 1)) * r.satz));
        neu.writeRun(von, b);
    }
    return ablage;
}

void rcPruefe(int16_t wp, const rcRing& r)
{
    if (r.kapazitaet < 1) return;
    // One open gives the length and the records to look at; the tick ring's is the pass's,
    // which the pointer search goes on with.
    TickLaeufe* laeufe = nullptr;
    core::RecordFile* geteilt = nullptr;
    std::optional<core::RecordFile> f;
    const auto oeffnen = [&] {
        laeufe = nullptr;
        geteilt = nullptr;
        f.reset();
        if (r.tickring) laeufe = DurchgangsTicks(wp);
        else if (r.intervall > 0) geteilt = DurchgangsKursdatei(wp, r.intervall);
        if (!laeufe && !geteilt) f.emplace(r.datei, r.satz, core::RecordFile::Mode::Read);
    };
    try {
        oeffnen();
    } catch (const core::RuntimeError&) {
        if (core::fs::IsFile(r.datei)) throw;
        // The ring's file is gone with its quotes; the writer makes it anew.
        if (!core::fs::Exists(r.datei))
            DateiBeschaedigt(r.datei, "Die " + r.art + " " + r.datei + " des Wertpapiers " + rcName(wp) +
                                          " fehlt: ihre Kurse sind verloren, der Ring beginnt leer.");
        return;
    }
    const auto laengeJetzt = [&] { return laeufe ? laeufe->bytesBeimOeffnen() : geteilt ? geteilt->bytesAtOpen() : f->bytesAtOpen(); };
    const int64_t laenge = laengeJetzt();
    const std::string wo = "Die " + r.art + " " + r.datei + " des Wertpapiers " + rcName(wp);
    const auto satz = static_cast<int64_t>(r.satz);
    const int64_t saetze = laenge / satz;
    const int64_t soll = r.kapazitaet;
    if (laenge == 0) {
        DateiBeschaedigt(r.datei, wo + " ist leer: ihre Kurse sind verloren, der Ring wird neu gefüllt.");
        return;
    }
    const bool halb = laenge % satz != 0;
    const bool kurz = saetze < soll;
    // Far longer, or longer by bytes that are no whole record (which no writer leaves): what
    // lies past the capacity is none of the ring's.
    const bool lang = laenge > soll * satz && (halb || laenge > 2 * soll * satz + (1 << 20));
    if (kurz || lang) {
        // The ring keeps its whole records up to its capacity. A bar ring's slots past them read
        // as empty bars until the writer reaches them; the pointer search takes a tick ring's
        // capacity from the records left, so that no empty stretch lies between its ticks.
        const int64_t bleiben = std::min(saetze, soll);
        f.reset();
        const std::string ablage = rcNeuSchreiben(r, bleiben, bleiben);
        DurchgangVergessen(wp);
        oeffnen();
        const std::string aufbewahrt = ablage.empty() ? "" : "; sie ist als " + ablage + " aufbewahrt";
        if (kurz)
            DateiBeschaedigt(r.datei, wo + " ist gekürzt: sie hält nur" + core::Str(saetze) + " der" + core::Str(soll) +
                                          " Sätze ihrer Kapazität" + (halb ? " und endet in einem halben Satz" : "") +
                                          "; die fehlenden Kurse sind verloren" + aufbewahrt + ".");
        else
            DateiBeschaedigt(r.datei, wo + " ist mit" + core::Str(laenge) +
                                          (halb ? " Bytes länger als ihre Kapazität und endet in einem halben Satz"
                                                : " Bytes weit länger als ihre Kapazität") +
                                          (!ablage.empty() ? aufbewahrt + ", der Ring behält seine" + core::Str(soll) + " Sätze."
                                                           : " und wird nur so weit gelesen."));
    }
    const int64_t lesbar = std::min(laengeJetzt() / satz, soll);
    // A file shorter than one record holds nothing to look at; the writer fills it from slot 1.
    if (lesbar < 1) return;
    bool verdacht = false;
    {
        std::vector<uint8_t> rec(r.satz);
        std::vector<int64_t> proben{r.probe, static_cast<int64_t>(r.probe) % lesbar + 1};
        for (int64_t i = 0; i < rcProben; ++i) proben.push_back(1 + i * lesbar / rcProben);
        std::ranges::sort(proben);
        // The ticks looked at, in the file's order: a sound ring's times fall back once at most
        // (from its newest tick to its oldest) on the way round.
        std::vector<double> zeiten;
        for (std::size_t i = 0; i < proben.size(); ++i) {
            const int64_t n = proben[i];
            if (n < 1 || n > lesbar || (i > 0 && n == proben[i - 1])) continue;
            if (laeufe) std::ranges::copy(laeufe->saetze(static_cast<int32_t>(n), 1), rec.begin());
            else if (geteilt) geteilt->read(n, rec);
            else f->read(n, rec);
            if (!r.moeglich(rec)) verdacht = true;
            else if (r.tickring && !rcLeer(rec)) zeiten.push_back(UnpackTickSatz(rec).Datum);
        }
        int rueckwaerts = 0;
        for (std::size_t i = 0; zeiten.size() > 2 && i < zeiten.size(); ++i)
            rueckwaerts += zeiten[(i + 1) % zeiten.size()] + rcRueckschritt < zeiten[i];
        verdacht = verdacht || rueckwaerts > 1;
    }
    f.reset();
    if (!verdacht) return;
    const rcUrteil u = rcUrteilen(r, lesbar);
    if (u.anzahl == 0) return;
    DurchgangVergessen(wp);
    // A ring most of whose records no writer stored is junk as a whole: what reads as sound in
    // it is chance.
    if (u.anzahl * 2 > u.belegt) {
        const std::string ablage = rcNeuSchreiben(r, 0, lesbar);
        DurchgangVergessen(wp);
        DateiBeschaedigt(r.datei, wo + " hält keine Kurse:" + core::Str(u.anzahl) + " ihrer" + core::Str(u.belegt) +
                                      " belegten Sätze kann kein Schreiber gespeichert haben" +
                                      (ablage.empty() ? "." : "; sie ist als " + ablage + " aufbewahrt, der Ring beginnt leer."));
        return;
    }
    rcBlanke(r, lesbar, u.weg);
    DurchgangVergessen(wp);
    DateiBeschaedigt(r.datei, wo + " enthielt" + core::Str(u.anzahl) + " unmögliche Sätze; sie sind gelöscht und in " +
                                  VerworfenName(r.datei) + " aufbewahrt.");
}

}  // namespace

void PruefeRingdateien(int16_t wp)
{
    if (!WPImTabelle(wp)) return;
    const WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
    const bool normal = s.Art == wpart::Normal;
    core::Step("PruefeRingdateien ", [&] {
        rcPruefe(wp, {TickDateiName(wp), "Tickdatei", kTickSatzBytes, s.TickKapazitaet, s.TickZeiger,
                      [normal](std::span<const uint8_t> b) { return rcTickMoeglich(b, normal); }, true});
    });
    for (int16_t k = 1; k <= 3; ++k) {
        const IntervallSatz& iv = IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)];
        const int32_t vorher = iv.Zeiger > 1 ? iv.Zeiger - 1 : iv.Kapazitaet;
        core::Step("PruefeRingdateien ", [&] {
            rcPruefe(wp, {KursDateiName(wp, k), "Kursdatei", kKursSatzBytes, iv.Kapazitaet, vorher,
                          [normal](std::span<const uint8_t> b) { return rcBarMoeglich(b, normal); }, false, k});
        });
    }
}

}  // namespace tix
