// The system file `SystemDatei` (168 lines, older files end after `Vorlauf` at line 128) and the
// stop-set file `StopDatei` (90 lines): one item a line, CR LF, texts plain or in double quotes,
// numbers in the plain number text. Readers leave a field unchanged when its item is missing or
// no number; they derive `StopZeiten` and (systems) `Feldbuchstaben`.
#pragma once
#include "apps/tester/systems/system_satz.h"

#include <string>
#include <vector>

#include <cstddef>

namespace core {
class Lesebericht;
class TextReader;
class TextWriter;
}  // namespace core

namespace trev {

// Hours written hh.mm as a fraction of a day: (Int(h) + (h - Int(h)) / 0.6) / 24.
double StundenWert(float stunden);

void LeereSystemSatz(SystemSatz& s);
// One system from the reader's position (a collection file holds several in a row).
void LiesSystemSatz(SystemSatz& s, core::TextReader& r);
// The same through the reader's account: a text with control characters or a number no field
// can hold leaves the field as it was and is counted.
void LiesSystemSatz(SystemSatz& s, core::Lesebericht& b);
// The most bytes of one system: its 168 lines, a formula at most 4096 characters.
inline constexpr std::size_t kSystemGrenze = 168 * 4096;
// The 168 lines of one system. Texts that would not read back whole lose the offending
// characters: a comma in a plain item, a double quote or line break in a quoted one become
// blanks. `SystemZeilen` says which fields it had to change (empty when none).
void SchreibSystemSatz(const SystemSatz& s, core::TextWriter& w);
std::vector<std::string> SystemZeilen(const SystemSatz& s);
std::vector<std::string> UnlesbareTexte(const SystemSatz& s);

// A stop-set name: ".STP" appended when it holds no ".".
std::string StopDateiname(const std::string& name);
// Reads the set into the record (missing file: unchanged); false when there is no file.
bool LiesStopdatei(const std::string& name, SystemSatz& s);
void SchreibStopdatei(const std::string& name, const SystemSatz& s);
std::vector<std::string> StopZeilen(const SystemSatz& s);
// Copies kinds 1..10 of both sides, slippage, its mode, delay, price letter and the stop times.
void UebernimmStops(const SystemSatz& quelle, SystemSatz& ziel);
// The stop times of one side from kinds 6 and 7.
void SetzeStopZeiten(SystemSatz& s, int seite);

// The letters of "CHLVMBA12345" whose position in the 12-character use text holds "1",
// blank-padded to 12.
std::string FeldbuchstabenAus(const std::string& feldnutzung);

}  // namespace trev
