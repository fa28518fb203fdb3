// qvtrans, the order bridge between the order form and the broker's workstation.
#include "apps/orderbridge/qvtrans_form.h"

#include "core/application.h"
#include "core/damaged_files.h"
#include "core/program_finder.h"
#include "core/qt_translations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("qvtrans");
    bridge::QvTransFenster f(QDir::currentPath().toStdString() + "/");
    // The order form starts the bridge hidden: the window the user opened keeps the keys.
    tix::ZeigeNachStartstil(f);
    if (const auto starter = tix::StarterAusUmgebung()) f.endeMitStarter(*starter);
    return app.exec();
}
