// The optimiser's result line and its readers: the column-marked text of one accepted parameter
// set, the two heading lines, the parameter-column width, the loop counts of the ranges, the
// point that the 2D diagram draws, and the reading of a line's parameters back into O1..OA.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace trev {

struct SystemSatz;
struct ErgebnisSatz;
struct TesterModel;

// The longest a saved result list can be: two heading lines and a line for each point a macro's
// run keeps (the point table's bound), each at most 256 bytes.
inline constexpr std::size_t kErgebnislisteHoechstens = (500000 + 2) * 256;

// One point of the 2D diagram: O1..O4, net profit, maximum drawdown, drawdown sum per bar.
struct OptiPunktSatz {
    std::array<float, 4> O{};
    float Netto = 0, MaxDrawdown = 0, DrawdownProBar = 0;
};

int16_t Nachkommastellen(double x);
// Seconds as h:m:s without leading zeros (3725 gives "1:2:5").
std::string DauerText(float sekunden);
// Product of the passes of the loops with a step above 0 (1 when none).
float ZaehleKombinationen(const SystemSatz& s);
// L: the highest parameter 1..10 whose step is not 0; 0 when none.
int ParameterZahl(const SystemSatz& s);
// W: the width of the parameter column for O1..OL.
int16_t Spaltenbreite(const SystemSatz& s, int L);
// One parameter value as the column writes it: always a blank first, a negative value too.
std::string ParameterText(double x);

// Net profit in 32-bit floats: G/V LONG + G/V SHORT - both commissions.
float NettoGewinn(const ErgebnisSatz& e);
// werte 1..L are the loop counters; N the count of lines accepted before this one.
std::string Ergebniszeile(const std::array<double, 11>& werte, int L, int16_t W, const ErgebnisSatz& e, int32_t N);
std::string Kopfzeile0(const TesterModel& m);
std::string Kopfzeile1(int16_t W);

// The text after the first marker letter up to the next blank (to the end for N); "" without it.
std::string MarkerWert(const std::string& zeile, char marker);
// The parameter column: the line up to (without) its first "P"; the whole line without one.
std::string Parameterspalte(const std::string& zeile);

// Left-trims the line in place, reads values 1..10 (cut at single blanks) into werte and sets
// the system's MinTageWert from Min.Tage (or the parameter it names).
void ListenzeileLesen(std::string& zeile, std::array<float, 13>& werte, SystemSatz& s);
// The Min.Tage value of the system before a run: max(1, its number) and the parameter 1..6 that
// "O<k>" names (0 = none; k above 6 stands for O1).
int32_t MinTageGrundwert(const SystemSatz& s, int& parameter);
// The formula without its comment and with O1..OC replaced by the values where the formula
// engine reads them as parameter names.
std::string ParameterEinsetzen(const std::string& text, const std::array<float, 13>& werte);

}  // namespace trev
