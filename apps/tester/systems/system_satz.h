// One trading system of the tester as the frame reads it: the record held in `AktSystem`, read
// from TREVALON\SYS<n>\system.dat through the system store (systems/system_store.h).
#pragma once
#include <array>
#include <string>

namespace trev {

struct SystemSatz {
    std::string Name;          // empty = the system does not exist
    std::string Beschreibung;  // the comment the comment window shows
    std::array<std::string, 13> Formeln;     // I1..IC in 1..12
    std::array<std::string, 5> Bedingungen;  // GO LONG, EXIT LONG, GO SHORT, EXIT SHORT in 1..4
    std::array<double, 11> OptiVon{};        // O1..OA in 1..10
    std::array<double, 11> OptiBis{};
    std::array<double, 11> OptiSchritt{};
    std::array<std::string, 11> OptiText;
    std::string MinTage;
    std::string ChartartenA;     // 12 characters
    std::string ChartartenB;     // 12 characters
    std::string Kuerzel;
    std::string Feldbuchstaben;  // letters of "CHLVMBA12345" the formulas use, 12 characters
};

}  // namespace trev
