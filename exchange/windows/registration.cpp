#include "exchange/windows/registration.h"

#include "exchange/windows/auto_tick_export_window.h"
#include "exchange/windows/csv_window.h"
#include "exchange/windows/export_window.h"
#include "exchange/windows/history_import.h"
#include "exchange/windows/import_ascii_window.h"
#include "exchange/windows/import_window.h"
#include "exchange/windows/tick_buffer_test.h"
#include "exchange/windows/tick_statistics.h"
#include "exchange/windows/ticks_to_minutes.h"
#include "core/menu_targets.h"

namespace tix {

void RegistriereImportExportFenster()
{
    menue_ziele::Setze("Export", [](int16_t, int16_t, int16_t) { ZeigeExport(); });
    menue_ziele::Setze("Import", [](int16_t, int16_t, int16_t) { ZeigeImport(); });
    menue_ziele::Setze("import_ascii", [](int16_t, int16_t, int16_t) { ZeigeImportAscii(); });
    menue_ziele::Setze("csvinascii", [](int16_t typ, int16_t, int16_t) { ZeigeCsvinascii(typ); });
    menue_ziele::Setze("QvHistoryImport", [](int16_t, int16_t, int16_t) { ZeigeHistoryImport(); });
    menue_ziele::Setze("TickStatistik", [](int16_t, int16_t, int16_t) { ZeigeTickStatistik(); });
    menue_ziele::Setze("Tickinminuten", [](int16_t, int16_t, int16_t) { ZeigeTickinminuten(); });
    menue_ziele::Setze("AutoTickExport", [](int16_t, int16_t, int16_t) { ZeigeAutoTickExport(); });
    RegistriereImportFenster();
}

}  // namespace tix
