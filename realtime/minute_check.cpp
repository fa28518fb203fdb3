#include "realtime/minute_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "charts/chart_record.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/day_close.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/tick_intake.h"

namespace tix {

double NaechsteVolleMinute = 0;
double NaechsterDreiSekundenSchritt = 0;

namespace {

constexpr int16_t mc_KombiBoerse = 4;  // exchange "KOMBI/SPREAD": bars come from the legs
constexpr float mc_KeinTief = 999999.0f;
constexpr double mc_DreiSekunden = 1.0 / 1440.0 / 20.0;

std::size_t mc_ix(int16_t n) { return static_cast<std::size_t>(n); }

bool mc_neu(int16_t s)
{
    // A table that never reached s means no security was added while running.
    return s >= 0 && mc_ix(s) < NeuWP.size() && NeuWP[mc_ix(s)] != 0;
}

}  // namespace

void minutecheck(int16_t s, int16_t& zaehler, double t)
{
    const auto logZeile = [s](const core::RuntimeError& r) {
        return "F:0minutecheck " + core::Str(s) + OrdnerVonWP(s) + r.text();
    };
    const auto schritt = [&](const std::function<void()>& fn) { core::StepWith(logZeile, fn); };

    bool neu = false;
    schritt([&] { neu = mc_neu(s); });
    if (neu) return;
    schritt([] { hammers(); });

    bool endePassiert = false;
    bool zeileGelesen = false;
    KursSatz bar;  // zero-filled; a combination gets it as dospread's work record
    KurszeileSatz kz;
    int16_t art = 0;
    int16_t boerse = 0;
    schritt([&] {
        const WPSatz& ws = WPTabelle.at(mc_ix(s));
        art = ws.Art;
        boerse = ws.Boersenplatz;
    });

    if (art == wpart::Normal && boerse != mc_KombiBoerse) {
        for (int16_t i = 1; i <= 3; ++i) {
            bool faellig = false;
            schritt([&] { faellig = t > NaechsteZeit[mc_ix(i)].at(mc_ix(s)); });
            if (!faellig) continue;
            endePassiert = true;

            bool ohneKurs = false;
            schritt([&] { ohneKurs = KurszeilenTabelle.at(mc_ix(s)).Last == 0; });
            if (ohneKurs) {
                schritt([&] { nexttime(i, s); });
                continue;
            }
            ++zaehler;

            float minuten = 0;
            schritt([&] { minuten = IntervallTabelle[mc_ix(i)].at(mc_ix(s)).IntervallMinuten; });
            // No day volume in the row, and none in the bar's ticks: an instrument without volume.
            // A start's bars taken up from the last run's note carry the mark before any quote came.
            bool ohneVolumen = false;
            if (!zeileGelesen) {
                zeileGelesen = true;
                schritt([&] {
                    kz = KurszeilenTabelle.at(mc_ix(s));
                    bar.Bid = kz.Bid;
                    bar.Ask = kz.Ask;
                });
                schritt([&] { ohneVolumen = kz.GVol == 0 && !AktBalken[mc_ix(i)].at(mc_ix(s)).MitVolumen; });
                if (ohneVolumen) {
                    // A volume-less instrument keeps one tick per closed bar, weighted by the bar length.
                    schritt([&] {
                        const TickSatz tick{kz.Last, minuten, core::clock::Now()};
                        if (tick.Kurs > 0 && AlleTicksMerken == 0) {
                            schreib_trade2(s, tick);
                            if (WPTabelle.at(mc_ix(s)).BidAskMerken != 0)
                                schreib_bidask(s, WPTabelle.at(mc_ix(s)).TickZeiger, BidAskSatz{kz.Bid, kz.Ask, 0});
                        }
                    });
                    schritt([&] { GDupdate(s); });
                }
            }

            // The close is the last price the bar took: a quote that moved only the live row (one
            // without a trade, a feed's day volume starting again) is no tick of the bar.
            schritt([&] {
                const float schluss = AktBalken[mc_ix(i)].at(mc_ix(s)).Schluss;
                bar.Last = schluss > 0 ? schluss : kz.Last;
            });
            schritt([&] {
                const AktBalkenSatz& ab = AktBalken[mc_ix(i)].at(mc_ix(s));
                ohneVolumen = kz.GVol == 0 && !ab.MitVolumen;
                float vol = ohneVolumen ? minuten : static_cast<float>(static_cast<double>(kz.GVol) - ab.StartGVol);
                bar.IntVol = vol < 0 ? 0.0f : vol;
            });
            schritt([&] {
                if ((WPTabelle.at(mc_ix(s)).OpenStattMedian & 1) == 0) return;
                const float open = AktBalken[mc_ix(i)].at(mc_ix(s)).Open;
                bar.Open = open != 0 ? open : bar.Last;
            });
            schritt([&] {
                const AktBalkenSatz& ab = AktBalken[mc_ix(i)].at(mc_ix(s));
                bar.High = ab.High == 0 ? bar.Last : ab.High;
                bar.Low = (ab.Low == mc_KeinTief || ab.Low == 0) ? bar.Last : ab.Low;
                // The last price and the open always lie in the stored range, also when a quote
                // moved the last price without reaching the bar.
                for (const float p : {bar.Last, bar.Open}) {
                    if (!(p > 0)) continue;
                    bar.High = std::max(bar.High, p);
                    bar.Low = std::min(bar.Low, p);
                }
            });
            schritt([&] { BalkenMitGD(s, bar); });
            schritt([&] {
                schreib_kurs(NaechsteZeit[mc_ix(i)].at(mc_ix(s)), s, i, bar);
                const float gd[6] = {0, bar.G1, bar.G2, bar.G3, bar.G4, bar.G5};
                for (std::size_t k = 1; k <= 5; ++k) GDWerte[k].at(mc_ix(s)).Schluss = gd[k];
            });
            // The end time moves on (and a day change rolls the rings) only after the bar is stored.
            schritt([&] { nexttime(i, s); });
            schritt([&] {
                AktBalkenSatz& ab = AktBalken[mc_ix(i)].at(mc_ix(s));
                ab.VorHigh = ab.High;
                ab.VorLow = ab.Low;
                ab.VorOpen = ab.Open;
                ab.High = 0;
                ab.Low = mc_KeinTief;
                ab.Open = 0;
                ab.Schluss = 0;
                ab.OpenZeit = 0;
                ab.SchlussZeit = 0;
                ab.MitVolumen = false;
                ab.StartGVol = KurszeilenTabelle.at(mc_ix(s)).GVol;
            });
            schritt([&] { BalkenAusSlotFortsetzen(i, s); });
            schritt([&] {
                if (!intake_hooks::chart_auffrischen) return;
                for (int16_t w = 1; w <= kChartFensterMax; ++w) {
                    const ChartSatz& c = ChartFenster[mc_ix(w)];
                    if (c.HSystemAktiv != 0 && c.WP == s && c.Intervall == i) intake_hooks::chart_auffrischen(s, w);
                }
            });
        }
    }

    // The closed bars' successors, so that a kill now does not leave the closed ones as in progress.
    if (endePassiert && AbrufInit != 0) schritt([&] { NotiereBalkenStand(s); });
    if (ServerModus == 1 && endePassiert) schritt([&] { KptrUpdate(1, s); });
    if (art == wpart::Kombination) schritt([&] { dospread(s, bar); });
}

void minutecheck_vor_kurs(int16_t s, double jetzt)
{
    if (AbrufInit == 0 || AbrufStopp == -1) return;
    if (mc_ix(s) >= WPTabelle.size()) return;
    // The bars the check never closes would call it again for every quote.
    const WPSatz& ws = WPTabelle[mc_ix(s)];
    if (ws.Art != wpart::Normal || ws.Boersenplatz == mc_KombiBoerse) return;
    bool faellig = false;
    for (std::size_t i = 1; i <= 3; ++i) {
        // An end time of 0 was never computed: the retrieval start has not reached s.
        const double ende = mc_ix(s) < NaechsteZeit[i].size() ? NaechsteZeit[i][mc_ix(s)] : 0;
        faellig = faellig || (ende != 0 && jetzt > ende);
    }
    if (!faellig) return;
    int16_t zaehler = 0;
    minutecheck(s, zaehler, jetzt);
}

void MinutenTakt(double jetzt)
{
    // A pending retrieval stop is the timer's business; no bar is closed meanwhile.
    if (AbrufStopp == -1) return;
    if (jetzt > NaechsteVolleMinute) {
        NaechsteVolleMinute = (core::Int(jetzt * 1440) + 1) / 1440;
        NaechsterDreiSekundenSchritt = jetzt + mc_DreiSekunden;
        int16_t zaehler = 0;
        for (int16_t s = 1; s <= WPAnzahl[0]; ++s) minutecheck(s, zaehler, jetzt);
    } else if (jetzt > NaechsterDreiSekundenSchritt) {
        NaechsterDreiSekundenSchritt += mc_DreiSekunden;
        for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
            if (mc_ix(s) >= WPTabelle.size() || WPTabelle[mc_ix(s)].Art != wpart::Kombination) continue;
            int16_t zaehler = 0;
            minutecheck(s, zaehler, jetzt);
        }
    }
}

void ResetMinutenTakt()
{
    NaechsteVolleMinute = 0;
    NaechsterDreiSekundenSchritt = 0;
}

}  // namespace tix
