/*
 * Builds and clears the quote storage that tests and screenshot tools work on. NeuesWertpapier
 * enters a security and writes zero-filled ring files that match its table entries, the ToolOrdner
 * methods build on it to add a name and prices, and LadeWertpapiere instead reads folders that
 * exist already. The tables are program-wide, so SetUp and TearDown both clear them to keep one
 * test's securities out of the next.
 */
#include "data/testing/quote_folder_test.h"
#include <array>
#include <cmath>
#include "core/runtime/record_file.h"
#include "data/quotes/quote_row.h"

#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/pane_split.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/folder_reader.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace vxtest {

void ResetQuoteStorage()
{
    tix::ResetWertpapiere();
    tix::ResetZeitraster();
    tix::ResetTickAverages();
    tix::ResetServerExchange();
    tix::ResetLastPrices();
    tix::ResetTickPuffer();
    tix::SchliesseTickRinge();
    tix::ResetYSkalen();
    tix::ResetSortierung();
    tix::ResetAktienordner();
    tix::ResetFolderReader();
}

void LadeWertpapiere(const std::string& programmordner, const std::vector<std::string>& namen)
{
    core::fs::ChangeFolder(programmordner);
    tix::DimensioniereWPTabellen(static_cast<int16_t>(namen.size() + 10));
    tix::WPAnzahl[0] = static_cast<int16_t>(namen.size());
    std::string ordner = programmordner;
    if (!ordner.empty() && ordner.back() != '/') ordner += '/';
    for (size_t i = 0; i < namen.size(); ++i) {
        // The folder must be entered before LiesOrdner, which is given nothing but the number.
        tix::WPOrdner[i + 1] = ordner + namen[i];
        tix::LiesOrdner(static_cast<int16_t>(i + 1));
    }
}

void QuoteFolderTest::SetUp()
{
    ProgramFolderTest::SetUp();
    ResetQuoteStorage();
}

void QuoteFolderTest::TearDown()
{
    // Reverse order of SetUp: the tick rings are closed while the base fixture is still set up.
    ResetQuoteStorage();
    ProgramFolderTest::TearDown();
}

int16_t QuoteFolderTest::NeuesWertpapier(const std::string& name, const Geometrie& g)
{
    using namespace tix;
    const int16_t wp = static_cast<int16_t>(WPAnzahl[0] + 1);
    // Growth goes ten past the need: the first security dimensions to 11, the twelfth to 22. It
    // must come before the references below are taken, since it can move the tables.
    if (wp > WPAnzahl[1]) DimensioniereWPTabellen(static_cast<int16_t>(wp + 10));
    WPAnzahl[0] = wp;

    const std::string ordner = folder() + name;
    core::fs::MakeDirs(ordner);
    WPOrdner[wp] = ordner;
    WPTicker[wp] = name;
    WPSatz& s = WPTabelle[wp];
    s = WPSatz{};
    s.Art = g.art;
    s.Ticker = name;
    s.Nickname = name;
    s.StartMinuten = g.startMinuten;
    s.DauerMinuten = g.dauerMinuten;
    s.TickKapazitaet = g.tickKapazitaet;
    s.BidAskMerken = g.bidAsk;

    const double tag = g.basisTag != 0 ? g.basisTag : kMontag;
    for (int k = 1; k <= 3; ++k) {
        IntervallSatz& iv = IntervallTabelle[k][wp];
        iv.IntervallMinuten = g.minuten[k];
        // Whole bars only. With the defaults interval 1 gets 480 / 60 = 8 bars a day and, over 5
        // days, 40 slots; a bar length of 0 gives 0 bars and an empty file instead of a division
        // by zero.
        iv.BarsJeTag = static_cast<int16_t>(g.minuten[k] > 0 ? g.dauerMinuten / g.minuten[k] : 0);
        iv.Kapazitaet = g.tage[k] * iv.BarsJeTag;
        iv.Zeiger = 1;
        // Day number plus session start as a fraction: 540 minutes on 45348 give 45348.375.
        iv.Basis = tag + g.startMinuten / 1440.0;
        iv.Checkpoint = tag;
        iv.BasisWochentag = static_cast<int16_t>(core::Weekday(tag));
        if (g.art != wpart::Extern)
            core::fs::ReplaceFile(KursDateiName(wp, static_cast<int16_t>(k)),
                                  std::string(static_cast<size_t>(iv.Kapazitaet) * kKursSatzBytes, '\0'));
    }
    if (g.art != wpart::Extern) {
        const std::string ticks(static_cast<size_t>(g.tickKapazitaet) * kTickSatzBytes, '\0');
        core::fs::ReplaceFile(TickDateiName(wp), ticks);
        if (g.bidAsk) core::fs::ReplaceFile(BidAskDateiName(wp), ticks);
    }
    return wp;
}

}  // namespace vxtest

namespace vxtest {

int16_t ToolOrdner::Wertpapier(const std::string& name, const std::string& bezeichnung, Geometrie g)
{
    // g is a copy, so the caller's lengths stay as they are. An eight-hour session then has 480,
    // 32 and 8 bars a day.
    g.minuten[1] = 1;
    g.minuten[2] = 15;
    g.minuten[3] = 60;
    const int16_t wp = NeuesWertpapier(name, g);
    tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = bezeichnung;
    return wp;
}

int16_t ToolOrdner::WertpapierMitKursen(const std::string& name, const std::string& bezeichnung)
{
    Geometrie g;
    g.basisTag = 45350.0;
    const int16_t wp = Wertpapier(name, bezeichnung, g);
    float letzter = 0;
    for (int16_t k = 1; k <= 3; ++k) {
        const int32_t kap = tix::RingZustand(k, wp).Kapazitaet;
        core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes);
        // With the default history the rings have 2400, 160 and 80 slots, of which 2360, 120 and
        // 40 are written. The term 10 * wp sets the securities apart in price, and k stretches the
        // wave for the higher intervals.
        for (int32_t s = 1; s <= kap - 40; ++s) {
            tix::KursSatz b;
            b.Last = 100 + 10 * wp + 5 * std::sin(s / (7.0f * k)) + 0.01f * s;
            b.High = b.Last + 0.6f;
            b.Low = b.Last - 0.6f;
            b.Open = b.Last - 0.2f;
            b.IntVol = static_cast<float>(100 + s % 50);
            std::array<uint8_t, tix::kKursSatzBytes> bytes{};
            tix::PackKursSatz(b, bytes);
            f.write(s, bytes);
            letzter = b.Last;
        }
    }
    if (static_cast<std::size_t>(wp) < tix::KurszeilenTabelle.size()) {
        // letzter now comes from interval 3, the final pass of the loop: about 115.1 for security
        // 1.
        auto& z = tix::KurszeilenTabelle[static_cast<std::size_t>(wp)];
        z.Last = letzter;
        z.Bid = letzter - 0.5f;
        z.Ask = letzter + 0.5f;
        z.High = letzter + 2;
        z.Low = letzter - 2;
    }
    return wp;
}

}  // namespace vxtest
