// QvLorhis, the history exchange program: with user id, job file and report file the client that
// fetches the job's files and ends itself; without arguments the history server.
#include "apps/history/lorhis_client.h"
#include "apps/history/lorhis_fenster.h"
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_server.h"
#include "core/application.h"
#include "core/damaged_files.h"
#include "core/qt_translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

int lorhisServer(QApplication& app)
{
    const lorhis::LorhisIni ini = lorhis::LiesLorhisIni();
    lorhis::ServerFenster* fenster = nullptr;
    lorhis::HistorienServer server(ini, [&](const std::string& t) {
        if (fenster) fenster->Ladd(t);
    });
    server.hashAusDatei(lorhis::kIniDatei);
    lorhis::ServerFenster f(server, lorhis::kIniDatei);
    fenster = &f;
    std::string fehler;
    if (!server.starten(fehler)) {
        QMessageBox::critical(nullptr, lorhis::kServerTitel, QString::fromStdString("Server startet nicht: " + fehler));
        return 1;
    }
    f.show();
    return app.exec();
}

int lorhisClient(QApplication& app, const lorhis::Aufruf& aufruf)
{
    lorhis::HistorienClient client(lorhis::LiesLorhisIni(), aufruf);
    lorhis::ClientFenster fenster(client);
    client.meldung = [&](const std::string& t) {
        auto* box = new QMessageBox(QMessageBox::Information, lorhis::kClientTitel, QString::fromStdString(t),
                                    QMessageBox::Ok, &fenster);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    };
    client.ende = [&] { QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); }); };
    fenster.show();
    // The job starts by itself shortly after the window is up.
    QTimer::singleShot(200, &fenster, [&] { client.Starten(); });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("QvLorhis");
    std::string zeile;
    for (int i = 1; i < argc; ++i) zeile += (i > 1 ? " " : "") + std::string(argv[i]);
    if (zeile.empty()) return lorhisServer(app);
    const auto aufruf = lorhis::LiesAufruf(zeile);
    if (!aufruf) {
        QMessageBox::critical(nullptr, lorhis::kClientTitel, "Fehler im Makro");
        return 1;
    }
    return lorhisClient(app, *aufruf);
}
