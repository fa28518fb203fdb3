// The futures depots: ten lists of positions in depot0.rex .. depot9.rex (99-byte records), of
// which the open depot window keeps one in DepotTabelle; its valuation, the list lines, the
// sort, the split, the text and semicolon files, the printed lines and the chart marks.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tix {

inline constexpr std::size_t kDepotSatzBytes = 99;

// Text fields hold UTF-8, padded with blanks to their width (NULs for a blanked entry).
struct DepotSatz {
    float Stueck = 0;
    std::string Ticker = std::string(13, '\0');      // text(13)
    int16_t WPNr = 0;
    std::string Kaufdatum = std::string(10, '\0');   // DDMMYYhhmm
    std::string Typ = std::string(1, '\0');          // L, S, K, V
    double Kaufkurs = 0;
    double Wertkurs = 0;
    std::string Wertdatum = std::string(10, '\0');
    std::string Status = std::string(1, '\0');       // "0" open, "1" closed
    std::array<uint8_t, 4> Reserve1{};
    float Punktwert = 0;
    std::array<uint8_t, 4> Reserve2{};
    int16_t Gebuehrenart = 0;                        // 0 per contract, 1 for the whole position
    double Gebuehr = 0;
    std::string Bemerkung = std::string(20, '\0');
};

void PackDepotSatz(const DepotSatz& s, std::span<uint8_t> out);
DepotSatz UnpackDepotSatz(std::span<const uint8_t> in);
// A fixed text field: cut or blank-padded to n characters.
std::string DepotFeld(const std::string& text, std::size_t n);

// The open depot: entries 1..DepotAnzahl; slots 0..DepotKapazitaet exist. The depot number is
// AktDepot (core/startup_tables.h, 0..9).
extern std::vector<DepotSatz> DepotTabelle;
extern int16_t DepotAnzahl;
extern int16_t DepotKapazitaet;
extern int16_t QuickDepotOffen;   // -1 while the quick depot window is loaded

// "depot" + number + ".rex" in the current folder.
std::string DepotDateiname(int16_t nr);
// Loads depot AktDepot; a missing file is created empty. Entries with an impossible Wertkurs are
// blanked, a Wertkurs that is no number is set to 0 (the position stays), and records no entry
// can be (numbers that are no numbers, texts with control characters, a status neither open nor
// closed) are refused and not listed, with a notice; so is a last record cut short. Every such
// record, and the bytes of the cut one, is first appended, as it was, to DepotVerworfenDateiname;
// a file longer than the most entries a depot holds is copied aside whole and its first entries
// are read. When keeping them aside fails, the depot file is not overwritten until the next load.
void LiesDepot();
// "depot" + number + ".rex.verworfen": the records a load had to blank, 99 bytes each.
std::string DepotVerworfenDateiname(int16_t nr);
// Writes entries 1..DepotAnzahl over the depot file through a temporary file.
void SchreibDepot();
// Room for one more entry as the window and the split make it (save and reload when full);
// returns the new entry's slot.
int16_t DepotEintragNeu();
// Removes entry i (1..DepotAnzahl) and saves; false outside the entries.
bool DepotEintragLoeschen(int16_t i);
// The table back to empty (tests).
void ResetDepot();

// Profit or loss of an entry in single precision.
float DepotGV(const DepotSatz& s);
// DDMMYYhhmm as "dd.mm.yy hh:mi".
std::string DepotDatumText(const std::string& feld);
std::string DepotKopfzeile();
std::string DepotZeile(int16_t i);
struct DepotSummenWerte {
    float closed = 0;
    float opened = 0;
};
DepotSummenWerte DepotSummenRechnen();
std::string DepotSummenzeile();
// "Futures-Depot 1 Stand: 1250" (the window's caption and the main window's mdepot item).
std::string DepotTitel();
// All lines of the window's list: header, entries, sums line.
std::vector<std::string> DepotListe();

// Takes live prices into the open entries; returns the entries whose line changed.
std::vector<int16_t> DepotKurseHolen();
// Sort by entry date and time; newest first when absteigend ("&Sortieren AUF").
void DepotSortieren(bool neuesteZuerst);
// The fee table's point value and fee for a combo text (ticker, code 160, name): the fields'
// new texts, empty where a field keeps what it shows.
struct DepotPunktwertTexte {
    std::string punktwert;
    std::string gebuehr;
};
DepotPunktwertTexte PunktwertSuchen(const std::string& comboText);

// The entry area's texts of an entry and back.
struct DepotFelder {
    std::string kaufDatum, kaufZeit, kaufKurs, anzahl, typ, wertDatum, wertZeit, wertKurs;
    std::string punktwert, gebuehr, notiz;
    std::string comboText;  // ticker, code 160, name
    int comboIndex = -1;    // security - 1; -1 none
    int gebuehrenart = 0;
    bool closed = false;
};
DepotFelder DepotFelderVon(int16_t i);
// Stores the fields into entry i. A number the guard refuses (no number, beyond the price range,
// a valuation price the load would blank) keeps the entry's value, with one notice; false then.
bool DepotFelderNach(int16_t i, const DepotFelder& f);
// The type field after a change: upper case without leading blanks; hinweis when it is not
// a part of "LSKV".
std::string DepotTypText(const std::string& text, bool& hinweis);
// The field rules applied when a field loses the focus.
std::string DepotDatumFeld(const std::string& t);
std::string DepotZeitFeld(const std::string& t);
// The combo text of security wp: ticker, code 160, the 20-character name.
std::string DepotComboText(int16_t wp);
// The live price of security wp as the window's "?" puts it.
double DepotLivekurs(int16_t wp);

// The split of entry i: b contracts go into a new last entry; false when nothing happened.
bool DepotSplit(int16_t i, double antwort);
// The print and file title for now.
std::string DepotDruckTitel();
// The lines of one printed copy (empty lines without the indent).
std::vector<std::string> DepotDruckZeilen(const std::vector<std::string>& liste, const std::string& titel,
                                          int16_t leerzeilenOben, int16_t einzug);
// "-> &Datei" and "&->XL": the file's lines (written with CR LF).
std::vector<std::string> DepotTextDatei(const std::vector<std::string>& liste, const std::string& titel);
std::vector<std::string> DepotXLDatei();
void SchreibZeilen(const std::string& pfad, const std::vector<std::string>& zeilen);
// The folder the next export dialog offers after a chosen path.
std::string DepotExportOrdner(const std::string& gewaehlt);
// The texts of an entry's marks; "&->Chart" replaces the depot's marks in the drawing objects.
std::string DepotMarkenText(const DepotSatz& s, bool schliessen);
void DepotMarkenSetzen();

}  // namespace tix
