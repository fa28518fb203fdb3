#include "datawindows/quotetools/test_quotes.h"

#include "core/number_fields.h"

#include <cmath>
#include <random>
#include <string>

#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::function<double()> TestkursZufall = [] {
    static std::mt19937_64 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
};

namespace {

float u() { return static_cast<float>(TestkursZufall()); }

// The file's bytes, at least n records long, to overwrite records in memory.
std::string inhalt(const std::string& datei, std::size_t bytes)
{
    std::string s = core::fs::ReadBytes(datei).value_or(std::string());
    if (s.size() < bytes) s.resize(bytes, '\0');
    return s;
}

uint8_t* satzZeiger(std::string& s, int32_t satz, std::size_t groesse)
{
    return reinterpret_cast<uint8_t*>(s.data()) + static_cast<std::size_t>(satz - 1) * groesse;
}

}  // namespace

void zufallskurse_erzeugen(int16_t wp, float& q, float r, int16_t art)
{
    WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
    // Both counts first: more ticks than the ring holds would grow its file, and a refused count
    // leaves the security untouched.
    // A count without a number still means no ticks.
    Zahleingabe e;
    int32_t n = 0, proTag = 1;
    const std::string anzahl = EingabeBox("Wieviele Ticks befüllen", "Ticks", core::Str(w.TickKapazitaet));
    if (core::BeginntMitZahl(anzahl))
        e.feld("Wieviele Ticks befüllen", anzahl, {0, static_cast<double>(std::max(w.TickKapazitaet, 0)), true}, n);
    const std::string jeTag = EingabeBox("Max.je Tag", "Ticks", "10000");
    if (core::BeginntMitZahl(jeTag)) e.feld("Max.je Tag", jeTag, core::zahlbereich::Int32, proTag);
    if (!e.melden()) return;
    proTag = std::max<int32_t>(1, proTag);
    float schritt = 1;
    if (art == 2) q = 100;
    w.TickZeiger = 0;
    MausWarten();
    const double jetzt = core::clock::Now();
    if (n > 0) {
        core::Quiet([&] {
            std::string t = inhalt(TickDateiName(wp), static_cast<std::size_t>(n) * kTickSatzBytes);
            std::string ba;
            if (w.BidAskMerken) ba = inhalt(BidAskDateiName(wp), static_cast<std::size_t>(n) * kBidAskSatzBytes);
            float p = 4000;
            for (int32_t i = 1; i <= n; ++i) {
                TickSatz k;
                k.Kurs = p;
                p += 0.5f * static_cast<float>(std::nearbyint(TestkursZufall() * 10 - 5));
                k.Volumen = u() * 100;
                k.Datum = jetzt - static_cast<double>(w.TickKapazitaet - i) / proTag;
                PackTickSatz(k, std::span<uint8_t>(satzZeiger(t, i, kTickSatzBytes), kTickSatzBytes));
                // The bid/ask companion gets empty records beside the generated ticks.
                if (w.BidAskMerken)
                    PackBidAskSatz(BidAskSatz{}, std::span<uint8_t>(satzZeiger(ba, i, kBidAskSatzBytes), kBidAskSatzBytes));
            }
            core::fs::ReplaceFile(TickDateiName(wp), t);
            TickSucheVergessen(wp);
            if (w.BidAskMerken) core::fs::ReplaceFile(BidAskDateiName(wp), ba);
        });
    }

    int32_t cap[4] = {}, min[4] = {};
    std::string bars[4];
    for (int k = 1; k <= 3; ++k) {
        const IntervallSatz& s = IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)];
        cap[k] = s.Kapazitaet;
        min[k] = static_cast<int32_t>(std::nearbyint(s.IntervallMinuten));
        bars[k] = inhalt(KursDateiName(wp, static_cast<int16_t>(k)), static_cast<std::size_t>(std::max(cap[k], 0)) * kKursSatzBytes);
    }
    const float periode = cap[1] > 0 ? static_cast<float>(cap[1]) : 1.0f;
    int32_t slot[4] = {};
    KursSatz bar;
    auto neueWerte = [&](int k, int32_t s) {
        switch (art) {
        case 0: q += (u() - 0.5f) * r; break;
        case 1: q = std::sin(static_cast<float>(slot[1]) / periode * 100.0f) + 10.0f; break;
        case 2:
            q += schritt;
            if (q > 200) schritt = -1;
            if (q < 100) schritt = 1;
            break;
        case 3: q = static_cast<float>(s); break;
        default: {
            const core::DateParts d = core::SplitDate(BarZeit(s, static_cast<int16_t>(k), wp));
            q = static_cast<float>(d.day * 10000 + d.hour * 100 + d.minute) + static_cast<float>(d.second) / 100.0f;
            break;
        }
        }
        bar.Last = q;
        bar.High = q + u() * r / 2;
        bar.Low = q - u() * r / 2;
        bar.Bid = q - u() * r;
        bar.Ask = q + r + u();
        bar.IntVol = u() * 200;
        bar.Open = q + (u() - 0.5f) * r / 10;
        bar.G1 = bar.G2 = bar.G3 = bar.G4 = bar.G5 = q;
    };
    auto schreibe = [&](int k, int32_t s) {
        PackKursSatz(bar, std::span<uint8_t>(satzZeiger(bars[k], s, kKursSatzBytes), kKursSatzBytes));
    };
    if (art == 4) {
        for (int k = 1; k <= 3; ++k)
            for (int32_t s = 1; s <= cap[k]; ++s) {
                neueWerte(k, s);
                bar.IntVol = static_cast<float>(s);
                schreibe(k, s);
            }
    } else {
        // An interval of 0 minutes or without slots is left out: it would never be done.
        bool fertig[4] = {true, cap[1] <= 0 || min[1] <= 0, cap[2] <= 0 || min[2] <= 0, cap[3] <= 0 || min[3] <= 0};
        int32_t minuten[4] = {};
        while (!(fertig[1] && fertig[2] && fertig[3])) {
            bool gemacht = false;
            for (int k = 1; k <= 3; ++k)
                if (!fertig[k]) ++minuten[k];
            for (int k = 1; k <= 3; ++k) {
                if (fertig[k] || minuten[k] != min[k]) continue;
                minuten[k] = 0;
                ++slot[k];
                if (k == 1 || art == 3 || !gemacht) {
                    neueWerte(k, slot[k]);
                    gemacht = true;
                }
                schreibe(k, slot[k]);
                if (slot[k] == cap[k]) fertig[k] = true;
            }
        }
    }
    for (int k = 1; k <= 3; ++k)
        if (cap[k] > 0) core::Quiet([&] { core::fs::ReplaceFile(KursDateiName(wp, static_cast<int16_t>(k)), bars[k]); });
    w.TickZeiger = std::max(n, 0);
    if (ServerModus == 1) core::Quiet([&] { TptrUpdate(wp); });
    MausNormal();
}

}  // namespace tix
