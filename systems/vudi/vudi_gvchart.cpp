/*
 * Draws a trade list as single results and as a running total, and turns pointer positions into
 * read-outs, zoom ranges and column widths. The functions keep no state of their own; what changes
 * is passed in by reference. PYZoom writes the range in GVAnsicht, ShowGVVerlauf applies it or
 * resets it to the whole list, and GVTagSchritt takes its end as the forward limit. After PYZoom
 * has left 0/0, a draw must therefore come before a step, or the forward limit is 1.
 */
#include "systems/vudi/vudi_gvchart.h"

#include <algorithm>
#include <cmath>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

namespace vudi {

namespace {

constexpr uint32_t kGelbGV = 0x00FFFF;

// Entry i (1-based) after rounding, or nullptr outside the list.
const GVSatz* Eintrag(const std::vector<GVSatz>& gv, double i)
{
    // The range is tested on the rounded double, before the cast to an unsigned index, so a
    // negative or huge position gives nullptr. 2.5 finds entry 2, 3.5 entry 4.
    const double r = core::RoundHalfEven(i);
    if (r < 1 || r > static_cast<double>(gv.size()))
        return nullptr;
    return &gv[static_cast<std::size_t>(r) - 1];
}

// The whole part of Zeit is the day, so two trades share a day when their floors are equal.
double Tag(double zeit) { return std::floor(zeit); }

}  // namespace

void ShowGVVerlauf(platform::surface::Surface& px, platform::surface::Surface& py, const std::vector<GVSatz>& gv,
                   GVAnsicht& a, int16_t flag)
{
    const auto n = static_cast<int32_t>(gv.size());
    float maxG = 0, minG = 0, summe = 0, maxS = 0, minS = 0;
    // The extremes start at 0, so the zero line stays inside both scales even when all results
    // have one sign.
    for (const auto& e : gv) {
        const float g = e.Gewinn;
        maxG = std::max(maxG, g);
        minG = std::min(minG, g);
        summe += g;
        maxS = std::max(maxS, summe);
        minS = std::min(minS, summe);
    }
    // The upper margin is added first and the lower one is taken from the range already widened:
    // 0..100 becomes -11..110.
    maxS += (maxS - minS) / 10;
    minS -= (maxS - minS) / 10;
    maxG += (maxG - minG) / 10;
    minG -= (maxG - minG) / 10;
    px.Cls();
    py.Cls();
    // The reset is written back to the caller's view. It also catches a range left over from a
    // longer list.
    if (flag == 0 || a.GVVon == 0 || a.GVBis == 0 || a.GVBis > n) {
        a.GVBis = n;
        a.GVVon = 1;
    }
    if (n < 1)
        return;
    // Each step may fail on its own (a list of zero results has no height); the rest still draws.
    core::Step("ShowGVVerlauf", [&] {
        px.Scale(a.GVVon - 1, maxG, a.GVBis, minG);
        px.SetCurrentX(a.GVVon - 1);
        px.SetCurrentY(maxG);
        px.Print("");
        px.Print(tix::KursR8S(maxG));
        px.SetCurrentX(a.GVVon - 1);
        px.SetCurrentY(minG + std::fabs(px.TextHeight("!")));
        px.Print(tix::KursR8S(minG));
        px.Line(0, 0, n, 0, kBlau);
        px.SetDrawWidth(2);
        for (int32_t i = std::max(a.GVVon, 1); i <= a.GVBis; ++i) {
            const std::size_t k = static_cast<std::size_t>(i) - 1;
            // The predecessor is looked up in the full list, so a day change right at the start of
            // a zoomed range still gets its separator, half an entry left of the bar.
            if (i > 1 && Tag(gv[k - 1].Zeit) < Tag(gv[k].Zeit))
                px.Line(i - 0.5, maxG, i - 0.5, minG, kGelbGV);
            px.Line(i, 0, i, gv[k].Gewinn);
        }
    });
    core::Step("ShowGVVerlauf", [&] {
        py.Scale(0, maxS, n, minS);
        py.SetCurrentX(0);
        py.SetCurrentY(maxS - (maxS - minS) / 5);
        py.Print("Gewinnverlauf");
        py.SetCurrentX(0);
        py.SetCurrentY(maxS);
        py.Print("GV=" + tix::KursR8S(summe) + " T=" + core::Str(n));
        py.SetDrawWidth(2);
        py.PSet(0, minS);
        float s = 0;
        for (int32_t i = 1; i <= n; ++i) {
            s += gv[static_cast<std::size_t>(i) - 1].Gewinn;
            py.LineTo(i, s);
        }
    });
}

std::string GVTag(const std::vector<GVSatz>& gv, double i)
{
    const GVSatz* e = Eintrag(gv, i);
    return e ? tix::TagTTMMJJ(Tag(e->Zeit)) : std::string();
}

int GVTagZeile(const std::vector<std::string>& zeilen, const std::string& tag)
{
    // An empty text would be found in every line.
    if (tag.empty())
        return -1;
    for (std::size_t i = 1; i < zeilen.size(); ++i)
        if (zeilen[i].find(tag) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

float GVTagSchritt(const std::vector<GVSatz>& gv, const GVAnsicht& a, int richtung)
{
    float pos = a.GVPos;
    const GVSatz* e0 = Eintrag(gv, pos);
    if (gv.empty() || !e0)
        return pos;
    const double d0 = Tag(e0->Zeit);
    const float grenze = richtung > 0 ? static_cast<float>(std::max(a.GVBis, 1)) : 1.0f;
    for (;;) {
        pos = richtung > 0 ? std::min(pos + 1, grenze) : std::max(pos - 1, grenze);
        const GVSatz* e = Eintrag(gv, pos);
        // Stops on the first entry of another day or at the limit. With days 5, 5, 6 and GVBis 3,
        // a step forward from 1 passes 2 and ends at 3.
        if (pos == grenze || !e || Tag(e->Zeit) != d0)
            break;
    }
    return pos;
}

std::string Pp1Text(const VudiDaten& w, double x, double y, double y0, bool links)
{
    const auto fy = static_cast<float>(y);
    if (links)
        return core::Str(core::Int(x)) + core::Str(fy) + " " +
               core::Str(static_cast<float>(core::Int((y - y0) * 10000) / 10000));
    const double r = core::RoundHalfEven(x);
    if (r < 1 || r >= static_cast<double>(w.ZeitReihe.size()))
        return {};
    return core::Str(core::Int(x)) + " " + hms(w.ZeitReihe[static_cast<std::size_t>(r)]) + core::Str(fy);
}

std::string MarkTexteBei(const VudiDaten& w, double x, double breite, int& erste)
{
    erste = -1;
    std::string t;
    for (std::size_t i = 0; i < w.Marken.size(); ++i) {
        const Marke& m = w.Marken[i];
        if (m.X < x - breite)
            continue;
        // Ending the search here relies on Marken being sorted by ascending X.
        if (m.X > x + breite)
            break;
        if (!m.Text.empty() && m.Text[0] == '@')
            continue;
        // The line break depends on erste, not on t, so a first mark with an empty text still
        // keeps its own line.
        if (erste < 0)
            erste = static_cast<int>(i);
        else
            t += "\r\n";
        t += m.Text;
    }
    return t;
}

void Pp1Zoom(VudiDaten& w, double x0, double x)
{
    // At least 1, because std::clamp needs a lower bound no greater than the upper one.
    const int32_t n = std::max(w.ReihenLaenge, 1);
    if (x0 < x) {
        w.VonBar = std::clamp(static_cast<int32_t>(core::RoundHalfEven(x0)), 1, n);
        w.BisBar = std::clamp(static_cast<int32_t>(core::RoundHalfEven(x)), 1, n);
    } else {
        w.VonBar = 1;
        w.BisBar = n;
    }
    if (w.EchtzeitModus != 0)
        w.EchtzeitVonBar = w.VonBar;
}

void PYZoom(GVAnsicht& a, double x1, double x)
{
    if (core::Int(x1) < core::Int(x)) {
        a.GVVon = static_cast<int32_t>(core::RoundHalfEven(x1));
        a.GVBis = static_cast<int32_t>(core::RoundHalfEven(x));
    } else {
        a.GVVon = 0;
        a.GVBis = 0;
    }
}

int16_t Ziehmodus(double x, int boxBreite, int fensterBreite, int linkeBreite, int grafikLinks)
{
    if (boxBreite <= 0)
        return 0;
    const double fensterX = x * fensterBreite / boxBreite;
    int16_t modus = 0;
    if (fensterX <= linkeBreite)
        modus = 1;
    if (fensterX >= grafikLinks)
        modus = 2;
    return modus;
}

VudiSpalten SpaltenGezogen(const VudiSpalten& start, int16_t modus, int dx, const VudiSpalten& mindest)
{
    VudiSpalten s = start;
    if (modus == 1) {
        const int rand = start.Links + start.Mitte;
        // The outer max keeps the clamp bounds in order when both columns together are narrower
        // than their minimums; the left one then keeps its minimum. With Links 200, Mitte 300 and
        // minimums of 100, dx 250 gives 400 and 100.
        s.Links = std::clamp(start.Links + dx, mindest.Links, std::max(mindest.Links, rand - mindest.Mitte));
        s.Mitte = rand - s.Links;
    } else if (modus == 2) {
        const int summe = start.Mitte + start.Rechts;
        s.Mitte = std::clamp(start.Mitte + dx, mindest.Mitte, std::max(mindest.Mitte, summe - mindest.Rechts));
        s.Rechts = summe - s.Mitte;
    }
    return s;
}

}  // namespace vudi
