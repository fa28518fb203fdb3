// Loaded into tixmain by the process tests (LD_PRELOAD): once the quote list is up it does what a
// user does to open charts, a click into the "1" column of a security's row, as often as
// VX_CHARTKLICK says (the rows in turn, then their "2"), one click after the last chart opened. Then
// it writes each chart window's place, the MDI area's size and the colours of the chart picture
// into the file VX_CHARTKLICK_BERICHT. In any other program it does nothing.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSet>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

namespace {

struct CkZustand {
    int soll = 0;
    int geklickt = 0;
    int offenVorher = 0;
    int warten = 0;
    bool fertig = false;
    QString bericht;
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Kursfenster")))
            if (auto* t = w->findChild<QTableWidget*>()) return t;
    return nullptr;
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

void ckBerichten(const CkZustand& z)
{
    QFile datei(z.bericht + QStringLiteral(".neu"));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&datei);
    QMdiArea* bereich = nullptr;
    for (QMdiSubWindow* s : ckCharts()) {
        bereich = s->mdiArea();
        const QRect g = s->geometry();
        QWidget* innen = s->widget();
        out << "chart " << g.x() << ' ' << g.y() << ' ' << g.width() << ' ' << g.height() << ' '
            << (innen ? innen->width() : 0) << ' ' << (innen ? innen->height() : 0) << ' '
            << (innen ? ckFarben(innen) : 0) << '\n';
    }
    if (bereich) out << "bereich " << bereich->viewport()->width() << ' ' << bereich->viewport()->height() << '\n';
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog*>(w)) {
            out << "box " << w->windowTitle();
            for (QLabel* l : w->findChildren<QLabel*>()) out << " | " << l->text();
            out << '\n';
        }
    out << "ende\n";
    out.flush();
    datei.close();
    QFile::remove(z.bericht);
    QFile::rename(z.bericht + QStringLiteral(".neu"), z.bericht);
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
    // The last chart is open: a moment for its first picture, then the report.
    z.fertig = true;
    QTimer::singleShot(1500, [&z] { ckBerichten(z); });
}

void ckStart()
{
    if (QCoreApplication::applicationName() != QStringLiteral("tixmain")) return;
    const char* soll = std::getenv("VX_CHARTKLICK");
    const char* bericht = std::getenv("VX_CHARTKLICK_BERICHT");
    if (!soll || !bericht) return;
    static CkZustand z;
    z.soll = std::atoi(soll);
    z.bericht = QString::fromLocal8Bit(bericht);
    auto* t = new QTimer(QCoreApplication::instance());
    QObject::connect(t, &QTimer::timeout, t, [t] {
        ckSchritt(z);
        if (z.fertig) t->stop();
    });
    t->start(200);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ckStart)
