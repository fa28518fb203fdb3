// The day-by-day backtest of a wave stop window over its security's tick ring, and the wave
// analysis of its days with the files waveanal.dat, waveanal.exl, waveanal2.dat, waveanal3.dat.
#include <cmath>

#include "charts/chart_record.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

// Backtest refills these three at its start, so a view reading them sees the last backtest only.
// Index 0 of the wave dimension stays unused, because waves count from 1.
std::vector<std::array<std::array<float, 3>, 6>> WellenTabelle;
std::array<std::array<std::array<float, 2>, 6>, 4> WellenSummen{};
int16_t WellenTage = 0;

namespace {

std::string NT(float x) { return core::Str(x); }
std::string NT(int32_t x) { return core::Str(x); }

// Drops the sum that stands as key before the first "=" of a result line and keeps the parameter
// values: "12.5=1/2/" gives "1/2/". A line without "=" gives an empty text.
std::string nach_gleich(const std::string& t)
{
    const std::size_t p = t.find('=');
    return p == std::string::npos ? std::string() : t.substr(p + 1);
}

}  // namespace

// The chart window's security wins when ChartNr is a valid index and that window holds a number
// above 0; otherwise the range's own WPNr is used.
int16_t Dododeru::BacktestWP() const
{
    const int16_t c = Bereich.ChartNr;
    if (c >= 0 && c < static_cast<int16_t>(ChartFenster.size()) && ChartFenster[c].WP > 0) return ChartFenster[c].WP;
    return Bereich.WPNr;
}

// Copies a stretch of the security's tick ring into the series, one value per tick, then builds
// the shifted working series from it. An unknown security or an unset record number leads to n =
// 0: the series are still sized, but hold no values.
void Dododeru::LadeTicks()
{
    const int16_t wp = Bereich.WPNr;
    DatenWP = wp, DatenTicksProBar = Bereich.TicksProBar, DatenIntervall = Bereich.Intervall;
    Kompression = 0;
    const int32_t kap = wp >= 0 && wp < static_cast<int16_t>(WPTabelle.size()) ? WPTabelle[wp].TickKapazitaet : 0;
    const int32_t von = Bereich.TickVon, bis = Bereich.TickBis;
    int32_t n = 0;
    // Records count from 1 to kap and the stretch may run over the ring's end. With kap 1000, von
    // 990 and bis 10 it has 1000 - 990 + 1 + 10 = 21 ticks.
    if (von > 0 && bis > 0 && kap > 0) n = bis >= von ? bis - von + 1 : kap - von + 1 + bis;
    // Must come before the loop, which writes by index: it sizes all series and sets Anzahl to n.
    Dimensioniere(n);
    int32_t satz = von;
    for (int32_t i = 1; i <= n; ++i) {
        TickSatz t;
        lies_trade2(wp, satz, t);
        Kurse.Kurs[i] = Kurse.Hoch[i] = Kurse.Tief[i] = t.Kurs;
        Zeiten[i] = t.Datum;
        // After the last record of the ring the next one is record 1, never 0.
        satz = satz >= kap ? 1 : satz + 1;
    }
    // The shift moves the working series; the lead-in or the tail becomes 0.
    const int32_t s = Verschiebung;
    // With n = 10 and a shift of 3, Glattkurs[4] takes Kurs[1] and values 1 to 3 are 0; with a
    // shift of -3, Glattkurs[1] takes Kurs[4] and values 8 to 10 are 0.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t q = i - s;
        Glattkurs[i] = (q >= 1 && q <= n) ? Kurse.Kurs[q] : 0.0f;
    }
    LetzterVon = von, LetzterBis = bis, LetzteAnzahl = n;
}

// Zero prices are passed over; when no value has a price, Text1 keeps its old content.
void Dododeru::startkurseintragen()
{
    for (int32_t i = 1; i <= Anzahl; ++i)
        if (Kurse.Kurs[i] != 0) {
            Steuerung.Text1 = core::Str(Kurse.Kurs[i]);
            return;
        }
}

std::vector<std::string> Dododeru::List2Druckzeilen() const
{
    std::vector<std::string> z;
    for (const auto& e : List2) z.push_back("    " + e);
    return z;
}

void Dododeru::DruckenKlick()
{
    if (Drucker) Drucker(List2Druckzeilen());
}

// ---- wave analysis

namespace {

// Collects the lines of the analysis files during the day loop, so that they are written in one go
// afterwards. t counts the days analysed, and w3 is filled only when a single wave (welle from 1
// on) is chosen.
struct WellenDateien {
    bool offen = false;
    std::vector<std::string> dat, exl, w3;
    int16_t welle = 0;
    int32_t t = 0;
};

}  // namespace

// Walks the days from Text11 to Text12, sets each day's tick range in Bereich, loads it and runs
// the parameters over it. Index 0 runs the current set and sums the days, index 1 runs every set
// of Combo4, and index 2 draws the current set in detail without adding to the list. It overwrites
// Bereich, the loaded series and the start price Text1. Both ways out call ende first and
// RechnungBeendet last, so the depth counter is lowered before RechnungBeendet runs.
void Dododeru::Backtest(int16_t index)
{
    DododeruSteuerung& st = Steuerung;
    const bool kompakt = st.Check20 != 0;
    WellenTage = 1;
    // Three rows are the sums in row 0, day 1 and one spare, the same WellenTage + 2 that the
    // growth in the day loop keeps.
    WellenTabelle.assign(3, {});
    WellenSummen = {};
    WellenDateien wd;
    wd.offen = index == 0 && st.Check18 != 0;
    wd.welle = st.Combo10;
    if (wd.offen && wd.welle >= 1) {
        const int16_t wp = BacktestWP();
        const std::string ordner = wp >= 0 && wp < static_cast<int16_t>(WPOrdner.size()) ? WPOrdner[wp] : "";
        wd.w3.push_back(PfadTeil(ordner, 1, 0) + "_W" + IStr(wd.welle));
    }
    BacktestArt = index;
    BacktestLaeuft = true;
    ++rechentiefe_;
    const std::size_t N = st.Combo4.size();
    // Slot k belongs to Combo4[k - 1]; slot 0 stays unused.
    std::vector<float> multiSumme(N + 1, 0.0f);
    std::vector<int32_t> multiTrades(N + 1, 0);
    // A detail run keeps the list, since it can be started by a click on one of its day lines.
    if (index == 0 || index == 1) List2.clear();
    const double D1 = TTMMJJzuDatum(st.Text11), D2 = TTMMJJzuDatum(st.Text12);
    // Hours become fractions of a day, as dates count in days: "9" gives 0.375. The end is capped
    // at 1, so "24" or more means the whole day.
    const float A = static_cast<float>(core::Val(st.Text14) / 24.0);
    float E = MinV(static_cast<float>(core::Val(st.Text15) / 24.0), 1.0f);
    float sumS = 0, sumSE = 0, sumSTG = 0, sumSETG = 0;
    int32_t sumT = 0, sumTTG = 0;
    std::string zeileLetzt;
    // Also clears the stop request, so that it cannot end the next backtest after its first day.
    auto ende = [&] {
        BacktestStop = 0;
        BacktestLaeuft = false;
        --rechentiefe_;
    };
    if (Bereich.TicksProBar != 1) {
        LetzteMeldung = "Funktion nur bei 1-Tick möglich";
        if (Meldung) Meldung(LetzteMeldung);
        ende();
        if (wd.offen) wd.offen = false;  // the analysis files stay empty
        // With the analysis switched on, the files are emptied even though no day is run, so they
        // do not go on showing an earlier backtest's days.
        if (index == 0 && st.Check18 != 0) {
            core::Step("Wellenanalyse", [&] {
                core::WriteLines(Basispfad + "waveanal.dat", {});
                core::WriteLines(Basispfad + "waveanal.exl", {});
                if (st.Combo10 >= 1) core::WriteLines(Basispfad + "waveanal3.dat", {});
            });
        }
        RechnungBeendet();
        return;
    }
    const int16_t wp = BacktestWP();
    for (double d = D1; d <= D2; d += 1) {
        int32_t von = 0, bis = 0;
        TickSatz erster{}, letzter{};
        suche_tick(wp, d + A, 2, von, erster);
        // A window to the day's end takes every tick of the day, none of the next.
        const double bisZeit = E >= 1.0f ? d + 1 - 1e-8 : d + E;
        suche_tick(wp, bisZeit, 1, bis, letzter);
        // The first tick found must lie on day d itself. A day without ticks, such as a weekend,
        // fails this test and gets no list line and no place in the wave tables.
        if (std::floor(erster.Datum) == d && von != 0 && bis != 0) {
            Bereich.VonZeit = Bereich.BisZeit = 0;
            Bereich.Startkurs = erster.Kurs;
            Bereich.TickVon = von, Bereich.TickBis = bis;
            // With smoothing on, each day is loaded in full instead of re-reading only the newest
            // part.
            if (st.Combo3 != 0) LetzterVon = 0;
            if (KurseLaden) KurseLaden();
            else LadeTicks();
            // Has to precede holparameter, which reads the controls, so that the run gets this
            // day's start price.
            startkurseintragen();
            if (index == 1) {
                // All sets run over the same loaded day. Their totals grow over the days and reach
                // the list only after the loop, as two lines per set, the layout List2Klick counts
                // on.
                for (std::size_t k = 1; k <= N; ++k) {
                    holparameter();
                    berechnung(FensterAufruf(EinLauf, st.Combo4[k - 1], -1));
                    multiSumme[k] += LaufSumme;
                    multiTrades[k] += LaufTrades;
                }
            } else if (!st.Combo4Text.empty()) {
                // A copy, because the run lets events through and the control's text may change
                // meanwhile. The last one used heads the totals.
                const std::string zeile = st.Combo4Text;
                zeileLetzt = zeile;
                holparameter();
                Aufruf a = FensterAufruf(index == 0 ? EinLauf : Detail, zeile, -1);
                const std::string& t11 = st.Text11;
                // "150324" becomes "Backtest:15.03.24"; the size checks keep substr within a
                // shorter text.
                a.datums = "Backtest:" + t11.substr(0, 2) + "." + (t11.size() >= 4 ? t11.substr(2, 2) : "") + "." +
                           (t11.size() >= 2 ? t11.substr(t11.size() - 2) : "");
                berechnung(a);
                if (wd.offen) {
                    // One analysed day: its first five waves into the files and tables.
                    ++wd.t;
                    // While the loop runs, WellenTage is the room in the table, not the day count.
                    // Day 2 raises it from 1 to 11 and the table to 13 rows, day 12 to 21 and 23
                    // rows; resize keeps the rows already filled.
                    if (wd.t > WellenTage) WellenTage = static_cast<int16_t>(WellenTage + 10);
                    if (static_cast<int32_t>(WellenTabelle.size()) < WellenTage + 2) WellenTabelle.resize(WellenTage + 2);
                    std::string exl = TTMMJJ(d) + "; " + NT(LaufSumme) + ";";
                    wd.dat.push_back(TTMMJJ(d) + " S=" + NT(LaufSumme));
                    for (int16_t w = 1; w <= 5; ++w) {
                        exl += "W" + IStr(w) + ";";
                        if (DododeruPausen != 0 && Ereignisse) Ereignisse();
                        const int16_t r = WelleRichtung[w];
                        std::string zeile_w = core::Str(static_cast<int32_t>(w));
                        if (r == 0) exl += "?;", zeile_w += ".Welle = ????  ";
                        else if (r == 1) exl += "L;", zeile_w += ".Welle = LONG  ";
                        else if (r == 2) exl += "S;", zeile_w += ".Welle = SHORT ";
                        const std::string Z = WelleZeit[w] == 0 ? "-" : DatumZeitMC2(WelleZeit[w]);
                        const float wa = WelleNormal[w], wb = WelleMaximal[w], wc = WelleGewinnmitnahme[w];
                        // The slashes in the wave's text turn into semicolons, so each part of it
                        // gets a column of its own.
                        exl += NT(wa) + ";" + NT(wb) + ";" + NT(wc) + ";" + ErsetzeAlle(WelleText[w], "/", ";") + ";";
                        wd.dat.push_back(zeile_w + Z + " " + NT(wa) + "/" + NT(wb) + "/" + NT(wc) + " K:" + WelleText[w]);
                        // Waves without a time are left out here. The text before the first blank
                        // of Z is the date, so the line carries the day without the clock time.
                        if (wd.welle >= 1 && w == wd.welle && Z != "-" && r >= 0 && r <= 2)
                            wd.w3.push_back(Z.substr(0, Z.find(' ')) + " " + NT(wa) + " " + NT(wb) + " " + NT(wc) +
                                            (r == 1 ? " L" : r == 2 ? " S" : " ?"));
                        auto& tag = WellenTabelle[wd.t][w];
                        // Row 0 also takes waves without direction, so its sums can differ from
                        // long plus short in WellenSummen.
                        auto& summe = WellenTabelle[0][w];
                        tag = {wa, wb, wc};
                        summe[0] += wa, summe[1] += wb, summe[2] += wc;
                        // A wave without direction counts on neither side.
                        if (r == 1 || r == 2) {
                            const int s = r == 1 ? 0 : 1;
                            WellenSummen[0][w][s] += wa, WellenSummen[1][w][s] += wb, WellenSummen[2][w][s] += wc;
                            WellenSummen[3][w][s] += 1;
                        }
                    }
                    exl.pop_back();
                    wd.exl.push_back(exl);
                }
                if (index == 0) {
                    // A day stop counts with its configured amount; a loss limit by its magnitude.
                    const float tv = -std::fabs(Tagesverlust);
                    sumS += LaufSumme, sumSE += LaufASumme, sumT += LaufTrades, sumTTG += TradesBisTagesstopp;
                    sumSTG += Tagesstopp == 0 ? LaufSumme : Tagesstopp == 1 ? Tagesgewinn : tv;
                    sumSETG += Tagesstopp == 0 ? LaufASumme : Tagesstopp == 1 ? Tagesgewinn : tv;
                    std::string z;
                    if (!kompakt) {
                        // The date and blank at the start are what List2Klick recognises as a day
                        // line.
                        z = TTMMJJ(d) + " S=" + NT(LaufSumme) + " SE=" + NT(LaufASumme) + " T=" + NT(LaufTrades);
                        if (Tagesstopp == 1) z += " TG" + NT(Tagesgewinn) + " T=" + NT(TradesBisTagesstopp);
                        else if (Tagesstopp == 2) z += " TV" + NT(tv) + " T=" + NT(TradesBisTagesstopp);
                    } else {
                        // Each compact line has six fields; a day without a stop repeats its own
                        // sum and trades in the last two.
                        z = JJMMTT(d) + "/" + NT(LaufSumme) + "/" + NT(LaufASumme) + "/" + NT(LaufTrades) + "/";
                        if (Tagesstopp == 1) z += NT(Tagesgewinn) + "/" + NT(TradesBisTagesstopp);
                        else if (Tagesstopp == 2) z += NT(tv) + "/" + NT(TradesBisTagesstopp);
                        else z += NT(LaufSumme) + "/" + NT(LaufTrades);
                    }
                    List2.push_back(z);
                }
            }
        }
        // Stands outside the tick check, so a stop request also gets through during days without
        // data. The stop takes effect between days, and the totals so far are still listed.
        if (Ereignisse) Ereignisse();
        if (BacktestStop != 0) break;
    }
    ende();
    if (index == 1) {
        for (std::size_t k = 1; k <= N; ++k) {
            List2.push_back("Einst.:" + nach_gleich(st.Combo4[k - 1]));
            List2.push_back("Gesamt: S=" + NT(multiSumme[k]) + " T=" + NT(multiTrades[k]));
        }
    } else if (index == 0) {
        if (kompakt) {
            // 999998 and 999999 stand where day lines have year, month and day; no date reaches
            // them, so these two lines sort behind all days.
            List2.push_back("999998/" + nach_gleich(zeileLetzt));
            List2.push_back("999999/" + NT(sumS) + "/" + NT(sumSE) + "/" + NT(sumSTG) + "/" + NT(sumSETG) + "/" + NT(sumT) + "/" +
                            NT(sumTTG));
        } else {
            List2.push_back("Einst.:" + nach_gleich(zeileLetzt));
            List2.push_back("Gesamt: Summe ohne EinzelGM=" + NT(sumS));
            List2.push_back("Summe mit EinzelGM=" + NT(sumSE));
            List2.push_back("Summe ohne EinzelGM mit TagesGM=" + NT(sumSTG));
            List2.push_back("Summe mit EinzelGM mit TagesGM=" + NT(sumSETG));
            List2.push_back("Trades ohne TagesGM=" + NT(sumT));
            List2.push_back("Trades mit TagesGM=" + NT(sumTTG));
        }
        List2Sichtbar = true;
    }
    if (wd.offen) {
        core::Step("Wellenanalyse", [&] {
            core::WriteLines(Basispfad + "waveanal.dat", wd.dat);
            core::WriteLines(Basispfad + "waveanal.exl", wd.exl);
            if (wd.welle >= 1) core::WriteLines(Basispfad + "waveanal3.dat", wd.w3);
            std::vector<std::string> z2 = {"' Summen", "' normal/max.Gewinn/Gewinnmitnahme"};
            for (int w = 1; w <= 5; ++w) {
                const std::string ws = NT(static_cast<int32_t>(w));
                const auto& t0 = WellenTabelle[0][w];
                z2.push_back(ws + ".Welle A/B/C=" + NT(t0[0]) + NT(t0[1]) + NT(t0[2]));
                z2.push_back(ws + " Z Long =" + NT(WellenSummen[3][w][0]) + " Z Short = " + NT(WellenSummen[3][w][1]));
                z2.push_back(ws + " Long  A/B/C=" + NT(WellenSummen[0][w][0]) + NT(WellenSummen[1][w][0]) + NT(WellenSummen[2][w][0]));
                z2.push_back(ws + " Short A/B/C=" + NT(WellenSummen[0][w][1]) + NT(WellenSummen[1][w][1]) + NT(WellenSummen[2][w][1]));
                z2.push_back("- - - - - - - - - - - - - - - - - - - -");
            }
            z2.push_back("Tage gesamt: " + core::form::N(wd.t) + " Tage");
            core::WriteLines(Basispfad + "waveanal2.dat", z2);
        });
        // Turns the table's room back into the number of analysed days, before the 3D view reads
        // it; 0 when no day was analysed.
        WellenTage = static_cast<int16_t>(wd.t);
        if (Grafik3D != 0 && Zeige3D) Zeige3D();
        if (st.Check19 != 0) {
            for (const char* f : {"waveanal.dat", "waveanal.exl", "waveanal2.dat"}) {
                if (ZeigeDatei) ZeigeDatei(Basispfad + f);
                else ZeigeText(Basispfad + f);
            }
            if (wd.welle >= 1) {
                if (ZeigeDatei) ZeigeDatei(Basispfad + "waveanal3.dat");
                else ZeigeText(Basispfad + "waveanal3.dat");
            }
        }
    }
    RechnungBeendet();
}

}  // namespace tix
