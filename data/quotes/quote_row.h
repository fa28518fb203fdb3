// The live quote row of each security and the bar being built per interval: the state the
// quote intake keeps between the feed and everything that shows or stores quotes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tix {

struct KurszeileSatz {
    float Last = 0;
    float BalkenVol = 0;
    float LVol = 0;
    float GVol = 0;
    float LeerZaehler = 0;
    float GleichVol = 0;
    float Bid = 0;
    float Ask = 0;
    float Reserve = 0;
    float BidVol = 0;
    float AskVol = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    int16_t Trend = 0;
    int16_t Sprungzaehler = 0;
    std::string UpDown;        // text(3)
    int32_t Zeitstempel = 0;   // seconds since midnight of the last write to QVM.rel
};

inline constexpr std::size_t kKurszeileBytes = 67;  // record of QVM.rel
void PackKurszeile(const KurszeileSatz& z, std::span<uint8_t> out);
KurszeileSatz UnpackKurszeile(std::span<const uint8_t> in);

struct AktBalkenSatz {
    float High = 0;       // 0 = none yet
    float Low = 0;        // 999999 = none yet
    float VorHigh = 0;
    float VorLow = 0;
    float Open = 0;       // 0 = none yet
    // GVol less the volume the bar has taken; in double, since a day volume past 2^24 leaves a
    // float no room for the odd units of a bar's volume.
    double StartGVol = 0;
    float VorOpen = 0;
    float Schluss = 0;    // the last price the bar took, 0 = none yet; its close
    // The times of the ticks that gave Open and Schluss, 0 when not known. A run whose clock was
    // set back stores ticks older than those the bar holds: open and close go by tick time.
    double OpenZeit = 0;
    double SchlussZeit = 0;
    // A tick of the bar carried a volume of its own from the feed. A live row without day
    // volume then means only that no quote came since the start, not an instrument without
    // volume, whose bars are weighted by their length.
    bool MitVolumen = false;
};

// Takes the tick of price p stamped at t (0: not known, taken as the newest) into the bar: high
// and low, the open when none is there or the tick is older than the open's, the close unless
// the close's tick is newer. Ticks of one stamp count in the order they come.
void NimmTickInBalken(AktBalkenSatz& b, float p, double t);

// Index [security] and [interval 1..3][security]; row 0 stays empty.
extern std::vector<KurszeileSatz> KurszeilenTabelle;
extern std::array<std::vector<AktBalkenSatz>, 4> AktBalken;

void DimensioniereKurszeilen(int16_t bound);
void ResetKurszeilen();

}  // namespace tix
