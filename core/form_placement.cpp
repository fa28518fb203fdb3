#include "core/form_placement.h"
#include "core/window_group.h"

#include "core/boxes.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace tix {

int16_t ModalOffen = 0;
std::string CenterMarke;
Fensterlage KursfensterPlatz;
Fensterlage UserfensterPlatz;
int16_t DialogPosition = 0;
int16_t Monitore = 1;
int32_t SyncGruppen[6] = {};
int16_t PlatzierungAktiv = 0;
int16_t ListenSperre = 0;
int16_t ListeLageNichtMerken = 0;
int16_t ListenMalZaehler = 0;
std::function<void(int16_t, int16_t)> sync_pruefen;

namespace {

constexpr int kTwipsProPixel = 15;

QPointer<QMainWindow>& placeMainWindow()
{
    static QPointer<QMainWindow> w;
    return w;
}

int32_t placeRound(double twips) { return static_cast<int32_t>(core::RoundHalfEven(twips)); }
int placeToPixel(int32_t twips) { return static_cast<int>(core::RoundHalfEven(twips / double(kTwipsProPixel))); }

QMdiSubWindow* placeSubWindow(const QWidget* form)
{
    if (!form) return nullptr;
    if (auto* s = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(form))) return s;
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

bool placeHaveScreen() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QSize placeScreenPixels()
{
    if (!placeHaveScreen() || !QGuiApplication::primaryScreen()) return {1024, 768};
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The main window's client area in pixels (the MDI area when there is one).
QSize placeInnerPixels()
{
    QMainWindow* m = placeMainWindow();
    if (!m) return placeScreenPixels();
    if (m->centralWidget()) return m->centralWidget()->size();
    return m->size();
}

Lage placeMainLage()
{
    QMainWindow* m = placeMainWindow();
    if (!m) {
        const QSize s = placeScreenPixels();
        return {0, 0, s.width() * kTwipsProPixel, s.height() * kTwipsProPixel};
    }
    return FormLage(m);
}

void placeActivate(QWidget* w)
{
    if (!w) return;
    if (QMdiSubWindow* s = placeSubWindow(w)) {
        if (s->mdiArea()) s->mdiArea()->setActiveSubWindow(s);
    }
    w->activateWindow();
    w->setFocus();
}

// Runs a nested loop until the form is hidden or destroyed.
class PlaceModalWait : public QObject {
public:
    explicit PlaceModalWait(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

// A window shown for the first time without a size of its own takes its layout's (polished, as
// its style sheet and fonts make it): placed by that size, not by the default one it has until
// then, and not growing after it was placed.
void placeEigeneGroesse(QWidget* form)
{
    if (!form->isWindow() || form->isVisible() || form->testAttribute(Qt::WA_Resized) || !form->layout()) return;
    form->ensurePolished();
    form->adjustSize();
}

void placeShowModal(QWidget* form)
{
    if (auto* d = qobject_cast<QDialog*>(form)) {
        // Once shown with its final size (its texts fitted, a font of other widths), it is kept
        // inside the screen.
        QTimer::singleShot(0, d, [d] { InsSichtbare(d); });
        d->exec();
        return;
    }
    QPointer<QWidget> guard(form);
    QEventLoop loop;
    PlaceModalWait wait(loop);
    form->installEventFilter(&wait);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    loop.exec();
    if (guard) {
        guard->removeEventFilter(&wait);
        guard->setWindowModality(Qt::NonModal);
    }
}

void placeShowModeless(QWidget* form)
{
    if (QMdiSubWindow* s = placeSubWindow(form)) s->show();
    form->show();
}

QWidget* placeActiveForm()
{
    if (!placeHaveScreen()) return nullptr;
    QWidget* a = QApplication::activeWindow();
    auto* m = qobject_cast<QMainWindow*>(a);
    if (m && m == placeMainWindow()) {
        if (auto* mdi = qobject_cast<QMdiArea*>(m->centralWidget()))
            if (QMdiSubWindow* s = mdi->activeSubWindow()) return s->widget() ? s->widget() : s;
    }
    return a;
}

}  // namespace

namespace {

// Where the main window's work area begins, the menus and tool bars above it: its chart area, or
// its central widget.
QWidget* placeArbeitsflaeche(const QMainWindow* m)
{
    if (auto* bereich = m->findChild<QMdiArea*>()) return bereich;
    return m->centralWidget();
}

// The height of the main window's menus and tool bars below the top of its inner area.
int placeStreifenHoehe(const QMainWindow* m)
{
    if (const QWidget* a = placeArbeitsflaeche(m)) return a->mapTo(m, QPoint(0, 0)).y();
    return m->menuBar() ? m->menuBar()->geometry().bottom() + 1 : 0;
}

// Keeps the main window's strip published for the suite's other programs: at every show, resize
// and whenever the tool bars move its central widget.
class placeStreifenMelder : public QObject {
public:
    explicit placeStreifenMelder(QMainWindow* m) : QObject(m), haupt_(m)
    {
        setObjectName(name());
        m->installEventFilter(this);
    }
    static QString name() { return QStringLiteral("vxMenueStreifen"); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        // A hidden window or one without a native window publishes nothing; this also keeps the
        // filter off a main window whose destructor is closing it (its QMainWindow part is gone).
        if (!haupt_->isVisible() || !haupt_->internalWinId()) return false;
        if (o == haupt_ && (t == QEvent::Show || t == QEvent::Resize || t == QEvent::LayoutRequest || t == QEvent::WinIdChange)) {
            if (QWidget* mitte = placeArbeitsflaeche(haupt_); mitte && mitte != mitte_) {
                mitte_ = mitte;
                mitte->installEventFilter(this);
                if (auto* bereich = qobject_cast<QMdiArea*>(mitte)) {
                    bereich->viewport()->installEventFilter(this);
                    for (QMdiSubWindow* f : bereich->subWindowList()) f->installEventFilter(this);
                }
            }
            melden();
            chartsMelden();
        } else if (o == mitte_ && t == QEvent::Move) {
            melden();
            chartsMelden();
        } else if (t == QEvent::ChildAdded && mitte_ && o == static_cast<QObject*>(qobject_cast<QMdiArea*>(mitte_) ? qobject_cast<QMdiArea*>(mitte_)->viewport() : nullptr)) {
            if (auto* f = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child())) f->installEventFilter(this);
            chartsMelden();
        } else if (t == QEvent::ChildRemoved || ((t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide ||
                                                   t == QEvent::WindowStateChange) && qobject_cast<QMdiSubWindow*>(o))) {
            chartsMelden();
        }
        return false;
    }

private:
    void melden()
    {
        if (!haupt_->isVisible() || !haupt_->internalWinId()) return;
        const int h = placeStreifenHoehe(haupt_);
        if (h == gemeldet_ && haupt_->internalWinId() == fenster_) return;
        gemeldet_ = h;
        fenster_ = haupt_->internalWinId();
        MenueStreifenVeroeffentlichen(haupt_, h);
    }
    // The chart area's windows change in runs (an arrangement moves them all): their frames are
    // published once the run is over.
    void chartsMelden()
    {
        if (chartsAnstehend_) return;
        chartsAnstehend_ = true;
        QTimer::singleShot(0, this, [this] {
            chartsAnstehend_ = false;
            if (!haupt_->isVisible() || !haupt_->internalWinId()) return;
            std::vector<QRect> rahmen;
            if (auto* bereich = qobject_cast<QMdiArea*>(mitte_.data()))
                for (QMdiSubWindow* f : bereich->subWindowList())
                    if (f->isVisible() && !f->isMinimized()) rahmen.emplace_back(f->mapTo(haupt_, QPoint(0, 0)), f->size());
            if (rahmen == chartsGemeldet_ && haupt_->internalWinId() == chartsFenster_) return;
            chartsGemeldet_ = rahmen;
            chartsFenster_ = haupt_->internalWinId();
            ChartRahmenVeroeffentlichen(haupt_, rahmen);
        });
    }
    QMainWindow* haupt_;
    QPointer<QWidget> mitte_;
    int gemeldet_ = -1;
    WId fenster_ = 0;
    bool chartsAnstehend_ = false;
    std::vector<QRect> chartsGemeldet_;
    WId chartsFenster_ = 0;
};

}  // namespace

// The same window as a plain object: it can be compared while the window is being destroyed,
// when its QMainWindow part is gone and no cast to it is valid any more.
QPointer<QObject>& placeMainObjekt()
{
    static QPointer<QObject> o;
    return o;
}

void SetzeDialogHauptfenster(QMainWindow* hauptfenster)
{
    placeMainWindow() = hauptfenster;
    placeMainObjekt() = hauptfenster;
    // Found by name: the class has no meta-object of its own to cast by.
    if (hauptfenster && !hauptfenster->findChild<QObject*>(placeStreifenMelder::name(), Qt::FindDirectChildrenOnly))
        new placeStreifenMelder(hauptfenster);
}
QMainWindow* DialogHauptfenster() { return placeMainWindow(); }
bool IstDialogHauptfenster(const QObject* w) { return w && w == placeMainObjekt().data(); }
// While the main window is being destroyed its QMainWindow part is gone: the checked cast fails.
bool HauptfensterGeht() { return placeMainObjekt() && !qobject_cast<QMainWindow*>(placeMainObjekt().data()); }

void MonitoreErmitteln()
{
    if (!placeHaveScreen()) return;
    Monitore = static_cast<int16_t>(std::max<qsizetype>(1, QGuiApplication::screens().size()));
}

// ---- arithmetic

Lage PlatzUeber(const PlatzRahmen& r)
{
    Lage out = r.form;
    const Lage& f = r.form;
    const Lage& ref = r.referenz;
    const double links[] = {0.5, 0.25, 0.75};
    const double anteil = links[std::clamp<int>(r.dialogPosition, 0, 2)];
    if (r.formIstKind && r.referenzIstHaupt) {
        out.Top = placeRound(r.innenHoehe / 2.0 - f.Height / 2.0);
        out.Left = placeRound(r.innenBreite * anteil - f.Width / 2.0);
        return out;
    }
    out.Top = placeRound(ref.Height / 2.0 + ref.Top - f.Height / 2.0);
    if (out.Top < 0) out.Top = 0;
    double left = ref.Width * anteil + ref.Left - f.Width / 2.0;
    // A centred dialog over a child form: the child's Left counts from the main window's Left.
    if (r.dialogPosition == 0 && r.referenzIstKind && !r.referenzIstHaupt) left += r.hauptLeft;
    out.Left = placeRound(left);
    if (out.Left < 0 && out.Left < r.hauptLeft) out.Left = r.hauptLeft;
    const int32_t rechts = r.bildBreite * std::max<int16_t>(1, r.monitore);
    if (out.Left + f.Width > rechts) out.Left = rechts - f.Width;
    return out;
}

Lage Zentriert(const Lage& form, bool, int32_t flaecheBreite, int32_t flaecheHoehe)
{
    Lage out = form;
    out.Left = std::max(0, placeRound(flaecheBreite / 2.0 - form.Width / 2.0));
    out.Top = std::max(0, placeRound(flaecheHoehe / 2.0 - form.Height / 2.0));
    return out;
}

Lage LageAngewendet(const Lage& form, const Fensterlage& lage, int32_t hauptBreite)
{
    Lage out = form;
    if (lage.Hoehe == 0) return out;
    out.Left = lage.Links;
    out.Top = lage.Oben;
    out.Height = lage.Hoehe;
    if (lage.Breite > 0) out.Width = std::min<int32_t>(lage.Breite, hauptBreite);
    return out;
}

Lage ImSichtbaren(const Lage& fenster, const Lage& flaeche, const Lage& vorgabe)
{
    Lage out = fenster.Width > 0 && fenster.Height > 0 ? fenster : vorgabe;
    out.Width = std::clamp(out.Width, int32_t(1), std::max<int32_t>(1, flaeche.Width));
    out.Height = std::clamp(out.Height, int32_t(1), std::max<int32_t>(1, flaeche.Height));
    out.Left = std::clamp(out.Left, flaeche.Left, flaeche.Left + flaeche.Width - out.Width);
    out.Top = std::clamp(out.Top, flaeche.Top, flaeche.Top + flaeche.Height - out.Height);
    return out;
}

int16_t SyncLeiter(int32_t maske)
{
    const auto bits = static_cast<uint32_t>(maske);
    for (int bit = 31; bit > 9; --bit)
        if (bits & (1u << bit)) return static_cast<int16_t>(bit - 9);
    return 0;
}

std::vector<int16_t> SyncMitglieder(int32_t maske)
{
    std::vector<int16_t> out;
    const int16_t leiter = SyncLeiter(maske);
    if (leiter == 0) return out;
    for (int16_t k = 1; k <= 10; ++k)
        if ((static_cast<uint32_t>(maske) & (1u << (k - 1))) && k != leiter) out.push_back(k);
    return out;
}

// ---- widget helpers

bool IstKindForm(const QWidget* form) { return placeSubWindow(form) != nullptr; }

Lage FormLage(const QWidget* form)
{
    const QWidget* w = placeSubWindow(form);
    if (!w) w = form;
    const QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    // A place far outside any screen (from a damaged start file) gives the nearest twips value.
    const auto twips = [](int pixel) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixel} * kTwipsProPixel, INT32_MIN, INT32_MAX));
    };
    return {twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height())};
}

void FensterlageMerken(const QWidget* form, Fensterlage& lage)
{
    const Lage l = FormLage(form);
    lage.Links = l.Left;
    lage.Oben = l.Top;
    lage.Breite = l.Width;
    lage.Hoehe = l.Height;
}

void SetzeFormLage(QWidget* form, const Lage& lage)
{
    QWidget* w = placeSubWindow(form);
    if (!w) w = form;
    const QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    if (g.width() != placeToPixel(lage.Width) || g.height() != placeToPixel(lage.Height)) {
        // The outer size is asked for; a top-level window's frame is added by the system.
        const QSize rahmen = g.size() - w->size();
        w->resize(std::max(0, placeToPixel(lage.Width) - rahmen.width()),
                  std::max(0, placeToPixel(lage.Height) - rahmen.height()));
    }
    w->move(placeToPixel(lage.Left), placeToPixel(lage.Top));
}

void MausAufMitte(const QWidget* w)
{
    if (!w || !placeHaveScreen()) return;
    QCursor::setPos(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)));
}

void NichtMaximiert(QWidget* form)
{
    if (form && form->isMaximized()) form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
}

SichtbareFlaeche FlaecheFuer(const QWidget* form)
{
    QRect r;
    if (QMdiSubWindow* s = placeSubWindow(form); s && s->mdiArea()) {
        r = s->mdiArea()->viewport()->rect();
    } else if (placeHaveScreen()) {
        const QWidget* w = form ? form->window() : nullptr;
        QScreen* bild = w && w->isVisible() && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (bild) r = bild->availableGeometry();
    }
    if (r.isEmpty()) {
        const QSize s = placeScreenPixels();
        r = QRect(QPoint(0, 0), s);
    }
    return {r.x(), r.y(), r.width(), r.height()};
}

namespace {

// Returns false for a shown top-level window that the window manager has not yet framed and
// placed (its frame unknown, or not yet mapped on the screen).
bool placeInsSichtbare(QWidget* form, int vorgabeBreite, int vorgabeHoehe)
{
    QWidget* w = placeSubWindow(form);
    if (!w) w = form;
    if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) return true;
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return true;
    const SichtbareFlaeche f = FlaecheFuer(form);
    // A top-level window's frame is the system's; until it is known the main window's stands in.
    QSize rahmen;
    bool rahmenBekannt = true;
    if (w->isWindow()) {
        rahmen = w->frameGeometry().size() - w->size();
        QMainWindow* m = placeMainWindow();
        if (rahmen.isNull()) {
            rahmenBekannt = false;
            if (m && m != w && m->isVisible()) rahmen = m->frameGeometry().size() - m->size();
        }
    }
    const QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    const Lage flaeche{f.links, f.oben, f.breite, f.hoehe};
    const int vb = vorgabeBreite > 0 ? vorgabeBreite + rahmen.width() : f.breite / 2;
    const int vh = vorgabeHoehe > 0 ? vorgabeHoehe + rahmen.height() : f.hoehe / 2;
    const Lage vorgabe{f.links + (f.breite - vb) / 2, f.oben + (f.hoehe - vh) / 2, vb, vh};
    // Below 40 x 30 pixels nothing of a window can be used: that counts as no size.
    Lage jetzt{g.x(), g.y(), g.width() + (rahmenBekannt ? 0 : rahmen.width()),
               g.height() + (rahmenBekannt ? 0 : rahmen.height())};
    if (w->width() < 40 || w->height() < 30) jetzt.Width = jetzt.Height = 0;
    const Lage neu = ImSichtbaren(jetzt, flaeche, vorgabe);
    if (neu.Width != jetzt.Width || neu.Height != jetzt.Height)
        w->resize(std::max(1, neu.Width - rahmen.width()), std::max(1, neu.Height - rahmen.height()));
    if (neu.Left != g.x() || neu.Top != g.y()) w->move(neu.Left, neu.Top);
    // The window manager places a new window when it maps it, after this first fitting.
    const bool gesetzt = !w->isWindow() || !w->windowHandle() || w->windowHandle()->isExposed();
    return (rahmenBekannt && gesetzt) || !w->isVisible();
}

// The windows kept above the main window, the one active last at the end. They are ordinary
// windows of the desktop, so the window the user opens or activates comes in front of them; each
// time the main window comes to the front they come up above it again, in that order. (One that
// the window manager kept above the main window itself would cover every other window of the
// program, or be minimised together with the main window.)
class placeUeberHaupt : public QObject {
public:
    static placeUeberHaupt* fuer(QMainWindow* m)
    {
        auto* h = m->findChild<placeUeberHaupt*>(name(), Qt::FindDirectChildrenOnly);
        return h ? h : new placeUeberHaupt(m);
    }
    void aufnehmen(QWidget* w)
    {
        if (std::any_of(fenster_.begin(), fenster_.end(), [&](const QPointer<QWidget>& f) { return f == w; })) return;
        fenster_.emplace_back(w);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A click into the main window raises it also when it is active already (the window
        // manager raises the window clicked): its native window sees every press first.
        const bool klick = e->type() == QEvent::MouseButtonPress && o == haupt_->windowHandle();
        if (e->type() != QEvent::WindowActivate && !klick) return false;
        std::erase_if(fenster_, [](const QPointer<QWidget>& f) { return !f; });
        if (o == haupt_ || klick) {
            heben();
        } else if (const auto it = std::find(fenster_.begin(), fenster_.end(), o); it != fenster_.end()) {
            QPointer<QWidget> f = *it;
            fenster_.erase(it);
            fenster_.push_back(f);
        }
        return false;
    }

private:
    explicit placeUeberHaupt(QMainWindow* m) : QObject(m), haupt_(m)
    {
        setObjectName(name());
        m->installEventFilter(this);
        m->winId();
        if (QWindow* w = m->windowHandle()) w->installEventFilter(this);
        // The window manager raises the main window it activates a moment after the program
        // may have seen the activation: once it has, they come up again. So too while a modal
        // dialog blocks the main window: a click raises it, and the program never sees that click.
        BeiStapelAenderung(this, [this] {
            if (QApplication::activeWindow() == haupt_ || QApplication::activeModalWidget() != nullptr) heben();
        });
    }
    void heben()
    {
        std::vector<QWidget*> zeigen;
        for (const auto& f : fenster_)
            if (f && f->isVisible() && !f->isMinimized()) zeigen.push_back(f);
        UeberEignerHeben(haupt_, zeigen);
    }
    static QString name() { return QStringLiteral("vxUeberHauptfenster"); }
    QMainWindow* haupt_;
    std::vector<QPointer<QWidget>> fenster_;
};

}  // namespace

void UeberHauptfenster(QWidget* form)
{
    QMainWindow* m = placeMainWindow();
    if (!form || !m || form == m || !form->isWindow()) return;
    placeUeberHaupt::fuer(m)->aufnehmen(form);
}

void ModalUeberGruppe(QWidget* fenster, QWindow* gruppe)
{
    if (!fenster || !gruppe || !fenster->isWindow() || fenster->windowModality() != Qt::ApplicationModal) return;
    QWindow* eigen = fenster->windowHandle();
    if (!eigen || eigen->transientParent() == gruppe) return;
    // It blocks every window of the program, and the user brings any of them to the front with a
    // click: owned by the main window or one of them it would go under the window clicked.
    eigen->setTransientParent(gruppe);
}

namespace {

// True once the window's frame is known: then the outer rectangle is exact.
bool placeAussenrahmen(QWidget* w, const QRect& aussen)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    const QMargins rand(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    const QRect innen = aussen.marginsRemoved(rand);
    w->setGeometry(innen.x(), innen.y(), std::max(1, innen.width()), std::max(1, innen.height()));
    return !rand.isNull();
}

// The outer place asked of a window whose frame is not known yet. Once the window is shown and
// the window manager has framed it (within two seconds), it goes there; a newer place replaces it.
class placeAussenWunsch : public QObject {
public:
    placeAussenWunsch(QWidget* w, const QRect& aussen) : QObject(w), fenster_(w), aussen_(aussen)
    {
        setObjectName(name());
        w->installEventFilter(this);
        if (w->isVisible()) warte(20);
    }
    static QString name() { return QStringLiteral("vxAussenrahmenWunsch"); }
    // The window is to stay inside the screen: the outer place, once it can be given, is kept
    // there too. A stored place from a larger screen would else undo the fitting done before.
    void imSichtbarenHalten() { imSichtbaren_ = true; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenster_ && e->type() == QEvent::Show && !wartet_) warte(20);
        return false;
    }

private:
    void warte(int versuche)
    {
        wartet_ = true;
        QTimer::singleShot(100, this, [this, versuche] {
            if (fenster_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
                deleteLater();
            } else if (fenster_->frameGeometry() != fenster_->geometry()) {
                placeAussenrahmen(fenster_, aussen_);
                if (imSichtbaren_) placeInsSichtbare(fenster_, 0, 0);
                deleteLater();
            } else if (versuche > 1) {
                warte(versuche - 1);
            } else {
                // No window manager frames it: it stays as placed.
                deleteLater();
            }
        });
    }
    QWidget* fenster_;
    QRect aussen_;
    bool wartet_ = false;
    bool imSichtbaren_ = false;
};

}  // namespace

void SetzeAussenrahmen(QWidget* fenster, int links, int oben, int breite, int hoehe)
{
    if (!fenster) return;
    const QRect aussen(links, oben, std::max(1, breite), std::max(1, hoehe));
    delete fenster->findChild<QObject*>(placeAussenWunsch::name(), Qt::FindDirectChildrenOnly);
    if (!placeAussenrahmen(fenster, aussen) && placeHaveScreen() && fenster->isWindow())
        new placeAussenWunsch(fenster, aussen);
}

void InsSichtbare(QWidget* form, int vorgabeBreite, int vorgabeHoehe)
{
    if (!form) return;
    QWidget* w = placeSubWindow(form) ? placeSubWindow(form) : form;
    // Only the wish bears that name (it has no meta-object of its own to cast by).
    if (QObject* wunsch = w->findChild<QObject*>(placeAussenWunsch::name(), Qt::FindDirectChildrenOnly))
        static_cast<placeAussenWunsch*>(wunsch)->imSichtbarenHalten();
    if (placeInsSichtbare(form, vorgabeBreite, vorgabeHoehe) || !placeHaveScreen()) return;
    // The window manager frames and places a new window a moment after it is shown: once more then.
    QPointer<QWidget> guard(form);
    QTimer::singleShot(300, form, [guard] {
        if (guard) placeInsSichtbare(guard, 0, 0);
    });
}

// ---- clear of the main window's menus

QRect FreiVomStreifen(const QRect& fenster, const QRect& streifen, const QRect& flaeche, bool fremdesFenster)
{
    if (!fenster.intersects(streifen) || !flaeche.isValid()) return fenster;
    const auto links = [&](int x) { return std::clamp(x, flaeche.left(), std::max(flaeche.left(), flaeche.right() + 1 - fenster.width())); };
    const int oben = std::clamp(fenster.top(), flaeche.top(), std::max(flaeche.top(), flaeche.bottom() + 1 - fenster.height()));
    const auto daneben = [&]() -> std::optional<QRect> {
        if (streifen.left() - flaeche.left() >= fenster.width()) return QRect(QPoint(streifen.left() - fenster.width(), oben), fenster.size());
        if (flaeche.right() - streifen.right() >= fenster.width()) return QRect(QPoint(streifen.right() + 1, oben), fenster.size());
        return std::nullopt;
    };
    if (fremdesFenster) {
        // Another program's window leaves the main window's charts alone: beside the main window,
        // else in the lower right corner of the area (the quote list starts in the lower left).
        if (const auto r = daneben()) return *r;
        const QRect unten(QPoint(links(flaeche.right()), flaeche.bottom() + 1 - fenster.height()), fenster.size());
        return unten.intersects(streifen) ? fenster : unten;
    }
    // Below the strip, where the main window's work area begins.
    if (streifen.bottom() + 1 + fenster.height() <= flaeche.bottom() + 1)
        return QRect(QPoint(links(fenster.left()), streifen.bottom() + 1), fenster.size());
    // Else beside the main window, at its height; too large for either: it stays where it was.
    if (const auto r = daneben()) return *r;
    return fenster;
}

std::optional<QRect> FreiVonCharts(const QRect& fenster, const QRect& streifen, const std::vector<QRect>& charts, const QRect& flaeche)
{
    std::vector<QRect> belegt = charts;
    belegt.push_back(streifen);
    const auto frei = [&](const QRect& r) {
        return std::none_of(belegt.begin(), belegt.end(), [&](const QRect& b) { return r.intersects(b); });
    };
    if (frei(fenster) || !flaeche.isValid()) return fenster;
    // Beside the main window, at the window's height.
    const int oben = std::clamp(fenster.top(), flaeche.top(), std::max(flaeche.top(), flaeche.bottom() + 1 - fenster.height()));
    for (const int x : {streifen.left() - fenster.width(), streifen.right() + 1})
        if (const QRect r(QPoint(x, oben), fenster.size()); flaeche.contains(r) && frei(r)) return r;
    // A free place, if there is one, can be pushed down and right until each of its edges meets a
    // taken rectangle or the area's edge: those coordinates are all that need trying.
    std::vector<int> xs{flaeche.right() + 1 - fenster.width(), flaeche.left()}, ys{flaeche.bottom() + 1 - fenster.height(), flaeche.top()};
    for (const QRect& b : belegt) {
        xs.insert(xs.end(), {b.left() - fenster.width(), b.right() + 1});
        ys.insert(ys.end(), {b.top() - fenster.height(), b.bottom() + 1});
    }
    std::sort(xs.begin(), xs.end(), std::greater<>());
    std::sort(ys.begin(), ys.end(), std::greater<>());
    for (const int y : ys)
        for (const int x : xs) {
            const QRect r(QPoint(x, y), fenster.size());
            if (flaeche.contains(r) && frei(r)) return r;
        }
    return std::nullopt;
}

std::optional<QRect> HauptmenueStreifen()
{
    if (!placeHaveScreen()) return std::nullopt;
    if (QMainWindow* m = placeMainWindow()) {
        if (!m->isVisible() || m->isMinimized()) return std::nullopt;
        const QRect f = m->frameGeometry();
        const int unten = m->mapToGlobal(QPoint(0, placeStreifenHoehe(m))).y();
        return QRect(f.left(), f.top(), f.width(), unten - f.top());
    }
    return VeroeffentlichterMenueStreifen();
}

namespace {

// Watches a new window for two seconds: each time the window manager has placed and framed it
// (its first place comes as a move, some time after the window is shown), it is moved clear of
// the main window's menus when it lies over them.
class placeMenueFrei : public QObject {
public:
    explicit placeMenueFrei(QWidget* w) : QObject(w), fenster_(w)
    {
        setObjectName(name());
        w->installEventFilter(this);
        for (int ms : {100, 300, 1000}) QTimer::singleShot(ms, this, [this] { pruefen(); });
        QTimer::singleShot(2000, this, [this] { deleteLater(); });
    }
    static QString name() { return QStringLiteral("vxMenueFrei"); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenster_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
            QTimer::singleShot(0, this, [this] { pruefen(); });
        return false;
    }

private:
    void pruefen()
    {
        // Placed by the program meanwhile: that place stands.
        if (fenster_->testAttribute(Qt::WA_Moved)) {
            deleteLater();
            return;
        }
        // Not yet placed by the window manager: its frame is unknown or it is not on the screen.
        if (fenster_->frameGeometry() == fenster_->geometry() || !fenster_->windowHandle() || !fenster_->windowHandle()->isExposed())
            return;
        RausAusDemMenueStreifen(fenster_);
    }
    QWidget* fenster_;
};

}  // namespace

void RausAusDemMenueStreifen(QWidget* w)
{
    if (!w || !w->isWindow() || !w->isVisible() || w == placeMainWindow()) return;
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const std::optional<QRect> streifen = HauptmenueStreifen();
    if (!streifen) return;
    const SichtbareFlaeche a = FlaecheFuer(w);
    const QRect flaeche(a.links, a.oben, a.breite, a.hoehe);
    const bool fremd = placeMainWindow() == nullptr;
    // Another program's window keeps off the main program's charts too, where it publishes them.
    if (const std::vector<QRect> charts = fremd ? VeroeffentlichteChartRahmen() : std::vector<QRect>{}; !charts.empty()) {
        const std::optional<QRect> neu = FreiVonCharts(w->frameGeometry(), *streifen, charts, flaeche);
        if (!neu) w->showMinimized();
        else if (neu->topLeft() != w->frameGeometry().topLeft()) w->move(neu->topLeft());
        return;
    }
    const QRect neu = FreiVomStreifen(w->frameGeometry(), *streifen, flaeche, fremd);
    if (neu.topLeft() != w->frameGeometry().topLeft()) w->move(neu.topLeft());
}

namespace {

// In a program without a main window (the feed adapter), its windows keep off the main program's
// charts also when these move under them later (an arrangement, a setup coming back): one watch
// a program, set up with its first window.
void placeChartsBeobachten()
{
    static bool eingerichtet = false;
    if (eingerichtet || placeMainWindow() != nullptr || !qApp) return;
    eingerichtet = true;
    BeiChartRahmenAenderung(qApp, [] {
        if (placeMainWindow() != nullptr) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType art = w->windowType();
            if ((art == Qt::Window || art == Qt::Dialog) && w->windowModality() == Qt::NonModal) RausAusDemMenueStreifen(w);
        }
    });
}

}  // namespace

void FreiVomHauptmenue(QWidget* w)
{
    if (!w || !w->isWindow() || !placeHaveScreen() || w == placeMainWindow()) return;
    placeChartsBeobachten();
    // Only a window of the desktop that stays open beside the main window and was given no place.
    const Qt::WindowType art = w->windowType();
    if ((art != Qt::Window && art != Qt::Dialog) || w->windowModality() != Qt::NonModal || w->testAttribute(Qt::WA_Moved)) return;
    if (w->findChild<QObject*>(placeMenueFrei::name(), Qt::FindDirectChildrenOnly)) return;
    new placeMenueFrei(w);
}

// ---- showing

QWidget* BoxBesitzer()
{
    if (!placeHaveScreen()) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    return placeMainWindow();
}

QWidget* FensterBesitzer()
{
    if (!placeHaveScreen()) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return placeMainWindow();
}

void Zentriere(QWidget* form, bool nurFokus, bool ohneModal, bool nebenAktiv)
{
    if (!form) return;
    QMainWindow* haupt = placeMainWindow();
    if (haupt && haupt->isMinimized()) haupt->setWindowState(haupt->windowState() & ~Qt::WindowMinimized);
    if (nurFokus && form->isVisible()) {
        placeActivate(form);
        return;
    }
    CenterMarke = "Center";
    const int16_t modus = ohneModal ? 0 : 1;
    QWidget* aktiv = placeActiveForm();
    if (nebenAktiv && aktiv)
        PositioniereForm(aktiv, form, aktiv, modus, false, false);
    else
        PositioniereForm(aktiv, form, haupt, modus, nurFokus, false);
    CenterMarke.clear();
}

void PositioniereForm(QWidget* aktiv, QWidget* form, QWidget* referenz, int16_t modus, bool ohnePlatz,
                      bool wiederherstellen)
{
    if (!form) return;
    const QPoint maus = placeHaveScreen() ? QCursor::pos() : QPoint();
    if (wiederherstellen && form->isMinimized()) form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    const bool kind = IstKindForm(form);
    if (!kind) placeEigeneGroesse(form);
    if (!ohnePlatz) {
        PlatzRahmen r;
        r.form = FormLage(form);
        r.referenzIstHaupt = !referenz || referenz == placeMainWindow();
        r.referenz = referenz ? FormLage(referenz) : placeMainLage();
        r.referenzIstKind = referenz && IstKindForm(referenz);
        r.formIstKind = kind;
        r.hauptLeft = placeMainLage().Left;
        const QSize innen = placeInnerPixels();
        r.innenBreite = innen.width() * kTwipsProPixel;
        r.innenHoehe = innen.height() * kTwipsProPixel;
        r.bildBreite = placeScreenPixels().width() * kTwipsProPixel;
        r.monitore = Monitore;
        r.dialogPosition = DialogPosition;
        SetzeFormLage(form, PlatzUeber(r));
    }
    if (auto* fs = dynamic_cast<FormSchnittstelle*>(form); fs && fs->Hasinitcursor) fs->InitCursor();
    if (modus == -1) return;
    if (modus != 1) {
        placeShowModeless(form);
        return;
    }
    ++ModalOffen;
    // A child window cannot be modal and a visible form cannot be shown modal again: the
    // count is undone and the form stays as it is.
    if (kind || form->isVisible()) {
        if (kind) placeShowModeless(form);
        --ModalOffen;
        return;
    }
    // The window active before may be closed and deleted while the form's loop runs.
    const QPointer<QWidget> guard(aktiv);
    placeShowModal(form);
    --ModalOffen;
    if (guard) placeActivate(guard);
    if (placeHaveScreen()) QCursor::setPos(maus);
}

std::function<void()> ZeigeTradeedit;

void ZentriereBeimLaden(QWidget* form)
{
    if (form && CenterMarke == "Center") {
        Lage f = FormLage(form);
        if (IstKindForm(form)) {
            const QSize innen = placeInnerPixels();
            f.Top = placeRound(innen.height() * kTwipsProPixel / 2.0 - f.Height / 2.0);
            f.Left = placeRound(innen.width() * kTwipsProPixel / 2.0 - f.Width / 2.0);
        } else {
            const Lage m = placeMainLage();
            f.Top = placeRound(m.Height / 2.0 + m.Top - f.Height / 2.0);
            f.Left = placeRound(m.Width / 2.0 + m.Left - f.Width / 2.0);
        }
        SetzeFormLage(form, f);
    }
    CenterMarke.clear();
}

void Showform(QWidget* form)
{
    if (form) placeShowModal(form);
}

void Showup(QWidget* form)
{
    if (!form) return;
    if (!IstKindForm(form) && ModalOffen > 0) {
        Showform(form);
        return;
    }
    QWidget* aktiv = placeActiveForm();
    QWidget* fenster = placeSubWindow(form) ? placeSubWindow(form) : form;
    const bool neuGezeigt = !fenster->isVisible();
    if (fenster == form) placeEigeneGroesse(form);
    placeShowModeless(form);
    // A window shown anew without a place of its own is placed by the window manager, which
    // may put it into a free corner with its lower part beyond the screen: it comes inside.
    if (neuGezeigt) InsSichtbare(form);
    if (fenster->isMinimized()) {
        QWidget* vorbild = aktiv ? (placeSubWindow(aktiv) ? placeSubWindow(aktiv) : aktiv) : nullptr;
        Qt::WindowStates s = vorbild ? vorbild->windowState() & ~Qt::WindowMinimized : Qt::WindowNoState;
        fenster->setWindowState(s);
    }
    placeActivate(form);
}

void ZeigeZentriertFenster(QWidget* form, const std::string& titel)
{
    if (!form) return;
    Zentriere(form, false, IstKindForm(form), false);
    const QString t = QString::fromStdString(titel);
    auto offen = [&t] {
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isVisible() || !(w->isWindow() || qobject_cast<QMdiSubWindow*>(w))) continue;
            if (w->windowTitle().startsWith(t, Qt::CaseInsensitive)) return true;
        }
        return false;
    };
    while (placeHaveScreen() && offen()) core::PumpEvents();
}

void center(QWidget* form)
{
    if (!form) return;
    const bool kind = IstKindForm(form);
    const QSize flaeche = kind ? placeInnerPixels() : placeScreenPixels();
    SetzeFormLage(form, Zentriert(FormLage(form), kind, flaeche.width() * kTwipsProPixel,
                                  flaeche.height() * kTwipsProPixel));
}

void form_platzieren(int16_t sperre, QWidget* form, const Fensterlage& lage)
{
    QWidget* fenster = placeSubWindow(form) ? placeSubWindow(form) : form;
    if (fenster && !(fenster->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        if (sperre == 0) ListenSperre = 1;
        PlatzierungAktiv = 1;
        if (lage.Hoehe != 0) {
            ListeLageNichtMerken = 1;
            ListenMalZaehler = 1;
            const Lage l = LageAngewendet(FormLage(form), lage, placeMainLage().Width);
            // A stored place is the outer one, frame included (FensterlageMerken): a top-level
            // window gets it back as its outer place, framed or not yet.
            if (fenster->isWindow())
                SetzeAussenrahmen(fenster, placeToPixel(l.Left), placeToPixel(l.Top), placeToPixel(l.Width),
                                  placeToPixel(l.Height));
            else
                SetzeFormLage(form, l);
            ListeLageNichtMerken = 0;
            ListenMalZaehler = 0;
        }
        PlatzierungAktiv = 0;
    }
    ListenSperre = 0;
}

void SyncGruppe(int16_t n)
{
    if (n < 0 || n > 5) return;
    const int32_t maske = SyncGruppen[n];
    const int16_t leiter = SyncLeiter(maske);
    if (leiter == 0 || !sync_pruefen) return;
    for (int16_t k : SyncMitglieder(maske)) sync_pruefen(leiter, k);
}

bool SyncGruppeEingestellt(int16_t n) { return n >= 0 && n <= 5 && SyncLeiter(SyncGruppen[n]) != 0; }

void SyncGruppeMelden(int16_t n)
{
    if (!SyncGruppeEingestellt(n)) {
        Hinweis("Die Synchronisation " + core::StrTrim(static_cast<int32_t>(n)) +
                    " ist nicht eingestellt (Bearbeiten > Synchronisation einstellen).",
                0);
        return;
    }
    SyncGruppe(n);
}

void ResetFormPlacement()
{
    ModalOffen = 0;
    CenterMarke.clear();
    DialogPosition = 0;
    KursfensterPlatz = {};
    UserfensterPlatz = {};
    Monitore = 1;
    std::fill(std::begin(SyncGruppen), std::end(SyncGruppen), 0);
    PlatzierungAktiv = ListenSperre = ListeLageNichtMerken = ListenMalZaehler = 0;
    sync_pruefen = {};
}

}  // namespace tix
