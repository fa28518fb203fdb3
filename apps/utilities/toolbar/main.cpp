// tolvik32, the toolbar editor: drags icons, whole palette rows or gaps onto the main program's
// two toolbars and saves them ("&Sichern" ends the program; closing the window saves nothing).
// Its window is on the message bus as "Toolbar-Designer 1.4", which the main program waits for.
#include "apps/utilities/toolbar/toolbar_editor.h"
#include "core/application.h"
#include "core/qt_translations.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr const char* kMime = "application/x-tolvik32";

// A close request over the bus is the close box: the editor ends without saving.
class Busfenster : public platform::winmsg::Handler {
public:
    bool onClose() override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return true;
    }
};

// A drag source: palette, delete field or row strip; `nimm` takes what the press carries.
class Quelle : public QLabel {
public:
    Quelle(QWidget* p, std::function<void(QMouseEvent*)> nimm) : QLabel(p), nimm_(std::move(nimm)) {}
    std::function<void(int, int)> bewegt;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        nimm_(e);
        auto* d = new QDrag(this);
        auto* m = new QMimeData;
        m->setData(kMime, "1");
        d->setMimeData(m);
        d->exec(Qt::CopyAction);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (bewegt) bewegt(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    }

private:
    std::function<void(QMouseEvent*)> nimm_;
};

class Leiste : public QLabel {
public:
    Leiste(QWidget* p, std::function<void(int)> ablegen) : QLabel(p), ablegen_(std::move(ablegen))
    {
        setAcceptDrops(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setStyleSheet("background: white");
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        ablegen_(static_cast<int>(e->position().x()));
        e->acceptProposedAction();
    }

private:
    std::function<void(int)> ablegen_;
};

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    util::Toolbareditor e(argc > 1 ? argv[1] : "");
    e.Laden();

    QWidget w;
    w.setWindowTitle("Toolbar-Designer 1.4");
    w.setStyleSheet("QWidget { background: #c0c0c0; font-weight: bold }");
    const int z = e.satz.zelle;
    auto* l5 = new QLabel("Werkzeugkiste:", &w);
    l5->move(16, 8);
    auto* palette = new Quelle(&w, [&](QMouseEvent* m) {
        e.NimmIcon(static_cast<int>(m->position().x()), static_cast<int>(m->position().y()), m->button() == Qt::LeftButton);
    });
    palette->setPixmap(QPixmap::fromImage(e.palette));
    palette->setFixedSize(e.palette.isNull() ? QSize(10 * z, 13 * z) : e.palette.size());
    palette->move(16, 32);
    palette->setMouseTracking(true);
    auto* reihe = new Quelle(&w, [&](QMouseEvent* m) { e.NimmZeile(static_cast<int>(m->position().y()), m->button() == Qt::LeftButton); });
    reihe->setStyleSheet("background: #808080");
    reihe->setFixedSize(9, palette->height());
    reihe->move(16 + palette->width(), 32);
    auto* l6 = new QLabel("Ganze Zeile", &w);
    l6->move(16 + palette->width(), 8);
    const int rechts = 40 + palette->width() + 80;
    auto* l4 = new QLabel("Erklärung:", &w);
    l4->move(rechts, 9);
    auto* l3 = new QLabel(&w);
    l3->setFixedWidth(225);
    l3->move(rechts, 51);
    palette->bewegt = [&](int x, int y) { l3->setText(QString::fromStdString(e.Erklaerung(x, y))); };
    auto* l1 = new QLabel("Löschfeld:", &w);
    l1->move(rechts, 93);
    auto* loesch = new Quelle(&w, [&](QMouseEvent*) { e.NimmLeer(); });
    loesch->setStyleSheet("background: white");
    loesch->setFixedSize(22, 22);
    loesch->move(rechts + 80, 93);
    auto* l7 = new QLabel("Hinweis: Verschieben mit linker Maustaste = Überschreiben.  Verschieben mit rechter Maustaste = Einfügen", &w);
    l7->setStyleSheet("color: red");
    l7->setWordWrap(true);
    l7->setFixedWidth(233);
    l7->move(rechts, 144);
    auto* sichern = new QPushButton("&Sichern", &w);
    sichern->move(rechts + 250, 8);
    auto* reset = new QPushButton("&Reset", &w);
    reset->move(rechts + 250, 32);
    const int obenY = 32 + palette->height() + 24;
    auto* l2 = new QLabel("Toolbar oben / unten", &w);
    l2->move(9, obenY - 20);
    std::array<Leiste*, 2> leisten{};
    auto zeige = [&] {
        for (int b = 0; b < 2; ++b) leisten[static_cast<size_t>(b)]->setPixmap(QPixmap::fromImage(e.Bild(b)));
    };
    for (int b = 0; b < 2; ++b) {
        leisten[static_cast<size_t>(b)] = new Leiste(&w, [&, b](int x) {
            e.Ablegen(b, x);
            zeige();
        });
        leisten[static_cast<size_t>(b)]->setFixedSize(51 * z + 2, z + 2);
        leisten[static_cast<size_t>(b)]->move(8, obenY + b * (z + 4));
    }
    zeige();
    QObject::connect(reset, &QPushButton::clicked, [&] {
        e.Reset();
        zeige();
    });
    QObject::connect(sichern, &QPushButton::clicked, [&] {
        e.Sichern();
        app.quit();
    });
    if (const QScreen* s = QGuiApplication::primaryScreen()) w.resize(s->size().width(), obenY + 2 * (z + 4) + 40);
    w.show();

    auto& bus = platform::winmsg::Bus::instance();
    Busfenster handler;
    const auto eigen = bus.registerWindow("Toolbar-Designer 1.4", "tolvik32", &handler);
    const int rc = app.exec();
    if (eigen != 0) bus.unregisterWindow(eigen);
    return rc;
}
