/*
 * Maps the kind number of a request to one name field of the security record and walks the
 * securities upward from number 1 until that field matches, going on, when a bar length is asked
 * for, until the match has it too.
 */
#include "exchange/security_search.h"

#include "core/runtime/cp1252.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_quote_file.h"

namespace tix {

namespace {

const std::string* suchewp_feld(const WPSatz& s, int16_t art)
{
    switch (art) {
    case 0: return &s.TenforeAlias;
    case 1: return &s.Ticker;
    case 2: return &s.BisTicker;
    case 3: return &s.TenforeTicker;
    case 4: return &s.SatQuoteTicker;
    case 5: return &s.LorbaneTicker;
    case 6: return &s.Bezeichnung;
    case 7: return &s.Nickname;
    case 9: return &s.BisTransTicker;
    default: return nullptr;
    }
}

}  // namespace

int16_t SucheWP(int16_t art, const std::string& name, int16_t minuten, int16_t& intervall)
{
    intervall = 0;
    // Both sides upper-cased: a name given in small letters finds its security too.
    const std::string gesucht = core::Cp1252Upper(name);
    for (int16_t wp = 1; wp <= WPAnzahl[0] && wp < static_cast<int>(WPTabelle.size()); ++wp) {
        const std::string* feld = suchewp_feld(WPTabelle[wp], art);
        // Just the stored field loses its trailing blanks, so a name given with blanks behind it
        // finds nothing, while an empty name finds the first security whose field is blank.
        if (!feld || core::Cp1252Upper(core::RTrim(*feld)) != gesucht) continue;
        if (minuten == 0) return wp;
        for (int16_t t = 1; t <= 3; ++t) {
            const auto& tabelle = IntervallTabelle[t];
            if (wp < static_cast<int>(tabelle.size()) && tabelle[wp].IntervallMinuten == minuten) {
                intervall = t;
                return wp;
            }
        }
    }
    return 0;
}

}  // namespace tix
