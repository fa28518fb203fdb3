#include "data/quotes/day_close.h"

#include <array>
#include <optional>
#include <string>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr double dc_Sekunde = 1.0 / 86400.0;
constexpr double dc_Minute = 1.0 / 1440.0;

// Just after the end of trading of the day.
double dc_NachHandelsende(const WPSatz& s, double tag)
{
    return tag + (s.StartMinuten + s.DauerMinuten) / 1440.0 + dc_Sekunde;
}

// Friday for a Sunday or a Monday, else the day before.
double dc_VorigerHandelstag(double heute)
{
    switch (core::Weekday(heute)) {
    case 1: return heute - 2;
    case 2: return heute - 3;
    default: return heute - 1;
    }
}

// The bar of interval 1 that ends at the previous trading day's close; none when the ring has
// no slot for it or the read failed.
std::optional<KursSatz> dc_LetzterBarVortag(int16_t wp, double e, const std::string& label)
{
    std::optional<KursSatz> bar;
    core::Step(label, [&] {
        const int32_t slot = SucheBar(e - dc_Minute, 1, wp);
        if (slot < 1) return;
        KursSatz k;
        lies_kurs(wp, 1, slot, k);
        bar = k;
    });
    return bar;
}

void dc_Vortagsclose(int16_t wp, const std::string& label)
{
    WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.Art == wpart::Extern) {
        Padd2("kein Yesterday bei EXTERN");
        return;
    }
    const double heute = core::Int(core::clock::Now());
    double t = 0;
    core::Step(label, [&] {
        int32_t satz = 0;
        TickSatz tick;
        // Today's first tick is looked for again by LiesHilo: found here on the same reads.
        suche_tick_mit_folgendem(wp, heute, satz, tick);
        if (satz == 0) return;
        s.Vortagsclose = tick.Kurs;
        t = tick.Datum;
    });
    const double e = dc_NachHandelsende(s, dc_VorigerHandelstag(heute));
    // The day's last bar decides unless ticks came after it.
    const auto bar = dc_LetzterBarVortag(wp, e, label);
    if (bar && t < e && bar->Last != 0) s.Vortagsclose = bar->Last;
}

}  // namespace

void schreib_kurs(double zeit, int16_t wp, int16_t intervall, const KursSatz& bar)
{
    if (ServerModus == 2) return;
    int32_t slot = 0;
    core::Quiet([&] {
        if (intervall < 1 || intervall > 3 || wp < 1 || static_cast<size_t>(wp) >= IntervallTabelle[intervall].size())
            core::raiseError(core::err::Index);
        // The minute check passes the bar's end time.
        slot = SucheBarEnde(zeit, intervall, wp);
    });
    if (slot > 0) schreib_kurs_in(slot, wp, intervall, bar);
}

void schreib_kurs_in(int32_t slot, int16_t wp, int16_t intervall, const KursSatz& bar)
{
    if (ServerModus == 2) return;
    core::Quiet([&] {
        if (intervall < 1 || intervall > 3 || wp < 1 || static_cast<size_t>(wp) >= IntervallTabelle[intervall].size())
            core::raiseError(core::err::Index);
        // A time outside the ring has no slot; writing there would corrupt the ring file.
        if (slot < 1 || slot > IntervallTabelle[intervall][static_cast<size_t>(wp)].Kapazitaet) return;
        std::array<uint8_t, kKursSatzBytes> rec{};
        PackKursSatz(bar, rec);
        core::RecordFile f(KursDateiName(wp, intervall), kKursSatzBytes);
        f.write(slot, rec);
        DurchgangKursGeschrieben(wp, intervall, slot, bar);
        TagesspanneKurs(wp, intervall, slot, bar, f.stamp());
    });
}

void VortagscloseVon(int16_t wp)
{
    if (!WPImTabelle(wp)) return;
    dc_Vortagsclose(wp, "vortagsclose" + core::Str(wp));
}

void vortagsclose(int16_t wp)
{
    const uint32_t start = core::clock::TickCount();
    const std::string label = "vortagsclose" + core::Str(wp);
    const int16_t von = wp == 0 ? int16_t{1} : wp;
    const int16_t bis = wp == 0 ? WPAnzahl[0] : wp;
    for (int16_t i = von; i <= bis; ++i) {
        if (i < 1 || static_cast<size_t>(i) >= WPTabelle.size()) {
            core::Step(label, [] { core::raiseError(core::err::Index); });
            continue;
        }
        dc_Vortagsclose(i, label);
    }
    Padd2("Ende");
    Padd2("Vortagsclose" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void tagesende_korrektur()
{
    int32_t spaet = 0, bars = 0, korrigierte = 0;
    const double heute = core::clock::Date();
    for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
        WPSatz& s = WPTabelle[static_cast<size_t>(i)];
        // The newest tick is remembered, not the first late one: later late ticks must count.
        const int32_t neuester = s.TickZeiger;
        int32_t gefunden = 0;
        bool korrigiert = false;
        for (int16_t k = 1; k <= 3; ++k) {
            // Only intervals whose bar clock has already moved past today's trading hours.
            if (!(NaechsteZeit[k][static_cast<size_t>(i)] > heute + 1)) continue;
            const double e = dc_NachHandelsende(s, heute);
            TickSatz tick;
            suche_tick(i, e, 2, gefunden, tick);
            if (gefunden == 0) continue;
            if (k == 1) ++spaet;
            if (neuester == s.NachzueglerSatz) continue;  // nothing new since the last correction
            const double b = heute + (s.StartMinuten + s.DauerMinuten -
                                      IntervallTabelle[k][static_cast<size_t>(i)].IntervallMinuten) / 1440.0;
            float tief = 0, hoch = 0, erster = 0, letzter = 0;
            int32_t volumen = 0;
            LiesTicks(i, b, core::clock::Now(), tief, hoch, erster, letzter, volumen);
            int32_t ab = 0;
            suche_tick(i, b, 2, ab, tick);
            if (ab == 0) continue;
            KursSatz bar;
            lies_kurs(i, k, SucheBar(e - dc_Minute, k, i), bar);
            bar.Last = letzter;
            bar.IntVol = static_cast<float>(volumen);
            bar.High = hoch;
            bar.Low = tief;
            bar.Open = erster;
            schreib_kurs(e - dc_Minute, i, k, bar);
            ++bars;
            korrigiert = true;
        }
        s.NachzueglerSatz = gefunden != 0 ? neuester : 0;
        if (korrigiert) ++korrigierte;
    }
    Hinweis("WP hinter Tagesende =" + core::Str(spaet) + CRLF + "Es wurden bei " + core::Str(korrigierte) +
                " Wertpapieren" + core::Str(bars) + " Korrekturen vorgenommen",
            0);
}

}  // namespace tix
