// The developer's timing test of the tick writers: single ticks against blocks, into one
// security and in turn into a range of them.
#include "realtime/tick_intake.h"

#include "core/list_control.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"

#include <array>

namespace tix {

void tick_benchmark(int16_t n, ListControl& liste, int16_t erster, int16_t letzter)
{
    const TickSatz einzeln{};
    std::array<TickSatz, 101> block{};
    for (auto& t : block) t.Volumen = 1.0f;
    // The writer takes the block's ticks 1..n; element 0 is not handed over.
    const std::span<const TickSatz> bloecke(block.data() + 1, 100);
    const int16_t anzahl = n < 0 ? int16_t{0} : (n > 100 ? int16_t{100} : n);

    const auto messen = [&](const std::string& text, const std::function<void(int16_t)>& schreiben, bool imKreis) {
        core::Quiet([&] {
            const uint32_t t = core::clock::TickCount();
            int16_t k = static_cast<int16_t>(erster - 1);
            for (int i = 0; i < 10000; ++i) {
                if (imKreis) {
                    k = static_cast<int16_t>(k + 1);
                    if (k > letzter) k = erster;
                } else {
                    k = erster;
                }
                if (k >= 1 && k <= WPAnzahl[0]) schreiben(k);
            }
            const uint32_t dauer = core::clock::TickCount() - t;
            liste.add(text + core::Str(static_cast<int32_t>(dauer)));
        });
    };
    messen("10000 mal 1 WP", [&](int16_t k) { schreib_trade2(k, einzeln); }, false);
    messen("10000 mal im Kreis", [&](int16_t k) { schreib_trade2(k, einzeln); }, true);
    messen("10000a100 mal 1 WP", [&](int16_t k) { schreib_trade2block(k, anzahl, bloecke); }, false);
    messen("10000a100 mal im Kreis", [&](int16_t k) { schreib_trade2block(k, anzahl, bloecke); }, true);
}

}  // namespace tix
