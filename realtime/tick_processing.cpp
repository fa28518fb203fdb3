// The processing of quotes for one security: a single record (tick_einzeln) or a run of records
// (tick_mehrere). Both share the per-record steps (volume, filters, live row) and the end of the
// processing (server row, averages, minute check, chart decision, speech); they differ in how
// the ticks are stored: one by one, or the whole run in one block per tick file.
#include "realtime/tick_intake.h"

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "intake/intake_globals.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "realtime/minute_check.h"
#include "realtime/speech_text.h"
#include "realtime/tick_protocol.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace tix {

int16_t KeinGDUpdate = 0;

namespace {

using formats::PufferSatz;

std::string tv_name(int16_t s)
{
    return core::Cp1252ToUtf8(core::FixedField(WPTabelle[static_cast<size_t>(s)].Bezeichnung, 20));
}

// The processing's error trap: the failing statement is logged with the security's name and
// the next one runs.
template <typename Fn>
void tv_schritt(int16_t s, Fn&& fn)
{
    core::StepWithInline([s](const core::RuntimeError& r) { return "F:Ver." + tv_name(s) + r.text(); },
                         std::forward<Fn>(fn));
}

// A security outside the tables is an error of the caller; the rows and bars grow to reach it.
void tv_tabellen(int16_t s)
{
    if (s < 1 || s > WPAnzahl[0] || static_cast<size_t>(s) >= WPTabelle.size()) core::raiseError(core::err::Index);
    const auto su = static_cast<size_t>(s);
    if (su >= KurszeilenTabelle.size() || su >= AktBalken[1].size() || su >= AktBalken[3].size())
        DimensioniereKurszeilen(std::max(WPAnzahl[1], s));
}

bool tv_istCode(int16_t code, std::initializer_list<int16_t> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Step 2: a first quote that repeats the stored previous-day volume is the previous day's.
bool tv_vortagVerwerfen(const PufferSatz& P, int16_t s)
{
    WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    if (w.VolumenAbgleich == 0) return false;
    if (w.TagesVolumen != 0 && w.TagesVolumen == P.Volumen) {
        Padd2("Vortagskurse nochmal !!" + core::Str(s) + tv_name(s) + core::Str(P.Volumen));
        return true;
    }
    w.VolumenAbgleich = 0;
    return false;
}

// Step 3: the last price is the mid of bid and ask.
bool tv_mitte(int16_t s)
{
    const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
    if (Datenquelle == 0 && tv_istCode(w.Boersenplatz, {7, 9, 24, 26, 33, 34})) return true;
    return (w.Optionen & 0x800) != 0;
}

bool tv_neu(int16_t s) { return static_cast<size_t>(s) < NeuWP.size() && NeuWP[static_cast<size_t>(s)] != 0; }

// Step 5. The run plays the option's sound only in developer mode and stamps TickStart.
void tv_ton(int16_t s, bool lauf)
{
    if (TonJederHandel) {
        if (lauf) TickStart = core::clock::TickCount();
        if (qApp) QApplication::beep();
    }
    const bool beep = (WPTabelle[static_cast<size_t>(s)].Optionen & 0x400) != 0;
    if (beep && (!lauf || Entwicklermodus[0]) && intake_hooks::MciBefehl) intake_hooks::MciBefehl("Beep.wav");
}

void tv_tagFolgt(KurszeileSatz& z, float p)
{
    if (p > z.High) z.High = p;
    if (z.Low == 0 || p < z.Low) z.Low = p;
    if (z.Open == 0) z.Open = p;
}

// The marks "+", "-", "=" with the newest at the right, left-aligned in three characters.
std::string tv_trend(const std::string& alt, char zeichen)
{
    std::string t = alt;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    t += zeichen;
    const auto zahl = static_cast<size_t>(std::clamp<int16_t>(TrendZeichenZahl, 0, 3));
    if (t.size() > zahl) t = t.substr(t.size() - zahl);
    t.resize(3, ' ');
    return t;
}

// Steps 7 to 15 for one record P of security s: volume by feed, tick volume V, jump filter and
// the live row. False when the jump filter holds the record back.
bool tv_satzschritte(PufferSatz& P, int16_t s, bool M, float& V)
{
    const auto su = static_cast<size_t>(s);
    WPSatz& w = WPTabelle[su];
    KurszeileSatz& z = KurszeilenTabelle[su];
    V = 0;
    const float vorher = z.GVol;
    // The first trade since the start or the stop: the day volume kept from before tells nothing
    // of this quote (a restart missed trades, a feed may count anew), its own trade size does.
    const bool ersterHandel = z.LVol == 0;
    tv_schritt(s, [&] {  // 7
        if (Datenquelle == 0) {
            if (tv_istCode(w.Boersenplatz, {7, 9, 12, 13, 14, 15, 35})) P.Tradevolumen = P.Volumen = 0;
        } else if (w.TenforeKurstyp == 1 || P.Volumen == 0) {
        } else if (w.TenforeKurstyp == 0) {
            w.TenforeKurstyp = 1;
            Padd2("WP->MIT UMSATZ" + core::Str(s) + tv_name(s));
        } else {
            P.Tradevolumen = P.Volumen = 0;
            Padd2(tv_name(s) + " V->0");
            z.GVol = 0;
        }
    });
    tv_schritt(s, [&] {  // 8
        if (ersterHandel && P.Volumen > 0 && P.Tradevolumen > 0) {
            z.LeerZaehler = 0;
            V = P.Tradevolumen;
            return;
        }
        const bool leer = P.Volumen == 0 && P.Tradevolumen <= 0;
        // The counter counts successive empty records; a record with volume ends the series.
        if (!leer) z.LeerZaehler = 0;
        if (z.GVol > 0 && P.Volumen >= z.GVol) {
            V = P.Volumen - z.GVol;
            // A day volume that grew by more than the quote's own trade holds trades this
            // program never saw (a pause, a gap in the feed): the tick keeps its own size.
            if (P.Tradevolumen > 0 && V > P.Tradevolumen) V = P.Tradevolumen;
        } else if (z.GVol > 0) {
            Padd2("!!!" + WPTicker[su] + core::Str(P.Volumen) + core::Str(P.Tradevolumen));
            if (P.Volumen != 0) {
                z.GVol = P.Volumen;
                // A trade that reaches us behind newer ones (or as a feed counts anew) is still a
                // trade: its tick is stored with its own size.
                if (P.Tradevolumen > 0) V = P.Tradevolumen;
            } else if (P.Tradevolumen > 0) {
                // The trade adds to the day volume, which the record then carries on.
                z.GVol = z.GVol + P.Tradevolumen;
                V = P.Tradevolumen;
                P.Volumen = z.GVol;
            } else {
                P.Letzter = z.Last;
                P.Volumen = z.GVol;
                z.LeerZaehler = z.LeerZaehler + 1;
                if (z.LeerZaehler > 3) {
                    z.LeerZaehler = 0;
                    if (P.Geldgroesse + P.Briefgroesse == 0) z.GVol = P.Volumen = 0;
                }
            }
        } else {
            V = P.Volumen;
            if (V == 0) V = P.Volumen = P.Tradevolumen;
            if (Entwicklermodus[0] && P.Volumen > 0)
                Padd2("1.Ums" + tv_name(s) + core::Str(P.Volumen) + core::Str(P.Letzter));
        }
    });
    bool zurueck = false;
    tv_schritt(s, [&] {  // 9
        if (P.Letzter == 0 || M || z.Last == 0) return;
        // The stored 18-character field starts as the text does; only ASCII can spell "PC".
        if (!w.BisTicker.starts_with("PC")) return;
        const float r = P.Letzter / z.Last;
        if (r > 2 || r < 0.5f) {
            z.Sprungzaehler = static_cast<int16_t>(z.Sprungzaehler + 1);
            if (z.Sprungzaehler < 4) zurueck = true;
            else z.Sprungzaehler = 0;
        } else {
            // Only jumps in a row count: a normal quote in between starts the count anew.
            z.Sprungzaehler = 0;
        }
    });
    if (zurueck) return false;
    tv_schritt(s, [&] {  // 10
        z.GVol = P.Volumen;
        // A day volume that moved by more or less than the quote's trade (a feed counting anew,
        // the first quote after a start) leaves the bars with the volume of their ticks.
        const double sprung = static_cast<double>(z.GVol) - vorher - V;
        if (sprung != 0)
            for (int k = 1; k <= 3; ++k) AktBalken[k][su].StartGVol += sprung;
        z.BalkenVol = static_cast<float>(z.GVol - AktBalken[1][su].StartGVol);
    });
    tv_schritt(s, [&] {  // 11
        if (M && P.Geld > 0 && P.Brief > 0) {
            P.Letzter = (P.Geld + P.Brief) / 2;
            tv_tagFolgt(z, P.Letzter);
        }
    });
    tv_schritt(s, [&] {  // 13
        if (P.Letzter == 0) return;
        const float p = P.Letzter;
        if (p != z.Last) z.GleichVol = 0;
        // Every quote is tested, not only a changed price: a limit armed while the price already
        // stands beyond it fires with the next quote.
        if (intake_hooks::KurslimitPruefen) intake_hooks::KurslimitPruefen(s, p);
        if (!M) tv_tagFolgt(z, p);
        char zeichen = '=';
        z.Trend = 0;
        if (p > z.Last) {
            z.Trend = 1;
            zeichen = '+';
        } else if (p < z.Last) {
            z.Trend = -1;
            zeichen = '-';
        }
        z.UpDown = tv_trend(z.UpDown, zeichen);
        z.Last = p;
    });
    tv_schritt(s, [&] {  // 14, 15
        if (V > 0) z.LVol = V;
        z.GleichVol = z.GleichVol + V;
        z.Bid = P.Geld;
        z.Ask = P.Brief;
        z.BidVol = P.Geldgroesse;
        z.AskVol = P.Briefgroesse;
    });
    return true;
}

// Step 16: the quote-list rows, or the scheduler's tasks under priority control.
void tv_liste(int16_t s)
{
    tv_schritt(s, [&] {
        if (Prioritaetssteuerung) {
            if (intake_hooks::prio_merken) intake_hooks::prio_merken(s, 1);
        } else if (intake_hooks::liste_auffrischen) {
            intake_hooks::liste_auffrischen(s, 3);
        }
    });
}

// The bars in progress of the three intervals take a price stamped at t; mitVolumen: its tick
// carries a volume from the feed.
void tv_balken(int16_t s, float p, double t, bool mitVolumen)
{
    for (int k = 1; k <= 3; ++k) {
        AktBalkenSatz& b = AktBalken[k][static_cast<size_t>(s)];
        NimmTickInBalken(b, p, t);
        if (mitVolumen) b.MitVolumen = true;
    }
}

// Ticks stored with a volume of their own beyond the day volume (those of volume 1 of a quote
// without volume) count in the bars in progress, which hold the volume of their ticks.
void tv_volumenDazu(int16_t s, float v)
{
    const auto su = static_cast<size_t>(s);
    for (int k = 1; k <= 3; ++k) AktBalken[k][su].StartGVol -= v;
    KurszeilenTabelle[su].BalkenVol = static_cast<float>(KurszeilenTabelle[su].GVol - AktBalken[1][su].StartGVol);
}

// The time of a tick the bars in progress have taken: now, but never after the end of the
// interval-1 bar that the minute check at the start of the call (at jetzt) left open, nor of
// the bar still open while no check runs (the program's end, a stop of the retrieval), so the
// tick lies in the span of the bar that holds it.
double tv_stempel(int16_t s, double jetzt)
{
    const double t = core::clock::Now();
    const auto su = static_cast<size_t>(s);
    const double ende = su < NaechsteZeit[1].size() ? NaechsteZeit[1][su] : 0;
    const bool ohnePruefung = AbrufInit == 0 || AbrufStopp == -1;
    return ende > 0 && (ende >= jetzt || ohnePruefung) && t > ende ? ende : t;
}

// Step 26, also the end of a call that processed nothing.
void tv_ende(int16_t s)
{
    tv_schritt(s, [&] {
        if (SprachStatus != 0 && WPTabelle[static_cast<size_t>(s)].SpracheModus == 1) sprachtext(s, 1);
    });
    LetztesTickEnde = core::clock::TickCount();
}

// Steps 21 to 26: server row, averages and, when a chart window shows s, the minute check and
// the chart decision.
void tv_abschluss(int16_t s, bool gd)
{
    const auto su = static_cast<size_t>(s);
    // The bars' state with the ticks just stored, before anything else can end the run.
    tv_schritt(s, [&] {
        if (AbrufInit != 0) NotiereBalkenStand(s);
    });
    tv_schritt(s, [&] {
        if (ServerModus == 1) MerkUpdate(s);
    });
    tv_schritt(s, [&] {
        if (gd && KeinGDUpdate == 0) GDupdate(s);
    });
    int16_t chart = 0;
    tv_schritt(s, [&] {
        if (intake_hooks::WPChartNr) chart = intake_hooks::WPChartNr(s);
    });
    if (chart != 0) {
        tv_schritt(s, [&] {
            if (SprachStatus != 0 && WPTabelle[su].SpracheModus == 2) sprachtext(s, 1);
        });
        tv_schritt(s, [&] {
            const double jetzt = core::clock::Now();
            if (su < NaechsteZeit[1].size() && jetzt > NaechsteZeit[1][su]) {
                int16_t zaehler = 0;
                minutecheck(s, zaehler, jetzt);
            }
        });
        tv_schritt(s, [&] {
            if (HaplPause > 100 || Prioritaetssteuerung) {
                if (SetupUmschaltung == 1) Padd2("Kein Chart während Setupwechsel");
                else if (Prioritaetssteuerung) {
                    if (intake_hooks::prio_merken) intake_hooks::prio_merken(s, 1);
                } else if (intake_hooks::chart_auffrischen) {
                    intake_hooks::chart_auffrischen(s, 0);
                }
            } else {
                ChartsFaellig = 1;
                if (su < ChartUpdateFaellig.size()) ChartUpdateFaellig[su] = 1;
                if (intake_hooks::CircleTimerEin) intake_hooks::CircleTimerEin();
            }
        });
    }
    tv_ende(s);
}

BidAskSatz tv_bidask(const PufferSatz& P) { return BidAskSatz{P.Geld, P.Brief, 0}; }

}  // namespace

void tick_einzeln(formats::PufferSatz& P, int16_t s)
{
    tv_tabellen(s);
    const auto su = static_cast<size_t>(s);
    WPSatz& w = WPTabelle[su];
    const double jetzt = LetzteKursZeit = core::clock::Now();
    LetzterTickMs = core::clock::TickCount();
    if (tv_vortagVerwerfen(P, s)) return;
    const bool M = tv_mitte(s);
    if (tv_neu(s)) {
        tv_ende(s);
        return;
    }
    tv_schritt(s, [&] { minutecheck_vor_kurs(s, jetzt); });
    tv_schritt(s, [&] { tv_ton(s, false); });
    ++AnzahlEinzeln;
    ++AnzahlSaetze;
    float V = 0;
    if (!tv_satzschritte(P, s, M, V)) {
        tv_ende(s);
        return;
    }
    tv_liste(s);
    TickSatz tick{P.Letzter, V, tv_stempel(s, jetzt)};
    bool geschrieben = false;
    tv_schritt(s, [&] {  // 18, 19
        if ((P.AenderungB & formats::kAenderungHalten) != 0 || Wochenende) return;
        if (tick.Kurs > 0 && tick.Volumen > 0) {
            schreib_trade2(s, tick);
            geschrieben = true;
            if (w.BidAskMerken) schreib_bidask(s, w.TickZeiger, tv_bidask(P));
            tickprot_zeilen(s, tick.Volumen, tick.Kurs, false);
        } else if (P.Volumen == 0) {
            if (tick.Kurs != 0) tickprot_zeilen(s, 0, tick.Kurs, true);
            tick.Volumen = 0;
            if (AlleTicksMerken && tick.Kurs > 0) {
                tick.Volumen = 1;
                tick.Datum = tv_stempel(s, jetzt);
                schreib_trade2(s, tick);
                geschrieben = true;
                tv_volumenDazu(s, tick.Volumen);
                if (w.BidAskMerken) schreib_bidask(s, w.TickZeiger, tv_bidask(P));
            }
        }
    });
    tv_schritt(s, [&] {  // 20
        if (geschrieben) tv_balken(s, P.Letzter, tick.Datum, V > 0);
    });
    tv_abschluss(s, geschrieben);
}

void tick_mehrere(std::span<formats::PufferSatz> lauf, int16_t n, int16_t s)
{
    tv_tabellen(s);
    const auto su = static_cast<size_t>(s);
    WPSatz& w = WPTabelle[su];
    const int16_t platz = static_cast<int16_t>(std::min<size_t>(lauf.size() > 0 ? lauf.size() - 1 : 0, 32767));
    n = std::clamp<int16_t>(n, 0, platz);
    const double jetzt = LetzteKursZeit = core::clock::Now();
    LetzterTickMs = core::clock::TickCount();
    if (n >= 1 && tv_vortagVerwerfen(lauf[1], s)) return;
    const bool M = tv_mitte(s);
    if (tv_neu(s)) {
        tv_ende(s);
        return;
    }
    tv_schritt(s, [&] { minutecheck_vor_kurs(s, jetzt); });
    tv_schritt(s, [&] { tv_ton(s, true); });
    ++AnzahlLaeufe;

    // First pass: every record through the per-record steps, back into the caller's array.
    std::vector<float> tickVol(static_cast<size_t>(n) + 1, 0.0f);
    int16_t m = n;
    for (int16_t i = 1; i <= n; ++i) {
        PufferSatz P = lauf[static_cast<size_t>(i)];
        ++AnzahlSaetze;
        float V = 0;
        if (!tv_satzschritte(P, s, M, V)) {
            // A held-back jump ends the run; what came before it is still stored.
            m = static_cast<int16_t>(i - 1);
            break;
        }
        if (i == n) tv_liste(s);
        tv_schritt(s, [&] {
            if (P.Letzter != 0 && (V > 0 || P.Volumen == 0)) tv_balken(s, P.Letzter, tv_stempel(s, jetzt), V > 0);
        });
        lauf[static_cast<size_t>(i)] = P;
        tickVol[static_cast<size_t>(i)] = V;
    }
    if (m < n) {
        if (m == 0) {
            tv_ende(s);
            return;
        }
        tv_liste(s);
    }

    // Second pass: the tick and bid/ask lists (0-based for the block writers).
    const auto mz = static_cast<size_t>(m);
    std::vector<TickSatz> ticks(mz);
    std::vector<BidAskSatz> bidasks(mz);
    std::vector<float> volumen(mz);
    int32_t laufVol = 0;
    float einzeln = 0;  // the volume of the ticks of volume 1 the list holds
    bool gd = false;
    tv_schritt(s, [&] {
        for (size_t i = 0; i < mz; ++i) {
            const PufferSatz& P = lauf[i + 1];
            TickSatz& t = ticks[i];
            t = TickSatz{P.Letzter, tickVol[i + 1], tv_stempel(s, jetzt)};
            laufVol = core::CLng(static_cast<double>(tickVol[i + 1]) + laufVol);
            if (w.BidAskMerken) bidasks[i] = tv_bidask(P);
            if (P.Volumen == 0 && AlleTicksMerken && t.Kurs > 0) {
                t.Volumen = 1.0f;
                t.Datum = tv_stempel(s, jetzt);
                einzeln += t.Volumen;
                gd = true;
            }
            volumen[i] = t.Volumen;
        }
    });

    // Storing, once per run, decided by the last record.
    tv_schritt(s, [&] {
        if (mz == 0) return;
        const PufferSatz& letzter = lauf[mz];
        const TickSatz& tn = ticks[mz - 1];
        if ((letzter.AenderungB & formats::kAenderungHalten) != 0 || Wochenende) return;
        const auto speichern = [&] {
            int32_t start = w.TickZeiger + 1;
            schreib_trade2block(s, m, ticks);
            gd = true;
            if (einzeln > 0) tv_volumenDazu(s, einzeln);
            if (w.BidAskMerken) schreib_bidaskblock(s, start, m, bidasks, volumen);
        };
        if (tn.Kurs > 0 && laufVol > 0) {
            speichern();
            tickprot_zeilen(s, tn.Volumen, tn.Kurs, false);
        } else if (letzter.Volumen == 0) {
            if (tn.Kurs != 0) tickprot_zeilen(s, 0, tn.Kurs, true);
            if (AlleTicksMerken && tn.Kurs > 0) speichern();
        }
    });
    tv_abschluss(s, gd);
}

}  // namespace tix
