#include "alarms/registration.h"

#include "alarms/grafik_datei.h"
#include "alarms/message_file.h"
#include "core/system_dat.h"

namespace tix {

void RegistriereGrafikobjekte()
{
    SystemDatFolgedateien[folgedatei::Messages] = [] { SaveMessages(); };
    SystemDatFolgedateien[folgedatei::Grafik] = [] { GeSchreiben(); };
}

}  // namespace tix
