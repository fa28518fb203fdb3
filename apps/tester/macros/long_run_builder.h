// The macros the form `Dauerlauf` writes: the long-run macro, which optimises every chosen system
// on every chosen quote file (optionally over a range of compressions, with the parameter ranges
// written into it), and the timer macro, which does it once with fixed settings and ends the
// program.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {
class Zahleingabe;
}

namespace trev {

struct SystemSatz;

struct Dauerlauf {
    std::vector<std::string> kursdateien;  // the chosen quote-file entries (List3)
    std::vector<std::string> systeme;      // the chosen system entries "n name" (List4)
    bool varKompression = false;           // Check1
    int16_t kompVon = 1, kompBis = 1, kompSchritt = 1;
    bool eineErgebnisdatei = false;        // Check2
    std::string gesamtName = "DAUER";      // Text5
    int32_t anzahlKurse = 0;               // Text6
    bool festeWerte = false;               // Check3: every range fixed at its from-value
};

// Reads system n with its ranges; false when it cannot be read (its RANGE lines are left out).
using SystemLeser = std::function<bool(int, SystemSatz&)>;

// The long-run macro's lines; empty with a compression step of 0 (refused, it would never end).
std::vector<std::string> DauerlaufZeilen(const Dauerlauf& d, const SystemLeser& lies);
std::vector<std::string> TimermakroZeilen(const std::vector<std::string>& kursdateien,
                                          const std::vector<std::string>& systeme);
// Takes the typed compression from, to and step and the bar count (0 = all) into d; a text
// none of them can hold keeps d's value and is noted in e for the form's one notice.
void DauerlaufZahlen(const std::string& von, const std::string& bis, const std::string& schritt,
                     const std::string& anzahl, Dauerlauf& d, tix::Zahleingabe& e);
// The macro file of a name: its first 8 characters and ".MAK".
std::string Makrodateiname(const std::string& name);

}  // namespace trev
