// Loaded into tixmain by the process tests (LD_PRELOAD): once the quote list is up it does what a
// user does to open charts, a click into the "1" column of a security's row, as often as
// VX_CHARTKLICK says (the rows in turn, then their "2"), one click after the last chart opened. Then
// it writes each chart window's place, the MDI area's size and the colours of the chart picture
// into the file VX_CHARTKLICK_BERICHT. VX_CHARTKLICK_SCHRITTE, steps separated by ";", runs after
// the clicks: "menue:Datei/Setup/2" chooses a menu item by its captions, "eingabe:2" answers an
// input box, "knopf:Ja" presses a button of the box shown, "setup:2" waits until the menu bar
// names setup 2, "charts:3" waits until three charts are drawn with their axes (at most 20 s),
// "bericht" writes the report as VX_CHARTKLICK_BERICHT.<k>, k counting from 1, "aktiv:2" activates
// chart window 2, "datei:<path>" waits until that file is written (at most 20 s).
// In any other program it does nothing.
#include "tixmain/tests/klick_hilfe.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

struct CkZustand {
    int soll = 0;
    int geklickt = 0;
    int offenVorher = 0;
    int warten = 0;
    bool fertig = false;
    QString bericht;
    QStringList schritte;
    int schritt = 0;
    int berichte = 0;
    int schrittWarten = 0;
};

QList<QMdiSubWindow*> ckCharts()
{
    QList<QMdiSubWindow*> r;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w); s && s->isVisible()) r.push_back(s);
    return r;
}

QTableWidget* ckListe()
{
    QWidget* liste = klick::Kursliste();
    return liste ? liste->findChild<QTableWidget*>() : nullptr;
}

// The column of the interval "1", "2" or "3".
int ckSpalte(QTableWidget* t, int intervall)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->model()->headerData(c, Qt::Horizontal).toString().trimmed() == QString::number(intervall)) return c;
    return -1;
}

int ckZeilen(QTableWidget* t)
{
    int n = 0;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->item(r, c) && !t->item(r, c)->text().trimmed().isEmpty()) n = r + 1;
    return n;
}

void ckKlick(QTableWidget* t, int zeile, int spalte)
{
    const QPoint p = t->visualRect(t->model()->index(zeile, spalte)).center();
    const QPointF g = t->viewport()->mapToGlobal(p);
    QMouseEvent druck(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &los);
}

// How many colours the chart picture shows below the info picture and above the scroll bars: a
// bare background has one.
int ckFarben(QWidget* chart)
{
    QSet<QRgb> farben;
    const QRect innen(0, 60, chart->width(), chart->height() - 100);
    if (innen.height() <= 0) return 0;
    const QImage bild = chart->grab(innen).toImage();
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3) farben.insert(bild.pixel(x, y));
    return int(farben.size());
}

// The colours of the axis bands: the price axis along the left edge and the date axis above the
// scroll bars; a chart never drawn shows one.
int ckAchsenFarben(QWidget* chart)
{
    int unten = chart->height();
    for (QScrollBar* b : chart->findChildren<QScrollBar*>())
        if (b->isVisible()) unten = std::min(unten, b->y());
    QSet<QRgb> links, datum;
    const QImage bild = chart->grab().toImage();
    for (int y = 60; y < unten - 40; y += 2)
        for (int x = 0; x < 30 && x < bild.width(); ++x) links.insert(bild.pixel(x, y));
    for (int y = std::max(0, unten - 25); y < unten; ++y)
        for (int x = 0; x < bild.width(); x += 2) datum.insert(bild.pixel(x, y));
    return int(std::min(links.size(), datum.size()));
}

// A checksum of the chart picture's top band (its upper fifth, where a print title would go).
quint64 ckBand(QWidget* chart)
{
    const QImage bild = chart->grab(QRect(0, 0, chart->width(), std::max(1, chart->height() / 5))).toImage().convertToFormat(QImage::Format_RGB32);
    quint64 summe = 1469598103934665603ull;
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) summe = (summe ^ (zeile[x] & 0xffffffu)) * 1099511628211ull;
    }
    return summe;
}

void ckBerichten(const CkZustand& z, const QString& name)
{
    QFile datei(name + QStringLiteral(".neu"));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&datei);
    QMdiArea* bereich = nullptr;
    for (QMdiSubWindow* s : ckCharts()) {
        bereich = s->mdiArea();
        const QRect g = s->geometry();
        QWidget* innen = s->widget();
        out << "chart " << g.x() << ' ' << g.y() << ' ' << g.width() << ' ' << g.height() << ' '
            << (innen ? innen->width() : 0) << ' ' << (innen ? innen->height() : 0) << ' '
            << (innen ? ckFarben(innen) : 0) << ' ' << (innen ? ckAchsenFarben(innen) : 0) << ' '
            << s->windowTitle().simplified().replace(QLatin1Char(' '), QLatin1Char('_')) << '\n';
        // The frame on the screen, for a look at other programs' windows, and a print of the
        // picture's top band, which a title drawn over the bars changes.
        const QPoint oben = s->parentWidget() ? s->parentWidget()->mapToGlobal(g.topLeft()) : g.topLeft();
        out << "global " << oben.x() << ' ' << oben.y() << ' ' << g.width() << ' ' << g.height() << '\n';
        out << "band " << (innen ? ckBand(innen) : 0) << ' '
            << s->windowTitle().simplified().replace(QLatin1Char(' '), QLatin1Char('_')) << '\n';
    }
    if (bereich) out << "bereich " << bereich->viewport()->width() << ' ' << bereich->viewport()->height() << '\n';
    for (QDialog* d : klick::Boxen()) {
        out << "box " << d->windowTitle();
        for (const QString& t : klick::Texte(d)) out << " | " << t;
        out << '\n';
    }
    out << "ende\n";
    out.flush();
    datei.close();
    QFile::remove(name);
    QFile::rename(name + QStringLiteral(".neu"), name);
    (void)z;
}

bool ckAlleGezeichnet(int zahl)
{
    const QList<QMdiSubWindow*> charts = ckCharts();
    if (int(charts.size()) < zahl) return false;
    for (QMdiSubWindow* s : charts)
        if (!s->widget() || ckFarben(s->widget()) < 3 || ckAchsenFarben(s->widget()) < 2) return false;
    return true;
}

// One step of VX_CHARTKLICK_SCHRITTE; true when it is done.
bool ckSchrittAusfuehren(CkZustand& z, const QString& schritt)
{
    const QString art = schritt.section(QLatin1Char(':'), 0, 0);
    const QString wert = schritt.section(QLatin1Char(':'), 1);
    if (art == QStringLiteral("menue")) {
        QAction* a = klick::MenuePunkt(wert);
        if (!a) return false;
        klick::Waehle(a);
        return true;
    }
    if (art == QStringLiteral("eingabe")) {
        QWidget* box = klick::Box();
        QLineEdit* feld = box ? box->findChild<QLineEdit*>() : nullptr;
        if (!feld) return false;
        feld->setText(wert);
        // Confirmed as the user confirms it: its default button, or Return.
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isDefault()) {
                klick::KlickeSpaeter(b);
                return true;
            }
        if (auto* d = qobject_cast<QDialog*>(box)) QTimer::singleShot(0, d, [d] { d->accept(); });
        return true;
    }
    if (art == QStringLiteral("knopf")) {
        QWidget* box = klick::Box();
        return box && klick::Druecke(box, wert);
    }
    if (art == QStringLiteral("setup")) {
        // The menu bar names the setup shown once a switch is through.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* haupt = qobject_cast<QMainWindow*>(w); haupt && haupt->isVisible() && haupt->menuBar())
                for (QAction* a : haupt->menuBar()->actions())
                    if (klick::OhneMarke(a->text()).startsWith(QStringLiteral("Setup ") + wert + QStringLiteral(" A"))) return true;
        return false;
    }
    if (art == QStringLiteral("charts")) return ckAlleGezeichnet(wert.toInt()) || ++z.schrittWarten > 100;
    if (art == QStringLiteral("aktiv")) {
        for (QMdiSubWindow* s : ckCharts())
            if (s->windowTitle().startsWith(wert + QLatin1Char(':')) && s->mdiArea()) {
                s->mdiArea()->setActiveSubWindow(s);
                return true;
            }
        return false;
    }
    if (art == QStringLiteral("datei")) return QFileInfo(wert).size() > 0 || ++z.schrittWarten > 100;
    if (art == QStringLiteral("bericht")) {
        ckBerichten(z, z.bericht + QLatin1Char('.') + QString::number(++z.berichte));
        return true;
    }
    return true;
}

void ckSchritt(CkZustand& z)
{
    if (z.fertig) return;
    QTableWidget* t = ckListe();
    if (!t) return;
    const int zeilen = ckZeilen(t);
    if (zeilen == 0) return;
    // A second click on a security's interval closes its chart: each row's "1", then its "2".
    const int spalte = ckSpalte(t, 1 + (z.geklickt / zeilen) % 3);
    if (spalte < 0) return;
    const int offen = int(ckCharts().size());
    if (z.geklickt > 0 && offen <= z.offenVorher && ++z.warten < 50) return;  // up to 10 s a chart
    z.warten = 0;
    if (z.geklickt < z.soll) {
        z.offenVorher = offen;
        ckKlick(t, z.geklickt % zeilen, spalte);
        ++z.geklickt;
        return;
    }
    // The last chart is open: the steps, then a moment for its first picture, then the report.
    if (z.schritt < z.schritte.size()) {
        if (ckSchrittAusfuehren(z, z.schritte[z.schritt])) {
            ++z.schritt;
            z.schrittWarten = 0;
        }
        return;
    }
    z.fertig = true;
    QTimer::singleShot(1500, [&z] { ckBerichten(z, z.bericht); });
}

void ckStart()
{
    if (!klick::ImHauptprogramm()) return;
    const char* soll = std::getenv("VX_CHARTKLICK");
    const char* bericht = std::getenv("VX_CHARTKLICK_BERICHT");
    if (!soll || !bericht) return;
    static CkZustand z;
    z.soll = std::atoi(soll);
    z.bericht = QString::fromLocal8Bit(bericht);
    if (const char* schritte = std::getenv("VX_CHARTKLICK_SCHRITTE"))
        z.schritte = QString::fromUtf8(schritte).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    klick::Takt(200, [] {
        ckSchritt(z);
        return z.fertig;
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ckStart)
