/*
 * Holds the export settings and result codes as plain globals that start at 0, the value
 * ResetExportEinstellungen gives back to each.
 */
#include "exchange/export_settings.h"

namespace tix {

int16_t ExportTrennzeichen = 0;
int16_t ExportHeaderart = 0;
int16_t ExportDatumsformat = 0;
int16_t ExportZeitformat = 0;
int16_t ExportKeineOptimierung = 0;
int16_t ExportFehlercode = 0;
int16_t Abbruchcode = 0;

void ResetExportEinstellungen()
{
    ExportTrennzeichen = ExportHeaderart = ExportDatumsformat = ExportZeitformat = 0;
    ExportKeineOptimierung = ExportFehlercode = Abbruchcode = 0;
}

}  // namespace tix
