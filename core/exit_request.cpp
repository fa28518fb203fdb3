#include "core/exit_request.h"

#include "core/program_globals.h"
#include "core/protocol_log.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace tix {

int16_t StartImGang = 0;
int16_t StartBeenden = 0;

namespace {

constexpr int erBoxPruefungMs = 100;

// A box the start shows after the request is closed as well, until the start-up has ended.
void erBoxenSchliessen()
{
    if (StartImGang != 1 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
    QTimer::singleShot(erBoxPruefungMs, qApp, erBoxenSchliessen);
}

}  // namespace

bool BeendenWaehrendStart()
{
    if (StartImGang != 1) return false;
    if (StartBeenden == 0) {
        StartBeenden = 1;
        Padd2("Beenden beim Start");
        erBoxenSchliessen();
    }
    return true;
}

void ResetBeendenWaehrendStart() { StartImGang = StartBeenden = 0; }

bool EndeAngefordert() { return StartBeenden != 0 || ProgrammEnde != 0; }

}  // namespace tix
