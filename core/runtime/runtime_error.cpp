/*
 * Maps run-time error numbers to fixed German texts and throws them as exceptions that carry both.
 * raiseError builds a RuntimeError from the number alone, which looks its text up through
 * errorText and hands both to the two-argument constructor, where number and text are stored.
 */
#include "runtime_error.h"

namespace core {

// Accepts any int and returns a new string each time, so a number without a case still gives a
// usable text.
std::string errorText(int number)
{
    switch (number) {
    case 3: return "Return ohne GoSub";
    case 5: return "Unzulässiger Prozeduraufruf oder ungültiges Argument";
    case 6: return "Überlauf";
    case 7: return "Nicht genügend Speicher";
    case 9: return "Index außerhalb des gültigen Bereichs";
    case 11: return "Division durch Null";
    case 13: return "Typen unverträglich";
    case 28: return "Nicht genügend Stapelspeicher";
    case 48: return "Fehler beim Laden einer DLL";
    case 52: return "Dateiname oder -nummer falsch";
    case 53: return "Datei nicht gefunden";
    case 54: return "Dateimodus falsch";
    case 55: return "Datei bereits geöffnet";
    case 57: return "Datei-E/A-Fehler";
    case 58: return "Datei existiert bereits";
    case 61: return "Datenträger voll";
    case 62: return "Einlesen hinter Dateiende";
    case 63: return "Falsche Datensatznummer";
    case 67: return "Zu viele Dateien";
    case 68: return "Gerät nicht verfügbar";
    case 70: return "Zugriff verweigert";
    case 71: return "Datenträger nicht bereit";
    case 75: return "Fehler beim Zugriff auf Pfad/Datei";
    case 76: return "Pfad nicht gefunden";
    case 91: return "Objektvariable oder With-Blockvariable nicht festgelegt";
    case 94: return "Unzulässige Verwendung von Null";
    case 282: return "Keine fremde Anwendung reagierte auf eine DDE-Initialisierung";
    case 285: return "Fremde Anwendung führt DDE-Methode oder -Operation nicht aus";
    case 286: return "Zeitüberschreitung beim Warten auf DDE-Antwort";
    case 293: return "DDE-Methode ohne offenen Kanal aufgerufen";
    case 294: return "Ungültiges DDE-Verknüpfungsformat";
    case 380: return "Unzulässiger Eigenschaftswert";
    case 400: return "Formular wird bereits angezeigt; kann nicht modal angezeigt werden";
    case 404: return "Laufzeitfehler 404";
    case 453: return "DLL-Einsprungpunkt nicht gefunden";
    // A number such as 1000 ends here; the exception built from it still reports 1000 through
    // number().
    default: return "Anwendungs- oder objektdefinierter Fehler";
    }
}

// The text is not checked against the number, so a caller can pair 53 with wording of its own. The
// base class gets the same text, which makes what() and text() agree.
RuntimeError::RuntimeError(int number, const std::string& text)
    : std::runtime_error(text), number_(number), text_(text)
{
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorText(number)) {}

void raiseError(int number)
{
    // Must throw on every path, since the declaration is [[noreturn]].
    throw RuntimeError(number);
}

}  // namespace core
