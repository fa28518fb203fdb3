// Loaded into qvhapl32 by vx_tickrate (LD_PRELOAD): once the demo server's window is up, it
// does what the operator does for a run at full speed: the interval to 1 ms and AKTIV on.
// VX_DEMO_INTERVALL names another interval in milliseconds (the restart rounds use 200).
// In any other program (tixmain inherits the variable) it does nothing.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

bool dv_schalten()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != QStringLiteral("Demo-Server")) continue;
        QCheckBox* aktiv = nullptr;
        for (QCheckBox* c : w->findChildren<QCheckBox*>())
            if (c->text() == QStringLiteral("AKTIV")) aktiv = c;
        // The interval field is the one that shows the timer's milliseconds (1000 at start).
        QLineEdit* intervall = nullptr;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->text() == QStringLiteral("1000")) intervall = e;
        if (aktiv == nullptr || intervall == nullptr) return false;
        const QByteArray wunsch = qgetenv("VX_DEMO_INTERVALL");
        intervall->setText(wunsch.isEmpty() ? QStringLiteral("1") : QString::fromLatin1(wunsch));
        aktiv->setChecked(true);
        return true;
    }
    return false;
}

void dv_start()
{
    if (QCoreApplication::applicationName() != QStringLiteral("qvhapl32")) return;
    auto* t = new QTimer(QCoreApplication::instance());
    QObject::connect(t, &QTimer::timeout, t, [t] {
        if (dv_schalten()) t->stop();
    });
    t->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(dv_start)
