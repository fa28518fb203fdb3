#include "core/start/program_start.h"

#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "mainwindow/main_form.h"

#include <QApplication>

namespace tix {

std::string Kommandozeile;
int16_t DemoAbruf = 0;

namespace {

void startMarkerFiles()
{
    if (DateiDa("logon.dat") == -1) {
        LogAufDisk = -1;
        LogStarten();
        LogAktiv = -1;
        ProtokollAn = 1;
    }
    if (DateiDa("proton.dat") == -1) ProtokollAn = 1;
}

void startCommandWords()
{
    if (Kommandozeile.find("DEMO") != std::string::npos) {
        DemoAbruf = 1;
        Padd2("DEMO");
    }
    if (Kommandozeile == "NOERROR" || Kommandozeile == "MAXERROR") {
        core::FehlerZeigen = 1;
        core::FehlerZeigen2 = 1;
    }
    if (Kommandozeile == "MAXERROR") core::MaxFehler = 1;
}

}  // namespace

bool Main()
{
    core::SetLogSink([](const std::string& line) { Padd2(line); });
    Hauptfenstertitel = "VELTRAX/32";
    core::IgnoreErrors(startMarkerFiles);
    core::IgnoreErrors(startCommandWords);
    SetzeProgrammordner();
    auto* form = new MainForm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, even while the protocol window is open.
    QObject::connect(form, &QObject::destroyed, qApp, &QCoreApplication::quit);
    SetHauptfenster(form);
    form->setWindowTitle(QString::fromStdString(Hauptfenstertitel));
    form->show();
    return true;
}

}  // namespace tix
