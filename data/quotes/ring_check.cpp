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

constexpr double rcGrenze = 1e18;        // no price, volume or count of a ring comes near it
constexpr double rcLetzterTag = 2958465;  // 9999-12-31
constexpr int64_t rcBlock = 4096;         // records read and mended at once

bool rcZahl(double v) { return std::isfinite(v) && std::fabs(v) < rcGrenze; }

bool rcTickMoeglich(std::span<const uint8_t> b)
{
    const TickSatz t = UnpackTickSatz(b);
    return rcZahl(t.Kurs) && rcZahl(t.Volumen) && std::isfinite(t.Datum) && t.Datum >= 0 && t.Datum <= rcLetzterTag;
}

bool rcBarMoeglich(std::span<const uint8_t> b)
{
    const KursSatz k = UnpackKursSatz(b);
    for (int i = 0; i < 12; ++i)
        if (!rcZahl(k.Feld(i))) return false;
    return true;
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

// Records no writer stored are blanked in place, a block at a time; each block's refused bytes
// go to the ring's kept-aside file before the block is written back, so nothing is lost and a
// ring of any capacity costs one block of memory.
int64_t rcBlankeUnmoegliche(const rcRing& r, int64_t saetze)
{
    int64_t weg = 0;
    core::RecordFile f(r.datei, r.satz, core::RecordFile::Mode::ReadWrite);
    std::vector<uint8_t> b;
    for (int64_t von = 1; von <= saetze; von += rcBlock) {
        const int64_t n = std::min(rcBlock, saetze - von + 1);
        b.assign(static_cast<std::size_t>(n) * r.satz, 0);
        f.readRun(von, b);
        std::string beiseite;
        for (int64_t i = 0; i < n; ++i) {
            std::span<uint8_t> rec(b.data() + i * r.satz, r.satz);
            if (r.moeglich(rec)) continue;
            beiseite.append(reinterpret_cast<const char*>(rec.data()), r.satz);
            std::fill(rec.begin(), rec.end(), uint8_t{0});
        }
        if (beiseite.empty()) continue;
        BeiseiteAnhaengen(r.datei, beiseite);
        f.writeRun(von, b);
        weg += static_cast<int64_t>(beiseite.size() / r.satz);
    }
    return weg;
}

// A ring file far longer than its capacity is kept aside whole; its first capacity records
// become the ring again, copied a block at a time. Returns where the file was kept.
std::string rcKuerzen(const rcRing& r)
{
    const std::string ablage = Beiseitelegen(r.datei);
    if (ablage.empty()) return ablage;
    core::RecordFile alt(ablage, r.satz, core::RecordFile::Mode::Read);
    core::RecordFile neu(r.datei, r.satz, core::RecordFile::Mode::ReadWrite);
    std::vector<uint8_t> b;
    for (int64_t von = 1; von <= r.kapazitaet; von += rcBlock) {
        const int64_t n = std::min<int64_t>(rcBlock, r.kapazitaet - von + 1);
        b.assign(static_cast<std::size_t>(n) * r.satz, 0);
        alt.readRun(von, b);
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
    const int64_t laenge = laeufe ? laeufe->bytesBeimOeffnen() : geteilt ? geteilt->bytesAtOpen() : f->bytesAtOpen();
    const std::string wo = "Die " + r.art + " " + r.datei + " des Wertpapiers " + rcName(wp);
    const int64_t saetze = laenge / static_cast<int64_t>(r.satz);
    const int64_t soll = r.kapazitaet;
    if (laenge == 0) {
        DateiBeschaedigt(r.datei, wo + " ist leer: ihre Kurse sind verloren, der Ring wird neu gefüllt.");
        return;
    }
    if (saetze < soll) {
        DateiBeschaedigt(r.datei, wo + " ist gekürzt: sie hält nur" + core::Str(saetze) + " der" + core::Str(soll) +
                                      " Sätze ihrer Kapazität; die fehlenden Kurse sind verloren.");
    } else if (const bool halb = laenge > soll * static_cast<int64_t>(r.satz) && laenge % static_cast<int64_t>(r.satz) != 0;
               halb || laenge > 2 * soll * static_cast<int64_t>(r.satz) + (1 << 20)) {
        // Far longer, or longer by bytes that are no whole record (which no writer leaves): what
        // lies past the capacity is none of the ring's.
        const std::string ablage = rcKuerzen(r);
        DurchgangVergessen(wp);
        // The file kept aside is no longer the ring.
        if (f) f.emplace(r.datei, r.satz, core::RecordFile::Mode::Read);
        if (geteilt) geteilt = DurchgangsKursdatei(wp, r.intervall);
        DateiBeschaedigt(r.datei, wo + " ist mit" + core::Str(laenge) + (halb ? " Bytes länger als ihre Kapazität und endet in einem halben Satz"
                                                                                : " Bytes weit länger als ihre Kapazität") +
                                      (!ablage.empty() ? "; sie ist als " + ablage + " aufbewahrt, der Ring behält seine" +
                                                             core::Str(soll) + " Sätze."
                                                       : " und wird nur so weit gelesen."));
    }
    const int64_t lesbar = std::min(saetze, soll);
    // A file shorter than one record holds nothing to look at; the writer fills it from slot 1.
    if (lesbar < 1) return;
    bool verdacht = false;
    {
        std::vector<uint8_t> rec(r.satz);
        for (int64_t n : {static_cast<int64_t>(r.probe), static_cast<int64_t>(r.probe) % lesbar + 1}) {
            if (n < 1 || n > lesbar) continue;
            if (laeufe) std::ranges::copy(laeufe->saetze(static_cast<int32_t>(n), 1), rec.begin());
            else if (geteilt) geteilt->read(n, rec);
            else f->read(n, rec);
            verdacht = verdacht || !r.moeglich(rec);
        }
    }
    f.reset();
    if (!verdacht) return;
    const int64_t weg = rcBlankeUnmoegliche(r, lesbar);
    DurchgangVergessen(wp);
    if (weg == 0) return;
    DateiBeschaedigt(r.datei, wo + " enthielt" + core::Str(weg) + " unmögliche Sätze; sie sind gelöscht und in " +
                                  VerworfenName(r.datei) + " aufbewahrt.");
}

}  // namespace

void PruefeRingdateien(int16_t wp)
{
    if (!WPImTabelle(wp)) return;
    const WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
    core::Step("PruefeRingdateien ", [&] {
        rcPruefe(wp, {TickDateiName(wp), "Tickdatei", kTickSatzBytes, s.TickKapazitaet, s.TickZeiger, rcTickMoeglich, true});
    });
    for (int16_t k = 1; k <= 3; ++k) {
        const IntervallSatz& iv = IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)];
        const int32_t vorher = iv.Zeiger > 1 ? iv.Zeiger - 1 : iv.Kapazitaet;
        core::Step("PruefeRingdateien ", [&] {
            rcPruefe(wp, {KursDateiName(wp, k), "Kursdatei", kKursSatzBytes, iv.Kapazitaet, vorher, rcBarMoeglich, false, k});
        });
    }
}

}  // namespace tix
