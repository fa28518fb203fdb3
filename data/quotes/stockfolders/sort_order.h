// The display order of the securities (sort.dat), the rows of the user quote windows
// (sortu<n>.dat, formerly sort2.dat) and the data search paths (suchpfad.dat). All three are
// text files of the program folder, one item a line (a comma also ends an item).
#pragma once
#include "core/search_path_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tix {

// ---- tables of the quote list and the user quote windows (read and shown by the quote list,
// which takes them over once it is built)

extern int16_t AktUserfenster;                  // current user quote window 1, 2, ...; 0 none
extern int16_t KeinUserfenster;                 // 1 = the screen setup shows no user window
extern int16_t UserZeilen;                      // rows of the current user window
extern std::vector<std::string> UserZeilentexte;  // its row texts, 0..WPAnzahl
extern std::vector<int16_t> UserZeilenWP;       // security of each row, 0..WPAnzahl
extern std::vector<int16_t> UserZeileVonWP;     // row of each security, 0 = not in the window
// The server's data folder as seen from a client instance (entry 1 of the search paths).
extern std::string ServerOrdner;
// The search-path file of the program folder.
extern const std::string SuchpfadDatei;         // "suchpfad.dat"

// Hooks of the quote list (empty = not there): repaint the main list and the user windows
// (userfenster_neu with its two flags), and make sure the list window exists with its grid fitted
// to the user window's layout, UserZeilen and ListenFont.
extern std::function<void(int16_t, int16_t)> userfenster_neu;
extern std::function<void()> UserfensterGitter;

// ---- operations

// The data search paths from suchpfad.dat (entries in order, at most 100, a trailing "\" removed
// from each line): normal and server mode the current folder first, then the file's lines;
// client mode the file's lines, the first also becoming ServerOrdner. A client without the file
// is asked for the server's folder, which is written as the file's only line.
std::vector<std::string> lies_suchpfade();
// The folders an order file (sort.dat, sortN.bak, sortuN.dat) lists, each as a path of this
// program; a file longer than the program's securities can fill, or damaged, is named. nullopt
// when the file could not be read at all.
std::optional<std::vector<std::string>> Sortliste(const std::string& datei);

// Puts the folders found at start (gefunden 1..anzahl, in the order found) into ordner in the
// order of sort.dat (client mode: the server's sort.dat); folders sort.dat does not name follow
// in the order found. False when a client's question was answered with nothing: ordner is then
// left unfilled and anzahl set to 0, so no security is loaded.
bool Sortnames(const std::vector<std::string>& gefunden, std::vector<std::string>& ordner, int16_t& anzahl);

// Reads the list of user window AktUserfenster into the user-window tables and repaints.
void lies_sortu();

// Back to the start (tests).
void ResetSortierung();

}  // namespace tix
