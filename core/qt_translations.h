// Qt's own texts in German: the standard buttons ("Ja", "Nein", "Abbrechen"), the file and
// print dialogs. Every program calls this once at start, after its QApplication exists.
#pragma once
#include <string>

class QCoreApplication;

namespace tix {

// Makes German the default locale and installs Qt's German translations from the folder
// (Qt's translations folder when empty). False when no translation could be loaded (the
// package is not installed): the programs then run with Qt's English texts.
bool DeutscheQtTexte(QCoreApplication& app, const std::string& ordner = {});

}  // namespace tix
