// Ticks found by time, tick ranges, the in-memory copy of a whole tick ring (TickPuffer) and the
// day's open, high and low of the live quote rows from today's ticks and minute bars.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"

class QLabel;

namespace core {
struct FileStamp;
}

namespace tix {

// A whole trades.re2 or trades.bi2 in memory, entries 1..blocks*100 (entry 0 is never filled).
// Both records have the same layout: an entry of trades.bi2 keeps Bid in Kurs and Ask in Volumen.
extern std::vector<TickSatz> TickPuffer;
BidAskSatz AlsBidAsk(const TickSatz& eintrag);
TickSatz AusBidAsk(const BidAskSatz& bidask);

// modus 0: the first tick after zeit; 2: the first tick at or after zeit; any other (1): the
// last tick at or before zeit. satznr 0 = none (tick is then empty). A zeit equal to the
// newest tick's answers the newest tick in every modus.
void suche_tick(int16_t wp, double zeit, int16_t modus, int32_t& satznr, TickSatz& tick);
// suche_tick modus 1, which on the same open ring also finds the answer of modus 2 at zeit and
// keeps it for the next LiesTicks of the security from zeit, while the ring stays unchanged.
void suche_tick_mit_folgendem(int16_t wp, double zeit, int32_t& satznr, TickSatz& tick);
// Drops what suche_tick_mit_folgendem kept, of one security or (0) of all: a ring was rewritten.
void TickSucheVergessen(int16_t wp = 0);

// Each tick from von to bis (same day, both included) in ring order; none when the day has no
// ticks there or the security is external. Errors reach the caller.
void JeTickImBereich(int16_t wp, double von, double bis, const std::function<void(const TickSatz&)>& fn);

// Ticks from von to bis (same day, both included): lowest, highest, first and last price and
// the rounded volume sum of the priced ticks; all 0 when the day has no ticks there, tief 999999
// and hoch -999999 when none of the range's ticks had a price.
void LiesTicks(int16_t wp, double von, double bis, float& tief, float& hoch, float& erster,
               float& letzter, int32_t& volumen);

// Reads trades.bi2 (datei 1) or trades.re2 of the security, or the file dateiname when not
// empty, into puffer; entry start + 1 gets record 1, wrapping after the ring capacity. ende is
// the last entry written. bild (may be null) shows a progress bar when fortschritt is not 0.
// Rings whose capacity is not a multiple of 100 are refused (logged, empty buffer).
void lies_tickpuffer(int16_t wp, std::vector<TickSatz>& puffer, int16_t datei, QLabel* bild,
                     int16_t fortschritt, int32_t start, const std::string& dateiname, int32_t& ende,
                     int16_t schnell);

// The bars of one interval from the bar of von to the bar of bis. Outputs keep their values
// when von lies before the ring. Errors reach the caller.
void HiLoAusKursen(int16_t wp, double von, double bis, float& tief, float& hoch, float& letzter,
                   float& erster, int16_t intervall);
void HiLoTagMinuten();
// The day's open, high and low of every live quote row from today's ticks and minute bars. What
// MerkeTagesspanne kept of a security in the start's pass over its rings serves instead of
// reading them again, while it still gives the same figures.
void LiesHilo();
// In the pass over wp's rings: what LiesHilo will read of them, kept until it runs.
void MerkeTagesspanne(int16_t wp);
void VergissTagesspannen();
// A tick stored into slot satz of wp's ring, and a bar into slot of interval k, with the file's
// stamp after the write: what MerkeTagesspanne kept takes them in.
void TagesspanneTick(int16_t wp, int32_t satz, const TickSatz& t, const core::FileStamp& stempel);
void TagesspanneKurs(int16_t wp, int16_t k, int32_t slot, const KursSatz& bar, const core::FileStamp& stempel);
// Logs "Falsch ..." for every bar file whose length does not match its ring capacity.
void pruef_kursdateien();

// Progress bar of the tick buffer reader and writer in a picture label (null draws nothing):
// cleared, then filled red from the left up to block of bloecke.
void TickFortschrittLeeren(QLabel* bild);
void TickFortschrittMarke(QLabel* bild, int32_t block, int32_t bloecke);

void ResetTickPuffer();

}  // namespace tix
