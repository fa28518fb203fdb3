#include "exchange/windows/registration.h"

#include "exchange/windows/export_window.h"
#include "mainwindow/menu_targets.h"

namespace tix {

void RegistriereImportExportFenster()
{
    menue_ziele::Setze("Export", [](int16_t, int16_t, int16_t) { ZeigeExport(); });
}

}  // namespace tix
