// What a backtest leaves behind until the next one: the trade list, the equity curves, the
// condition series with the column maps of the formula series, the result records and the
// optimisation values O1..OC the formulas read. Owned by the TesterModel (member `bt`).
#pragma once
#include "apps/tester/quotes/price_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

// One booked entry or exit.
struct TradeSatz {
    int16_t Art = 0;      // 1 LONG entry, 2 LONG exit, 3 SHORT entry, 4 SHORT exit
    int32_t Bar = 0;      // absolute bar (1-based in the loaded quotes)
    float Kurs = 0;       // entry price with slippage, or exit price
    float Ergebnis = 0;   // exits: direction x (exit - entry) without commission
    int16_t Gruende = 0;  // exits: the Ausstiegsgrund bits
};

// Exit reasons.
enum : int16_t { kGrundVK = 1, kGrundPT = 2, kGrundMM = 4, kGrundBE = 8, kGrundTR = 16, kGrundIN = 32,
                 kGrundOV = 64, kGrundCX = 128 };

// The result record of one run; index 1 LONG, 2 SHORT.
struct ErgebnisSatz {
    std::array<float, 3> GV{};
    std::array<float, 3> Kommission{};
    std::array<int32_t, 3> Trades{};
    std::array<int16_t, 3> AvgWinLoss{};
    float MaxDrawdown = 0;
    int32_t TiefeDrawdowns = 0;
    float MittlererTieferDrawdown = 0;  // "M.DDown"
    float DrawdownProBar = 0;           // "I.DDown"
    float PositiveTrades = 0;
    float NegativeTrades = 0;

    // G/V of both sides less both commissions.
    double Netto() const { return double(GV[1]) + GV[2] - Kommission[1] - Kommission[2]; }
};

struct Backtestdaten {
    std::vector<TradeSatz> TradeListe = std::vector<TradeSatz>(201);  // 1..TradeAnzahl used
    int32_t TradeKapazitaet = 200;
    Kursmatrix KapitalLong, KapitalShort, KapitalGesamt;  // bars 0..n, column 0
    Kursmatrix BedingungMatrix;                           // bars 0..n, columns 1..4
    std::array<int16_t, 7> FormelSpalte1{};               // column of I1..I6 in FormelMatrix1
    std::array<int16_t, 7> FormelSpalte2{};               // column of I7..IC in FormelMatrix2
    std::array<int16_t, 5> BedingungSpalte{0, 1, 2, 3, 4};
    std::string Reihennamen;
    std::string Feldnutzung;
    std::array<ErgebnisSatz, 2> Ergebnisse{};
    std::array<float, 13> OptiWerte{};  // O1..O9 in 1..9, OA 10, OB 11, OC 12
    int16_t DruckAktiv = 0;             // -1 while a chart is printed
    // A model whose runs only give their result records (an optimiser worker's): nothing reads
    // its series after a run, so a run leaves out what only later readers need.
    bool NurErgebnisse = false;
};

}  // namespace trev
