/*
 * Turns a chart window's style into pixels. info2_zeichnen asks info2_groesse whether a style
 * applies, then builds a string for each shown field through info2_feldtext, which reads the
 * chart's quote row and hands its numbers to info2_wert or info2_zwei_werte. Both number forms
 * share one cut-or-fill step and one rule for the characters that stay. Styles, chart records and
 * quote rows are global tables read anew on each call, so a repaint shows their present content.
 */
#include "addons/infowindow2/info2_drawing.h"

#include <algorithm>

#include "charts/gradients/gradient_fill.h"
#include "addons/infowindow2/info2_styles.h"
#include "charts/chart_record.h"
#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

namespace tix {

namespace info2_hooks {
std::function<bool()> FelderEinrahmen;
}

namespace {

// Steps 1 and 3 of a number's text: the short form cut or filled to the decimals.
std::string zahltext(float wert, int16_t stellen, int16_t nachkomma, bool& gekappt)
{
    std::string s = core::Trim(core::Str(wert));
    gekappt = false;
    // Digits 0 returns before gekappt can be set, so the short form carries no mark.
    if (stellen == 0) return s;
    const auto punkt = s.find('.');
    const int hat = punkt == std::string::npos ? 0 : static_cast<int>(s.size() - punkt - 1);
    const int will = nachkomma;
    // The text 12.5 with 3 decimals has 1 and wants 3, so two zeros make it 12.500. A text without
    // a point gets the point first. At most 8 zeros are added, even when 10 decimals are asked
    // for.
    if (hat < will) {
        if (hat == 0) s += ".";
        s += std::string(static_cast<size_t>(std::min(will - hat, 8)), '0');
    } else if (will < hat) {
        // Negative decimals cut into the whole part, at most the whole text.
        s.erase(s.size() - std::min(s.size(), static_cast<size_t>(hat - will)));
        // The cut drops characters without rounding: 12.348 with 2 decimals becomes 12.34 and is
        // marked.
        gekappt = true;
    }
    return s;
}

std::string rechts(const std::string& s, int n) { return static_cast<int>(s.size()) <= n ? s : s.substr(s.size() - static_cast<size_t>(n)); }

// One character more is kept for the decimal point. With 5 digits of which 2 are decimals, 6
// characters stay, so 123.45 passes whole and 1234.50 is shortened from the front to 234.50.
int behalten(int16_t stellen, int16_t nachkomma) { return stellen >= nachkomma ? stellen + 1 : stellen; }

std::string uhrzeit() { return ZeitHMS(core::clock::Now()); }

std::string datum() { return DatumHeute(); }

std::string zeichenmodus() { return ZModus >= 0 && ZModus < static_cast<int16_t>(Zeichenmodi.size()) ? Zeichenmodi[static_cast<size_t>(ZModus)] : ""; }

}  // namespace

std::string info2_wert(float wert, int16_t stellen, int16_t nachkomma)
{
    bool mark = false;
    const std::string s = zahltext(wert, stellen, nachkomma, mark);
    if (stellen == 0) return s;
    return rechts(s, behalten(stellen, nachkomma)) + (mark ? "!" : "");
}

// Each value has its own mark, so a cut in one does not flag the other.
std::string info2_zwei_werte(float wert1, float wert2, int16_t stellen, int16_t nachkomma)
{
    bool m1 = false, m2 = false;
    const std::string a = zahltext(wert1, stellen, nachkomma, m1);
    const std::string b = zahltext(wert2, stellen, nachkomma, m2);
    if (stellen == 0) return a + "  " + b;
    const int k = behalten(stellen, nachkomma);
    return rechts(a, k) + (m1 ? "!" : "") + "  " + rechts(b, k) + (m2 ? "!" : "");
}

std::string info2_feldtext(int16_t n, int16_t inhalt, int16_t stellen, int16_t nachkomma)
{
    // Stays a default-constructed row when the window number or its row index is out of range, so
    // the cases below need no check of their own.
    KurszeileSatz z;
    if (n >= 0 && n <= kChartFensterMax) {
        const int16_t wp = ChartFenster[static_cast<size_t>(n)].WP;
        if (wp >= 0 && static_cast<size_t>(wp) < KurszeilenTabelle.size()) z = KurszeilenTabelle[static_cast<size_t>(wp)];
    }
    switch (inhalt) {
    case 1: return uhrzeit();
    case 2: return datum();
    case 3: return datum() + "  " + uhrzeit();
    case 4: return info2_wert(z.Last, stellen, nachkomma);
    case 5: return info2_zwei_werte(z.Bid, z.Ask, stellen, nachkomma);
    case 6: return info2_zwei_werte(z.High, z.Low, stellen, nachkomma);
    case 7: return info2_zwei_werte(z.BidVol, z.AskVol, stellen, nachkomma);
    case 8: return info2_zwei_werte(z.LVol, z.GVol, stellen, nachkomma);
    case 9: return info2_zwei_werte(z.Last, z.GVol, stellen, nachkomma);
    case 10: return info2_wert(z.LVol, stellen, nachkomma);
    case 11: return zeichenmodus();
    case 12: return uhrzeit() + " " + zeichenmodus();
    default: return "-";
    }
}

bool info2_groesse(int16_t n, int32_t& breite, int32_t& hoehe)
{
    if (n < 0 || n > kChartFensterMax) return false;
    const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    if (c.Info2StilNr < 0 || c.Info2StilNr > 15) return false;
    const Info2Stil& s = Info2Stile[static_cast<size_t>(c.Info2StilNr)];
    breite = s.Breite;
    // State -1 leaves just the 23 pixels of the button row, -2 adds 20 pixels below it, and other
    // states take the style's full height.
    hoehe = c.Info2Zustand == -1 ? 23 : (c.Info2Zustand == -2 ? 43 : s.Hoehe);
    return true;
}

void info2_zeichnen(int16_t n, platform::surface::Surface& p1)
{
    namespace sf = platform::surface;
    int32_t breite = 0, hoehe = 0;
    if (!info2_groesse(n, breite, hoehe)) {
        p1.SetScaleMode(sf::ScaleMode::Pixel);
        p1.SetDrawWidth(2);
        return;
    }
    const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    Info2Stil& s = Info2Stile[static_cast<size_t>(c.Info2StilNr)];
    p1.SetScaleMode(sf::ScaleMode::Pixel);
    if (c.Info2Zustand != -1) {
        // The hook is tested before the call because calling an empty std::function throws. It is
        // asked once per paint, so the fields of one picture agree.
        const bool rahmen = info2_hooks::FelderEinrahmen && info2_hooks::FelderEinrahmen();
        for (int k = 1; k <= 10; ++k) {
            Info2Feld& f = s.Felder[static_cast<size_t>(k)];
            if (f.Gezeigt == 0) continue;
            core::Quiet([&] {
                const std::string text = info2_feldtext(n, f.Inhalt, f.Stellen, f.Nachkomma);
                p1.SetFontName(f.Schrift);
                p1.SetFontSize(f.Groesse);
                p1.SetForeColor(static_cast<sf::Color>(f.Textfarbe));
                // The gradient fills the whole width and must come before the texts, which it
                // would otherwise cover.
                verlauf_horizontal(p1, 0, static_cast<float>(f.Oben), static_cast<float>(s.Breite), static_cast<float>(f.Unten),
                                   0xFFFFFF, f.Hintergrund, 2, Verlaufspuffer);
                if (rahmen) {
                    p1.SetDrawWidth(1);
                    p1.Line(0, f.Oben, s.Breite, f.Oben, sf::Color{0});
                }
                // Measured after the font is set, as the width depends on it. In a box 190 wide, a
                // text of 60 starts at 130 when right-aligned and at 65 when centred.
                const double breiteText = p1.TextWidth(text);
                double x = 0;
                if (f.Ausrichtung == 1) x = s.Breite - breiteText;
                else if (f.Ausrichtung != 0) x = (s.Breite - breiteText) / 2;
                p1.SetCurrentX(x);
                p1.SetCurrentY(f.Oben);
                p1.Print(text);
                if (!f.Vortext.empty()) {
                    p1.SetCurrentX(0);
                    p1.SetCurrentY(f.Oben);
                    p1.Print(f.Vortext);
                }
            });
        }
    }
    // Drawn last so that no gradient covers the border, and with the width set again because the
    // field lines use 1.
    p1.SetDrawWidth(2);
    p1.Line(0, 0, s.Breite, c.Info2Zustand == -2 ? 43 : s.Hoehe, sf::Color{0}, sf::LineForm::Box);
}

}  // namespace tix
