// tixmain: the main program. The current folder at start is the program folder.
#include "core/exit_request.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/application.h"
#include "core/qt_translations.h"
#include "core/started_adapter.h"
#include "tixmain/start/program_start.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {

int signalRohr[2] = {-1, -1};

// During the start-up the exit is taken at the start's next step, its open boxes closed.
void beenden()
{
    if (!tix::BeendenWaehrendStart()) tix::Dateibeenden(0);
}

void beiSignal(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalRohr[1], &c, 1);
}

// A terminal's Ctrl+C, a logout or kill end the program through its orderly exit, so the
// settings are saved and the feed adapter is told to end; a second signal ends it at once.
void signaleZumBeenden(QApplication& app)
{
    if (::pipe(signalRohr) != 0) return;
    auto* melder = new QSocketNotifier(signalRohr[0], QSocketNotifier::Read, &app);
    QObject::connect(melder, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] auto n = ::read(signalRohr[0], &c, 1);
        static bool angefordert = false;
        if (angefordert) {
            tix::GestartetenAdapterAbbrechen();
            ::_exit(1);
        }
        angefordert = true;
        beenden();
    });
    struct sigaction sa {};
    sa.sa_handler = beiSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    tix::Kommandozeile = line;
    // Before the window is on the bus: a signal during the start-up is taken once the loop runs.
    signaleZumBeenden(app);
    if (!tix::Main()) return 0;
    return app.exec();
}
