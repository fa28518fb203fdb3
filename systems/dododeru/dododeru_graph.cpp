// The result graph of a wave stop window as plain data: which values it shows, the series of
// the four views on their stacked axes, the scale check, the signal marks, both title lines,
// time labels and the marks of the combination window.
#include <cmath>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {

using platform::graph::Achse;
using platform::graph::Marke;
using platform::graph::Symbol;

// Builds a complete graph description from the computed series and puts it into Grafik. zeichnen
// first fixes the number of series and the visible section, then fills the series, lays out the
// axes, checks the scale and adds marks, titles and time labels. Value numbers start at 1 and run
// to Anzahl; a point on the graph is the value number less the offset O. Along the way it updates
// state outside the graph, such as Zustand, LetzteMarke and Skalenfaktor. The text W is passed
// from the marks to the second title line, so the order of these sections matters.
std::string ohne_raender(std::string t)
{
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Factor by which the graph's own y scale is off, 0 when it is not.
float skalenfaktor(float r)
{
    // Ratios from 0.8 to 2 count as right. Outside that, only values near a power of ten give a
    // factor: 10.5 gives 10, while 5 gives 0 because no fitting factor is known.
    if (!(r > 2 || r < 0.8f)) return 0;
    if (r >= 0.009f && r <= 0.011f) return 0.01f;
    if (r >= 0.09f && r <= 0.11f) return 0.1f;
    if (r >= 9 && r <= 11) return 10;
    if (r >= 90 && r <= 110) return 100;
    if (r >= 900 && r <= 1100) return 1000;
    return 0;
}

}  // namespace

// The graph is built in a local object and replaces Grafik only at the end, so the previous axis
// layout and zoom can still be read on the way.
void Dododeru::zeichnen(const Aufruf& a, float summe)
{
    const DododeruSteuerung& st = Steuerung;
    platform::graph::Beschreibung g;
    const int32_t N = Anzahl;
    // 1. Shown values.
    int32_t n = N;
    // At least 100 values are asked for, so a text of "50", or one without a number, gives 100.
    // The limit takes effect only on a refresh, when imagereset is 0.
    if (st.Combo2Text != "Alle Ticks zeigen")
        n = std::max<int32_t>(100, static_cast<int32_t>(core::RoundHalfEven(core::Val(st.Combo2Text))));
    const bool hlc = st.Check3 != 0, detail = st.Check4 != 0, gv = st.Check28 != 0 && !hlc && !detail;
    const bool nosig = ohneSignal_, autocopy = autoKopie_;
    // The count must match what the loop below fills: three base series, two more for high and
    // low, four for details or two for profit. High and low with details and autocopy make 3 + 2 +
    // 4 + 1 = 10.
    const int32_t S = 3 + 2 * hlc + 4 * detail + 2 * gv + ((nosig && !detail) ? 2 : (autocopy ? 1 : 0));
    // 3. A reset shows the whole series and takes the stored settings; a refresh of the same load
    // keeps the axis layout.
    bool unveraendert = false;
    if (a.imagereset != 0) {
        if (DateiDa(Basispfad + "dododeru.prm") == -1 && ResetLauf == 0 && DododeruOhneChartpar == 0 &&
            GrafikEinstellungenLaden)
            GrafikEinstellungenLaden();
    } else {
        // The comparison must come before the assignment, which would otherwise make each refresh
        // look like the same load.
        unveraendert = LetzterVon == FensterDaten.AngezeigtVon;
        FensterDaten.AngezeigtVon = LetzterVon;
    }
    // 4. View window: point j shows value O + j.
    int32_t B, P, O;
    if (a.imagereset == 0 && n < N) {
        // The offset moves in steps of 50, so the section stays put while a few values arrive.
        // With N = 1000 and n = 200 it is 850: the points show 851 to 1050, and the last 50 are
        // empty. This leaves 11 to 60 free points on the right.
        O = 50 * ((N - n + 60) / 50);
        B = P = n;
    } else {
        // The full view leaves 21 to 40 free points on the right: 1005 values give 1040 points.
        B = N, P = N - (N % 20) + 40, O = 0;
    }
    g.Titel = "set points";
    g.Punkte = P;
    g.XAchse = "Datensätze";
    g.Reihen.assign(static_cast<std::size_t>(S), {});
    // One element more than the point count, because points are numbered from 1 and element 0
    // stays unused.
    for (auto& r : g.Reihen) r.X.assign(static_cast<std::size_t>(P) + 1, 0.0f), r.Y.assign(static_cast<std::size_t>(P) + 1, 0.0f);
    // Positions outside a series read as 0, so a short or empty series needs no check of its own.
    // The scale check below treats 0 as no value.
    auto wert = [&](const auto& reihe, int32_t k) -> float {
        return k >= 0 && k < static_cast<int32_t>(reihe.size()) ? static_cast<float>(reihe[k]) : 0.0f;
    };
    // 7. Series of the view; every x value is the point number (times go to the labels only).
    for (int32_t j = 1; j <= B; ++j) {
        const int32_t k = O + j;
        for (auto& r : g.Reihen) r.X[j] = static_cast<float>(j);
        // Points beyond the last value keep their x position and a y of 0.
        if (k > N) continue;
        std::vector<float> y;
        if (!hlc) {
            y = {wert(Kurse.Kurs, k), wert(Glattkurs, k), wert(Stopkurs, k)};
            if (detail) {
                y.insert(y.end(), {wert(Stopabstand, k), wert(Seite, k), wert(Summenkurve, k), wert(Zeitzuschlag, k)});
            } else if (gv) {
                y.insert(y.end(), {wert(Summenkurve, k), wert(Tradeergebnis, k)});
            }
        } else {
            y = {wert(Kurse.Hoch, k), wert(Kurse.Tief, k), wert(Kurse.Kurs, k), wert(Glattkurs, k), wert(Stopkurs, k)};
            if (detail) y.insert(y.end(), {wert(Stopabstand, k), wert(Seite, k), wert(Summenkurve, k), wert(Zeitzuschlag, k)});
        }
        for (std::size_t s = 0; s < y.size() && s < g.Reihen.size(); ++s) g.Reihen[s].Y[j] = y[s];
        if (nosig && !detail) {
            // The stop lines always take the last slots, behind whatever the view has put into y;
            // this is why S is counted from the end here.
            g.Reihen[S - 2].Y[j] = wert(LongStop, k);
            g.Reihen[S - 1].Y[j] = wert(ShortStop, k);
        } else if (autocopy && k <= SignalIndex) {
            g.Reihen[S - 1].Y[j] = wert(AutoStop, k);
        }
    }
    // 11. Axis layout.
    const int32_t achse0 = 2 * hlc + 3 + gv + (((nosig && !detail) || autocopy) ? 1 : 0);
    // The leading numbers of the axes add up to 1 in each view, as in 0.55 + 0.15 + 0.05 + 0.15 +
    // 0.10. Changing one means adjusting another.
    if (detail) {
        g.Achsen = {{0.55f, achse0, "Kurs/Stopkurs"}, {0.15f, 1, "Trailingstop"}, {0.05f, 1, "L/S"},
                    {0.15f, 1, "Profit"}, {0.10f, 1, "Zeitfaktor"}};
    } else if (gv) {
        g.Achsen = {{0.6f, achse0, "Kurs/Stopkurs"}, {0.4f, 1, "G/V"}};
    } else {
        g.Achsen = {{1.0f, achse0, "Kurs/Stopkurs"}};
    }
    g.HochTiefSchluss = hlc;
    g.Zoom = st.Check5 != 0;
    // Here the zoom of the previous graph wins over Check5. The first drawing has no axes to take
    // over and keeps the new ones.
    if (unveraendert && !Grafik.Achsen.empty()) g.Achsen = Grafik.Achsen, g.Zoom = Grafik.Zoom;
    // 9. Scale check against the graph's own bounds of its first axis.
    Skalenfaktor = 0;
    float y0 = 0;
    // The first value other than 0 serves as the reference. If there is none, the check is
    // skipped, which also avoids a division by zero.
    for (int32_t j = 1; j <= P && y0 == 0; ++j) y0 = g.Reihen[0].Y[j];
    if (y0 != 0) {
        float lo = 0, hi = 0;
        if (YGrenzen) {
            std::tie(lo, hi) = YGrenzen();
        } else {
            // Without YGrenzen the bounds come from the series of the first axis. Zeros are left
            // out, or the empty points on the right would pull the lower bound down to 0.
            bool erster = true;
            auto [von, bis] = g.ReihenDerAchse(0);
            for (int32_t s = von; s <= bis && s < S; ++s)
                for (int32_t j = 1; j <= P; ++j) {
                    const float v = g.Reihen[s].Y[j];
                    if (v == 0) continue;
                    if (erster) lo = hi = v, erster = false;
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
        }
        // Bounds of 9900 and 10100 around a first value of 100 give (99 + 101) / 2 = 100, and so
        // the factor 100. The marks are later multiplied by it.
        const float r = (lo / y0 + hi / y0) / 2;
        Skalenfaktor = skalenfaktor(r);
        if (Skalenfaktor != 0) Padd2("PE Falsche Skala!" + core::Str(Skalenfaktor));
    }
    // Marks of the signals.
    std::string W = a.ll;
    if (st.Check1 != 0) {
        g.MarkenGroesse = st.BildschirmBreite / 2 > st.GrafikBreite ? 85 : 70;
        W.clear();
        auto seite = [&](int32_t k) -> int16_t { return k >= 0 && k < static_cast<int32_t>(Seite.size()) ? Seite[k] : 0; };
        auto gmvb = [&](int32_t k, Marke& m, const std::string& E) {
            // Seite packs two things: bits 1 and 2 hold the side, long or short, and bits 4 and 8
            // hold profit taking or loss limit. A value of 5 is long with profit taking. Such a
            // mark replaces the text set before and sits at the price instead of the stop.
            const int16_t b = seite(k) & 12;
            if (b == 4 || b == 8) {
                W = (b == 4 ? " GM" : " VB") + E;
                LetzteMarke = W;
                m.Y = wert(Kurse.Kurs, k);
            }
        };
        // The loop covers all values, not just the visible section, because LetzteMarke must end
        // up with the latest signal. Marks left of the section get an x of 0 or less.
        for (int32_t k = 1; k <= N; ++k) {
            W.clear();
            if (seite(k) == seite(k - 1)) continue;
            const std::string E = "[" + core::Str(wert(Kurse.Kurs, k)) + "]";
            Marke m;
            if (k == 1 || (AbAutosignal != 0 && k == SignalIndex)) {
                if (Auto != 0) {
                    m.X = static_cast<float>(SignalIndex - O), m.Y = SignalKurs;
                    if (seite(k) & 1) W = "AUTOLONG" + core::Str(SignalKurs);
                    else if (seite(k) & 2) W = "AUTOSHORT" + core::Str(SignalKurs);
                } else {
                    m.X = static_cast<float>(k - O), m.Y = a.kaufkurs;
                    W = "START" + core::Str(a.kaufkurs);
                }
                LetzteMarke = W;
            } else {
                m.X = static_cast<float>(k - O), m.Y = wert(Stopkurs, k);
                // The side must have changed and neither of the bits 4 and 8 may be set. The
                // number in the text is the step of Summenkurve at this value: from 12 to 15 gives
                // 3.
                if ((seite(k) & 3) != (seite(k - 1) & 3) && (seite(k) == 1 || seite(k) == 2)) {
                    const bool xs = seite(k) == 1;
                    m.Farbe = xs ? 16384 : 255;
                    const std::string suffix = xs ? " XS" : " XL";
                    const float d = wert(Summenkurve, k) - wert(Summenkurve, k - 1);
                    W = suffix + core::Str(d) + E;
                    LetzteMarke = suffix + E;
                }
                gmvb(k, m, E);
            }
            // A change of Seite that matches no case leaves no mark, for instance from 5 back to
            // 1, where the side stays the same.
            if (W.empty()) continue;
            m.Zeichen = Symbol::Signal;
            // In Auto mode the second mark is measured against SignalKurs instead of Summenkurve.
            // A turn to long closes a short, so a signal price of 100 and a price of 95 give 5.
            if (g.Marken.size() == 1 && Auto != 0) {
                const int16_t sb = seite(k) & 3;
                if (sb == 1 || sb == 2) {
                    const float d = sb == 1 ? SignalKurs - wert(Kurse.Kurs, k) : wert(Kurse.Kurs, k) - SignalKurs;
                    const std::string suffix = sb == 1 ? " XAS" : " XAL";
                    W = suffix + core::Str(d) + E;
                    LetzteMarke = suffix + E;
                }
                gmvb(k, m, E);
            }
            m.Text = W;
            g.Marken.push_back(m);
        }
        // The last value's mark.
        Marke m;
        m.X = static_cast<float>(N - O), m.Y = wert(Stopkurs, N), m.Zeichen = Symbol::Letzter, m.Farbe = 128;
        const int16_t sb = seite(N) & 3;
        if (sb == 1) W = "LONG ";
        else if (sb == 2) W = "SHORT ";
        // The plus sign is written only for a rise.
        const float dn = wert(Summenkurve, N) - wert(Summenkurve, N - 1);
        if (wert(Summenkurve, N) > wert(Summenkurve, N - 1)) W += "+";
        W += core::Str(dn);
        m.Text = W;
        g.Marken.push_back(m);
        if (Skalenfaktor != 0)
            for (auto& mk : g.Marken) mk.Y *= Skalenfaktor;
    }
    // Main title.
    std::string T;
    if (summe != 0) {
        T = ohne_raender(Zahl2L8(summe));
        if (summe > 0) T = "+" + T;
        if (Tagesstopp == 1 && TagesgewinnErreicht != 0) T += " TG" + core::Str(TagesstoppSumme) + " erreicht!";
        if (Tagesstopp == 2 && TagesverlustErreicht != 0) T += " leider TV" + core::Str(TagesstoppSumme) + " erreicht!";
    }
    std::string name = Wertpapiername;
    if (name.empty() && DatenWP >= 0 && DatenWP < static_cast<int32_t>(WPTabelle.size())) name = WPTabelle[DatenWP].Bezeichnung;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    g.Titel = "Dododeru:" + Systemname + " " + name + " " + T;
    // State of the last value.
    const int16_t letzt = N >= 0 && N < static_cast<int32_t>(Seite.size()) ? Seite[N] : 0;
    if ((letzt & 3) == 1) Zustand = "LONG", ZustandKurz = "L";
    else if ((letzt & 3) == 2) Zustand = "SHORT", ZustandKurz = "S";
    // Profit taking or loss limit replaces LONG or SHORT in Zustand, while ZustandKurz keeps the
    // side.
    if ((letzt & 12) == 4) W += " GEWINNMITNAHME ", Zustand = "GEWINNMITNAHME";
    else if ((letzt & 12) == 8) W += " VERLUSTBEGRENZUNG ", Zustand = "VERLUSTBEGRENZUNG";
    // Second title line.
    int32_t kl = 0;
    float L = 0;
    // Searches backwards for the latest price other than 0 and takes the stop from the same
    // position, so both belong to the same value.
    for (int32_t k = N; k >= 1; --k)
        if (wert(Kurse.Kurs, k) != 0) {
            kl = k, L = wert(Kurse.Kurs, k);
            break;
        }
    if (!a.datums.empty()) W = a.datums + " " + W;
    else W = DatumUS() + " " + ZeitHMS(core::clock::Now()) + " " + W;
    W += " L.SIG=" + LetzteMarke + " LAST=" + SStr0(L) + " STOP=" + SStr0(wert(Stopkurs, kl));
    if (gv) {
        W += " ";
        int32_t lang = 0, kurz = 0, sonst = 0;
        // Counts the sides over the shown section. Positions past the end of Seite count as
        // neither side, and a value with both side bits counts as short.
        for (int32_t k = O + 1; k <= O + B; ++k) {
            const int16_t sb = (k < static_cast<int32_t>(Seite.size()) ? Seite[k] : 0) & 3;
            if (sb == 1) ++lang;
            else if (sb == 2 || sb == 3) ++kurz;
            else ++sonst;
        }
        if (lang != 0) W += "L:" + LStr(lang);
        if (kurz != 0) W += " S:" + LStr(kurz);
        if (sonst != 0) W += " ?:" + LStr(sonst);
    }
    g.Untertitel = W;
    // Time labels.
    if (st.Check14 != 0) {
        // About ten labels are spread over the points: 1040 points give a step of 104 and labels
        // at 1, 105 and so on up to 937. A step of 0 would never end the loop.
        const int32_t s = std::max<int32_t>(1, static_cast<int32_t>(core::RoundHalfEven(P / 10.0)));
        for (int32_t j = 1; j <= P; j += s)
            g.XBeschriftungen.push_back({static_cast<float>(j), DatumZeitKurzM(wert(Zeiten, O + j)), 0});
    }
    // Marks of the combination window.
    if (KombiVerwenden != 0 && KombiSignalzahl >= 1 && N >= 1) {
        for (int32_t i = 1; i <= KombiSignalzahl && i < static_cast<int32_t>(KombiSignale.size()); ++i) {
            const KombiSignalSatz& ks = KombiSignale[i];
            int32_t lo = 1, hi = N, v = -1;
            // The halving needs Zeiten in ascending order from 1 to N. It stops when lo and hi are
            // neighbours, so the two ends are never compared inside the loop.
            while (hi - lo > 1) {
                const int32_t mid = (lo + hi) / 2;
                if (Zeiten[mid] == ks.Zeit) {
                    v = mid;
                    break;
                }
                if (Zeiten[mid] < ks.Zeit) lo = mid;
                else hi = mid;
            }
            // Without an exact hit, the last value not later than the signal is taken: times 10,
            // 20, 30, 40, 50 and a signal at 35 give the value at 30. A signal before the first
            // time lands on value 1.
            if (v < 0) v = ks.Zeit >= Zeiten[hi] ? hi : lo;
            Marke m;
            m.X = static_cast<float>(v - O), m.Y = wert(Kurse.Kurs, v), m.Farbe = 16711935;
            m.Text = std::string(ks.Art == 2 ? " KL" : " KS") + "{" + core::Str(ks.Kurs) + "}";
            g.Marken.push_back(m);
        }
    }
    Grafik = std::move(g);
}

}  // namespace tix
