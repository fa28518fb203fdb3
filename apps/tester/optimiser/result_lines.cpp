/*
 * Writes the result line of a parameter set and reads such lines back. A line is the parameter
 * column, padded to the width from Spaltenbreite, followed by figures that each stand behind a
 * marker letter. MarkerWert and Parameterspalte find their part by those letters and
 * ListenzeileLesen cuts at blanks, so a change to the layout in Ergebniszeile or ParameterText has
 * to be carried into the readers. Other functions here count loop passes and put parameter values
 * into formulas.
 */
#include "apps/tester/optimiser/result_lines.h"

#include "apps/tester/backtest/backtest_state.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_satz.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trev {

// The 2 taken off are the leading blank and the point: " .25" has four characters, so 0.25 gives
// 2. floor keeps the fraction from going below 0, so -1.25 gives 2 as well, from .75.
int16_t Nachkommastellen(double x)
{
    const std::string t = core::Str(x - std::floor(x));
    return t.find('.') != std::string::npos ? static_cast<int16_t>(t.size() - 2) : int16_t{0};
}

std::string DauerText(float s)
{
    const auto h = static_cast<int32_t>(std::floor(s / 3600.0f));
    // Rounded before it is split, so 59.6 seconds give 0:1:0 and not 60 in the last place.
    const auto r = static_cast<int32_t>(std::nearbyint(s - 3600.0f * static_cast<float>(h)));
    const int32_t min = r / 60;
    return core::StrTrim(h) + ":" + core::StrTrim(min) + ":" + core::StrTrim(r - 60 * min);
}

// A step of 0 leaves a parameter out here, while the editor's Z may count it with step 1. 1 to 5
// by 1 and 10 to 40 by 10 give 5 * 4 = 20.
float ZaehleKombinationen(const SystemSatz& s)
{
    float p = 1;
    for (size_t k = 1; k <= 10; ++k) {
        const auto schritt = static_cast<float>(s.OptiSchritt[k]);
        if (!(schritt > 0)) continue;
        const int64_t c = Schleifendurchlaeufe(static_cast<float>(s.OptiVon[k]), static_cast<float>(s.OptiBis[k]), schritt, Zaehler::Bit32);
        if (c > 0) p *= static_cast<float>(c);
    }
    return p;
}

// Parameters below the highest stepped one count as well: with only O3 stepped the result is 3,
// and O1 and O2 get their place in the column.
int ParameterZahl(const SystemSatz& s)
{
    for (int k = 10; k >= 1; --k)
        if (static_cast<float>(s.OptiSchritt[static_cast<size_t>(k)]) != 0) return k;
    return 0;
}

std::string ParameterText(double x)
{
    std::string t = Text5Stellen(x);
    // The blank separates the values; ListenzeileLesen cuts there.
    if (!t.empty() && t[0] == '-') t.insert(0, 1, ' ');
    return t;
}

int16_t Spaltenbreite(const SystemSatz& s, int L)
{
    std::string vorlage;
    for (size_t k = 1; k <= static_cast<size_t>(L); ++k) {
        const int16_t d = MaxInt(MaxInt(Nachkommastellen(s.OptiVon[k]), Nachkommastellen(s.OptiBis[k])),
                                 Nachkommastellen(s.OptiSchritt[k]));
        double t = std::floor(s.OptiBis[k]);
        // Ones fill the decimals, as trailing zeros would add nothing to the number: with an end
        // of 10 and a step of 0.25, d is 2 and the sample value is 10.11.
        if (d > 0) t += core::Val(std::string(".1111111111111111111").substr(0, static_cast<size_t>(d) + 1));
        vorlage += ParameterText(t);
    }
    return static_cast<int16_t>(vorlage.size() + 1);
}

float NettoGewinn(const ErgebnisSatz& e) { return e.GV[1] + e.GV[2] - e.Kommission[1] - e.Kommission[2]; }

std::string Ergebniszeile(const std::array<double, 11>& werte, int L, int16_t W, const ErgebnisSatz& e, int32_t N)
{
    std::string spalte;
    for (size_t k = 1; k <= static_cast<size_t>(L); ++k) spalte += ParameterText(werte[k]);
    const float netto = NettoGewinn(e);
    // No drawdown divides by 9999 instead of 0, so a profit of 500 gives about 0.05; no losing
    // trade gives a fixed 999.99.
    const float g = e.MaxDrawdown == 0 ? netto / 9999.0f : netto / e.MaxDrawdown;
    const float v = e.NegativeTrades == 0 ? 999.99f : e.PositiveTrades / e.NegativeTrades;
    std::string z = Auffuellen(spalte, W);
    z += " P" + KursTextVorn(netto);
    z += "  T" + Zahl5(e.Trades[1] + e.Trades[2]) + " ";
    z += " D" + KursTextVorn(e.MaxDrawdown);
    z += "  G" + KursTextVorn(g);
    z += "  V" + KursTextVorn(v);
    z += "  M" + KursTextVorn(e.MittlererTieferDrawdown);
    z += "  I" + KursTextVorn(e.DrawdownProBar);
    z += "  L" + KursTextVorn(e.GV[1] - e.Kommission[1]);
    z += "  S" + KursTextVorn(e.GV[2] - e.Kommission[2]);
    // N has to stay last, as MarkerWert reads it to the end of the line.
    z += "  N" + LongText2(N);
    return z;
}

std::string Kopfzeile0(const TesterModel& m)
{
    std::string z = "S:" + m.Systemliste.text + " D:" + m.Kursliste.text + " " + "Z:" +
                    m.kurse.BarZeitText(m.VonBar).substr(0, 6) + "-" + m.kurse.BarZeitText(m.BisBar).substr(0, 6);
    if (m.einst.KompressionVerwenden != 0) z += " K:" + core::Str(m.kurse.Kompressionsfaktor);
    return z;
}

std::string Kopfzeile1(int16_t W)
{
    return ("Variable" + std::string(100, ' ')).substr(0, static_cast<size_t>(W)) +
           " Profit   Trad.   DrDown   GewVerh  +/-      M.DDown  I.DDown  LongPr   ShortPr  Nummer";
}

std::string MarkerWert(const std::string& zeile, char marker)
{
    const auto p = zeile.find(marker);
    if (p == std::string::npos) return {};
    const auto ende = marker == 'N' ? std::string::npos : zeile.find(' ', p + 1);
    return zeile.substr(p + 1, ende == std::string::npos ? std::string::npos : ende - p - 1);
}

std::string Parameterspalte(const std::string& zeile) { return zeile.substr(0, zeile.find('P')); }

int32_t MinTageGrundwert(const SystemSatz& s, int& parameter)
{
    std::string t = s.MinTage;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    parameter = 0;
    const auto o = t.find('O');
    if (o != std::string::npos) {
        // Just one character is read: O7 to O9 become 1, and a letter, as in OA, gives 0 for no
        // parameter.
        parameter = static_cast<int>(core::Val(t.substr(o + 1, 1)));
        if (parameter > 6) parameter = 1;
    }
    // A text that starts with O has the number 0, so the result is then 1.
    return MaxLong(1, static_cast<int32_t>(std::nearbyint(core::Val(t))));
}

void ListenzeileLesen(std::string& zeile, std::array<float, 13>& werte, SystemSatz& s)
{
    zeile.erase(0, zeile.find_first_not_of(' ') == std::string::npos ? zeile.size() : zeile.find_first_not_of(' '));
    size_t pos = 0;
    for (size_t k = 1; k <= 10; ++k) {
        const auto blank = pos <= zeile.size() ? zeile.find(' ', pos) : std::string::npos;
        const std::string teil = pos <= zeile.size() ? zeile.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos) : std::string();
        werte[k] = static_cast<float>(core::Val(teil));
        // One past the size marks the line as used up; the values left are then 0.
        pos = blank == std::string::npos ? zeile.size() + 1 : blank + 1;
    }
    int unbenutzt = 0;
    s.MinTageWert = MinTageGrundwert(s, unbenutzt);
    std::string t = s.MinTage;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto o = t.find('O');
    if (o != std::string::npos) {
        const auto d = static_cast<size_t>(std::max(0.0, core::Val(t.substr(o + 1, 1))));
        // Replaces the basic value when Min.Tage names a parameter: O3 takes werte[3], rounded.
        s.MinTageWert = static_cast<int32_t>(std::nearbyint(d <= 12 ? werte[d] : 0.0f));
    }
}

namespace {
bool wortzeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
}  // namespace

std::string ParameterEinsetzen(const std::string& text, const std::array<float, 13>& werte)
{
    std::string t = text.substr(0, text.find('\''));
    static const char* const kNamen = "123456789ABC";
    for (size_t k = 1; k <= 12; ++k) {
        const std::string name = std::string("O") + kNamen[k - 1];
        const std::string wert = SingleText(werte[k]);
        size_t p = 0;
        while ((p = t.find(name, p)) != std::string::npos) {
            // The engine reads a name only as a word of its own: ROC, OBV, OCH or O10 stay.
            const bool davor = p > 0 && wortzeichen(t[p - 1]);
            const bool danach = p + 2 < t.size() && wortzeichen(t[p + 2]);
            if (davor || danach) {
                p += 1;
                continue;
            }
            t.replace(p, 2, wert);
            // Goes on behind the inserted text, so that it isn't searched again for this name.
            p += wert.size();
        }
    }
    return t;
}

}  // namespace trev
