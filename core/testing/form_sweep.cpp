/*
 * Opens one entry's windows, checks each and closes them again. Modal dialogs are met by a timer
 * that fires inside their own event loop, while oeffnen is still blocked; windows left open are
 * swept once it has returned. Both ways share the set of windows already seen, so one that was
 * visible beforehand is not reported.
 */
#include "core/testing/form_sweep.h"

#include "core/form_texts.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <set>

namespace vxtest {

namespace {

std::vector<std::string> fensterBefunde(QWidget* w, const std::string& name, FormPruefung was)
{
    std::vector<std::string> funde;
    const std::string wo = name + " \"" + w->windowTitle().toStdString() + "\": ";
    if (was == FormPruefung::TitelUndSymbol) {
        if (w->windowTitle().isEmpty()) funde.push_back(wo + "ohne Titel");
        if (w->windowIcon().isNull()) funde.push_back(wo + "ohne Programmsymbol");
        return funde;
    }
    // Every page of the window's tabs, as the user turns to it.
    std::set<std::string> seiten;
    // A finding that shows on several pages is kept once, and the set hands them over sorted.
    auto sammle = [&] {
        // Lets the page just turned to be laid out before its texts are measured.
        QApplication::processEvents();
        for (const auto& s : tix::SichtbareUndZeichen(w)) seiten.insert(wo + s);
        for (const auto& s : tix::UnpassendeTexte(w)) seiten.insert(wo + s);
        for (const auto& s : tix::LoseControls(w)) seiten.insert(wo + s);
    };
    sammle();
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            sammle();
        }
    funde.insert(funde.end(), seiten.begin(), seiten.end());
    return funde;
}

}  // namespace

std::vector<std::string> FormBefunde(const std::string& name, const std::function<void()>& oeffnen, FormPruefung was)
{
    // Windows the program keeps for reuse are hidden, not deleted: what is shown now is new.
    std::set<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) vorher.insert(w);
    std::vector<std::string> funde;
    int fenster = 0;
    QTimer modal;
    modal.setInterval(10);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || vorher.count(m)) return;
        // Marked as seen, so later ticks and the sweep after oeffnen pass this dialog by and it
        // counts once.
        vorher.insert(m);
        ++fenster;
        for (auto& s : fensterBefunde(m, name, was)) funde.push_back(std::move(s));
        m->close();
    });
    modal.start();
    oeffnen();
    QApplication::processEvents();
    modal.stop();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (vorher.count(w) || !w->isVisible()) continue;
        ++fenster;
        for (auto& s : fensterBefunde(w, name, was)) funde.push_back(std::move(s));
    }
    if (fenster == 0) funde.push_back(name + ": kein Fenster");
    // A second pass over a fresh list: closing starts only when every window has been checked, so
    // one that takes others with it hides no findings.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!vorher.count(w) && w->isVisible()) w->close();
    QApplication::processEvents();
    return funde;
}

}  // namespace vxtest
