#include "apps/tester/backtest/backtest_results.h"

#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

namespace trev {

std::string StopText(int16_t gruende, int16_t modus)
{
    static const char* kKurz[] = {"VK", "PT", "MM", "BE", "TR", "IN", "OV", "CX"};
    static const char* kLang[] = {"Close",    "Profit Take", "Money Management", "Breakeven",
                                  "Trailing", "Inactivity",  "Overnight",        "Close Last Open Position"};
    std::string t;
    for (int i = 0; i < 8; ++i)
        if (gruende & (1 << i)) t += std::string("/") + (modus == 1 ? kKurz[i] : kLang[i]);
    return t.empty() ? t : t.substr(1);
}

void Passstatistik::exit(double r)
{
    Ergebnis += r;
    if (r >= 0) {
        ++Gewinner;
        LaengsterVerlustlauf = std::max(LaengsterVerlustlauf, LaufVerlust);
        LaufVerlust = 0;
        ++LaufGewinn;
        Gewinnsumme += r;
        if (r > GroessterGewinn) GroessterGewinn = r;
    } else {
        ++Verlierer;
        LaengsterGewinnlauf = std::max(LaengsterGewinnlauf, LaufGewinn);
        LaufGewinn = 0;
        ++LaufVerlust;
        Verlustsumme += r;
        if (r < GroessterVerlust) GroessterVerlust = r;
    }
    ++Trades;
}

double Rundenkommission(double einheiten, double ausstieg, float kommission, int16_t prozent)
{
    if (prozent == 0) return std::fabs(einheiten) * kommission;
    return std::fabs(einheiten) * ausstieg * kommission / 100.0;
}

std::string Einstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs)
{
    return std::string(seite == 1 ? "LONG   " : "SHORT  ") + "\t" + Zahl7(bar) + " " + zeit + " " + KursTextD(kurs);
}

std::string Ausstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs, double einstieg,
                           int16_t gruende)
{
    const double d = seite == 1 ? 1.0 : -1.0;
    return std::string(seite == 1 ? "XLONG " : "XSHORT") + "\t" + Zahl7(bar) + " " + zeit + " " + KursTextD(kurs) +
           " " + KursText(static_cast<float>(d * (kurs - einstieg))) + "\t" + StopText(gruende, 2);
}

void Passabschluss(const Passstatistik& p, int seite, double schluss, const std::string& zustand, int16_t gruende,
                   bool listeVoll, Listenziel* liste, ErgebnisSatz& e)
{
    double verhaeltnis = 0;
    if (liste) {
        if (listeVoll) liste->zeile("weitere Zeilen ab dieser Stelle wurden aus Speichermangel gelöscht....");
        liste->zeile("aktueller Kurs: " + Text5Stellen(schluss) + " Status: " + zustand);
        if (gruende != 0) liste->zeile("Aktivierte Stops: " + StopText(gruende, 0));
        liste->zeile("Trades:" + core::Str(p.Trades) + " G/V incl.Com:" + Text5Stellen(p.Ergebnis - p.Kommission) +
                     " Comissions:" + Text5Stellen(p.Kommission));
        liste->zeile("Positiv:" + core::Str(p.Gewinner) + " Consec:" + core::Str(p.LaengsterGewinnlauf) +
                     " Prof.:" + Text5Stellen(p.Gewinnsumme) + " Max.Profit:" + Text5Stellen(p.GroessterGewinn));
        liste->zeile("Negativ:" + core::Str(p.Verlierer) + " Consec:" + core::Str(p.LaengsterVerlustlauf) +
                     " Prof.:" + Text5Stellen(p.Verlustsumme) + " Max.Verlust:" + Text5Stellen(p.GroessterVerlust));
        if (p.Gewinner > 0 && p.Verlierer > 0) {
            verhaeltnis = (p.Gewinnsumme / p.Gewinner) / (p.Verlustsumme / p.Verlierer);
            liste->zeile("Avg Win/Avg Loss:" + Text5Stellen(verhaeltnis));
        }
        liste->zeile("");
    }
    const auto s = static_cast<size_t>(seite);
    e.PositiveTrades += static_cast<float>(p.Gewinner);
    e.NegativeTrades += static_cast<float>(p.Verlierer);
    e.GV[s] = static_cast<float>(p.Ergebnis);
    e.Kommission[s] = static_cast<float>(p.Kommission);
    e.Trades[s] = p.Trades;
    e.AvgWinLoss[s] = core::CInt(verhaeltnis);
}

void Gesamtzeilen(const ErgebnisSatz& e, Listenziel& liste)
{
    const double v = e.NegativeTrades != 0 ? double(e.PositiveTrades) / e.NegativeTrades : 0.0;
    liste.zeile("Gesamtergebnis LONG/SHORT");
    liste.zeile("Trades gesamt: " + Text5Stellen(double(e.Trades[1]) + e.Trades[2]));
    liste.zeile("Pos/Neg : " + Text5Stellen(e.PositiveTrades) + "/" + Text5Stellen(e.NegativeTrades) +
                " V=" + Text2Stellen6(static_cast<float>(v)));
    liste.zeile("Comissions g.: " + Text5Stellen(double(e.Kommission[1]) + e.Kommission[2]));
    liste.zeile("G/V gesamt   : " +
                Text5Stellen(double(e.GV[1]) + e.GV[2] - (double(e.Kommission[1]) + e.Kommission[2])));
    liste.zeile("Avg Win/Loss : " + Text5Stellen(double(e.AvgWinLoss[1]) + e.AvgWinLoss[2]));
}

void Drawdowns(Backtestdaten& bt, int32_t n, ErgebnisSatz& e)
{
    double spitze = -999999, maximum = 0, tiefSumme = 0, summe = 0, verhaeltnis = 0;
    int32_t tief = 0;
    constexpr double kSchwelle = 0.2;
    const float* lang = bt.KapitalLong.spalte(0);
    const float* kurz = bt.KapitalShort.spalte(0);
    float* gesamt = bt.KapitalGesamt.spalte(0);
    for (int32_t b = 1; b <= n; ++b) {
        const float g = lang[b] + kurz[b];
        gesamt[b] = g;
        if (spitze >= g) {
            const double dd = spitze - g;
            summe += dd;
            if (spitze != 0) verhaeltnis = dd / spitze;
            if (dd > maximum) maximum = dd;
            if (verhaeltnis > kSchwelle) {
                ++tief;
                tiefSumme += dd;
            }
        } else {
            spitze = g;
        }
    }
    e.DrawdownProBar = static_cast<float>(summe / n);
    e.MaxDrawdown = static_cast<float>(maximum);
    e.TiefeDrawdowns = tief;
    e.MittlererTieferDrawdown = static_cast<float>(tiefSumme / std::max(1, tief));
}

}  // namespace trev
