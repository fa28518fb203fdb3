// Loaded into tixmain by the process tests of the installed programs (LD_PRELOAD): once the quote
// list is up it picks the menu entries VX_MENUKLICK names ("|" between them) one after the other,
// as a user picks them; in a window that opens it presses the button VX_MENUKLICK_KNOPF names,
// and it closes every notice after noting its text. Each step goes as a line into the file
// VX_MENUKLICK_BERICHT: "eintrag X" (picked), "fehlt X" (no such entry), "knopf X",
// "hinweis TEXT". In any other program it does nothing.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <cstdlib>

namespace {

struct MkZustand {
    QStringList eintraege;
    QString knopf;
    QString bericht;
    int naechster = 0;
    bool imEintrag = false;
    bool gedrueckt = false;
    QElapsedTimer ruhe;  // since the last step or notice
    QSet<QDialog*> gesehen;
};

void mkNotiere(const MkZustand& z, const QString& zeile)
{
    QFile datei(z.bericht);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    datei.write((zeile.simplified() + QStringLiteral("\n")).toUtf8());
}

bool mkListeDa()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Kursfenster"))) return true;
    return false;
}

QAction* mkAktion(const QString& text)
{
    for (QWidget* w : QApplication::allWidgets())
        for (QAction* a : w->actions())
            if (a->text() == text && !a->menu()) return a;
    return nullptr;
}

// Every notice shown is noted once and closed, as its user closes it.
bool mkHinweiseSchliessen(MkZustand& z)
{
    bool offen = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || !d->isVisible()) continue;
        offen = true;
        if (!z.gesehen.contains(d)) {
            z.gesehen.insert(d);
            QStringList texte;
            for (QLabel* l : d->findChildren<QLabel*>())
                if (!l->text().trimmed().isEmpty()) texte << l->text();
            mkNotiere(z, QStringLiteral("hinweis ") + texte.join(' '));
        }
        d->reject();
        z.ruhe.restart();
    }
    return offen;
}

void mkKnopfDruecken(MkZustand& z)
{
    if (z.knopf.isEmpty() || z.gedrueckt) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == z.knopf && k->isVisible() && k->isEnabled()) {
                z.gedrueckt = true;
                mkNotiere(z, QStringLiteral("knopf ") + z.knopf);
                QPointer<QPushButton> p(k);
                QTimer::singleShot(0, [p] {
                    if (p) p->click();
                });
                z.ruhe.restart();
                return;
            }
    }
}

void mkSchritt(MkZustand& z)
{
    if (!mkListeDa()) return;
    if (mkHinweiseSchliessen(z)) return;
    mkKnopfDruecken(z);
    // The next entry once the one before has returned and a second passed without a notice.
    if (z.imEintrag || z.naechster >= z.eintraege.size() || z.ruhe.elapsed() < 1000) return;
    const QString text = z.eintraege[z.naechster++];
    QAction* a = mkAktion(text);
    if (!a) {
        mkNotiere(z, QStringLiteral("fehlt ") + text);
        return;
    }
    mkNotiere(z, QStringLiteral("eintrag ") + text);
    z.imEintrag = true;
    z.ruhe.restart();
    QPointer<QAction> p(a);
    // Picked from the event loop: an entry that waits for another program runs this module's
    // timer on inside its wait.
    QTimer::singleShot(0, [&z, p] {
        if (p) p->trigger();
        z.imEintrag = false;
        z.ruhe.restart();
    });
}

void mkStart()
{
    if (QCoreApplication::applicationName() != QStringLiteral("tixmain")) return;
    const char* eintraege = std::getenv("VX_MENUKLICK");
    const char* bericht = std::getenv("VX_MENUKLICK_BERICHT");
    if (!eintraege || !bericht) return;
    static MkZustand z;
    z.eintraege = QString::fromUtf8(eintraege).split('|', Qt::SkipEmptyParts);
    if (const char* k = std::getenv("VX_MENUKLICK_KNOPF")) z.knopf = QString::fromUtf8(k);
    z.bericht = QString::fromLocal8Bit(bericht);
    z.ruhe.start();
    auto* t = new QTimer(QCoreApplication::instance());
    QObject::connect(t, &QTimer::timeout, t, [] { mkSchritt(z); });
    t->start(100);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(mkStart)
