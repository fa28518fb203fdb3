// The stored master record stamm33.dat of a security (1819 bytes, layout 512): identity, feed
// tickers, ring state of the tick and bar files, the tick moving averages, the alarm limits and
// the session-zone table, packed little-endian without gaps. Only record 1 of the file is used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tix {

struct WPSatz;
struct IntervallSatz;
struct GDSatz;

inline constexpr std::size_t kStammSatzBytes = 1819;
inline constexpr int16_t kStammLayout = 512;

// Price-alarm limits of a security; only exactly 1 in AlarmAn switches the alarm on.
struct LimitSatz {
    float Zielkurs = 0;  // upper limit
    float Stopkurs = 0;  // lower limit
    int16_t AlarmAn = 0;
};

// Index = security number, 0..WPAnzahl[1]; row 0 stays empty.
extern std::vector<LimitSatz> LimitTabelle;
void DimensioniereLimits(int16_t bound);  // keeps existing entries
void ResetLimits();

// On only while "Alte Versionen sichern" saves all folders: stamm.dat is written as well.
extern int16_t AlteVersionenSichern;

// The record of one security in layout 512 as the writer stores it. Intervals are indexed 1..3,
// averages 1..5 (element 0 unused). The bars-per-day fields stay 0: the reader derives them.
std::vector<uint8_t> PackStammSatz(const WPSatz& wp, const IntervallSatz iv[4], const GDSatz gd[6],
                                   const LimitSatz& limit, float tagesVolumen);
// From the tables; the day volume of the live quote row wins over the stored one unless it is 0.
std::vector<uint8_t> PackStammSatz(int16_t wp);

// The stored values of a layout-512 record, as they stand (texts keep padding and NULs, full
// 32-bit ring values, StartMinuten rounded). A shorter input reads as zero-filled. Returns the
// record's layout number; the upgrade of older layouts and the derived values are the reader's.
int16_t UnpackStammSatz(std::span<const uint8_t> bytes, WPSatz& wp, IntervallSatz iv[4], GDSatz gd[6],
                        LimitSatz& limit);

// Writes the security's master record to <folder>/stamm33.dat (and stamm.dat while
// AlteVersionenSichern is on). Never in client mode; failures are logged, not raised.
void schreib_ordner(int16_t wp);

// Runs lauf with the master-record saves in it waiting to be flushed together at its end (see
// core::fs::DeferredReplaces); a save that cannot be completed then is logged as schreib_ordner
// logs a failed write, and keeps the previous record. With jeWertpapierEinmal a security saved in
// lauf is written once, after lauf, with its record as it then stands, however often lauf saved it.
void StammSicherungenGesammelt(const std::function<void()>& lauf, bool jeWertpapierEinmal = false);

}  // namespace tix
