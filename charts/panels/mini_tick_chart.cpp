// The mini tick chart: the latest trades of a security as a price line with volume strokes in
// the upper half and two volume sums over a sliding window of trades in the lower half.
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/scale_step.h"
#include "core/indicator_library.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tix {

namespace {
namespace sf = platform::surface;

void minmax(const std::vector<float>& v, int32_t bis, float& lo, float& hi)
{
    lo = hi = 0;
    bool da = false;
    for (int32_t i = 1; i <= bis; ++i) {
        const float x = v[static_cast<std::size_t>(i)];
        if (x == 0) continue;
        if (!da || x < lo) lo = x;
        if (!da || x > hi) hi = x;
        da = true;
    }
}

// The trades at ring positions von..von+anzahl-1, read in at most two runs of the ring file.
std::vector<TickSatz> lies_trades(const std::string& datei, int32_t kap, int64_t von, int32_t anzahl, bool einzeln)
{
    std::vector<TickSatz> t(static_cast<std::size_t>(anzahl));
    core::RecordFile f(datei, kTickSatzBytes, core::RecordFile::Mode::Read);
    auto satz = [&](int64_t q) { return ((q - 1) % kap + kap) % kap + 1; };
    std::vector<uint8_t> puffer;
    int32_t k = 0;
    while (k < anzahl) {
        const int64_t erster = satz(von + k);
        const int32_t lauf = einzeln ? 1 : static_cast<int32_t>(std::min<int64_t>(anzahl - k, kap - erster + 1));
        puffer.resize(static_cast<std::size_t>(lauf) * kTickSatzBytes);
        f.readRun(erster, puffer);
        for (int32_t j = 0; j < lauf; ++j)
            t[static_cast<std::size_t>(k + j)] =
                UnpackTickSatz(std::span<const uint8_t>(puffer.data() + static_cast<std::size_t>(j) * kTickSatzBytes, kTickSatzBytes));
        k += lauf;
    }
    return t;
}

}  // namespace

bool xchart_rechnen(int16_t s, int32_t& T, int32_t& W, int16_t typ, XChartReihen& r, bool einzeln)
{
    if (s <= 0 || static_cast<std::size_t>(s) >= WPTabelle.size() || T < 1 || W < 1) return false;
    const WPSatz& wp = WPTabelle[static_cast<std::size_t>(s)];
    const int32_t kap = wp.TickKapazitaet;
    // One reading takes W + T + 1 trades; a ring holds no more than its capacity.
    if (kap < 3) return false;
    if (int64_t(W) + T + 1 > kap) T = kap - W - 1;
    if (T < 1) {
        W = std::max<int32_t>(1, kap - 2);
        T = kap - W - 1;
    }
    if (T < 1 || W < 1) return false;
    const int64_t q0 = int64_t(wp.TickZeiger) + kap - W - 1 - T;
    const std::vector<TickSatz> trades =
        lies_trades(TickDateiName(s), kap, q0 - 1, W + T + 1, einzeln);
    std::vector<float> pb(static_cast<std::size_t>(W) + 1), vb(static_cast<std::size_t>(W) + 1);
    for (auto* v : {&r.Preis, &r.A, &r.B, &r.Signiert}) v->assign(static_cast<std::size_t>(T) + 1, 0.0f);
    double total = 0, auf = 0;
    float vorher = trades[0].Kurs;
    std::size_t n = 1;
    for (int32_t i = 1; i <= W; ++i, ++n) {
        const TickSatz& t = trades[n];
        pb[static_cast<std::size_t>(i)] = t.Kurs;
        if (t.Kurs > vorher) {
            vb[static_cast<std::size_t>(i)] = t.Volumen;
            auf += t.Volumen;
        } else {
            vb[static_cast<std::size_t>(i)] = -t.Volumen;
        }
        total += t.Volumen;
        vorher = t.Kurs;
    }
    int32_t j = W;
    for (int32_t i = 1; i <= T; ++i, ++n) {
        r.Preis[static_cast<std::size_t>(i)] = pb[static_cast<std::size_t>(j)];
        r.A[static_cast<std::size_t>(i)] = static_cast<float>(total);
        r.B[static_cast<std::size_t>(i)] = static_cast<float>(auf);
        r.Signiert[static_cast<std::size_t>(i)] = vb[static_cast<std::size_t>(j)];
        if (n >= trades.size()) break;
        const TickSatz& t = trades[n];
        j = j + 1 > W ? 1 : j + 1;
        // The trade leaving the window goes out of the sums before the new one takes its place.
        const float raus = vb[static_cast<std::size_t>(j)];
        if (typ == 2 || typ == 3) {
            if (raus > 0) {
                auf -= raus;
                total -= raus;
            } else {
                total += raus;
            }
        } else {
            total += raus;
        }
        pb[static_cast<std::size_t>(j)] = t.Kurs;
        total += t.Volumen;
        if (t.Kurs > vorher) {
            vb[static_cast<std::size_t>(j)] = t.Volumen;
            auf += t.Volumen;
        } else {
            vb[static_cast<std::size_t>(j)] = -t.Volumen;
        }
        vorher = t.Kurs;
    }
    for (int32_t i = 1; i <= T; ++i) {
        float& a = r.A[static_cast<std::size_t>(i)];
        const float b = r.B[static_cast<std::size_t>(i)];
        a = typ == 3 ? 2 * b - a : a - b;
    }
    return true;
}

void xchart_reihe(const std::vector<float>& reihe, int32_t von, int32_t bis, XChartZiel& form, int32_t farbe, int16_t skala, float unten,
                  float oben, double labelX)
{
    sf::Surface& s = *form.bild;
    sf::Surface* d = form.drucker;
    s.SetForeColor(static_cast<sf::Color>(farbe));
    if (d) d->SetForeColor(static_cast<sf::Color>(druckfarbe(farbe)));
    int32_t erster = von;
    while (erster <= bis && reihe[static_cast<std::size_t>(erster)] == 0) ++erster;
    if (erster > bis) return;
    for (sf::Surface* f : {&s, d})
        if (f) f->PSet(erster, reihe[static_cast<std::size_t>(erster)]);
    for (int32_t i = erster + 1; i <= bis; ++i) {
        const float v = reihe[static_cast<std::size_t>(i)];
        if (v == 0) continue;
        for (sf::Surface* f : {&s, d})
            if (f) f->LineTo(i, v);
    }
    if (skala == 0) return;
    const double h = 1.4 * s.TextHeight("0");
    const float abstand = s.ScaleHeight() != 0 ? static_cast<float>(2 * (unten - oben) * h / s.ScaleHeight()) : 0;
    float schritt = 0;
    skala_schritt(abstand, schritt, unten, oben, 0);
    if (!(schritt > 0)) return;
    const double w = s.TextWidth("0");
    int runden = 0;
    for (double y = core::Int(unten / schritt) * schritt + schritt; y <= oben && runden < 1000; y += schritt, ++runden) {
        for (sf::Surface* f : {&s, d}) {
            if (!f) continue;
            f->Line(labelX, y, labelX + w, y);
            f->SetCurrentY(y + h / 3);
            f->Print(Zahl2R8(static_cast<float>(y)));
        }
    }
}

void xchart_zeichnen(int16_t s, int32_t T, int32_t W, XChartZiel& form, int16_t typ, int16_t& drucken, int16_t schwelle, float exponent)
{
    if (!form.bild) return;
    sf::Surface& b = *form.bild;
    sf::Surface* d = drucken != 0 ? form.drucker : nullptr;
    XChartZiel ziel{&b, d, form.caption, form.druckende};
    try {
        XChartReihen r;
        b.Cls();
        if (!xchart_rechnen(s, T, W, typ, r)) {
            drucken = 0;
            return;
        }
        float pmin, pmax, amin, amax, bmin, bmax;
        minmax(r.Preis, T, pmin, pmax);
        minmax(r.A, T, amin, amax);
        minmax(r.B, T, bmin, bmax);
        if (typ == 1 || typ == 2) {
            if (amin > 0) amin = -50;
            amax = std::max(amax, bmax);
        }
        if (bmin > 0) bmin = -50;
        bmax = amax;
        const float pmin2 = pmin + (pmax - pmin) * 0.15f;
        const float pmax2 = pmax + (pmax - pmin2) * 0.15f;
        const std::string ordner = OrdnerVonWP(s);
        if (form.caption) form.caption(ordner + core::Str(T) + core::Str(W) + core::Str(schwelle));
        auto druckskala = [&](float x1, float y1, float x2, float y2) {
            if (!d) return;
            if (paint_hooks::Printerscale)
                paint_hooks::Printerscale(x1, y1, x2, y2, 0);
            else
                d->Scale(x1, y2, x2, y1);
        };
        if (d) {
            d->Print(ordner + core::Str(T) + core::Str(W));
            druckskala(0, 0, static_cast<float>(T), 1);
            d->SetDrawStyle(sf::DrawStyle::Dot);
            const int32_t schritt = std::max<int32_t>(1, static_cast<int32_t>(core::RoundHalfEven(T / 50.0)));
            for (int32_t p = 1; p <= T; p += schritt) d->Line(p, 0, p, 1);
            d->SetDrawStyle(sf::DrawStyle::Solid);
        }
        b.Scale(0, 2 * amax - amin, T, amin);
        const double L = b.TextWidth("1111.111");
        b.Scale(-L, pmax2, T, pmax2 - 2 * (pmax2 - pmin2));
        druckskala(static_cast<float>(-L), pmax2 - 2 * (pmax2 - pmin2), static_cast<float>(T), pmax2);
        xchart_reihe(r.Preis, 1, T, ziel, 0, 1, pmin2, pmax2, -L);
        const double u = 2 * b.TextHeight("X") / 3;
        for (int32_t i = 1; i <= T; ++i) {
            const float sv = r.Signiert[static_cast<std::size_t>(i)], p = r.Preis[static_cast<std::size_t>(i)];
            if (!(std::fabs(sv) > schwelle)) continue;
            const bool auf = sv > 0;
            const double ende = auf ? p + u * std::pow(sv, exponent) : p - u * std::pow(-sv, exponent);
            const sf::Color farbe = auf ? sf::Rgb(0, 0, 255) : sf::Rgb(255, 0, 0);
            b.Line(i, p, i, ende, farbe);
            if (d) d->Line(i, p, i, ende, static_cast<sf::Color>(druckfarbe(static_cast<int32_t>(farbe))));
        }
        b.PSet(1, pmax2, 0);
        b.Scale(-L, 2 * amax - amin, T, amin);
        druckskala(0, amin, static_cast<float>(T), 2 * amax - amin);
        if (d) d->SetDrawStyle(sf::DrawStyle::Dash);
        xchart_reihe(r.A, 1, T, ziel, static_cast<int32_t>(sf::Rgb(255, 0, 0)), 1, amin, 2 * amax - amin, -L);
        if (typ == 1 || typ == 2) {
            b.Scale(-L, 2 * bmax - bmin, T, bmin);
            druckskala(0, bmin, static_cast<float>(T), 2 * bmax - bmin);
            if (d) d->SetDrawWidth(2);
            xchart_reihe(r.B, 1, T, ziel, static_cast<int32_t>(sf::Rgb(0, 0, 255)), 0, bmin, 2 * bmax - bmin, -L);
        }
        if (d) {
            d->SetDrawWidth(std::max<int>(DruckLinienstaerke, 1));
            d->SetDrawStyle(sf::DrawStyle::Solid);
            if (form.druckende) form.druckende();
        }
    } catch (const std::exception& e) {
        Padd2(std::string("F:xchart_zeichnen ") + e.what());
    }
    drucken = 0;
}

}  // namespace tix
