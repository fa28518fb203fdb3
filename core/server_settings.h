// The servers the program asks over the network: the time servers of the clock synchronisation
// and the web server of the update search. None is built in; the settings dialog sets them and
// internet.ini in the program folder keeps them, one "Name=Wert" line each, under their names.
#pragma once
#include <array>
#include <string>

namespace tix {

// The time server asked next, and the alternatives 1..3 a failed request rotates through.
extern std::string ZeitServer;
extern std::array<std::string, 4> ZeitServerListe;
// Base address (scheme and host) of the web server for update files.
extern std::string UpdateServer;

// The file's name in the program folder.
inline constexpr const char* kServerDatei = "internet.ini";

// Reads the file when it is there; names it does not hold keep their values.
void LiesServerEinstellungen();
// Replaces the file with the values in memory.
void SchreibServerEinstellungen();
// An update server must be an http or https address; "" (none) is allowed too.
bool UpdateServerGueltig(const std::string& adresse);

void ResetServerEinstellungen();

}  // namespace tix
