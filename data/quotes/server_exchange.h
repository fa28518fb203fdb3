// The exchange files of server mode (QVP.rel, QVM.rel, QVS.rel) and the client that follows them.
// The server writes them in its program folder, a record first and then its change counter;
// a client reads them from ServerOrdner (stockfolders/sort_order.h) and takes over only what
// fits its own tables.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tix {

// Not 0 = every exchange file is closed after each write or read ("C/S Close"); 1 at start.
extern int16_t ZeigerSchliessen;
// One change counter per security and kind (3 characters per security, codes 0..255).
extern std::string ClientStatusText;

// Record of QVP.rel (22 bytes): the ring pointers of one security.
struct ZeigerSatz {
    int32_t Zeit = 0;                 // seconds since midnight of the last update
    int16_t Art = 0;                  // 1 tick pointer, 2 bar pointer
    std::array<int32_t, 4> Zeiger{};  // [1..3] ring pointers of the bar intervals
    int32_t TickZeiger = 0;
};
inline constexpr std::size_t kZeigerSatzBytes = 22;
void PackZeigerSatz(const ZeigerSatz& z, std::span<uint8_t> out);
ZeigerSatz UnpackZeigerSatz(std::span<const uint8_t> in);

// The server's pointer record per security, index = security number.
extern std::vector<ZeigerSatz> ClientZeiger;

// Server side; all do nothing unless ServerModus is 1. Errors are logged and passed over.
void TptrUpdate(int16_t wp);
void KptrUpdate(int16_t intervall, int16_t wp);
void MerkUpdate(int16_t wp);
void MerkStringUpdate(int16_t wp, int16_t k);

// Builds the counter table with every counter 0 for the current number of securities (the
// loader after counting them, the security dialog after adding or removing one).
void ClientStatusNeu();

// Client side: the securities one poll took over.
struct ClientAbgleichErgebnis {
    bool geaendert = false;            // the counter text differed from the previous poll's
    std::vector<int16_t> kurszeilen;   // live rows read from QVM.rel
    std::vector<int16_t> zeiger;       // pointer records read from QVP.rel
};
// One poll: reads QVS.rel (3 bytes per own security) into ClientStatusText and, for every
// counter that moved since the previous poll, the security's record of QVM.rel or QVP.rel.
// Counters that never moved are never read. A missing QVS.rel finds nothing; a server folder
// that cannot be reached or a failing record read raises a RuntimeError (a failed record read
// repeats the poll in full next time).
ClientAbgleichErgebnis ClientAbgleich();

// Closes every open exchange file (the exit).
void ExchangeDateienSchliessen();

void ResetServerExchange();

}  // namespace tix
