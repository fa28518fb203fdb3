#include "charts/setups/setup_registration.h"

#include "charts/chart_record.h"
#include "charts/setups/arrangement.h"
#include "charts/setups/klicksetup.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/window_arrangement.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/runtime/number_text.h"
#include "core/system_dat.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>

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
    const QRect aussen = h->frameGeometry();
    links = aussen.x() * kTwips;
    oben = aussen.y() * kTwips;
    innen = h->geometry().width() * kTwips;
    hoehe = aussen.height() * kTwips;
    HauptfensterRand = (aussen.width() - h->geometry().width()) * kTwips;
    return true;
}

// The window manager maximises a window some time after it is asked to (and may first place it
// at its normal size). The charts' stored places are kept inside the chart area, so the start
// goes on once the main window covers the screen's area, two seconds at most.
class srMaximiertWarten : public QObject {
public:
    explicit srMaximiertWarten(QMainWindow* h) : h_(h) {}
    void warten()
    {
        if (fertig()) return;
        h_->installEventFilter(this);
        QTimer::singleShot(2000, &schleife_, &QEventLoop::quit);
        schleife_.exec();
        h_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == h_ && (e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange) && fertig())
            QTimer::singleShot(0, &schleife_, &QEventLoop::quit);
        return false;
    }

private:
    bool fertig() const
    {
        if (!h_->isVisible() || !h_->isMaximized()) return true;
        const SichtbareFlaeche f = FlaecheFuer(h_);
        const QRect g = h_->frameGeometry();
        return g.width() >= f.breite - 16 && g.height() >= f.hoehe - 16;
    }
    QMainWindow* h_;
    QEventLoop schleife_;
};

// The window manager's placement: the normal rectangle in whole pixels (halves to even), then
// the state; top-level placement is as good as the window manager allows.
void srHauptfensterPlatzieren(int32_t links, int32_t oben, int32_t breite, int32_t hoehe, int16_t zustand)
{
    QMainWindow* h = DialogHauptfenster();
    if (!h) return;
    // A maximised window stays so: leaving and taking the state again leaves its client at the
    // normal size inside the maximised frame.
    if (zustand == 2 && h->isMaximized()) return;
    const int32_t l = srPixel(links), t = srPixel(oben);
    const auto rechts = static_cast<int32_t>(core::RoundHalfEven((static_cast<double>(links) + breite) / kTwips));
    const auto unten = static_cast<int32_t>(core::RoundHalfEven((static_cast<double>(oben) + hoehe) / kTwips));
    // A stored place from another screen or a damaged setup: the window lies wholly on the
    // screen, and a size too small for its menus takes three quarters of the screen, centred.
    const SichtbareFlaeche f = FlaecheFuer(h);
    const int32_t mindestBreite = std::min(f.breite, h->menuBar() ? h->menuBar()->sizeHint().width() + 40 : 400);
    const int32_t mindestHoehe = std::min(f.hoehe, 200);
    const Lage vorgabe{f.links + f.breite / 8, f.oben + f.hoehe / 8, std::max(mindestBreite, f.breite * 3 / 4), f.hoehe * 3 / 4};
    Lage lage{l, t, rechts - l, unten - t};
    if (lage.Width < mindestBreite || lage.Height < mindestHoehe) lage = vorgabe;
    lage = ImSichtbaren(lage, {f.links, f.oben, f.breite, f.hoehe}, vorgabe);
    h->showNormal();
    // The stored place is the outer one, frame included: it comes back unchanged.
    SetzeAussenrahmen(h, lage.Left, lage.Top, lage.Width, lage.Height);
    if (zustand == 1) {
        h->showMinimized();
    } else if (zustand == 2) {
        srMaximiertWarten warten(h);
        h->showMaximized();
        warten.warten();
    } else {
        h->show();
    }
}

QWidget* srListe(int16_t which)
{
    const auto& hol = which == 0 ? anordnen_hooks::Kursfenster : anordnen_hooks::Userfenster;
    return hol ? hol() : nullptr;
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
    // The list windows as far as their placement goes; their owner may put column widths in.
    bildschirm_hooks::ListenfensterOffen = [](int16_t which) { return srListe(which) != nullptr; };
    bildschirm_hooks::ListenfensterZustand = [](int16_t which) -> int16_t {
        const QWidget* w = srListe(which);
        return w ? srZustand(w) : int16_t{0};
    };
    bildschirm_hooks::ListenfensterBreite = [](int16_t which) -> int32_t {
        const QWidget* w = srListe(which);
        return w ? FormLage(w).Width : 0;
    };
    bildschirm_hooks::listenplatz_merken = [](int16_t which, Fensterlage& platz) {
        const QWidget* w = srListe(which);
        if (!w || srZustand(w) != 0) return;
        FensterlageMerken(w, platz);
    };
    bildschirm_hooks::ListenfensterZustandSetzen = [](int16_t which, int16_t zustand) {
        QWidget* w = srListe(which);
        if (!w) return;
        if (zustand == 1) w->showMinimized();
        else if (zustand == 2) w->showMaximized();
        else w->showNormal();
    };
    bildschirm_hooks::ListenfensterPlatzieren = [](int16_t which) {
        QWidget* w = srListe(which);
        if (!w) return;
        form_platzieren(0, w, which == 0 ? KursfensterPlatz : UserfensterPlatz);
        // A setup's place from another screen, or one that counted the frame, comes back on it.
        InsSichtbare(w);
    };
    // The switch closed the lists of the setup it left: one open in the new setup opens again, as
    // the start opens it, at its stored place and with all its rows.
    bildschirm_hooks::ListenfensterZeigen = [](int16_t which) {
        menue_ziele::Rufe(which == 0 ? "Kursfenster" : "Userfenster");
        bildschirm_hooks::ListenfensterPlatzieren(which);
        if (userfenster_neu) userfenster_neu(which, 1);
    };
}

}  // namespace tix
