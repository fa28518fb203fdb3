/*
 * Checks that a start's pass over a security's ring files opens each file as rarely as expected
 * and still yields what direct reads give, even when ticks or bars are stored or whole files
 * replaced midway. One fixture fills ticks for three bar intervals and serves the tests of
 * RingDurchgang; the other stores one-minute bars as well and serves those of LiesHilo's day
 * range. Opens are counted either through inotify events on the folder or through RecordFile's own
 * counter. Results travel through global tables such as WPTabelle, GDTabelle and
 * KurszeilenTabelle, so each scenario works on a newly created security and fixes the clock before
 * it stores ticks.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <filesystem>
#include <span>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_check.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "tick_test_helpers.h"

namespace ring_pass_tests {

using ticktest::T;

// Times are days as doubles: the whole part is the date and the fraction the time of day, which Um
// builds on.
constexpr double kDienstag = 45356.0;  // the fixture's today, 2024-03-05
constexpr double kMontag = kDienstag - 1;

// The minute may exceed 59, so loops can simply count minutes from nine o'clock: Um(kMontag, 9,
// 460) is 540 + 460 = 1000 minutes, which is 16:40.
double Um(double tag, int stunde, int minute) { return tag + (stunde * 60.0 + minute) / 1440.0; }

// The read-only opens of each file of a folder while it is watched: every such open ends in a
// close without writing, and the opens between keep two closes of one file from merging.
class Oeffnungen {
public:
    // IN_NONBLOCK makes read fail once the queue is empty; without it leseOeffnungen would wait
    // for a further event instead of returning. Only opens made after the constructor are seen.
    explicit Oeffnungen(const std::string& ordner) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0) inotify_add_watch(fd_, ordner.c_str(), IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE);
    }
    // Closing the inotify descriptor removes its watch as well.
    ~Oeffnungen()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool bereit() const { return fd_ >= 0; }
    // Empties the event queue, so a second call counts only what happened since the first. The
    // count rests on closes: a file still held open is not in the map, and a file opened for
    // writing is not counted either.
    std::map<std::string, int> leseOeffnungen()
    {
        std::map<std::string, int> n;
        // The bytes are read through inotify_event pointers, so the buffer needs that type's
        // alignment. One read can deliver several events, which the inner loop walks.
        alignas(inotify_event) std::array<char, 65536> b{};
        for (ssize_t l; (l = ::read(fd_, b.data(), b.size())) > 0;)
            for (char* p = b.data(); p < b.data() + l;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // len is 0 for an event on the watched folder itself, and then there is no name to
                // read.
                if ((e->mask & IN_CLOSE_NOWRITE) != 0 && e->len > 0) ++n[e->name];
                // len includes the zero bytes that pad the name, so this step lands exactly on the
                // next event.
                p += sizeof(inotify_event) + e->len;
            }
        return n;
    }

private:
    int fd_;
};

// Gives every security it creates the same ticks and settings, so that two of them can be treated
// differently and then compared value by value.
class RingPassTest : public vxtest::QuoteFolderTest {
protected:
    // A security with 60-, 240- and 480-minute bars over seven days, ticks of yesterday's session
    // and of today up to 10:30, and the clock at 10:45 with the bar clock set.
    int16_t Wertpapier(const std::string& name)
    {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        core::clock::SetFixed(Um(kDienstag, 10, 45), 1000000);
        const int16_t wp = NeuesWertpapier(name, g);
        std::vector<tix::TickSatz> ticks;
        // 24 ticks from 9:00 to 16:40, with prices from 100 to 106; m = 20 gives 106.
        for (int m = 0; m < 480; m += 20) ticks.push_back(T(100.0f + static_cast<float>(m % 7), 10, Um(kMontag, 9, m)));
        // 30 ticks from 9:01 to 10:28, with prices from 110 to 114. The newest, at m = 88, has the
        // price 113.
        for (int m = 1; m <= 90; m += 3) ticks.push_back(T(110.0f + static_cast<float>(m % 5), 5, Um(kDienstag, 9, m)));
        for (const tix::TickSatz& t : ticks) tix::schreib_trade2(wp, t);
        tix::SchliesseTickRinge();
        for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
        // Lengths 10, 20 up to 50: each average differs from the others, so values filed under the
        // wrong number would show in the comparison.
        for (int16_t gd = 1; gd <= 5; ++gd) {
            tix::GDTabelle[gd][wp].Menge = static_cast<int16_t>(10 * gd);
            tix::GDTabelle[gd][wp].Faktor = 1;
        }
        return wp;
    }
    // The folder is watched rather than the single files, because inotify then reports each event
    // with the file's name.
    static std::string Ordner(int16_t wp)
    {
        const std::string d = tix::TickDateiName(wp);
        return d.substr(0, d.find_last_of('/'));
    }
};

// What the start's pass over a security leaves: the previous close, the averages and the bars
// in progress.
struct Ergebnis {
    // In the arrays below index 0 stays at its default, since averages count from 1 to 5 and bar
    // intervals from 1 to 3, as in the global tables.
    float vortagsclose = 0;
    std::array<tix::GDSatz, 6> gd{};
    std::array<tix::AktBalkenSatz, 4> balken{};
};

// Copies the table rows by value, so a result taken for one security stays as it was while later
// steps write the tables.
Ergebnis Stand(int16_t wp)
{
    Ergebnis e;
    e.vortagsclose = tix::WPTabelle[wp].Vortagsclose;
    for (int k = 1; k <= 5; ++k) e.gd[static_cast<size_t>(k)] = tix::GDTabelle[static_cast<size_t>(k)][wp];
    for (int k = 1; k <= 3; ++k) e.balken[static_cast<size_t>(k)] = tix::AktBalken[static_cast<size_t>(k)][wp];
    return e;
}

// Two securities with equal data take two routes: PASSA runs the steps one by one, PASSB runs them
// in a single call. Only the folder of PASSB is watched, and afterwards both results must agree
// field by field.
TEST_F(RingPassTest, TheStartsStepsOpenEachRingFileOnceAndComeToWhatTheyFoundOneByOne)
{
    const int16_t a = Wertpapier("PASSA");
    const int16_t b = Wertpapier("PASSB");
    // Each step on its own, as the start ran them before they shared one pass.
    tix::vortagsclose(a);
    tix::alle_gd_init(a, 0);
    const Ergebnis einzeln = Stand(a);
    // Zeros here would let the comparisons below succeed without having computed anything.
    ASSERT_GT(einzeln.vortagsclose, 0.0f);
    ASSERT_GT(einzeln.gd[1].Ticks, 0);
    ASSERT_GT(einzeln.balken[3].High, 0.0f);

    // The watch begins after both securities are filled, so the opens made by the fixture do not
    // count.
    Oeffnungen oeffnungen(Ordner(b));
    ASSERT_TRUE(oeffnungen.bereit());
    // VortagscloseVon hands the previous close to the same call, in place of the separate
    // vortagsclose made for PASSA.
    tix::alle_gd_init(b, 0, tix::VortagscloseVon);
    const std::map<std::string, int> n = oeffnungen.leseOeffnungen();
    for (const char* datei : {"trades.re2", "kurs1.rel", "kurs2.rel", "kurs3.rel"}) {
        SCOPED_TRACE(datei);
        EXPECT_LE(n.count(datei) ? n.at(datei) : 0, 1);
    }
    // The loop above accepts a file that was not opened. The tick ring must have been read, and a
    // count of 1 also proves that the watch delivers events.
    EXPECT_EQ(n.count("trades.re2") ? n.at("trades.re2") : 0, 1);

    const Ergebnis pass = Stand(b);
    EXPECT_FLOAT_EQ(pass.vortagsclose, einzeln.vortagsclose);
    for (size_t k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pass.gd[k].Ticks, einzeln.gd[k].Ticks);
        EXPECT_EQ(pass.gd[k].Start, einzeln.gd[k].Start);
        EXPECT_FLOAT_EQ(pass.gd[k].Volumen, einzeln.gd[k].Volumen);
        EXPECT_FLOAT_EQ(pass.gd[k].Umsatz, einzeln.gd[k].Umsatz);
    }
    for (size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(pass.balken[k].Open, einzeln.balken[k].Open);
        EXPECT_FLOAT_EQ(pass.balken[k].High, einzeln.balken[k].High);
        EXPECT_FLOAT_EQ(pass.balken[k].Low, einzeln.balken[k].Low);
        EXPECT_FLOAT_EQ(pass.balken[k].Schluss, einzeln.balken[k].Schluss);
        EXPECT_FLOAT_EQ(pass.balken[k].StartGVol, einzeln.balken[k].StartGVol);
    }
}

// What a pass has read must never hide a change made while it runs: each case reads, changes
// the ring or bar file as a writer or tool does, and reads again in the same pass.
TEST_F(RingPassTest, APassReadsWhatWasWrittenOrRebuiltWhileItRuns)
{
    struct Fall {
        const char* name;
        std::function<void(int16_t wp)> aendern;
    };
    // Later than the newest stored tick at 10:28 and earlier than the clock at 10:45. Its price of
    // 150 occurs nowhere in the fixture's data, so finding it proves that the change was read.
    const double neu = Um(kDienstag, 10, 40);
    const std::vector<Fall> faelle = {
        {"a tick stored by the intake", [&](int16_t wp) { tix::schreib_trade2(wp, T(150, 7, neu)); }},
        {"a ring rebuilt as a new file and closed",
         [&](int16_t wp) {
             const std::string datei = tix::TickDateiName(wp);
             const int32_t cap = tix::WPTabelle[wp].TickKapazitaet;
             // TickZeiger is the record number of the newest tick, counted from 1; its bytes
             // therefore start at (p - 1) * kTickSatzBytes.
             const int32_t p = tix::WPTabelle[wp].TickZeiger;
             {
                 // The block ends the life of both RecordFile objects before the rename, so the
                 // new file takes its place complete and closed.
                 core::RecordFile alt(datei, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
                 core::RecordFile f(datei + ".neu", tix::kTickSatzBytes);
                 std::vector<uint8_t> alles(static_cast<size_t>(cap) * tix::kTickSatzBytes);
                 alt.readRun(1, alles);
                 tix::PackTickSatz(T(150, 7, neu), std::span<uint8_t>(alles).subspan(static_cast<size_t>(p - 1) * tix::kTickSatzBytes, tix::kTickSatzBytes));
                 f.writeRun(1, alles);
             }
             std::filesystem::rename(datei + ".neu", datei);
             tix::SchliesseTickRinge(wp);
         }},
        {"a ring rewritten in place by a tool",
         [&](int16_t wp) {
             const int32_t p = tix::WPTabelle[wp].TickZeiger;
             core::RecordFile f(tix::TickDateiName(wp), tix::kTickSatzBytes);
             std::array<uint8_t, tix::kTickSatzBytes> rec{};
             tix::PackTickSatz(T(150, 7, neu), rec);
             // Here the file remains the same one and only one record's bytes change, so neither a
             // new file nor a moved pointer hints at the change. TickSucheVergessen follows the
             // write as part of what such a tool does.
             f.write(p, rec);
             tix::TickSucheVergessen(wp);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The distance from the first element gives the case number, so the names are W0, W1 and
        // W2; this needs the loop to run by reference. A security of its own keeps one case's
        // change out of the next.
        const int16_t wp = Wertpapier(std::string("W") + std::to_string(&fall - faelle.data()));
        // Lives until the end of the loop body, so the reads before and after the change belong to
        // one pass.
        const tix::RingDurchgang durchgang(wp);
        tix::TickSatz vorher;
        // This read and the search below give the pass something to keep; without them the reads
        // after the change could not turn out stale.
        tix::lies_trade2(wp, tix::WPTabelle[wp].TickZeiger, vorher);
        ASSERT_GT(vorher.Datum, 0.0);
        int32_t satz = 0;
        tix::TickSatz gefunden;
        tix::suche_tick(wp, neu, 1, satz, gefunden);
        ASSERT_NE(gefunden.Kurs, 150.0f);
        fall.aendern(wp);
        tix::TickSatz nachher;
        // The pointer is looked up again, since storing a tick can move it, while the other two
        // cases overwrite the record it already names.
        tix::lies_trade2(wp, tix::WPTabelle[wp].TickZeiger, nachher);
        EXPECT_FLOAT_EQ(nachher.Kurs, 150.0f);
        tix::suche_tick(wp, neu, 1, satz, gefunden);
        EXPECT_FLOAT_EQ(gefunden.Kurs, 150.0f);
        EXPECT_DOUBLE_EQ(gefunden.Datum, neu);
    }
}

// Reads a bar while it is empty, writes it and reads it again within one pass, then runs a pass of
// another security inside to see that the outer one outlives it.
TEST_F(RingPassTest, ABarWrittenInAPassIsReadAsWrittenAndAPassBegunInsideAnotherLeavesIt)
{
    const int16_t wp = Wertpapier("BARS");
    const int16_t andere = Wertpapier("ANDERE");
    const tix::RingDurchgang durchgang(wp);
    // The fixture stores ticks but no bars, so the slot of 9:30 exists and must read as empty.
    const int32_t slot = tix::SucheBar(Um(kDienstag, 9, 30), 1, wp);
    ASSERT_GT(slot, 0);
    tix::KursSatz bar;
    tix::lies_kurs(wp, 1, slot, bar);
    EXPECT_TRUE(bar.leer());
    tix::KursSatz neu;
    neu.Last = 111;
    neu.High = 112;
    neu.Low = 109;
    neu.IntVol = 40;
    tix::schreib_kurs_in(slot, wp, 1, neu);
    tix::lies_kurs(wp, 1, slot, bar);
    EXPECT_FLOAT_EQ(bar.Last, 111.0f);
    EXPECT_FLOAT_EQ(bar.High, 112.0f);
    // A step of another security called meanwhile (an event) reads its own rings and ends
    // nothing of this pass.
    {
        const tix::RingDurchgang innen(andere);
        tix::TickSatz t;
        tix::lies_trade2(andere, tix::WPTabelle[andere].TickZeiger, t);
        EXPECT_GT(t.Datum, 0.0);
    }
    // The inner pass ended with its block. DurchgangsTicks gives null for a security without a
    // running pass, so these two lines show which pass is still in force.
    EXPECT_NE(tix::DurchgangsTicks(wp), nullptr);
    EXPECT_EQ(tix::DurchgangsTicks(andere), nullptr);
    tix::lies_kurs(wp, 1, slot, bar);
    EXPECT_FLOAT_EQ(bar.Low, 109.0f);
}

// LiesHilo's day open, high and low, taken from what the start's pass kept, must be what reading
// the rings gives at that moment, whatever was stored or rewritten in between; and where nothing
// but the intake and the bar clock wrote, it reads neither ring file again.
class LiesHiloTest : public vxtest::QuoteFolderTest {
protected:
    // One-minute bars of today up to 10:44, ticks of yesterday and of today up to 10:44, the
    // clock at 10:45.
    int16_t Wertpapier(const std::string& name)
    {
        vxtest::Geometrie g;
        g.minuten[1] = 1;
        g.tage[1] = 2;
        g.basisTag = kMontag;
        // The fixture stores 24 + 104 = 128 ticks, far below the capacity, so the ring does not
        // wrap.
        g.tickKapazitaet = 2000;
        core::clock::SetFixed(Um(kDienstag, 10, 45), 1000000);
        const int16_t wp = NeuesWertpapier(name, g);
        for (int m = 0; m < 480; m += 20) tix::schreib_trade2(wp, T(100.0f + static_cast<float>(m % 7), 10, Um(kMontag, 9, m)));
        for (int m = 1; m < 105; ++m) {
            const float p = 110.0f + static_cast<float>(m % 9);
            // One second past the minute puts the tick clearly inside its minute and not on the
            // border between two bars.
            tix::schreib_trade2(wp, T(p, 5, Um(kDienstag, 9, m) + 1.0 / 86400));
            tix::KursSatz bar;
            bar.Open = bar.Last = p;
            // Bars reach half a unit beyond their tick: prices run from 110 to 118, bars from
            // 109.5 to 118.5. A range taken from ticks alone would thus differ.
            bar.High = p + 0.5f;
            bar.Low = p - 0.5f;
            bar.IntVol = 5;
            // A bar is stored under the minute in which it closes: the tick of 9:01:01 belongs to
            // the bar of 9:02. The last tick, at 10:44:01, gets no bar, so its minute is still in
            // progress and stands only in the tick ring.
            if (m < 104) tix::schreib_kurs(Um(kDienstag, 9, m + 1), wp, 1, bar);
        }
        tix::SchliesseTickRinge();
        for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
        return wp;
    }
    struct Tag {
        float open = 0, high = 0, low = 0;
    };
    // Returns a copy of what LiesHilo left in the security's row, so the row can be cleared before
    // the second run.
    static Tag Zeile(int16_t wp)
    {
        const tix::KurszeileSatz& z = tix::KurszeilenTabelle.at(static_cast<size_t>(wp));
        return {z.Open, z.High, z.Low};
    }
};

// Each case runs LiesHilo twice: first with the figures the pass kept, then on a cleared row as
// the reference. Both must agree, whatever the case changed between the pass and the first run.
TEST_F(LiesHiloTest, TheDayRangeKeptFromThePassEqualsReadingTheRingsWithWhatWasStoredMeanwhile)
{
    using Aendern = std::function<void(int16_t wp)>;
    const auto bar = [](float open, float high, float low, float last) {
        tix::KursSatz b;
        b.Open = open;
        b.High = high;
        b.Low = low;
        b.Last = last;
        b.IntVol = 1;
        return b;
    };
    struct Fall {
        const char* name;
        Aendern aendern;
        // False leaves the number of opens unchecked; it does not demand a read.
        bool ohneLesen;  // LiesHilo opens neither trades.re2 nor kurs1.rel again
        bool aendert;    // the day's figures differ from those without the change
    };
    const std::vector<Fall> faelle = {
        {"nothing stored", [](int16_t) {}, true, false},
        {"ticks stored by the intake, a new high and a new low",
         [](int16_t wp) {
             // The stored bars span 109.5 to 118.5, so 140 and 90 lie beyond both ends. The tick
             // with price 0 stands between them, so the kept figures must treat it just as a read
             // of the ring does.
             tix::schreib_trade2(wp, T(140, 3, Um(kDienstag, 10, 44) + 20.0 / 86400));
             tix::schreib_trade2(wp, T(0, 3, Um(kDienstag, 10, 44) + 30.0 / 86400));
             tix::schreib_trade2(wp, T(90, 4, Um(kDienstag, 10, 44) + 40.0 / 86400));
         },
         true, true},
        {"the clock on three minutes, their ticks stored and their bars closed",
         [&](int16_t wp) {
             for (int m = 45; m < 48; ++m) {
                 // m = 45 stores a tick of 175 and a bar closing at 10:46 with a high of 215 and a
                 // low of 60. The highest high, 217, comes with the last bar, so leaving that one
                 // out would show.
                 tix::schreib_trade2(wp, T(130.0f + static_cast<float>(m), 2, Um(kDienstag, 10, m) + 5.0 / 86400));
                 tix::schreib_kurs(Um(kDienstag, 10, m + 1), wp, 1, bar(0, 170.0f + static_cast<float>(m), 60, 131));
             }
             core::clock::SetFixed(Um(kDienstag, 10, 48) + 10.0 / 86400, 1000000);
         },
         true, true},
        {"the minute before the one in progress closed anew by the bar clock",
         [&](int16_t wp) { tix::schreib_kurs(Um(kDienstag, 10, 44), wp, 1, bar(0, 175, 100, 131)); }, true, true},
        {"the clock past the bars kept", [](int16_t) { core::clock::SetFixed(Um(kDienstag, 11, 30), 1000000); }, false, false},
        {"a bar of the morning rewritten in place by a tool",
         [&](int16_t wp) {
             // Written through a RecordFile of its own and not through schreib_kurs, so only the
             // file itself tells of the change.
             core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
             std::array<uint8_t, tix::kKursSatzBytes> rec{};
             tix::PackKursSatz(bar(50, 190, 40, 120), rec);
             f.write(tix::SucheBar(Um(kDienstag, 9, 30), 1, wp), rec);
         },
         false, true},
        {"the tick ring replaced by a file put in its place",
         [](int16_t wp) {
             const std::string datei = tix::TickDateiName(wp);
             {
                 core::RecordFile alt(datei, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
                 core::RecordFile f(datei + ".neu", tix::kTickSatzBytes);
                 std::vector<uint8_t> alles(static_cast<size_t>(alt.countAtOpen()) * tix::kTickSatzBytes);
                 alt.readRun(1, alles);
                 // The pointer stays as it is; the record it names becomes a tick of 10:30 with a
                 // price of 200, above everything else stored for the day.
                 const int32_t p = tix::WPTabelle[wp].TickZeiger;
                 tix::PackTickSatz(T(200, 7, Um(kDienstag, 10, 30)),
                                   std::span<uint8_t>(alles).subspan(static_cast<size_t>(p - 1) * tix::kTickSatzBytes, tix::kTickSatzBytes));
                 f.writeRun(1, alles);
             }
             // No SchliesseTickRinge follows, unlike in the pass test above, so the exchange has
             // to be noticed from the file.
             std::filesystem::rename(datei + ".neu", datei);
         },
         false, true},
        {"a tick stamped after the clock",
         [](int16_t wp) { tix::schreib_trade2(wp, T(180, 3, Um(kDienstag, 10, 50))); }, false, false},
    };
    // Filled by the first case and compared against in all of them, so the case with nothing
    // stored must stay first in the list.
    Tag ohneAenderung;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int16_t wp = Wertpapier(std::string("H") + std::to_string(&fall - faelle.data()));
        // MerkeTagesspanne goes along with the pass and keeps the day's range for LiesHilo. The
        // change below must come after this call, or the pass itself would already see it.
        tix::alle_gd_init(0, 0, tix::VortagscloseVon, tix::MerkeTagesspanne);
        // The intake keeps its rings open while the retrieval runs, as after the adapter's start.
        tix::AbrufInit = -1;
        fall.aendern(wp);
        // Counting starts after the change, because some cases open RecordFiles of their own.
        core::RecordFile::countOpens(true);
        tix::LiesHilo();
        const int64_t tickOpens = core::RecordFile::opens(tix::TickDateiName(wp));
        const int64_t kursOpens = core::RecordFile::opens(tix::KursDateiName(wp, 1));
        core::RecordFile::countOpens(false);
        const Tag behalten = Zeile(wp);
        // The same rings read as LiesHilo always read them.
        tix::KurszeilenTabelle.at(static_cast<size_t>(wp)) = tix::KurszeileSatz{};
        tix::LiesHilo();
        const Tag gelesen = Zeile(wp);
        tix::AbrufInit = 0;
        tix::SchliesseTickRinge();
        EXPECT_GT(gelesen.high, 0.0f);
        EXPECT_FLOAT_EQ(behalten.open, gelesen.open);
        EXPECT_FLOAT_EQ(behalten.high, gelesen.high);
        EXPECT_FLOAT_EQ(behalten.low, gelesen.low);
        if (fall.ohneLesen) {
            EXPECT_EQ(tickOpens, 0);
            EXPECT_EQ(kursOpens, 0);
        }
        // Every change makes a difference the kept figures must have followed.
        if (&fall == faelle.data()) ohneAenderung = gelesen;
        const bool anders = gelesen.high != ohneAenderung.high || gelesen.low != ohneAenderung.low || gelesen.open != ohneAenderung.open;
        EXPECT_EQ(anders, fall.aendert);
    }
}

// The start's first look at a security's rings (the check and the pointer search), the retrieval
// start's pass and LiesHilo read each ring file through one open; a file put in a kept one's
// place between them is read as it is now.
TEST_F(LiesHiloTest, TheStartsLookThePassAndLiesHiloOpenEachRingFileOnce)
{
    const char* dateien[] = {"trades.re2", "kurs1.rel", "kurs2.rel", "kurs3.rel"};
    struct Fall {
        const char* name;
        const char* ersetzt;  // the file put in its place between the look and the pass, if any
    };
    const Fall faelle[] = {{"nothing between", nullptr}, {"trades.re2 replaced", "trades.re2"}, {"kurs1.rel replaced", "kurs1.rel"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int16_t wp = Wertpapier(std::string("E") + std::to_string(&fall - faelle));
        // Unlike RingPassTest's Ordner, this keeps the trailing slash, so file names can be
        // appended directly.
        const std::string ordner = tix::TickDateiName(wp).substr(0, tix::TickDateiName(wp).find_last_of('/') + 1);
        tix::TickSatz neuester;
        // Read before counting starts: the replacement below needs this tick, and reading it later
        // would add an open.
        tix::lies_trade2(wp, tix::WPTabelle[wp].TickZeiger, neuester);
        core::RecordFile::countOpens(true);
        // Files opened from here to RingdateienBehaltenEnde are kept for the pass that follows;
        // otherwise the pass would open them a second time and the counts below would be 2.
        tix::RingdateienBehalten(tix::WPAnzahl[0]);
        // Runs over the securities of earlier cases too; only the files in the folder of wp are
        // counted.
        for (int16_t s = 1; s <= tix::WPAnzahl[0]; ++s) {
            const tix::RingDurchgang look(s);
            tix::PruefeRingdateien(s);
            // A pointer of 0 names no record, so there is nothing to fetch. The tick itself is not
            // needed, only the read it causes.
            if (tix::WPTabelle[s].TickZeiger > 0) (void)tix::DurchgangsTicks(s)->tick(tix::WPTabelle[s].TickZeiger);
        }
        tix::RingdateienBehaltenEnde();
        if (fall.ersetzt) {
            // A tool's copy with the newest tick's price at 300, put in the file's place.
            const std::string pfad = ordner + fall.ersetzt;
            // The copy goes through core::fs and not through RecordFile, so the tool's own work
            // stays out of the open counter.
            std::string bytes = *core::fs::ReadBytes(pfad);
            if (std::string(fall.ersetzt) == "trades.re2") {
                tix::TickSatz t = neuester;
                // Time and volume stay as they were, so the tick still counts for today and only
                // its price stands out.
                t.Kurs = 300;
                std::array<uint8_t, tix::kTickSatzBytes> rec{};
                tix::PackTickSatz(t, rec);
                // Old and new bytes have the same length, so the records behind keep their places.
                bytes.replace(static_cast<size_t>(tix::WPTabelle[wp].TickZeiger - 1) * tix::kTickSatzBytes, rec.size(),
                              reinterpret_cast<const char*>(rec.data()), rec.size());
            } else {
                tix::KursSatz b;
                b.Open = b.Last = 120;
                b.High = 300;
                b.Low = 119;
                std::array<uint8_t, tix::kKursSatzBytes> rec{};
                tix::PackKursSatz(b, rec);
                bytes.replace(static_cast<size_t>(tix::SucheBar(Um(kDienstag, 9, 30), 1, wp) - 1) * tix::kKursSatzBytes,
                              rec.size(), reinterpret_cast<const char*>(rec.data()), rec.size());
            }
            core::fs::ReplaceFile(pfad, bytes);
        }
        tix::alle_gd_init(0, 0, tix::VortagscloseVon, tix::MerkeTagesspanne);
        // Gives up the kept files before LiesHilo runs, which then has to manage with the figures
        // the pass left.
        tix::RingdateienSchliessen();
        tix::AbrufInit = -1;
        tix::LiesHilo();
        tix::AbrufInit = 0;
        std::map<std::string, int64_t> n;
        for (const char* d : dateien) n[d] = core::RecordFile::opens(ordner + d);
        core::RecordFile::countOpens(false);
        for (const char* d : dateien) {
            SCOPED_TRACE(d);
            // A replaced file is opened once by the look, in its old form, and once by the pass,
            // in its new one. LiesHilo adds no open in either case.
            EXPECT_EQ(n[d], fall.ersetzt && std::string(fall.ersetzt) == d ? 2 : 1);
        }
        // The count alone would not tell which content was used; a high of 300 can only come from
        // the replacement.
        if (fall.ersetzt) EXPECT_FLOAT_EQ(Zeile(wp).high, 300.0f);
        else EXPECT_LT(Zeile(wp).high, 300.0f);
    }
}

}  // namespace ring_pass_tests
