// Creating, clearing, resizing and rebuilding the quote files of a security: zero-filled files,
// the tick ring copy that keeps the newest ticks, tick removal and the tick ring rebuilt from
// the 1-minute bars. Every whole-file rewrite goes to a temporary file beside the old one and
// is renamed over it when complete; none of these calls lets events run.
#pragma once
#include <cstdint>
#include <string>

class QLabel;

namespace tix {

// Replaces pfad by laenge zero bytes; laenge is 0 on return. Errors reach the caller.
void datei_anlegen(const std::string& pfad, int32_t& laenge);

// Zeroes kurs1..3.rel and trades.re2 of wp over their present lengths (trades.bi2 stays).
void kurse_loeschen(int16_t wp);

// Copies the tick ring (or its bid/ask twin) in quelle into ziel with the new capacity: the
// newest min(alt, neu) records in ring order end at record neueKapazitaet, older records stay
// empty. quelle == ziel resizes in place through trades.rex / trades.bix. Failing steps are
// logged "F:TradeCopy..." and nothing is replaced; true and neuerZeiger = neueKapazitaet only
// when the new file is in place (else neuerZeiger is left as it was).
bool TradeCopy(const std::string& quelle, const std::string& ziel, int32_t alteKapazitaet,
               int32_t alterZeiger, int32_t neueKapazitaet, int32_t& neuerZeiger);

// Removes anzahl ticks from ring position von (1 = the record after the newest tick, capacity =
// the newest), closes the gap, moves TickZeiger back to the newest non-empty record (0 when the
// ring is empty), then re-initialises the tick averages and logs "ResetGD <ms>".
void reset_gd(int16_t wp, int32_t von, int32_t anzahl);

// Rebuilds trades.re2 from the 1-minute bars (one tick per bar with volume, price Open, at most
// 8000, record 1 the oldest) and sets TickZeiger; trades.bi2 keeps its content. anzeige shows
// the folder while it runs (may be null). Failing steps are passed over without a log line.
void kurspuffer_aus_minuten(int16_t wp, QLabel* anzeige);

}  // namespace tix
