#include "data/quotes/daily_roll.h"

#include <algorithm>
#include <array>
#include <optional>
#include <functional>
#include <string>

#include "data/zones/zone_computation.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/time_grid.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr int dr_Freitag = 6;
constexpr int16_t dr_Client = 2;
constexpr int16_t dr_Server = 1;

int32_t dr_ring(int64_t x, int32_t kapazitaet)
{
    int64_t r = x % kapazitaet;
    if (r < 0) r += kapazitaet;
    return static_cast<int32_t>(r);
}

bool dr_wochenende(double d)
{
    const int w = core::Weekday(d);
    return w == 1 || w == 7;
}

// Zeroes n bars from record `ab` on, wrapping at the end of the ring: one trading day, never
// the whole file. Each stretch up to the ring's end goes out in pieces of at most 32000 bytes.
void dr_leereTag(core::RecordFile& datei, int32_t ab, int32_t kapazitaet, int64_t n)
{
    if (kapazitaet <= 0 || n <= 0) return;
    constexpr int64_t kStueck = 32000 / static_cast<int64_t>(kKursSatzBytes);
    static const std::array<uint8_t, kStueck * kKursSatzBytes> leer{};
    int64_t rest = std::min<int64_t>(n, kapazitaet);
    int32_t satz = dr_ring(int64_t{ab} - 1, kapazitaet) + 1;
    while (rest > 0) {
        const int64_t k = std::min({rest, kStueck, int64_t{kapazitaet} - satz + 1});
        datei.writeRun(satz, std::span<const uint8_t>(leer).first(static_cast<size_t>(k) * kKursSatzBytes));
        rest -= k;
        satz = satz + k > kapazitaet ? 1 : static_cast<int32_t>(satz + k);
    }
}

// What one pass found out before the dates move.
struct DrDurchgang {
    int zone = 0;   // 0 = the ring has no zone grid
    double sb = 1;  // days Basis (or the zone's checkpoint) moves
    double sc = 1;  // days Checkpoint moves
};

// Searches the current bar and, when the ring needs it, clears its oldest day and moves the
// pointer. Returns false when the roll of the pair is over. The ring file is opened on the
// first day cleared and serves the pair's later days.
bool dr_raeumeTag(int16_t k, int16_t s, QLabel* anzeige, DrDurchgang& g, std::optional<core::RecordFile>& datei)
{
    WPSatz& ws = WPVon(s);
    IntervallSatz& iv = RingZustand(k, s);
    const ZonenTabelle& zt = ws.Zeitzonen;
    g = DrDurchgang{};
    if (zt.ZAnzahl > 0 && zt.ZLast[k] > 0) g.zone = zt.ZLast[k];
    if (g.zone > 10) core::raiseError(core::err::Index);

    SucheBarEnde(NaechsteZeit[static_cast<size_t>(k)].at(static_cast<size_t>(s)), k, s);
    if (SuchLage == -1 && NachEnde != -1) return false;  // the ring has room

    const std::string text = "R: " + OrdnerVonWP(s);
    SetzeAnzeige(anzeige, text);
    if (LogAktiv) Padd2(text);
    // Before the ring's base, or a ring that is not set up: nothing to roll.
    if (NachEnde != -1 || iv.Kapazitaet <= 0) return false;

    if (!datei) datei.emplace(KursDateiName(s, k), kKursSatzBytes);
    const int32_t p0 = dr_ring(int64_t{iv.Zeiger} - 1, iv.Kapazitaet) + 1;
    int64_t bars = iv.BarsJeTag;
    if (g.zone == 0) {
        if (iv.BasisWochentag == dr_Freitag) g.sb = 3;
        if (core::Weekday(iv.Checkpoint) == dr_Freitag) g.sc = 3;
    } else {
        const ZoneSatz& zs = zt.Zone[g.zone];
        while (dr_wochenende(zs.ZKLDate[k] + g.sb)) g.sb += 1;
        const double d = zs.ZKLDate[k] + g.sb;
        if (d - core::Int(core::clock::Now()) > 3) {
            Padd2("cp z verworfen");
            return false;
        }
        const bool naechsteZone = g.zone < zt.ZAnzahl && g.zone < 10 && d >= zt.Zone[g.zone + 1].Splitdatum;
        bars = naechsteZone ? zt.Zone[g.zone + 1].ZKIntJeTag[k] : zs.ZKIntJeTag[k];
    }
    dr_leereTag(*datei, p0, iv.Kapazitaet, bars);
    // A pass over the security that runs meanwhile reads the cleared bars afresh.
    DurchgangVergessen(s);
    iv.Zeiger = dr_ring(int64_t{iv.Zeiger} + bars - 1, iv.Kapazitaet) + 1;
    return true;
}

// The dates follow the moved pointer; returns true when the checkpoint ran too far ahead.
bool dr_datenWeiter(int16_t k, int16_t s, const DrDurchgang& g)
{
    WPSatz& ws = WPVon(s);
    IntervallSatz& iv = RingZustand(k, s);
    if (g.zone == 0) {
        iv.Basis += g.sb;
        iv.Checkpoint += g.sc;
        iv.BasisWochentag = static_cast<int16_t>((iv.BasisWochentag + static_cast<int>(g.sb)) % 7);
        // Without dated zones the base zone is the rings' own description, as a load derives it,
        // so the saved record matches what the next start reads.
        if (ws.Zeitzonen.ZAnzahl == 0) {
            IntervallSatz ringe[4];
            for (int16_t j = 1; j <= 3; ++j) ringe[j] = RingZustand(j, s);
            BasisZoneAusRingen(ws.Zeitzonen, ws, ringe);
        }
        if (iv.Checkpoint > core::clock::Now() + 1000) {
            Padd2("F:Checkpointer KDate zu weit");
            return true;
        }
        return false;
    }
    const int32_t tag = core::CLng(ws.Zeitzonen.Zone[g.zone].ZKLDate[k] + g.sb);
    ZoneNullFuellen(s);
    Neuezonen1(s, k, ws.Zeitzonen, tag);
    return false;
}

// Rolls one pair day by day until its current bar lies inside the ring again. Every error is
// logged and ends the repetition after the pass in which it happened.
void dr_rollePaar(int16_t k, int16_t s, QLabel* anzeige)
{
    bool stop = false;
    auto zeile = [&](const core::RuntimeError& r) {
        stop = true;
        return "Fehler Checkpointer" + r.text();
    };
    std::optional<core::RecordFile> datei;
    do {
        DrDurchgang g;
        bool weiter = false;
        // A day that could not be cleared must not become the newest day of the ring.
        if (core::StepWith(zeile, [&] { weiter = dr_raeumeTag(k, s, anzeige, g, datei); }) != 0 || !weiter) return;
        core::StepWith(zeile, [&] {
            if (ServerModus == dr_Server) KptrUpdate(k, s);
        });
        core::StepWith(zeile, [&] {
            if (dr_datenWeiter(k, s, g)) stop = true;
        });
    } while (!stop);
}

// A stored text field of n characters: cut or padded with blanks.
std::string dr_feld(const std::string& utf8, std::size_t n)
{
    std::string aus;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool folgebyte = (static_cast<uint8_t>(utf8[i]) & 0xC0) == 0x80;
        if (!folgebyte && zeichen++ == n) break;
        aus += utf8[i];
    }
    if (zeichen < n) aus.append(n - zeichen, ' ');
    return aus;
}

std::string dr_trim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void dr_alle(QLabel* anzeige, int16_t sichern)
{
    auto zeile = [](const core::RuntimeError& r) { return "Fehler Checkpointer" + r.text(); };
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
        bool rollen = false;
        core::StepWith(zeile, [&] {
            const WPSatz& ws = WPVon(s);
            rollen = ws.Art > 0;
            if (rollen) SetzeAnzeige(anzeige, dr_feld(ws.Ticker, 24) + " " + dr_feld(ws.Bezeichnung, 20));
        });
        if (!rollen) continue;
        for (int16_t k = 1; k <= 3; ++k) {
            core::PumpEvents();
            dr_rollePaar(k, s, anzeige);
        }
    }
    if (sichern != 0) core::StepWith(zeile, [] { SichereAlleOrdner(); });
}

void dr_eines(int16_t wp, int16_t intervall, QLabel* anzeige)
{
    auto zeile = [](const core::RuntimeError& r) { return "Fehler Checkpointer" + r.text(); };
    const int16_t von = intervall == 0 ? 1 : intervall;
    const int16_t bis = intervall == 0 ? 3 : intervall;
    for (int16_t k = von; k <= bis; ++k) {
        bool rollen = false;
        core::StepWith(zeile, [&] {
            WPSatz& ws = WPVon(wp);
            rollen = ws.Art >= 1;
            if (!rollen) return;
            ws.Ticker = dr_trim(ws.Ticker);
            const std::string text = ws.Ticker + " " + OrdnerVonWP(wp);
            SetzeAnzeige(anzeige, text);
            if (LogAktiv) Padd2(text);
        });
        if (!rollen) continue;
        dr_rollePaar(k, wp, anzeige);
        // A client writes no master records.
        core::StepWith(zeile, [&] {
            if (ServerModus != dr_Client) schreib_ordner(wp);
        });
    }
}

}  // namespace

void Checkpointer(int16_t wp, int16_t intervall, QLabel* anzeige, int16_t sichern)
{
    SchliesseTickRinge(wp);
    if (wp == 0)
        dr_alle(anzeige, sichern);
    else
        dr_eines(wp, intervall, anzeige);
}

}  // namespace tix
