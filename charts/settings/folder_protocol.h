// The folder picker "Ordner-Auswahl" and the chart protocol window "Chartprotokoll".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// The folder the picker opens on (empty: the program folder) and its result: the chosen folder,
// or an empty text after "&Abbruch". (OrdnerAuswahl is the stock folder's record choice.)
extern std::string OrdnerStart;
extern std::string OrdnerWahl;

// "Neuer Ordner": creates name inside pfad. A name holding a separator or ".." is refused; the
// German error text lands in fehler and false is returned.
bool NeuerOrdner(const std::string& pfad, const std::string& name, std::string& fehler);

// Shows the folder picker modally; afterwards OrdnerWahl holds the result.
void ZeigeOrdnerwahl();

// Sets the chart renderer's hooks onto the protocol window (created on first use).
void RegistriereChartprotokoll();
void ZeigeChartprotokoll();

}  // namespace tix

namespace tix {
// The grid's cells: each row split at its tabs into exactly spalten cells (missing ones empty).
std::vector<std::vector<std::string>> ProtokollZellen(int16_t spalten, const std::vector<std::string>& zeilen);
}  // namespace tix
