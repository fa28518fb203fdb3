/*
 * Copies a tick buffer held in memory over one security's ring file, the tick ring or the bid/ask
 * ring. Full groups of 100 entries are packed into one block and written together, then the
 * remainder goes out record by record through a second handle on the same path. Errors pass to the
 * caller, so blocks written before a failure stay in the file.
 */
#include "data/quotes/tick_buffer.h"

#include <algorithm>
#include <array>

#include "core/file_helpers.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

// The destructor also runs when a write or the capacity check raises, so the wait cursor cannot
// stay behind.
struct tb_MausGuard {
    tb_MausGuard() { MausWarten(); }
    ~tb_MausGuard() { MausNormal(); }
};

}  // namespace

void SGPuffer(int16_t wp, const std::vector<TickSatz>& puffer, int16_t bidask, QLabel* bild, int16_t anzeigen,
              int16_t schnell)
{
    const uint32_t t0 = core::clock::TickCount();
    tb_MausGuard maus;
    const std::string pfad = bidask == 1 ? BidAskDateiName(wp) : TickDateiName(wp);
    if (bidask != 1) TickSucheVergessen(wp);
    // Entry 0 is never written, since ring records count from 1. The signed cast turns an empty
    // buffer into -1, so neither loop runs.
    const int64_t obergrenze = static_cast<int64_t>(puffer.size()) - 1;
    // Writing more than the ring holds would lengthen the file past its capacity.
    if (obergrenze > WPTabelle[static_cast<size_t>(wp)].TickKapazitaet) core::raiseError(63);
    core::RecordFile datei(pfad, kTickBlockBytes);
    // Whole blocks only; the entries of a last partial block go out one record at a time.
    const int32_t bloecke = obergrenze > 0 ? static_cast<int32_t>(obergrenze / 100) : 0;
    // At most about 20 marks: 400 blocks give a step of 20. For 7 blocks the quotient rounds to 0,
    // and the minimum of 1 keeps the modulo below from dividing by zero.
    const int32_t schritt = std::max<int32_t>(1, core::CLng(bloecke / 20.0));
    if (anzeigen) TickFortschrittLeeren(bild);

    std::array<uint8_t, kTickBlockBytes> block{};
    const auto pack = [&](int64_t eintrag, std::span<uint8_t> out) {
        const TickSatz& t = puffer[static_cast<size_t>(eintrag)];
        if (bidask == 1) PackBidAskSatz(AlsBidAsk(t), out);
        else PackTickSatz(t, out);
    };
    for (int32_t b = 1; b <= bloecke; ++b) {
        if (anzeigen && b % schritt == 0) {
            TickFortschrittMarke(bild, b, bloecke);
            core::PumpEvents();
        }
        // Block 3 starts at entry 201.
        const int64_t erster = static_cast<int64_t>(b - 1) * 100 + 1;
        if (schnell) {
            for (int i = 0; i < 100; ++i)
                pack(erster + i, std::span<uint8_t>(block).subspan(static_cast<size_t>(i) * kTickSatzBytes, kTickSatzBytes));
        } else {
            for (int i = 0; i < 100; ++i) {
                std::array<uint8_t, kTickSatzBytes> rec{};
                pack(erster + i, rec);
                std::copy(rec.begin(), rec.end(), block.begin() + static_cast<std::ptrdiff_t>(i) * kTickSatzBytes);
            }
        }
        datei.write(b, block);
    }
    // With 250 entries, two blocks cover 1 to 200 and this loop writes 201 to 250.
    if (obergrenze > static_cast<int64_t>(bloecke) * 100) {
        core::RecordFile einzeln(pfad, kTickSatzBytes);
        for (int64_t j = static_cast<int64_t>(bloecke) * 100 + 1; j <= obergrenze; ++j) {
            std::array<uint8_t, kTickSatzBytes> rec{};
            pack(j, rec);
            einzeln.write(j, rec);
        }
    }
    if (anzeigen) TickFortschrittLeeren(bild);
    const double sekunden = static_cast<int32_t>(core::clock::TickCount() - t0) / 1000.0;
    Padd2("SGPuffer" + core::Str(static_cast<float>(sekunden)) + "sec");
}

}  // namespace tix
