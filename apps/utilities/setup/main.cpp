// QVINIT, the set-up program: copies the indicator library of its folder into the programs'
// library folder (beside bin/, as the install puts it) unless the main program is running.
// Named AUSTAUSCH it only logs. Its window is on the bus as "VELTRAX Init".
#include "apps/utilities/setup/einrichtung.h"
#include "apps/utilities/warte_live.h"
#include "core/form_placement.h"
#include "core/application.h"
#include "core/qt_translations.h"
#include "core/runtime/file_system.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

// A close request over the bus is the close box.
class Busfenster : public platform::winmsg::Handler {
public:
    bool onClose() override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    app.setApplicationName("QVINIT");
    tix::DeutscheQtTexte(app);

    // Places in twips at 15 twips a pixel.
    QWidget w;
    w.setWindowTitle("VELTRAX Init");
    auto* knopf = new QPushButton("Installieren !", &w);
    knopf->setGeometry(0, 0, 297, 41);
    auto* status = new QLabel(&w);
    status->setGeometry(0, 40, 295, 19);
    auto* liste = new QListWidget(&w);
    liste->setGeometry(0, 60, 298, 121);

    util::EinrichtungAnzeige anzeige;
    anzeige.status = [&](const std::string& t) {
        liste->addItem(QString::fromStdString(t));
        status->setText(QString::fromStdString(t));
        status->repaint();
    };
    anzeige.pause = util::WarteLive;
    anzeige.meldung = [&](const std::string& t) { QMessageBox::information(&w, "QVINIT", QString::fromStdString(t)); };
    const std::string bibliotheken =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib").toStdString();
    util::Einrichtung e(argc > 0 ? argv[0] : "QVINIT", core::fs::CurrentFolder(), bibliotheken, anzeige);

    liste->setVisible(e.Austausch());
    w.setFixedSize(298, e.Austausch() ? 207 : 60);
    tix::center(&w);

    Busfenster handler;
    auto& bus = platform::winmsg::Bus::instance();
    const auto eigen = bus.registerWindow("VELTRAX Init", "QVINIT", &handler);

    int code = 0;
    const auto installiere = [&] {
        knopf->setText("installiere ...");
        knopf->setEnabled(false);
        knopf->repaint();
        w.show();
        code = e.Installiere() ? 0 : 1;
        QMessageBox::information(&w, "QVINIT", "BEENDET");
        QCoreApplication::quit();
    };
    QObject::connect(knopf, &QPushButton::clicked, installiere);
    w.show();
    QTimer::singleShot(0, [&] {
        if (!e.Start()) installiere();
    });
    app.exec();
    if (eigen != 0) bus.unregisterWindow(eigen);
    return code;
}
