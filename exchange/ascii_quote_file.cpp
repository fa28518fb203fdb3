/*
 * Builds the header line of feed tickers and maps value letter numbers to bar fields.
 */
#include "exchange/ascii_quote_file.h"

#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::string AscTickerZeile(const WPSatz& s, int anzahl)
{
    // The null entry still takes its place, so the line keeps an empty field there: "a;b;c;;e;f".
    const std::string* felder[6] = {&s.BisTicker, &s.TenforeTicker, &s.SatQuoteTicker, nullptr,
                                    &s.LorbaneTicker, &s.BisTransTicker};
    std::string zeile = "'@";
    for (int i = 0; i < anzahl && i < 6; ++i) {
        if (i > 0) zeile += ";";
        if (felder[i]) zeile += core::RTrim(*felder[i]);
    }
    return zeile;
}


float& AscBarFeld(KursSatz& bar, int j)
{
    switch (j) {
    case bC: return bar.Last;
    case bV: return bar.IntVol;
    case bM: return bar.Open;
    case bH: return bar.High;
    case bL: return bar.Low;
    case bB: return bar.Bid;
    case bA: return bar.Ask;
    case b1: return bar.G1;
    case b2: return bar.G2;
    case b3: return bar.G3;
    case b4: return bar.G4;
    default: return bar.G5;
    }
}

// Casting const away only reuses the switch above; the result is a copy, so the bar stays
// unchanged.
float AscBarFeld(const KursSatz& bar, int j) { return AscBarFeld(const_cast<KursSatz&>(bar), j); }

}  // namespace tix
