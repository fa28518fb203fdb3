/*
 * Turns mouse events on a chart picture into read-out text, inverted overlay lines and new bar
 * ranges in the model. ChartMaus leaves the point of its last cross in m.Fadenkreuz, where (0, 0)
 * stands for no cross, so a later event can erase it. Horizontal positions count from 1 within the
 * drawn range, so a bar is the floored x plus the first drawn bar minus 1. The zoom functions
 * shift ZoomVon..ZoomBis, and the evaluated range VonBar..BisBar changes when the zoom is taken
 * over.
 */
#include "apps/tester/charts/chart_windows_logic.h"

#include "apps/tester/backtest/result_list.h"
#include "apps/tester/charts/chart_drawing.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

namespace trev {

using platform::surface::DrawMode;
using platform::surface::LineForm;
using platform::surface::Rgb;

namespace {

struct Flaeche {
    double links, rechts, oben, unten;
};
Flaeche cw_flaeche(const platform::surface::Surface& s)
{
    // ScaleHeight may be negative when y grows upward, so max and min make oben the larger y in
    // either direction.
    const double a = s.ScaleTop(), b = s.ScaleTop() + s.ScaleHeight();
    return {s.ScaleLeft(), s.ScaleLeft() + s.ScaleWidth(), std::max(a, b), std::min(a, b)};
}

// Element 0 holds no bar: 501 elements mean last bar 500. An empty store gives 0, which both
// callers' range checks reject.
int32_t cw_letzterBar(const TesterModel& m)
{
    const KursModell& k = m.kurse;
    const size_t n = k.ZeitenNumerisch == 1 ? k.BarZeiten.size() : k.ZeitTexte.size();
    return n == 0 ? 0 : static_cast<int32_t>(n) - 1;
}

}  // namespace

void ChartMaus::kreuz(float x, float y)
{
    const Flaeche f = cw_flaeche(s_);
    s_.Line(f.links, y, f.rechts, y, Rgb(0, 0, 0));
    s_.Line(x, f.oben, x, f.unten, Rgb(0, 0, 0));
}

void ChartMaus::kreuzWeg()
{
    // The range test skips a cross that lies outside the picture's present scale.
    const float X = m_.Fadenkreuz[0], Y = m_.Fadenkreuz[1];
    const Flaeche f = cw_flaeche(s_);
    if (X + Y != 0 && f.links <= X && X <= f.rechts && f.unten <= Y && Y <= f.oben) kreuz(X, Y);
}

void ChartMaus::rahmen(float x1, float y1, float x2, float y2) { s_.Line(x1, y1, x2, y2, Rgb(0, 0, 0), LineForm::Box); }

void ChartMaus::gedrueckt(int knopf, float x, float y)
{
    y0_ = y;
    if (knopf != kLinks) return;
    ziehen_ = true;
    startX_ = endeX_ = x;
    startY_ = endeY_ = y;
    s_.SetDrawMode(DrawMode::Invert);
    // Fadenkreuz keeps its value here, so the second kreuzWeg in losgelassen inverts the same
    // lines again and brings the cross back.
    kreuzWeg();
    s_.SetDrawMode(DrawMode::CopyPen);
}

std::string ChartMaus::Anzeige(int knopf, float x, float y) const
{
    // With VonBar 101, x = 5.7 gives 5 + 100 = bar 105; a negative x counts as 1.
    const int32_t bar = static_cast<int32_t>(std::floor(x < 0 ? 1.0f : x)) + m_.VonBar - 1;
    if (bar < 1 || bar > cw_letzterBar(m_)) return {};
    // The read-out names prices, whichever pane the picture drew last.
    std::string t = "#" + core::StrTrim(bar) + " " + ZeitKurz(m_.kurse.BarZeitText(bar)) + " " + Text5Stellen(Preiswert(s_, y));
    if (knopf != kRechts) return t;
    const KursModell& k = m_.kurse;
    t += " C:" + core::Str(k.feld(bar, 1)) + " H:" + core::Str(k.feld(bar, 2)) + " L:" + core::Str(k.feld(bar, 3));
    // FormelMatrix1 is indexed from the start of the range: bar 105 with VonBar 101 is row 5.
    const int32_t rel = bar - m_.VonBar + 1;
    for (int i = 1; i <= 4; ++i) {
        const int16_t spalte = m_.bt.FormelSpalte1[static_cast<size_t>(i)];
        if (!m_.FormelMatrix1.enthaelt(rel, spalte) || spalte < 1) continue;
        t += " I" + std::to_string(i) + ":" + core::Str(m_.FormelMatrix1.at(rel, spalte));
    }
    return t + " Diff:" + core::Str(Preiswert(s_, y) - Preiswert(s_, y0_));
}

std::string ChartMaus::bewegt(int knopf, float x, float y)
{
    if (x == letzteX_ && y == letzteY_) return {};
    letzteX_ = x;
    letzteY_ = y;
    const std::string text = Anzeige(knopf, x, y);
    // Off the bars nothing is drawn, so cross and frame stay at their last valid place.
    if (text.empty()) return {};
    if (knopf == kLinks) {
        if (ziehen_) {
            s_.SetDrawMode(DrawMode::Invert);
            rahmen(startX_, startY_, endeX_, endeY_);
            rahmen(startX_, startY_, x, y);
            s_.SetDrawMode(DrawMode::CopyPen);
            endeX_ = x;
            endeY_ = y;
        }
        return {};
    }
    // The flag suppresses the cross for one move and is used up here.
    if (m_.FadenkreuzAussetzen == 1) {
        m_.FadenkreuzAussetzen = 0;
        return text;
    }
    s_.SetDrawMode(DrawMode::Invert);
    kreuzWeg();
    kreuz(x, y);
    m_.Fadenkreuz = {x, y};
    s_.SetDrawMode(DrawMode::CopyPen);
    return text;
}

ChartMaus::Folge ChartMaus::losgelassen(int knopf, float, float)
{
    if (knopf == kRechts) {
        if (m_.LadeLaeuft != 0) return Folge::nichts;
        m_.Fadenkreuz = {0, 0};
        return Folge::neuZeichnen;
    }
    if (knopf != kLinks || !ziehen_) return Folge::nichts;
    ziehen_ = false;
    s_.SetDrawMode(DrawMode::Invert);
    rahmen(startX_, startY_, endeX_, endeY_);
    kreuzWeg();
    s_.SetDrawMode(DrawMode::CopyPen);
    // A plain click or a drag to the left opens no zoom.
    if (!(endeX_ > startX_)) return Folge::nichts;
    const int32_t von = static_cast<int32_t>(std::floor(startX_)) + m_.VonBar - 1;
    int32_t bis = std::min(m_.BisBar, static_cast<int32_t>(std::floor(endeX_)) + m_.VonBar - 1);
    // A short drag is widened: from 20 to 24 becomes 20 to 30, cut at BisBar.
    if (bis - von < 10) bis = std::min(m_.BisBar, von + 10);
    m_.ZoomVon = von <= 0 ? 1 : von;
    m_.ZoomBis = bis;
    return Folge::zoom;
}

void ZoomSchritt(TesterModel& m, bool vor)
{
    // Both ends move by the same amount, so the width stays: 100..190 steps to 130..220, or to
    // 110..200 when BisBar is 200.
    const double w = m.ZoomBis - m.ZoomVon;
    if (vor) {
        const int32_t letzter = std::min(m.BisBar, core::CLng(w / 3 + m.ZoomBis));
        m.ZoomVon += letzter - m.ZoomBis;
        m.ZoomBis = letzter;
    } else {
        const int32_t erster = std::max(m.VonBar, core::CLng(m.ZoomVon - w / 3));
        m.ZoomBis += erster - m.ZoomVon;
        m.ZoomVon = erster;
    }
}

void ZoomUebernehmen(TesterModel& m)
{
    m.VonBar = m.ZoomVon;
    m.BisBar = m.ZoomBis;
    m.RangeVonText = core::Str(m.VonBar);
    m.RangeBisText = core::Str(m.BisBar);
    // Results were computed for the old range, so they lose their validity and leave the chart.
    m.ErgebnisGueltig = 0;
    m.ErgebnisImChart = 0;
    m.Fadenkreuz = {0, 0};
}

std::string ZoomAnzeige(const TesterModel& m, float x, float y)
{
    const auto bar = static_cast<int32_t>(std::floor(m.ZoomVon + x - 1));
    if (!(bar > 0 && bar <= cw_letzterBar(m))) return {};
    return "#" + core::StrTrim(bar) + " " + ZeitKurz(m.kurse.BarZeitText(bar)) + core::Str(y);
}

Tradeausschnitt TradeAusschnitt(TesterModel& m, const std::string& zeile)
{
    const int32_t halb = core::CLng(m.TradefensterBreite / 2.0);
    Tradeausschnitt t;
    t.bar = ZeilenBar(zeile);
    t.erster = std::max(m.VonBar, t.bar - halb);
    const int32_t letzter = std::min(t.bar + halb, m.BisBar);
    // The count is cut at the range ends and written back: width 50, bar 110 and VonBar 101 give
    // 101..135, so 35.
    t.anzahl = letzter - t.erster + 1;
    m.TradefensterBreite = t.anzahl;
    return t;
}

void BildBreiteAendern(TesterModel& m, bool groesser)
{
    // The two steps do not cancel out: 40 grows to 60, which shrinks to 45.
    m.TradefensterBreite = core::CLng(m.TradefensterBreite * (groesser ? 1.5 : 0.75));
}

std::string DruckTitel(const TesterModel& m, const std::string& system, const std::string& kursdatei)
{
    return "S:" + system + " D:" + kursdatei + " " + "Z:" + m.kurse.BarZeitText(m.VonBar).substr(0, 6) + "-" +
           m.kurse.BarZeitText(m.BisBar).substr(0, 6);
}

}  // namespace trev
