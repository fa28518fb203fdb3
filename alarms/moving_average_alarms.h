// The moving-average alarm set-ups (MusterTabelle, data/securities/combinations_file.h): their
// file muster.dat and the check of one security's comparison text. In the table the field
// Definiert holds the last result (-1 unknown, 1 matched, 0 not) and MusterAktiv the switch.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Reads muster.dat of the current folder; every result starts unknown.
void LoadMuster();
// True when every character of the comparison text is matched by the pattern ("?" any).
bool MusterPasst(const std::string& muster, const std::string& vergleich);
// The check of security wp: the texts each active set-up of wp prints on the panel (its
// current text and a blank), in set-up order; a changed result raises the alarm (kind 2).
std::vector<std::string> MusterPruefen(const std::string& vergleich, int16_t wp);

}  // namespace tix
