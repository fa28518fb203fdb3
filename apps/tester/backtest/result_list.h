// The trade-list window's rules without the window: merging the LONG and SHORT trades by bar,
// the bar of a list row, the proposed result-file name, the printed lines, and the comparison
// of a result file with the loaded quotes (the trades priced again by a chosen rule).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tix {
class Zahleingabe;
}

namespace trev {

struct KursModell;

// The number after a row's first tab, up to the next blank; a row without a tab is read whole
// (a row that begins with a word gives 0).
int32_t ZeilenBar(const std::string& zeile);
// "Mischen": rows 0..2, "Trades gemischt", the trades of both sides by bar, ":LONG", the LONG
// summary (at most 10 rows), ":SHORT", the rest (at most 20 rows).
std::vector<std::string> MischeListe(const std::vector<std::string>& zeilen);
// <short code><first 4 characters of the quote file's name before its "."> ".ER" n with the
// smallest n of 1..9 that is not taken (9 when all are).
std::string ErgebnisdateiVorschlag(const std::string& kuerzel, const std::string& kursdatei);
// The lines "&Drucken" prints for rows 0..bis-1: three empty lines, then each row after 10 blanks.
std::vector<std::string> Drucklinien(const std::vector<std::string>& zeilen, int32_t bis);

// The comparison window's run over the entries of a result file.
struct Vergleich {
    int16_t verzoegerung = 0;  // seconds
    int16_t maximal = 0;       // seconds
    float kommission = 0;      // per closed trade
    int regel = 0;             // 0 close, 1 high/low, 2 ask/bid
};
// Takes the typed delay, maximum and commission into v; a text none of them can hold keeps v's
// value and is noted in e for the window's one notice.
void VergleichZahlen(const std::string& verzoegerung, const std::string& maximal, const std::string& kommission,
                     Vergleich& v, tix::Zahleingabe& e);
void VergleicheErgebnisse(const KursModell& kurse, const std::vector<std::string>& eintraege, const Vergleich& v,
                          std::vector<std::string>& liste1, std::vector<std::string>& liste2);
// The entries of a saved result list; an entry with control characters is passed over and the
// file named once. Nullopt when the file is not there (one too large is named and reads empty).
std::optional<std::vector<std::string>> LiesErgebnisdatei(const std::string& datei);
// Result files of the current folder for the comparison's list: "*.er*" upper-cased, without
// names ending in EXE, ERR or ERG.
std::vector<std::string> Ergebnisdateien();

}  // namespace trev
