// Small files the start-up reads: the indicator type list chartty3.dat (names and menu order of
// the 99 indicator types), the fee table spesen.dat, the TCP server settings tcp.ini, and the
// check that drops a screen setup's stored window order when it no longer fits.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tix {

inline constexpr const char* ChartTypDatei = "chartty3.dat";

// Fee table entries 1..10 (0 unused): contract text looked for in a ticker, fees of one trade,
// euro value of one point.
extern std::array<std::string, 11> SpesenName;
extern std::array<float, 11> SpesenGebuehr;
extern std::array<float, 11> SpesenPunktwert;

// TCP server settings (tcp.ini replaces what system.dat gave).
extern int16_t TCPKursServerAn;
extern std::string TCPKursPort;    // lines 2 and 3 of tcp.ini (line 3 wins)
extern std::string TCPSignalPort;  // system.dat only
extern int16_t TCPTickerArt;
extern int16_t TCPTabAusAktiv;     // the TCP server window's option "&Tab aus AKTIV"

// Stored z-order of the chart windows 1..30 and its count (from the screen setup), and the
// security shown in chart window 1..30 (0 = slot free).
extern std::array<int32_t, 31> ChartZOrder;
extern int32_t ChartZOrderZahl;
extern std::array<int16_t, 31> ChartWP;

// Reads chartty3.dat into IndikatorNamen, IndikatorFolge and IndikatorPos, writing it from the
// current tables first when it is missing. A short or damaged list keeps the names read so
// far and gives the remaining positions the identity order.
void LiesChartTypen();
// Writes chartty3.dat from the current tables, types in number order.
void SchreibChartTypen();
// Reads up to 10 entries of spesen.dat; a missing file leaves all names empty.
void LiesSpesen();
// Reads tcp.ini when it exists; stops at its end, keeping the values of lines not read.
void LiesTcpIni();
// Drops the stored window order when fewer chart windows are open than it lists.
void FensterTabelleReset();

// Point value and fees for a ticker: the first entry (up to the first empty name) whose name
// occurs in the ticker; else "DAX" gives 100, "BUND" 2500 as point value and no fee.
struct SpesenTreffer {
    float punktwert = 0;
    std::optional<float> gebuehr;
};
std::optional<SpesenTreffer> SpesenFuer(const std::string& ticker);

// Back to the empty state (tests).
void ResetStartFiles();

}  // namespace tix
