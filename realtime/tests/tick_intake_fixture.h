// Fixture of the quote-intake tests: securities with small rings on disk, the intake's globals
// at their start values, feed-index helpers and quote blocks as the feed adapter sends them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formats/puffer_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/tick_intake.h"
#include "realtime/tick_protocol.h"

namespace tick_intake_testing {

using formats::PufferSatz;

// Volumen is the day's running total, not the size of one trade, so successive quotes of a test
// need rising values to give ticks with a volume of their own.
inline PufferSatz Kurs(float last, float volumen, float bid = 0, float ask = 0, float handel = 0)
{
    PufferSatz p;
    p.Letzter = last;
    p.Volumen = volumen;
    p.Geld = bid;
    p.Brief = ask;
    p.Tradevolumen = handel;
    // The low has its own marker for "none"; a 0 here would be a price.
    p.Tief = formats::kPufferTiefLeer;
    return p;
}

// A copy-data block of records (or of raw bytes) with its own storage.
struct Block {
    // kopie.daten points into this vector, so the bytes must neither grow nor move once fertig has
    // run.
    std::vector<uint8_t> bytes;
    tix::KopieBlock kopie;
    Block(const std::vector<PufferSatz>& saetze, uint32_t dwData)
    {
        for (const auto& s : saetze) {
            const auto b = formats::PackPufferSatz(s);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        fertig(dwData);
    }
    Block(std::vector<uint8_t> roh, uint32_t dwData) : bytes(std::move(roh)) { fertig(dwData); }
    // Runs last in both constructors, when bytes has its final size: two records of 48 bytes give
    // cbData 96.
    void fertig(uint32_t dwData)
    {
        kopie.dwData = dwData;
        kopie.cbData = static_cast<uint32_t>(bytes.size());
        kopie.daten = std::span<const uint8_t>(bytes.data(), bytes.size());
    }
    // A copy would carry a span that still points at the storage of the first object.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    const tix::KopieBlock* k() const { return &kopie; }
};

// The intake keeps its state in globals that outlive a test, so this runs before and after each
// one. Tests that loop over cases call it again between cases and must then dimension the tables
// anew.
inline void IntakeStartwerte()
{
    // The resets come first and the settings after them, so that the values below are the ones
    // that hold.
    tix::ResetIntakeGlobals();
    tix::ResetTickIntake();
    tix::ResetTickprotokoll();
    tix::NeuWP.clear();
    tix::Datenquelle = 4;
    tix::AlleTicksMerken = 1;
    tix::TonJederHandel = 0;
    tix::ServerModus = 0;
    // With 0 here and no bus set below, a block is stored but no request goes out to the adapter.
    tix::AbrufInit = 0;
    tix::TCPKursServerAn = 0;
    tix::DDEServerAn = 0;
    tix::HaplProtDatei = 0;
    tix::SprachStatus = 0;
    tix::SpracheSagen = nullptr;
    tix::Entwicklermodus[0] = 0;
    tix::TickprotAn = 0;
    tix::SetzeFensterBus(nullptr);
}

// Sets up the tables and gives short access to what the intake leaves behind: the live row, the
// bars in progress, the stored ticks, the bid/ask file and the log.
class IntakeTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        IntakeStartwerte();
        tix::DimensioniereWPTabellen(40);
        // Feed indices 0 to 39 exist but lead to no security until Wertpapier links one.
        tix::DimensioniereFeedIndex(40);
    }
    void TearDown() override
    {
        IntakeStartwerte();
        QuoteFolderTest::TearDown();
    }

    // A security fed by feed index f (the first of its entry).
    int16_t Wertpapier(const std::string& name, int16_t f, const vxtest::Geometrie& g = {})
    {
        const int16_t wp = NeuesWertpapier(name, g);
        tix::WPTabelle[static_cast<size_t>(wp)].Bezeichnung = name + " AG";
        // The link is kept both ways, index to security and security to index. Positive numbers
        // mean that the index feeds one security; a shared index is marked with negative ones,
        // which the tests set themselves.
        tix::FeedIndexWP[static_cast<size_t>(f)] = wp;
        tix::BisAlias[static_cast<size_t>(wp)] = f;
        return wp;
    }
    // The fixture's today, a Tuesday, at a time of day; the clock held there.
    static constexpr double kDienstag = 45356.0;
    // Days with the time as fraction: um(9, 30) is 45356 + 34200 / 86400, about 45356.3958.
    static double um(int h, int m, double sek = 0) { return kDienstag + (h * 3600.0 + m * 60.0 + sek) / 86400.0; }
    static void jetzt(double t) { core::clock::SetFixed(t, 1000000); }
    // Rings that hold a week of each interval.
    static vxtest::Geometrie wochenRinge()
    {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        return g;
    }
    // W, Z and B return references into the global tables, so a test can change a setting through
    // them and the next quote meets it.
    static tix::WPSatz& W(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }
    static tix::KurszeileSatz& Z(int16_t wp) { return tix::KurszeilenTabelle[static_cast<size_t>(wp)]; }
    static tix::AktBalkenSatz& B(int k, int16_t wp) { return tix::AktBalken[k][static_cast<size_t>(wp)]; }
    // Records count from 1, so Tick(wp, 1) is the oldest one of a fresh ring.
    static tix::TickSatz Tick(int16_t wp, int32_t satz)
    {
        tix::TickSatz t;
        tix::lies_trade2(wp, satz, t);
        return t;
    }
    // Reads the file itself. Records have 16 bytes and count from 1, so record 2 starts at byte
    // 16. The record must already have been written, as the position is not checked against the
    // file's size.
    tix::BidAskSatz BidAsk(int16_t wp, int32_t satz) const
    {
        const std::string ordner = tix::WPOrdner[static_cast<size_t>(wp)];
        // WPOrdner holds the path with the test folder in front, while readFile takes names
        // relative to that folder, so the front part is cut off.
        const std::string alles = readFile(ordner.substr(folder().size()) + "/trades.bi2");
        const auto* p = reinterpret_cast<const uint8_t*>(alles.data()) + (satz - 1) * 16;
        return tix::UnpackBidAskSatz(std::span<const uint8_t>(p, 16));
    }
    bool LogHat(const std::string& text) const
    {
        for (const auto& l : logLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The low part of dwData is the feed index. The temporary block lives until the end of the
    // statement, hence during the whole call.
    static void Einzeln(const PufferSatz& p, int16_t f) { tix::tick_empfang(Block({p}, 0x10000u + f).k()); }
};

}  // namespace tick_intake_testing
