/*
 * Builds the quote table dump as text lines: it lets the optional hook refill Bereiche, adds one
 * heading line and then one line per chart window with a security. Values are read through a
 * bounds check, so a table smaller than the windows need gives zeros.
 */
#include "datawindows/quotetools/quote_dump.h"

#include "charts/chart_record.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::function<void()> DumpBereichstabelle;

std::vector<std::string> MachDump()
{
    std::vector<std::string> zeilen;
    core::Quiet([] {
        if (DumpBereichstabelle) DumpBereichstabelle();
    });
    zeilen.push_back("Ticker     I1      I2      I3      I4      I5      I6      CL      HI      LO      VOL     ME      "
                     "BID     ASK     G1      G2      G3      G4      G5      G6");
    auto wert = [](int16_t w, int r) -> float {
        const auto sw = static_cast<std::size_t>(w), sr = static_cast<std::size_t>(r);
        return sw < Bereiche.size() && sr < Bereiche[sw].size() ? Bereiche[sw][sr] : 0.0f;
    };
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        const int16_t wp = ChartFenster[static_cast<std::size_t>(w)].WP;
        if (wp < 1) continue;
        // The line is added only after its last value, so an error while building it drops this
        // one window's line and the others still appear.
        core::Quiet([&] {
            std::string z = core::Str(w) + (static_cast<std::size_t>(wp) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(wp)] : "") + " ";
            for (int r = 13; r <= 20; ++r) z += " " + KursR8S(wert(w, r));
            for (int r = 1; r <= 12; ++r) z += " " + KursR8S(wert(w, r));
            zeilen.push_back(z);
        });
    }
    return zeilen;
}

}  // namespace tix
