// What the preloaded test modules do in tixmain as a user does: an entry of the main window's
// menus found by its captions and picked, a button pressed, the boxes shown and their texts.
// Included by chart_klick.cpp and menu_klick.cpp, each a module of its own.
#pragma once
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace klick {

inline QString OhneMarke(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

// The modules act in the main program only (the variables reach the programs it starts too).
inline bool ImHauptprogramm() { return QCoreApplication::applicationName() == QStringLiteral("tixmain"); }

// Runs schritt every ms milliseconds until it reports that it is done.
inline void Takt(int ms, std::function<bool()> schritt)
{
    auto* t = new QTimer(QCoreApplication::instance());
    QObject::connect(t, &QTimer::timeout, t, [t, schritt] {
        if (schritt()) t->stop();
    });
    t->start(ms);
}

// The quote list's window once it is shown: the modules start their steps then.
inline QWidget* Kursliste()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Kursfenster"))) return w;
    return nullptr;
}

namespace detail {

// The entry whose captions, from the menu bar down, end with pfad; submenus are not entries.
inline QAction* SucheIn(const QList<QAction*>& reihe, QStringList& kette, const QStringList& pfad)
{
    for (QAction* a : reihe) {
        kette.push_back(OhneMarke(a->text()));
        QAction* r = nullptr;
        if (a->menu()) r = SucheIn(a->menu()->actions(), kette, pfad);
        else if (!a->isSeparator() && kette.size() >= pfad.size() && kette.mid(kette.size() - pfad.size()) == pfad) r = a;
        kette.pop_back();
        if (r) return r;
    }
    return nullptr;
}

}  // namespace detail

// The menu entry named by its captions without their marks ("Datei/Setup/2", or only the last
// ones, "Datei-Manager"); hidden menus count, as their entries can be picked from elsewhere.
inline QAction* MenuePunkt(const QString& pfad)
{
    QStringList teile;
    for (const QString& t : pfad.split(QLatin1Char('/'))) teile << OhneMarke(t);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* haupt = qobject_cast<QMainWindow*>(w);
        if (!haupt || !haupt->isVisible() || !haupt->menuBar()) continue;
        QStringList kette;
        if (QAction* a = detail::SucheIn(haupt->menuBar()->actions(), kette, teile)) return a;
    }
    return nullptr;
}

// Picked from the event loop, after the caller's step: an entry that opens a modal box or waits
// for another program runs the module's timer on inside its own loop. danach runs once it returned.
inline void Waehle(QAction* a, std::function<void()> danach = {})
{
    QPointer<QAction> p(a);
    QTimer::singleShot(0, qApp, [p, danach] {
        if (p) p->trigger();
        if (danach) danach();
    });
}

// Clicked from the event loop: the button may open a modal box or close its own.
inline void KlickeSpaeter(QPushButton* k)
{
    QPointer<QPushButton> p(k);
    QTimer::singleShot(0, qApp, [p] {
        if (p) p->click();
    });
}

// Presses the shown, enabled button of that caption (marks aside) in wo, or in any shown window
// when wo is null; false when there is none.
inline bool Druecke(QWidget* wo, const QString& text)
{
    const QString soll = OhneMarke(text);
    QList<QWidget*> fenster;
    if (wo) fenster << wo;
    else
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) fenster << w;
    for (QWidget* w : fenster)
        for (QPushButton* k : w->findChildren<QPushButton*>())
            if (OhneMarke(k->text()) == soll && k->isVisible() && k->isEnabled()) {
                KlickeSpaeter(k);
                return true;
            }
    return false;
}

// The boxes shown: notices, questions, input boxes.
inline QList<QDialog*> Boxen()
{
    QList<QDialog*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) r << d;
    return r;
}

// The box a user answers now: the modal window, or else a box shown.
inline QWidget* Box()
{
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    const QList<QDialog*> b = Boxen();
    return b.isEmpty() ? nullptr : b.front();
}

// What a box says: the texts of its labels, the empty ones aside.
inline QStringList Texte(const QWidget* box)
{
    QStringList r;
    for (const QLabel* l : box->findChildren<QLabel*>())
        if (!l->text().trimmed().isEmpty()) r << l->text();
    return r;
}

}  // namespace klick
