// What a system's formulas need of the quotes and of the formula engine: the price fields they
// name (`PruefeFormeln`, run whenever a system is read) and the number of work rows they take
// (`FormelKursfelder`, the count the backtest reserves and the system editor stores).
#pragma once
#include <cstdint>
#include <string>

namespace trev {

struct SystemSatz;
class FormelRechner;

// The series codes the tester hands the engine: the 12 price fields, I1..IC, six empty slots.
inline constexpr const char* kTesterReihen = " C H L V M B AG1G2G3G4G5I1I2I3I4I5I6I7I8I9IAIBIC------------";
// The same with K1..K4 for the conditions.
inline constexpr const char* kTesterReihenMitK = " C H L V M B AG1G2G3G4G5I1I2I3I4I5I6I7I8I9IAIBICK1K2K3K4----";

// 12 characters C H L V M B A G1..G5: "1" where a non-empty formula or condition names the field.
std::string PruefeFormeln(const SystemSatz& s);
// The highest work row any of the 12 formulas and 4 conditions (empty ones too) takes when it
// is compiled over 10 bars of an all-zero work matrix.
int16_t FormelKursfelder(const SystemSatz& s);

// The engine the tester's routines use (the program's own unless a test sets another).
FormelRechner& Formelmaschine();
void SetzeFormelmaschine(FormelRechner* r);

}  // namespace trev
