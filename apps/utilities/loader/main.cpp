// qvloader, the update loader: started in the main program's folder, it checks the update
// script qvloader.dat against qvloader.sha256, asks, closes the main program and runs the script.
// It ends with 0 when it ran the script or found no update, 1 when an update was left undone.
#include "apps/utilities/loader/lader_fenster.h"
#include "apps/utilities/loader/update_loader.h"
#include "apps/utilities/meldung.h"
#include "apps/utilities/warte_live.h"
#include "core/application.h"
#include "core/damaged_files.h"
#include "core/qt_translations.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    app.setApplicationName("qvloader");
    tix::DeutscheQtTexte(app);
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("qvloader");

    util::Laderfenster w;
    w.show();

    util::LoaderAnzeige anzeige;
    anzeige.phase = [&](const std::string& t) { w.Phase(t); };
    anzeige.status = [&](const std::string& t) { w.Status(t); };
    anzeige.fortschritt = [&](double a) { w.Fortschritt(a); };
    anzeige.meldung = [&](const std::string& t) { util::Meldung(&w, "qvloader", QString::fromStdString(t)); };
    anzeige.pause = util::WarteLive;
    util::Updatelader lader({}, anzeige);
    int code = 0;
    QTimer::singleShot(100, [&] {
        code = util::Updatelader::Beendigungscode(lader.Lauf());
        QCoreApplication::quit();
    });
    app.exec();
    return code;
}
