// The columns of the quote list and the user window and the sort of their rows: the headers
// padded as the column catalogue (charts/quote_list_columns.h) says, the grid's column format
// built from a column order, the sort keys per sort mode, the sort itself (keys built once, a
// stable sort) and the captions of the chart menu's per-security items. Plain functions; no
// widget is touched.
#pragma once
#include "charts/quote_list_columns.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// The header text of column c padded to its width as the catalogue says ("" outside).
std::string SpaltenKopfGefuellt(int16_t c);

// The grid column format of window listenNr ("<_|< 1|< 2|< 3|<Ticker ...").
std::string mainlist_kopf(int16_t spaltenZahl, int16_t listenNr);

// The key text of sort mode `modus` for security s (before padding); nullopt-like empty flag
// for the modes without a key of their own (37, 38, 40 and above).
bool SortSchluesselEigen(int16_t modus);
std::string SortSchluessel(int16_t modus, int16_t s);

// Sorts the quote list (istUser 0) or the user window by two modes and rewrites its row maps.
void mainlist_sortieren(const std::array<int16_t, 2>& kriterien, int16_t istUser, int16_t absteigend);
// The two sorts on entries erster..letzter of schluessel (text order, and the leading numbers);
// with mitIndex 1 the entries of indexliste at the same positions move along. Both are stable.
void mainlist_tausch(int16_t erster, int16_t letzter, std::vector<std::string>& schluessel, int16_t mitIndex,
                     std::vector<int16_t>& indexliste, int16_t absteigend);
void mainlist_wert(int16_t erster, int16_t letzter, std::vector<std::string>& schluessel, int16_t mitIndex,
                   std::vector<int16_t>& indexliste, int16_t absteigend);
// The number a key stands for in mainlist_wert.
float SchluesselWert(const std::string& schluessel);

// The caption of the chart menu's item for security s: the 20-character name, a blank and the
// three interval lengths.
std::string ChartmenueText(int16_t s);


}  // namespace tix
