// The chart-window table as far as quote storage reads it: the security a window shows, its
// bar merge factor and, for an external security, where it lies in its stock folder. The chart
// windows extend the record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

struct ChartSatz {
    int16_t WP = 0;           // security shown, 0 = none
    int16_t Verdichtung = 0;  // 0 plain bars, -m merges m bars, m ticks per bar
    std::string Aktienordner;
    float OrdnerWPIndex = 0;
    float OrdnerWPSatz = 0;
    std::string OrdnerKennummer;
    int16_t Intervall = 0;     // interval shown, 1..3
    int32_t ErsterSlot = 0;    // ring slot of the first loaded position
    int32_t Anzahl = 0;        // loaded positions; 0 = nothing loaded
    int32_t LetzterBalken = 0;  // position of the last loaded bar with a close
    int32_t AnzeigeBis = 0;     // last position drawn
    int16_t IntervallMinuten = 0;  // minutes of one bar of Intervall
    int16_t HSystemAktiv = 0;  // "H.System Aktiv": the chart's trading system waits for closed bars
};

inline constexpr int kChartFensterMax = 30;
extern std::array<ChartSatz, kChartFensterMax + 1> ChartFenster;  // windows 0..30
extern int16_t AktChart[2];

void ResetChartFenster();

}  // namespace tix
