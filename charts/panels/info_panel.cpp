// The quote info panel of a chart window: line by line the last price, its change, volumes,
// bid and ask, open/high/low, the indicators of the newest bar and the relations of the price
// and the five tick averages, whose patterns raise the moving-average alarms.
#include "charts/palettes/palette_table.h"
#include "alarms/alarm_calls.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>

namespace tix {

int16_t ProzentUmschaltung = 0;

namespace {
namespace sf = platform::surface;

constexpr sf::Color kGruen = sf::Rgb(0, 128, 0);
constexpr sf::Color kRot = sf::Rgb(255, 0, 0);

// Text with tab characters: each tab moves to the panel's one fixed tab stop (or, past it, one
// blank further).
void schreibe(sf::Surface& s, const std::string& text, bool umbruch = true)
{
    const double stopp = s.ScaleLeft() + s.TextWidth("XXXXXX");
    std::size_t ab = 0;
    while (true) {
        const std::size_t tab = text.find('\t', ab);
        const std::string teil = text.substr(ab, tab == std::string::npos ? std::string::npos : tab - ab);
        if (tab == std::string::npos) {
            s.Print(teil, umbruch);
            return;
        }
        s.Print(teil, false);
        s.SetCurrentX(std::max(stopp, s.CurrentX() + s.TextWidth(" ")));
        ab = tab + 1;
    }
}

std::string zahl(float v) { return core::Str(v) + " "; }

template <class T>
const T& eintrag(const std::vector<T>& t, int16_t i)
{
    static const T leer{};
    return i >= 0 && static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)] : leer;
}

}  // namespace

std::string gd_relationen(int16_t wp, float letzter, std::array<std::string, 6>* zeilen)
{
    std::array<GDWertSatz, 6> g{};
    for (std::size_t r = 0; r < 6; ++r)
        if (wp >= 0 && static_cast<std::size_t>(wp) < GDWerte[r].size()) g[r] = GDWerte[r][static_cast<std::size_t>(wp)];
    // Row 0 moves on with a new price only, so a repaint keeps the price's rising mark.
    if (g[0].Aktuell != letzter) {
        g[0].Schluss = g[0].Aktuell;
        g[0].Aktuell = letzter;
        if (wp >= 0 && static_cast<std::size_t>(wp) < GDWerte[0].size()) GDWerte[0][static_cast<std::size_t>(wp)] = g[0];
    }
    std::string r;
    for (std::size_t i = 0; i < 6; ++i) {
        std::string t = g[i].Aktuell > g[i].Schluss ? ZeichenUeber : ZeichenUnter;
        for (std::size_t j = i + 1; j < 6; ++j) t += g[i].Aktuell > g[j].Aktuell ? ZeichenGroesser : ZeichenKleiner;
        r += t;
        if (zeilen) (*zeilen)[i] = t + "\t " + Zahl3R8(g[i].Aktuell);
    }
    return r;
}

void Pic1paint(InfoTafel& tafel, int16_t n)
{
    if (n < 0 || n > kChartFensterMax || !tafel.bild) return;
    sf::Surface& s = *tafel.bild;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    int32_t maske = core::CLng(c.InfoFelder);
    if (maske == 0) maske = 0x7FFF;
    auto bit = [&](int b) { return (maske & (int32_t(1) << b)) != 0; };
    const int16_t wpn = c.WP;
    const WPSatz& wp = eintrag(WPTabelle, wpn);
    const KurszeileSatz& kz = eintrag(KurszeilenTabelle, wpn);
    const int16_t us = Datenquelle == 0 && wp.Kursumrechnung == 1 ? US32tel : 0;
    s.SetBackColor(static_cast<sf::Color>(palettenfarbe(n, 21)));
    s.Cls();
    s.SetForeColor(kRot);
    const std::string modus = ZModus >= 0 && static_cast<std::size_t>(ZModus) < Zeichenmodi.size() ? Zeichenmodi[static_cast<std::size_t>(ZModus)] : "";
    schreibe(s, (c.Infofenster == -2 ? " L:" + core::Str(kz.Last) : std::string()) + " " + modus);
    if (c.Infofenster == 0 || c.Infofenster == -2) return;
    s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 51)));
    if (bit(0)) schreibe(s, ZeitHMS(core::clock::Now()));
    if (kz.Trend != 0) s.SetForeColor(kz.Trend == 1 ? kGruen : kRot);
    if (bit(1)) schreibe(s, "Last \t " + PreisR8(kz.Last, us));
    if (bit(15)) schreibe(s, Preis3(kz.Last, us), false);
    if (bit(2) || bit(15)) {
        const float vts = wp.Vortagsclose;
        if (kz.Last == 0 || vts == 0) {
            schreibe(s, "YDay =\t" + zahl(vts));
        } else {
            const double l = core::Val(core::Str(kz.Last)), v = core::Val(core::Str(vts));
            const float diff = static_cast<float>(core::RoundHalfEven((l - v) * 10000) / 10000);
            const float proz = vts != 0 ? diff / vts * 100 : 0.0f;
            if (InfoModus == 0)
                ProzentUmschaltung = ProzentUmschaltung == 0 ? -1 : 0;
            else
                ProzentUmschaltung = static_cast<int16_t>(InfoModus - 2);
            const std::string vz = diff > 0 ? "+" : "";
            s.SetForeColor(diff > 0 ? kGruen : kRot);
            if (bit(2)) {
                if (proz != 0 && ProzentUmschaltung != 0)
                    schreibe(s, "YDay \t" + vz + " " + PreisR8(proz, us) + "%");
                else
                    schreibe(s, "YDay \t" + vz + " " + PreisR8(diff, us));
            }
            if (bit(15)) {
                schreibe(s, vz + " " + Preis3(diff, us), false);
                if (kz.GVol != 0)
                    schreibe(s, "V" + zahl(kz.GVol));
                else
                    schreibe(s, "");
            }
        }
    }
    if (wp.SpracheModus != 0) schreibe(s, "Sprache aktiv");
    s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 51)));
    if (bit(3)) schreibe(s, "GVol \t" + zahl(kz.GVol));
    if (bit(4)) schreibe(s, "=Vol \t" + zahl(kz.GleichVol));
    if (bit(5)) schreibe(s, "LVol \t" + zahl(kz.LVol));
    if (bit(8)) schreibe(s, "Bid  \t " + PreisR8(kz.Bid, us));
    if (bit(9)) schreibe(s, "Vol  \t" + zahl(kz.BidVol));
    if (bit(6)) schreibe(s, "Ask  \t " + PreisR8(kz.Ask, us));
    if (bit(7)) schreibe(s, "Vol  \t" + zahl(kz.AskVol));
    if (bit(16)) {
        if (kz.AskVol != 0)
            schreibe(s, "B" + Preis3(kz.Bid, us) + zahl(kz.BidVol) + "A" + Preis3(kz.Ask, us) + zahl(kz.AskVol));
        else
            schreibe(s, "B" + Preis3(kz.Bid, us) + "A" + Preis3(kz.Ask, us));
    }
    if (bit(11)) schreibe(s, std::string((wp.OpenStattMedian & 1) ? "Open " : "Med. ") + "\t " + PreisR8(kz.Open, us));
    if (bit(13)) schreibe(s, "High \t " + PreisR8(kz.High, us));
    if (bit(12)) schreibe(s, "Low  \t " + PreisR8(kz.Low, us));
    if (bit(17)) {
        int32_t p = std::min(c.Anzahl, c.LetzterBalken);
        FeldTabelle t(1);
        t[0].fill(0);
        panels::chart_feld(n, p, t, 0, 0);
        if (c.Verdichtung > 0) schreibe(s, "Tick:" + core::Str(t[0][8]));
        for (int k = 1; k <= 8; ++k) {
            const int16_t element = static_cast<int16_t>(k <= 5 ? 12 + k : k == 6 ? 40 : 37 + k);
            s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, element)));
            schreibe(s, "I" + IStr(static_cast<int16_t>(k)) + "\t" + zahl(t[0][static_cast<std::size_t>(12 + k)]));
        }
    }
    if (bit(14) && wp.Boersenplatz != 4) {
        std::array<std::string, 6> zeilen;
        const std::string r = gd_relationen(wpn, kz.Last, &zeilen);
        if (c.Infofenster == -1) {
            for (int i = 1; i <= 5; ++i) {
                s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, static_cast<int16_t>(7 + i))));
                schreibe(s, zeilen[static_cast<std::size_t>(i)]);
            }
        }
        s.SetForeColor(static_cast<sf::Color>(palettenfarbe(n, 51)));
        if (AbrufInit != 0) {
            std::string text;
            gd_muster_pruefen(r, text, wpn, tafel);
        }
    }
}

void gd_muster_pruefen(const std::string& relationen, std::string& text, int16_t wp, InfoTafel& tafel)
{
    const WPSatz& w = eintrag(WPTabelle, wp);
    std::string key = w.Ticker;
    while (!key.empty() && key.back() == ' ') key.pop_back();
    for (std::size_t i = 1; i <= 20; ++i) {
        MusterSatz& m = MusterTabelle[i];
        if (MusterAktiv[i] == 0 || m.Wertpapier != key) continue;
        const int16_t vorher = m.Definiert;
        text.clear();
        bool passt = m.Muster.size() >= relationen.size();
        for (std::size_t j = 0; passt && j < relationen.size(); ++j)
            if (m.Muster[j] != '?' && m.Muster[j] != relationen[j]) passt = false;
        text = (passt ? m.TextWahr : m.TextFalsch) + " ";
        const int16_t neu = passt ? 1 : 0;
        if (tafel.bild) {
            sf::Surface& s = *tafel.bild;
            if (text.size() > 15) {
                s.Print(text.substr(0, 15));
                s.Print(text.substr(15));
            } else {
                s.Print(text);
            }
            const double h = s.ScaleHeight();
            if (h != 0 && s.CurrentY() / h > 1 && tafel.wachsen) tafel.wachsen(s.CurrentY() / h);
        }
        if (neu != vorher) {
            m.Definiert = neu;
            std::string t = text;
            const bool leer = t.find_first_not_of(' ') == std::string::npos;
            if (!leer && alarm_calls::AlarmAusloesen) {
                float preis = eintrag(KurszeilenTabelle, wp).Last;
                float nummer = static_cast<float>(i);
                alarm_calls::AlarmAusloesen(2, wp, preis, nummer, t);
            }
        }
    }
}

void muster_extern(const std::string& programm, const std::string& argumente, const std::string& caption, const std::string& datei,
                   float& w1, float& w2, float& w3, float& w4)
{
    const int32_t task = starte_und_warte(programm, argumente, 1, caption);
    if (task == 0 || datei.empty() || DateiDa(datei) == 0) return;
    // Four numbers of the outside program; one no field can hold keeps the value in force.
    core::Lesebericht l(datei, 4 * 64);
    for (float* z : {&w1, &w2, &w3, &w4})
        if (!l.Zahl(*z, core::zahlbereich::Single)) {
            l.Vorzeitig();
            break;
        }
    LeseberichtMelden(l, "Ergebnis von " + programm, LeseFolge::WerteErsetzt);
}

}  // namespace tix
