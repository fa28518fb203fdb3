// The block intake's statistics: the status line of every tenth block and the history of
// decoded records per second that the buffer viewer draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hapl {

// The intake rate history: ring slots 1..1000 in use (slot 0 stays empty), newest at RatenPos.
struct Ratenverlauf {
    std::vector<float> Ratenring = std::vector<float>(1001);
    std::vector<std::string> Ratenzeiten = std::vector<std::string>(1001);
    int32_t RatenPos = 0, RatenAnzahl = 0;
    float RatenMax = 0;
};

// One rate mark at jetzt (seconds since midnight) with the decoder's seen count: adds the rate
// since the previous mark, then moves the mark. The positions run 1..1000 and wrap to 1, so the
// viewer's bars (positions 1..1000) always show the newest entries.
void RatenMarke(Ratenverlauf& r, double& marke, int32_t& gesehenMarke, double jetzt, int32_t gesehen,
                const std::string& zeit);

struct BlockZaehler {
    int32_t Bloecke = 0, Gesendet = 0, Nachschub = 0, Dekodierzeit = 0, Sendezeit = 0;
    uint32_t vergangen = 0;  // ms since start
    int32_t found = 0, seen = 0, Relinks = 0, TiefeGespeichert = 0, TiefeGesendet = 0;
};
// The status line under the main form's buttons.
std::string BlockStatistikText(const BlockZaehler& z);

}  // namespace hapl
