// The lines the intake republishes for the quote servers: one ';'-separated quote line per
// quote (TCP quote server, DDE item DDEKURS) and one depth line per depth record (DDEKURSMT).
#pragma once
#include "formats/mtiefe_satz.h"
#include "formats/puffer_satz.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// ziel 1 = TCP quote server, 2 = DDE.
void kurs_weiterreichen(const formats::PufferSatz& satz, int16_t s, int16_t ziel);
void mt_zeile(const formats::MTiefeSatz& satz, int16_t s);

// The lines as they would be published; empty when the security's chosen ticker gives none
// (kurs_weiterreichen then publishes nothing). zeit is the time of day stamped on quote lines.
std::string KursZeile(const formats::PufferSatz& satz, int16_t s, int16_t tickerArt, double zeit);
std::string MTZeile(const formats::MTiefeSatz& satz, int16_t s, int16_t tickerArt);

// The text of ticker mode art (0..7, 9) of security s, trailing blanks removed; "" for other
// modes. Raises error 9 for a security outside the table.
std::string ServerTicker(int16_t s, int16_t art);

// The TCP quote server's ticker-table number of each security (0 = not in the table); the
// server fills it when it sends its table. Moves to the TCP quote server when it exists.
extern std::vector<int16_t> TabellenNr;

// Where the lines go: the caption of the TCP quote server's label DDEKURS, and the main
// window's DDE items DDEKURS and DDEKURSMT. Empty = nobody takes the line.
namespace server_hooks {
extern std::function<void(const std::string&)> TcpDDEKURS;
extern std::function<void(const std::string&)> DDEKURS;
extern std::function<void(const std::string&)> DDEKURSMT;
}  // namespace server_hooks

// Back to the start (tests).
void ResetServerLines();

}  // namespace tix
