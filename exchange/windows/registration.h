// Puts the import and export windows behind their menu targets.
#pragma once

namespace tix {

void RegistriereImportExportFenster();

}  // namespace tix
