// For the tests of the tester's windows: opens a modal form by name through the frame and runs
// the given steps on it once it shows; a dialog still open afterwards is cancelled.
#pragma once
#include "apps/tester/frame/neighbours.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace trevtest {

// True when the dialog showed; bekannt says whether the frame knows the form at all.
inline bool OeffneModal(const trev::Nachbarn& n, const char* name, const std::function<void(QDialog&)>& tu,
                        bool& bekannt)
{
    bool gesehen = false;
    std::function<void()> suche = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == name) {
                gesehen = true;
                tu(*d);
                if (d->isVisible()) d->reject();
                return;
            }
        QTimer::singleShot(10, suche);
    };
    QTimer::singleShot(0, suche);
    bekannt = n.oeffne(name);
    return gesehen;
}

}  // namespace trevtest
