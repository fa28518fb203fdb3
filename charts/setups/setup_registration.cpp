#include "charts/setups/setup_registration.h"

#include "charts/chart_record.h"
#include "charts/setups/arrangement.h"
#include "charts/setups/klicksetup.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/runtime/number_text.h"
#include "core/system_dat.h"
#include "mainwindow/setups.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>

namespace tix {
namespace {

constexpr int32_t kTwips = 15;

int32_t srPixel(int32_t twips) { return static_cast<int32_t>(core::RoundHalfEven(twips / static_cast<double>(kTwips))); }

int16_t srZustand(const QWidget* w)
{
    if (w->isMinimized()) return 1;
    if (w->isMaximized()) return 2;
    return 0;
}

void srChartplatzMerken(int16_t n)
{
    QMdiSubWindow* f = ChartFormVon(n).rahmen();
    if (!f) return;
    if (srZustand(f) != 0 && SetupSichern) f->showNormal();
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const int16_t zustand = srZustand(f);
    if (zustand == 0) {
        const QRect g = f->geometry();
        c.FensterLinks = g.x() * kTwips;
        c.FensterOben = g.y() * kTwips;
        c.FensterBreite = g.width() * kTwips;
        c.FensterHoehe = g.height() * kTwips;
    }
    c.Fensterzustand = zustand;
}

void srChartPlatzAnwenden(int16_t n, int16_t zustand)
{
    sizepos_anwenden(n, 1);
    QMdiSubWindow* f = ChartFormVon(n).rahmen();
    if (!f) return;
    if (zustand == 1) f->showMinimized();
    else if (zustand == 2) f->showMaximized();
}

bool srHauptfensterLage(int32_t& links, int32_t& oben, int32_t& innen, int32_t& hoehe, int16_t& zustand)
{
    QMainWindow* h = DialogHauptfenster();
    if (!h) return false;
    zustand = srZustand(h);
    const QRect g = h->geometry();
    links = h->x() * kTwips;
    oben = h->y() * kTwips;
    innen = g.width() * kTwips;
    hoehe = h->frameGeometry().height() * kTwips;
    HauptfensterRand = (h->frameGeometry().width() - g.width()) * kTwips;
    return true;
}

// The window manager's placement: the normal rectangle in whole pixels (halves to even), then
// the state; top-level placement is as good as the window manager allows.
void srHauptfensterPlatzieren(int32_t links, int32_t oben, int32_t breite, int32_t hoehe, int16_t zustand)
{
    QMainWindow* h = DialogHauptfenster();
    if (!h) return;
    const int32_t l = srPixel(links), t = srPixel(oben);
    h->showNormal();
    h->setGeometry(l, t, srPixel(links + breite) - l, srPixel(oben + hoehe) - t);
    if (zustand == 1) h->showMinimized();
    else if (zustand == 2) h->showMaximized();
    else h->show();
}

}  // namespace

void RegistriereBildschirmSetups()
{
    setup_hooks::schreib_qvboot = schreib_qvboot;
    setup_hooks::lies_arrangement = lies_arrangement;
    setup_hooks::schreib_arrangement = schreib_arrangement;
    setup_hooks::ArrangementAnwenden = ArrangementAnwenden;
    einstell_hooks::Klicksetup = Klicksetup;
    SystemDatFolgedateien[folgedatei::Bildschirm] = schreib_qvboot;
    bildschirm_hooks::chartplatz_merken = srChartplatzMerken;
    bildschirm_hooks::chart_platz_anwenden = srChartPlatzAnwenden;
    bildschirm_hooks::HauptfensterLage = srHauptfensterLage;
    bildschirm_hooks::HauptfensterPlatzieren = srHauptfensterPlatzieren;
    bildschirm_hooks::HauptfensterNormal = [] {
        if (QMainWindow* h = DialogHauptfenster(); h && h->isMinimized()) h->showNormal();
    };
    bildschirm_hooks::BildschirmHoehe = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().height() * kTwips : 0;
    };
    bildschirm_hooks::SkinAnwenden = m_activeskins_Click;
}

}  // namespace tix
