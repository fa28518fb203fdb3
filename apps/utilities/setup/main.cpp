// QVINIT, the set-up program: copies the indicator library into the programs' library folder
// (beside bin/, as the install puts it) unless the main program is running. Named AUSTAUSCH it
// only logs. Its window is on the bus as "VELTRAX Init". It ends with 0 after a successful
// installation, with 1 when the installation failed or the window was closed without one.
#include "apps/utilities/meldung.h"
#include "apps/utilities/setup/einrichtung.h"
#include "apps/utilities/setup/einrichtung_fenster.h"
#include "apps/utilities/warte_live.h"
#include "core/application.h"
#include "core/damaged_files.h"
#include "core/qt_translations.h"
#include "core/runtime/file_system.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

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
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("QVINIT");

    util::EinrichtungAnzeige anzeige;
    util::Einrichtungsfenster* fenster = nullptr;
    anzeige.status = [&](const std::string& t) { fenster->Zeige(t); };
    anzeige.pause = util::WarteLive;
    anzeige.meldung = [&](const std::string& t) { util::Meldung(fenster, "QVINIT", QString::fromStdString(t)); };
    const std::string bibliotheken =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib").toStdString();
    util::Einrichtung e(argc > 0 ? argv[0] : "QVINIT", core::fs::CurrentFolder(), bibliotheken, anzeige);
    util::Einrichtungsfenster w(e.Austausch());
    fenster = &w;

    Busfenster handler;
    auto& bus = platform::winmsg::Bus::instance();
    const auto eigen = bus.registerWindow("VELTRAX Init", "QVINIT", &handler);

    // Closed while it waits for the button: nothing was installed.
    int code = 1;
    const auto installiere = [&] {
        w.Installiert();
        w.show();
        code = e.Installiere() ? 0 : 1;
        util::Meldung(&w, "QVINIT", "BEENDET");
        QCoreApplication::quit();
    };
    QObject::connect(w.knopf(), &QPushButton::clicked, installiere);
    w.show();
    QTimer::singleShot(0, [&] {
        if (!e.Start()) installiere();
    });
    app.exec();
    if (eigen != 0) bus.unregisterWindow(eigen);
    return code;
}
