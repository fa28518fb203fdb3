#include "realtime/depth/depth_logic.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"
#include "realtime/market_depth.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

using formats::MTiefeSatz;

// One side's levels 1..n with their cumulative size and average price; empty levels stay empty.
struct mdStufe {
    bool leer = true;
    std::string preis, stueck, kum, schnitt;
};

std::vector<mdStufe> mdSeite(const std::array<float, 10>& kurs, const std::array<int32_t, 10>& stueck, int n)
{
    std::vector<mdStufe> out(static_cast<size_t>(n) + 1);
    int32_t kum = 0;
    float summe = 0;
    for (int j = 1; j <= n; ++j) {
        const int32_t st = stueck[static_cast<size_t>(j - 1)];
        if (st == 0) continue;
        const float p = kurs[static_cast<size_t>(j - 1)];
        kum += st;
        summe += p * static_cast<float>(st);
        mdStufe& s = out[static_cast<size_t>(j)];
        s.leer = false;
        s.preis = Zahl2R7(p);
        s.stueck = Pad7(st);
        s.kum = Pad7(kum);
        s.schnitt = Zahl3R8(summe / static_cast<float>(kum));
    }
    return out;
}

int32_t mdGanz(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

int MTZeilen(int16_t layout, int16_t stufen)
{
    if (layout == 1) return stufen + 1;
    if (layout == 2) return 2 * stufen + 1;
    return 2 * stufen + 3;
}

int MTSpalten(int16_t layout) { return layout == 0 ? 5 : 9; }

MTTabelle MTTabelleBauen(const MTiefeSatz& r, int16_t layout, int16_t stufen, float last, float gleichVol, float gVol)
{
    const int n = std::clamp<int>(stufen, 1, 10);
    const auto geld = mdSeite(r.GeldKurs, r.GeldStueck, n);
    const auto brief = mdSeite(r.BriefKurs, r.BriefStueck, n);
    MTTabelle t;
    t.zellen.assign(static_cast<size_t>(MTZeilen(layout, static_cast<int16_t>(n))),
                    std::vector<std::string>(static_cast<size_t>(MTSpalten(layout))));
    auto& z = t.zellen;
    const auto stufe = [](const mdStufe& s) {
        return std::vector<std::string>{" ", s.preis, s.stueck, s.kum, s.schnitt};
    };
    if (layout == 0) {
        z[0] = {"", "Brief", "Stück", "kumStück", "#Kurs"};
        for (int i = 1; i <= n; ++i) {
            const mdStufe& s = brief[static_cast<size_t>(n - i + 1)];
            if (!s.leer) z[static_cast<size_t>(i)] = stufe(s);
        }
        z[static_cast<size_t>(n + 1)] = {" ", Zahl2R7(last), Pad7(mdGanz(gleichVol)), Pad7(mdGanz(gVol)), ""};
        for (int j = 1; j <= n; ++j) {
            const mdStufe& s = geld[static_cast<size_t>(j)];
            if (!s.leer) z[static_cast<size_t>(n + 1 + j)] = stufe(s);
        }
        z[static_cast<size_t>(2 * n + 2)] = {" ", "Geld", "Stck", "kumStck", "#Kurs"};
        t.kopfFarbeZeilen = {n + 1, 2 * n + 2};
    } else if (layout == 1) {
        z[0] = {"", "kumStck", "#Kurs", "Stck", "Geld", "Brief", "Stck", "#Kurs", "kumStck"};
        for (int i = 1; i <= n; ++i) {
            const mdStufe& g = geld[static_cast<size_t>(i)];
            const mdStufe& b = brief[static_cast<size_t>(i)];
            auto& row = z[static_cast<size_t>(i)];
            if (!g.leer || !b.leer) row[0] = " ";
            if (!g.leer) {
                row[1] = g.kum;
                row[2] = g.schnitt;
                row[3] = g.stueck;
                row[4] = g.preis;
            }
            if (!b.leer) {
                row[5] = b.preis;
                row[6] = b.stueck;
                row[7] = b.schnitt;
                row[8] = b.kum;
            }
        }
    } else {
        z[0] = {"", "#Kurs", "kumStck", "Stck", "Geld", "Brief", "Stck", "kumStck", "#Kurs"};
        for (int i = 1; i <= n; ++i) {
            const mdStufe& b = brief[static_cast<size_t>(n - i + 1)];
            if (b.leer) continue;
            z[static_cast<size_t>(i)] = {" ", " ", " ", " ", " ", b.preis, b.stueck, b.kum, b.schnitt};
        }
        for (int j = 1; j <= n; ++j) {
            const mdStufe& g = geld[static_cast<size_t>(j)];
            if (g.leer) continue;
            z[static_cast<size_t>(n + j)] = {" ", g.schnitt, g.kum, g.stueck, g.preis, "", "", "", ""};
        }
    }
    return t;
}

std::string MTStatuszeile(int16_t s, const MTiefeSatz& r)
{
    const KurszeileSatz k =
        s >= 0 && static_cast<size_t>(s) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<size_t>(s)] : KurszeileSatz{};
    const std::string ticker = s >= 0 && static_cast<size_t>(s) < WPTicker.size() ? WPTicker[static_cast<size_t>(s)] : "";
    return core::Str(s) + " " + ticker + " " + ZeitHMS(r.Zeit) + " L:" + Zahl2R7(k.Last) + "V:" + Pad7(mdGanz(k.GVol));
}

formats::MTiefeSatz MTNeuester(int16_t n)
{
    if (n < 1 || static_cast<size_t>(n) >= MTRing.size() || static_cast<size_t>(n) >= MTZeiger.size()) return {};
    const int32_t p = MTZeiger[static_cast<size_t>(n)];
    const auto& ring = MTRing[static_cast<size_t>(n)];
    return p >= 0 && static_cast<size_t>(p) < ring.size() ? ring[static_cast<size_t>(p)] : MTiefeSatz{};
}

// ---- column files

std::string MTSpaltenDateiName(int16_t layout) { return Basispfad + "MTiefe" + core::StrTrim(static_cast<int32_t>(layout)) + ".da2"; }

void MTSpaltenSchreiben(int16_t layout, const MTSpaltenDatei& d)
{
    core::TextWriter w(MTSpaltenDateiName(layout));
    w.line(core::StrTrim(d.breite));
    w.line(core::StrTrim(d.oben));
    w.line(core::StrTrim(d.links));
    w.line(core::StrTrim(static_cast<int32_t>(d.spalten.size())));
    for (int32_t b : d.spalten) w.line(core::StrTrim(b));
    w.line(d.wertpapier);
    w.commit();
}

std::optional<MTSpaltenDatei> MTSpaltenLesen(int16_t layout)
{
    const std::string pfad = MTSpaltenDateiName(layout);
    // Four numbers, the layout's column widths and the security's line, one a line.
    core::Lesebericht r(pfad, static_cast<std::size_t>(4 + std::max(MTSpalten(layout), 0)) * 16 + 256,
                        core::Lesebericht::Einteilung::Zeilen);
    // Positions and widths in twips of a window the screen can hold; a line that is no such
    // number, or more than the number, spoils the file.
    constexpr core::Zahlbereich twips{-32768.0 * 15, 32767.0 * 15, true};
    bool beschaedigt = false;
    const auto zahl = [&]() -> std::optional<int32_t> {
        std::string t;
        if (beschaedigt || !r.Zeile(t) || !r.Genommen()) {
            beschaedigt = beschaedigt || r.Gezaehlt();
            return std::nullopt;
        }
        t = core::Trim(t);
        std::optional<double> w;
        if (t.empty() || t.find_first_not_of("+-.0123456789Ee") != std::string::npos)
            r.Falsch(core::Zahlhinweis("", t, "ist keine Zahl").substr(1));
        else w = r.Wert(t, twips);
        if (!w) {
            beschaedigt = true;
            return std::nullopt;
        }
        return static_cast<int32_t>(*w);
    };
    const auto lies = [&]() -> std::optional<MTSpaltenDatei> {
        MTSpaltenDatei d;
        const auto b = zahl(), o = zahl(), l = zahl(), n = zahl();
        if (!b || !o || !l || !n || *n != MTSpalten(layout)) return std::nullopt;
        d.breite = *b;
        d.oben = *o;
        d.links = *l;
        for (int i = 0; i < *n; ++i) {
            const auto w = zahl();
            if (!w) return std::nullopt;
            d.spalten.push_back(*w);
        }
        if (std::string wp; r.Zeile(wp) && r.Genommen()) d.wertpapier = wp;
        return d;
    };
    auto d = lies();
    tix::LeseberichtMelden(r, "Spalten der Markttiefe", tix::LeseFolge::WerteErsetzt);
    return d;
}

// ---- graphic

int MTGrafikWert(const std::string& text)
{
    // Any finite number is held to 1 .. 100; a text that is none gives 1.
    const core::Zahlpruefung p = core::PruefeZahltext(text, core::Zahlbereich{-1.7976931348623157e308, 1.7976931348623157e308});
    if (!p) return 1;
    return static_cast<int>(std::nearbyint(std::clamp(*p.wert, 1.0, 100.0)));
}

int MTGrafikPosition(int i, int spalten, int32_t p) { return ((p - spalten + i - 1 + 100) % 100 + 100) % 100 + 1; }

void MTGrafik(platform::surface::Surface& bild, int16_t n, int16_t stufen, int faktor, int spalten)
{
    namespace ps = platform::surface;
    const uint32_t start = core::clock::TickCount();
    const int C = std::clamp(spalten, 1, 100);
    const float F = static_cast<float>(std::clamp(faktor, 1, 100));
    const int S = std::clamp<int>(stufen, 1, 10);
    const int32_t p = n >= 1 && static_cast<size_t>(n) < MTZeiger.size() ? MTZeiger[static_cast<size_t>(n)] : 0;
    const auto satz = [&](int pos) -> MTiefeSatz {
        if (n < 1 || static_cast<size_t>(n) >= MTRing.size()) return {};
        const auto& ring = MTRing[static_cast<size_t>(n)];
        return pos >= 0 && static_cast<size_t>(pos) < ring.size() ? ring[static_cast<size_t>(pos)] : MTiefeSatz{};
    };
    std::vector<MTiefeSatz> saetze(static_cast<size_t>(C) + 1);
    for (int i = 1; i <= C; ++i) saetze[static_cast<size_t>(i)] = satz(MTGrafikPosition(i, C, p));

    bild.Cls();
    bild.SetFillColor(ps::Rgb(255, 0, 0));
    bild.SetFillStyle(ps::FillStyle::Solid);

    float tief = 10000000.0f, hoch = -10000000.0f, gross = -10000000.0f, klein = 10000000.0f;
    for (int i = 1; i <= C; ++i) {
        const MTiefeSatz& r = saetze[static_cast<size_t>(i)];
        const auto bereich = [&](int stufe) {
            const float g = r.GeldKurs[static_cast<size_t>(stufe - 1)];
            const float b = r.BriefKurs[static_cast<size_t>(stufe - 1)];
            if (g != 0 && g < tief) tief = g;
            if (b != 0 && b > hoch) hoch = b;
        };
        bereich(S);
        if (tief > hoch) bereich(std::min(S, 5));
        for (int j = 0; j < S; ++j)
            for (const float v : {static_cast<float>(r.BriefStueck[static_cast<size_t>(j)]), static_cast<float>(r.GeldStueck[static_cast<size_t>(j)])}) {
                if (v > gross) gross = v;
                if (v != 0 && v < klein) klein = v;
            }
    }
    const float spanne = hoch - tief;
    const double rand = bild.TextWidth("xxxxx.xx") / bild.ScaleWidth();
    const double oben = hoch + 0.1 * spanne;
    bild.Scale(0, oben, C * (1 + rand), tief - 0.1 * spanne);

    if (gross > klein) {
        const int32_t teiler = static_cast<int32_t>(std::nearbyint(gross - klein));
        for (int i = 1; i <= C; ++i) {
            const MTiefeSatz& r = saetze[static_cast<size_t>(i)];
            const auto kreis = [&](float kurs, int32_t st) {
                const float radius = core::log_skala(static_cast<float>(st)) / F;
                int32_t g = teiler != 0 ? static_cast<int32_t>(std::nearbyint((gross - static_cast<float>(st)) * 255.0f)) / teiler : 0;
                g = std::clamp(g, 0, 255);
                bild.SetFillColor(ps::Rgb(g, g, g));
                bild.Circle(i, kurs, radius);
            };
            for (int j = 0; j < S; ++j) kreis(r.BriefKurs[static_cast<size_t>(j)], r.BriefStueck[static_cast<size_t>(j)]);
            for (int j = 0; j < S; ++j) kreis(r.GeldKurs[static_cast<size_t>(j)], r.GeldStueck[static_cast<size_t>(j)]);
        }
        const MTiefeSatz neu = satz(p);
        const float versatz = (neu.BriefKurs[1] - neu.BriefKurs[0]) / 2.0f;
        for (int j = 0; j < S; ++j) {
            bild.PSet(C + 1, neu.BriefKurs[static_cast<size_t>(j)] + versatz);
            bild.Print(core::Str(neu.BriefKurs[static_cast<size_t>(j)]));
            bild.PSet(C + 1, neu.GeldKurs[static_cast<size_t>(j)] + versatz);
            bild.Print(core::Str(neu.GeldKurs[static_cast<size_t>(j)]));
        }
        bild.SetForeColor(ps::Rgb(255, 0, 0));
        bild.SetDrawWidth(2);
        bool erster = true;
        for (int i = 2; i <= C; ++i) {
            const MTiefeSatz& r = saetze[static_cast<size_t>(i)];
            if (r.BriefKurs[0] == 0) continue;
            const double mitte = (r.GeldKurs[0] + r.BriefKurs[0]) / 2.0;
            if (erster)
                bild.PSet(i, mitte);
            else
                bild.LineTo(i, mitte);
            erster = false;
        }
        bild.SetDrawWidth(1);
    }
    bild.PSet(0, oben);
    const auto ms = static_cast<int32_t>(core::clock::TickCount() - start);
    bild.Print(ZeitHMS(core::clock::Now()) + core::Str(ms));
}

}  // namespace tix
