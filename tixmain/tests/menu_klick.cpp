// Loaded into tixmain by the process tests of the installed programs (LD_PRELOAD): once the quote
// list is up it picks the menu entries VX_MENUKLICK names by their captions ("|" between them; a
// caption or a path such as "Datei/Setup/2") one after the other, as a user picks them; in a
// window that opens it presses the button VX_MENUKLICK_KNOPF names, and it closes every notice
// after noting its text. Each step goes as a line into the file
// VX_MENUKLICK_BERICHT: "eintrag X" (picked), "fehlt X" (no such entry), "knopf X",
// "hinweis TEXT". In the feed adapter that tixmain starts (the preload passes on to it) it only
// notes and closes the notices the same way, as its operator does; in any other program it does
// nothing.
#include "tixmain/tests/klick_hilfe.h"

#include <QElapsedTimer>
#include <QFile>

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
};

void mkNotiere(const MkZustand& z, const QString& zeile)
{
    QFile datei(z.bericht);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    datei.write((zeile.simplified() + QStringLiteral("\n")).toUtf8());
}

// Every notice shown is noted once and closed, as its user closes it. A box is marked on itself:
// a new box may take the address of one closed and deleted before it.
bool mkHinweiseSchliessen(MkZustand& z)
{
    bool offen = false;
    for (QDialog* d : klick::Boxen()) {
        offen = true;
        if (!d->property("vx_menuklick_gesehen").toBool()) {
            d->setProperty("vx_menuklick_gesehen", true);
            mkNotiere(z, QStringLiteral("hinweis ") + klick::Texte(d).join(' '));
        }
        d->reject();
        z.ruhe.restart();
    }
    return offen;
}

void mkKnopfDruecken(MkZustand& z)
{
    if (z.knopf.isEmpty() || z.gedrueckt || !klick::Druecke(nullptr, z.knopf)) return;
    z.gedrueckt = true;
    mkNotiere(z, QStringLiteral("knopf ") + z.knopf);
    z.ruhe.restart();
}

void mkSchritt(MkZustand& z)
{
    if (!klick::Kursliste()) return;
    if (mkHinweiseSchliessen(z)) return;
    mkKnopfDruecken(z);
    // The next entry once the one before has returned and a second passed without a notice.
    if (z.imEintrag || z.naechster >= z.eintraege.size() || z.ruhe.elapsed() < 1000) return;
    const QString text = z.eintraege[z.naechster++];
    QAction* a = klick::MenuePunkt(text);
    if (!a) {
        mkNotiere(z, QStringLiteral("fehlt ") + text);
        return;
    }
    mkNotiere(z, QStringLiteral("eintrag ") + text);
    z.imEintrag = true;
    z.ruhe.restart();
    klick::Waehle(a, [&z] {
        z.imEintrag = false;
        z.ruhe.restart();
    });
}

void mkStart()
{
    const char* eintraege = std::getenv("VX_MENUKLICK");
    const char* bericht = std::getenv("VX_MENUKLICK_BERICHT");
    if (!eintraege || !bericht) return;
    static MkZustand z;
    if (QCoreApplication::applicationName() == QStringLiteral("qvhapl32")) {
        z.bericht = QString::fromLocal8Bit(bericht);
        klick::Takt(100, [] {
            mkHinweiseSchliessen(z);
            return false;
        });
        return;
    }
    if (!klick::ImHauptprogramm()) return;
    z.eintraege = QString::fromUtf8(eintraege).split('|', Qt::SkipEmptyParts);
    if (const char* k = std::getenv("VX_MENUKLICK_KNOPF")) z.knopf = QString::fromUtf8(k);
    z.bericht = QString::fromLocal8Bit(bericht);
    z.ruhe.start();
    klick::Takt(100, [] {
        mkSchritt(z);
        return false;
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(mkStart)
