// The main program's toolbox for files, folders, paths, text files and lists, for starting
// other programs, the open-file dialog, waiting while events go on, and small comparisons.
// Booleans are the program's (true = -1). Paths may use "\" or "/"; the file system is reached
// through core::fs, so every name is found whatever its case.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QFileDialog;
class QLineEdit;

namespace tix {

class ListControl;

// ---- existence, size and writability

// -1 the path names an existing file (or a wildcard pattern matches one; folders never count);
// -2 the path ends in "*.*", nothing matches and a probe file could be made in that folder;
// 0 otherwise and on any error.
int16_t DateiDa(const std::string& pfad);
// The file's length in bytes, 0 when DateiDa gives 0; errors ignored.
int32_t DateiLaenge(const std::string& pfad);
// 0 when the folder could be created and removed again, -1 otherwise (also when it exists).
int16_t TesteOrdner(const std::string& ordner);
// -1 when a probe file could be created in the folder and deleted again, 0 otherwise.
int16_t OrdnerSchreibbar(const std::string& ordner);

// ---- deleting (a wildcard name deletes every match; failures are logged, never raised)

void LDatei(const std::string& pfad);
void killif(const std::string& pfad);
void goKill(const std::string& pfad);
// Deletes every file of the folder, then the folder itself when it is writable.
void LOrdner(const std::string& ordner);

// ---- copying and renaming

// Copies the source over the target in pieces (see KopierStuecke); blank = 1 turns every ","
// and ";" into a blank. Nothing happens when both are the same text or the source is missing.
// Errors reach the caller.
void KopiereDatei(const std::string& quelle, const std::string& ziel, int16_t blank);
// The piece lengths KopiereDatei copies a file of the given length in.
std::vector<int32_t> KopierStuecke(int64_t laenge);
// Gives the old folder's files lower-case names, then renames the folder; ergebnis -1 on
// success, 0 when the folder could not be renamed.
void OrdnerUmbenennen(const std::string& alt, const std::string& neu, int16_t& ergebnis);

// ---- names and paths ("\" and "/" both separate)

// Mode 0 the name without extension, 1 the extension (the name when it has none), 2 the name,
// 3 the path up to and including its last separator (never upper-cased); else "".
std::string PfadTeil(const std::string& pfad, int16_t gross, int16_t modus);
std::string Ordnerteil(const std::string& pfad);
std::string Dateiteil(const std::string& pfad);
// The text after the first "." in upper case; "" without a ".".
std::string DateiEndung(const std::string& name);
std::string DateiEndung2(const std::string& name);
// A text usable as a file name: upper-cased (gross), dots removed (ohnePunkte), then every
// \ / : * ? < > | and double quote removed.
std::string Dateiname(const std::string& text, int16_t gross, int16_t ohnePunkte);
// Makes the path the current folder (a drive letter is dropped); errors ignored.
void WechselPfad(const std::string& pfad);

// ---- text files and lists

// The file's delimited fields at 1..n of an array 0..n+1 (0 and n+1 empty); for ".ASC" files
// fields starting with ";" are skipped.
void LiesTextFeld(std::vector<std::string>& feld, const std::string& pfad);
void LiesInListbox(ListControl& liste, const std::string& pfad, int16_t leeren);
// Writes every entry as one line (CR LF), replacing the file.
void SchreibListe(const ListControl& liste, const std::string& pfad);
// The lines DruckeListbox prints: the heading, then every entry.
std::vector<std::string> DruckZeilen(const ListControl& liste, const std::string& ueberschrift);
void DruckeListbox(const ListControl& liste, const std::string& ueberschrift);
// position = place of the entry equal to text, counted from 1; 0 (and the text added) when none.
void ListeSuchOderAdd(ListControl& liste, const std::string& text, int16_t& position);
void ListeLeeren(ListControl& liste);
// The first "," becomes "." (a decimal comma typed by the user).
std::string KommaZuPunkt(std::string text);
void KommaZuPunkt(QLineEdit& feld);

// ---- programs, dialogs and windows

// Starts the command's program (its first word; the rest are its arguments, never through a
// shell) detached, in the program folder (the current folder; the suite's programs read the
// files this one wrote there), and returns its process id; 0 when nothing was
// started. The window style goes to the started program in its environment (kFensterstilVariable),
// where the suite's programs that heed it show their window by it (ZeigeNachStartstil); 0 =
// hidden. A missing program gives the notice "Die Datei ... gibt es nicht !" unless still = 1 or
// this command was the last one reported; one that is there but does not start gives "Die Datei
// ... ist nicht ausführbar !" (or "Das Programm ... startet nicht !") unless still = 1. A start
// folder, when given, replaces the program folder.
int32_t Starte(const std::string& befehl, int16_t fensterstil, int16_t still, const std::string& startordner = {});
inline constexpr const char* kFensterstilVariable = "VX_FENSTERSTIL";
// The starting process goes along too, as "pid:start time" (StarterAusUmgebung reads it).
inline constexpr const char* kStarterVariable = "VX_STARTER";
// Opens the text file in the desktop's text editor; false when no editor took it.
bool ZeigeText(const std::string& pfad, int16_t unbenutzt = 0);
// The open-file dialog; name in and out (as spelt on disk, "" on cancel), several chosen files
// joined as DateiDialogNamen does. flags 512 allows several files; flags 2 asks for a name to
// save under (the file need not exist).
void DateiDialog(const std::string& titel, const std::string& ordner, const std::string& filter,
                 std::string& name, int16_t flags);
// The file dialog as DateiDialog shows it: German sizes and dates, columns that fit their texts.
void DateiDialogEinrichten(QFileDialog& dialog);
// When set, DateiDialog shows nothing and takes the name the hook gives for (titel, ordner,
// filter, flags); "" is a cancel (tests).
void SetDateiDialogHook(std::function<std::string(const std::string& titel, const std::string& ordner,
                                                  const std::string& filter, int16_t flags)> hook);
// The dialog's result for the chosen names of one folder: folder/name, several joined by ";".
std::string DateiDialogNamen(std::string_view ordner, const std::vector<std::string>& namen);
// The dialog's filter texts for a filter of the form "Text|*.txt|Alle|*.*".
std::vector<std::string> DateiDialogFilter(std::string_view filter);

// ---- waiting, cursor and comparisons

// Processes events until more than the seconds have passed, the date changes, WarteAbbruch is
// 1, the clock falls back more than 10 s (midnight) or 50000 passes were made; clears
// WarteAbbruch.
void Warte(float sekunden);
void MausWarten();
void MausNormal();

inline int16_t MaxI(int16_t a, int16_t b) { return a > b ? a : b; }
inline int16_t MinI(int16_t a, int16_t b) { return a < b ? a : b; }
inline int32_t MaxL(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t MinL(int32_t a, int32_t b) { return a < b ? a : b; }
inline double MinD(double a, double b) { return a < b ? a : b; }
// Two values of any numeric kinds; on equality the second.
template <typename A, typename B>
std::common_type_t<A, B> MaxV(A a, B b)
{
    using C = std::common_type_t<A, B>;
    return static_cast<C>(a) > static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
}
template <typename A, typename B>
std::common_type_t<A, B> MinV(A a, B b)
{
    using C = std::common_type_t<A, B>;
    return static_cast<C>(a) < static_cast<C>(b) ? static_cast<C>(a) : static_cast<C>(b);
}

// ---- graph state files: a 32-bit little-endian byte count, then the graph's opaque state

void SchreibRoh(const std::string& datei, const std::string& zustand);
// The stored state; empty when the file is missing or short.
std::string LiesRoh(const std::string& datei);

// Forgets the command Starte last reported missing (tests).
void ResetFileHelpers();

}  // namespace tix
