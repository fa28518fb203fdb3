// Preloaded into qvhapl32 by the takeover test with VX_ADAPTER_HALT set: the adapter stops
// itself as its application object is made, before its window is on the bus, as an adapter
// whose start hangs. In any other program (tixmain inherits both variables) it does nothing.
#include "core/runtime/process_signal.h"

#include <QCoreApplication>

#include <csignal>

namespace {

void ah_start()
{
    if (QCoreApplication::applicationName() == QStringLiteral("qvhapl32") && qEnvironmentVariableIsSet("VX_ADAPTER_HALT"))
        core::SignalAnMich(SIGSTOP);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ah_start)
