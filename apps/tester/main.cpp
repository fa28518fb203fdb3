// trev32, the tester: backtests and optimises trading systems on the quote files the main program
// exports. One instance per user; its main window "Trevalon-32 V.x.y.z" is how the main program
// finds it on the message bus, and its DDE server "trev32" (topic MAIN) takes the main program's
// macro names.
#include "apps/tester/program_window.h"
#include "core/application.h"
#include "core/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    app.setQuitOnLastWindowClosed(true);

    // The whole command line is one macro file name.
    std::string kommandozeile;
    for (int i = 1; i < argc; ++i) kommandozeile += (i > 1 ? " " : "") + std::string(argv[i]);

    trev::Testerprogramm programm;
    if (!programm.Starten(kommandozeile)) return 0;
    return programm.Ausfuehren();
}
