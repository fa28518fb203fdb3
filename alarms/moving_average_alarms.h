// The moving-average alarm set-ups (MusterTabelle, data/securities/combinations_file.h): their
// file muster.dat and the check of one security's comparison text. In the table the field
// Definiert holds the last result (-1 unknown, 1 matched, 0 not) and MusterAktiv the switch.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tix {

// A ready-made set-up of z_muster.bsp, or the result of the outside pattern editor.
struct MusterBeispiel {
    std::string Name;
    std::string Muster;
    std::string TextWahr;
    std::string TextFalsch;
};

// The outside pattern editor (its program, found in the program folder first; empty = none).
extern std::string MusterProgramm;

// Reads muster.dat of the current folder; every result starts unknown.
void LoadMuster();
// True when every character of the comparison text is matched by the pattern ("?" any).
bool MusterPasst(const std::string& muster, const std::string& vergleich);
// The check of security wp: the texts each active set-up of wp prints on the panel (its
// current text and a blank), in set-up order; a changed result raises the alarm (kind 2).
std::vector<std::string> MusterPruefen(const std::string& vergleich, int16_t wp);

// The examples of z_muster.bsp in the program folder: the count, then name, pattern, true and
// false text per example; a file that ends early gives the examples read so far.
std::vector<MusterBeispiel> LadeMusterBeispiele();
// The position (from 0) of the first example of that name; 0 when none has it.
int16_t MusterBeispielNummer(const std::vector<MusterBeispiel>& beispiele, const std::string& name);
// Runs the outside pattern editor with the number as its argument, waits for its end and reads
// its four results from Z_muster.dat. gestartet tells whether the program ran; nullopt when it
// did not or left no result file.
std::optional<MusterBeispiel> MusterExtern(int16_t nummer, bool& gestartet);

}  // namespace tix
