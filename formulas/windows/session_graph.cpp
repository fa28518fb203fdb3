/*
 * Shows securities a page at a time, with BelegStart, the first one shown, as the state that links
 * paging and drawing. A page button sends it through BelegungBlaettern and asks Picture1 for a
 * repaint, whose malen callback then draws from the new value. The page size is measured at each
 * click, so it follows the window's height.
 */
#include "formulas/windows/session_graph.h"

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/picture_box.h"
#include "platform/surface/image_surface.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tix {

namespace ps = platform::surface;

namespace {

// The interval length of bar file k of security wp, whole minutes, its first three characters.
std::string bgIntervall(int16_t k, int16_t wp)
{
    const auto& t = IntervallTabelle[static_cast<std::size_t>(k)];
    // A wp outside the table counts as 0 minutes; the cast turns a negative one into a huge index.
    const float minuten = static_cast<std::size_t>(wp) < t.size() ? t[static_cast<std::size_t>(wp)].IntervallMinuten : 0;
    return std::to_string(static_cast<long>(std::floor(minuten))).substr(0, 3);
}

}  // namespace

void BelegungZeichnen(ps::Surface& bild, int16_t start)
{
    bild.Scale(-5, 0, 28, 1);
    // In scale units, where the picture is 1 high: a text height of 0.05 makes twenty rows.
    const double e = bild.TextHeight("!");
    bild.Cls();
    bild.SetFontName("Arial");
    bild.SetDrawWidth(1);
    bild.SetDrawStyle(ps::DrawStyle::Dot);
    bild.SetFontSize(6);
    bild.SetForeColor(ps::Rgb(0, 0, 0));
    for (int h = 0; h <= 24; ++h) {
        bild.Line(h, 0, h, 1 - e, ps::Rgb(160, 160, 160));
        bild.Print(core::Str(static_cast<int16_t>(h)));
    }
    // The loop below steps by e and would never end with a height of zero.
    if (e <= 0) return;
    for (double y = 0; y <= bild.ScaleHeight() - e; y += e) bild.Line(0, y, 26, y, ps::Rgb(0, 0, 255));
    bild.SetDrawStyle(ps::DrawStyle::Solid);
    bild.SetDrawWidth(3);
    bild.SetFontSize(8.25);
    bild.SetForeColor(ps::Rgb(0, 0, 0));
    const int16_t n = WPAnzahl[0];
    int16_t wp = std::max<int16_t>(start, 1);
    // y is the middle of a row; the texts start half a height above it, and the bars run between
    // the blue lines.
    for (double y = e / 2; y <= bild.ScaleHeight() && wp <= n && static_cast<std::size_t>(wp) < WPTabelle.size();
         y += e, ++wp) {
        const WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
        bild.SetCurrentX(-4);
        bild.SetCurrentY(y - e / 2);
        bild.Print(static_cast<std::size_t>(wp) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(wp)] : w.Ticker);
        bild.SetCurrentX(24.2);
        bild.SetCurrentY(y - e / 2);
        bild.Print(bgIntervall(1, wp) + "-" + bgIntervall(2, wp) + "-" + bgIntervall(3, wp));
        // Minutes become hours on the scale: a start of 1320 and a length of 480 draw from 22 to
        // 30, running on past midnight without wrapping to hour 0.
        bild.Line(w.StartMinuten / 60.0, y, (w.StartMinuten + w.DauerMinuten) / 60.0, y, ps::Rgb(255, 0, 0));
    }
}

int16_t BelegungBlaettern(int16_t knopf, int16_t start, int16_t zeilen, int16_t anzahl)
{
    // The lower limit of 1 covers a list shorter than a page: 5 securities with 10 rows give 1.
    const int16_t b = static_cast<int16_t>(std::max(anzahl - zeilen, 1));
    switch (knopf) {
    case 0: return 1;
    case 1: return static_cast<int16_t>(std::max(start - zeilen, 1));
    case 2: return static_cast<int16_t>(std::min(start + zeilen, static_cast<int>(b)));
    case 3: return b;
    default: return start;
    }
}

BelegGrafik::BelegGrafik(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("BelegGrafik");
    setWindowTitle("Belegung");
    // The window frees itself when closed, so it must be created with new, as ZeigeBelegungsGrafik
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    Picture1 = new Bildfeld(this);
    static const char* const kKnoepfe[] = {"|<", "<", ">", ">|"};
    auto* knoepfe = new QHBoxLayout;
    for (int16_t i = 0; i < 4; ++i) {
        Command1[i] = new QPushButton(kKnoepfe[i], this);
        knoepfe->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Blaettern(i); });
    }
    knoepfe->addStretch();
    Command2 = new QPushButton("&Abbruch", this);
    knoepfe->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(Picture1, 1);
    layout->addLayout(knoepfe);
    Picture1->malen = [this] { core::Quiet([this] { BelegungZeichnen(Picture1->Bild(), BelegStart); }); };
    core::Quiet([this] { Initskin(); });
    BelegStart = 1;
    resize(900, 520);
}

void BelegGrafik::Initskin() { MachSkin(this, 0); }

int16_t BelegGrafik::ZeilenJeSeite()
{
    ps::Surface& b = Picture1->Bild();
    // The scale must match BelegungZeichnen, as the height is in its units; 0.04 gives 25 rows,
    // and a height of zero counts as one row.
    b.Scale(-5, 0, 28, 1);
    const double h = b.TextHeight("8");
    return h > 0 ? static_cast<int16_t>(std::lround(b.ScaleHeight() / h)) : 1;
}

void BelegGrafik::Blaettern(int16_t knopf)
{
    BelegStart = BelegungBlaettern(knopf, BelegStart, ZeilenJeSeite(), WPAnzahl[0]);
    Picture1->update();
}

void ZeigeBelegungsGrafik()
{
    auto* f = new BelegGrafik;
    f->show();
}

}  // namespace tix
