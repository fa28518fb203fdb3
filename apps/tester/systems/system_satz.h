// One trading system of the tester, `SystemSatz`: the record held in `AktSystem`, the backtest's
// working copy `Arbeitssystem`, the stop editor's `StopBearbeitung` and the stop sets (which use
// its stop and execution fields). Stored as TREVALON\SYS<n>\system.dat (systems/system_file.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace trev {

// One stop kind of one side: on, P1 in percent, the two parameters and 8 bytes carried along.
struct StopSatz {
    int16_t ON = 0;
    int16_t PZ = 0;
    float P1 = 0;
    float P2 = 0;
    std::array<uint8_t, 8> Reserve{};
    bool operator==(const StopSatz&) const = default;
};

// The execution settings of one side. The backtest reads slippage, its mode, the delay and the
// price letter; the commission fields are stored and edited only.
struct AusfuehrungSatz {
    float Slippage = 0;
    int16_t SlippageInProzent = 0;
    int16_t Verzoegerung = 0;
    std::string Ausfuehrungskurs;  // one of C H L M A B ("C" when read empty)
    int16_t CommissionInProzent = 0;
    float Commission = 0;
    bool operator==(const AusfuehrungSatz&) const = default;
};

// Stop kinds (index into Stops): 1 PT, 2 MM, 3 BE, 4 TR, 5 IN, 6 TT, 7 OV, 8 trades a day,
// 9 and 10 carried only.
enum : int { kStopPT = 1, kStopMM = 2, kStopBE = 3, kStopTR = 4, kStopIN = 5, kStopTT = 6, kStopOV = 7,
             kStopTradesJeTag = 8 };
// StopZeiten per side: trading-time start and end, overnight start (fractions of a day).
enum : int { kZeitStart = 0, kZeitEnde = 1, kZeitOvernight = 2 };

struct SystemSatz {
    std::string Name;          // empty = the system does not exist
    std::string Beschreibung;
    std::array<std::string, 13> Formeln;     // I1..IC in 1..12
    std::array<std::string, 5> Bedingungen;  // GO LONG, EXIT LONG, GO SHORT, EXIT SHORT in 1..4
    std::array<std::array<StopSatz, 11>, 3> Stops{};  // [side 1..2][kind 1..10]
    std::array<int16_t, 11> OptiFlag{};      // O1..OA in 1..10
    std::array<double, 11> OptiVon{};
    std::array<double, 11> OptiBis{};
    std::array<double, 11> OptiSchritt{};
    std::array<std::string, 11> OptiText;
    std::array<AusfuehrungSatz, 3> Ausfuehrung{};  // 1 LONG, 2 SHORT
    std::string MinTage;
    int32_t MinTageWert = 0;   // set by the optimiser before a run; never stored
    int16_t Vorlauf = 0;       // work rows the formulas need; 0 = not counted yet
    std::string ChartartenA;   // 12 characters
    std::string ChartartenB;   // 12 characters
    std::string Kuerzel;
    std::string Logdatei;
    int16_t Gueltigkeit = 0;   // 0 LONG, 1 SHORT, 2 both
    std::string StopKommentar;
    std::array<std::array<float, 3>, 3> StopZeiten{};  // [side][kZeit...], derived on reading
    std::string Feldbuchstaben;  // letters of "CHLVMBA12345" the formulas use, 12 characters

    bool operator==(const SystemSatz&) const = default;
};

}  // namespace trev
