/*
 * Checks how Checkpointer moves a security's bar rings forward by whole trading days. Zeiger is
 * the record holding the ring's oldest slot and Basis the start of its oldest day; a roll empties
 * that day's records, which then serve as the newest day, and advances both values. The tests
 * create a security, usually number its records, set NaechsteZeit to the bar the ring must reach,
 * call Checkpointer and then compare the interval table, the file and the log. The tables are
 * globals, so a reference into them shows the state after the roll, while the old state has to be
 * copied first. The second fixture adds session zones, where the number of bars per day changes
 * inside a ring.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

#include "data/zones/zone_computation.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "core/trading_calendar.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/time_grid.h"
#include "data/securities/folder_reader.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace daily_roll_tests {

using vxtest::Geometrie;

// Builds a date serial with the time as a fraction of the day: 9:00 is 540 / 1440 = 0.375 after
// midnight.
double Um(double tag, int stunde, int minute)
{
    return tag + (stunde * 60.0 + minute) / 1440.0;
}

// Moves n trading days on from tag, skipping weekends: Friday plus 1 is Monday. PlusBoersentage
// needs the weekday of the start passed along with the date.
double Handelstage(double tag, int32_t n) { return tix::PlusBoersentage(tag, static_cast<int16_t>(core::Weekday(tag)), n); }

class DailyRollTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        vxtest::QuoteFolderTest::SetUp();
        tix::ServerModus = 2;  // a client writes no master records
    }

    // Record p of the ring gets Last = p, so the test sees which records were cleared.
    void Markiere(int16_t wp, int16_t k)
    {
        const int32_t kap = tix::IntervallTabelle[k][wp].Kapazitaet;
        std::string bytes(static_cast<size_t>(kap) * tix::kKursSatzBytes, '\0');
        for (int32_t p = 1; p <= kap; ++p) {
            tix::KursSatz s;
            s.Last = static_cast<float>(p);
            s.G5 = 1;
            tix::PackKursSatz(s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + (p - 1) * 48, 48));
        }
        core::fs::ReplaceFile(tix::KursDateiName(wp, k), bytes);
    }

    // Records (1..capacity) that are empty now.
    std::vector<int32_t> LeereSaetze(int16_t wp, int16_t k)
    {
        const std::string bytes = core::fs::ReadBytes(tix::KursDateiName(wp, k)).value_or("");
        const int32_t kap = tix::IntervallTabelle[k][wp].Kapazitaet;
        EXPECT_EQ(bytes.size(), static_cast<size_t>(kap) * tix::kKursSatzBytes);
        std::vector<int32_t> leer;
        for (int32_t p = 1; p <= kap; ++p) {
            const tix::KursSatz s = tix::UnpackKursSatz(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + (p - 1) * 48, 48));
            if (s.leer())
                leer.push_back(p);
            else
                EXPECT_EQ(s.Last, static_cast<float>(p)) << "record " << p << " moved";
        }
        return leer;
    }

    // Lists the records covered by anzahl slots from ab on, wrapping after kap: (2701, 1000, 3000)
    // gives 2701 to 3000 and 1 to 700. The count is limited to kap because a ring cleared several
    // times over has no more records, and the sorting matches the ascending order of LeereSaetze.
    static std::vector<int32_t> Saetze(int32_t ab, int32_t anzahl, int32_t kap)
    {
        std::vector<int32_t> v;
        for (int32_t i = 0; i < std::min(anzahl, kap); ++i) v.push_back((ab - 1 + i) % kap + 1);
        std::sort(v.begin(), v.end());
        return v;
    }

    // The end of the first bar of the trading day n days after the ring's newest day.
    static double ErsterBarNach(int16_t wp, int16_t k, int32_t n)
    {
        const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        const double neuester = Handelstage(core::Int(iv.Basis), iv.Kapazitaet / iv.BarsJeTag - 1);
        return Handelstage(neuester, n) + (tix::WPTabelle[wp].StartMinuten + iv.IntervallMinuten) / 1440.0;
    }

    // Counts log lines equal to text after the first nine characters, which hold the time and a
    // space, as in "10:00:00 ". Lines of nine characters or fewer carry no text and are skipped.
    int Zaehle(const std::string& text) const
    {
        int n = 0;
        for (const std::string& z : logLines())
            if (z.size() > 9 && z.substr(9) == text) ++n;
        return n;
    }
};

TEST_F(DailyRollTest, RingWithRoomIsLeftAlone)
{
    const int16_t wp = NeuesWertpapier("KLEIN");
    tix::WPTabelle[wp].Ticker = "  KLEIN   ";
    Markiere(wp, 1);
    // Wednesday lies well inside a ring that runs from Monday to Friday, so no day has to be given
    // up.
    tix::NaechsteZeit[1][wp] = Um(kMontag + 2, 10, 0);
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    QLabel label;
    tix::Checkpointer(wp, 1, &label, 1);
    EXPECT_TRUE(LeereSaetze(wp, 1).empty());
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
    // The ticker is stored trimmed and shown with the folder.
    EXPECT_EQ(tix::WPTabelle[wp].Ticker, "KLEIN");
    EXPECT_EQ(tix::AnzeigeText(&label), "KLEIN " + tix::OrdnerVonWP(wp));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DailyRollTest, AfterAFridayTheBaseMovesToMonday)
{
    Geometrie g;
    g.basisTag = kMontag - 3;  // Friday: the ring holds Friday to Thursday
    const int16_t wp = NeuesWertpapier("FREITAG", g);
    tix::NaechsteZeit[1][wp] = Um(kMontag + 4, 10, 0);  // the Friday after
    tix::Checkpointer(wp, 1, nullptr, 0);
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    // One trading day from Friday leads over the weekend to Monday, weekday 2. The 8 bars of that
    // Friday are released, so the oldest slot moves from record 1 to record 9.
    EXPECT_EQ(iv.Basis, Um(kMontag, 9, 0));
    EXPECT_EQ(iv.Checkpoint, kMontag);
    EXPECT_EQ(iv.BasisWochentag, 2);
    EXPECT_EQ(iv.Zeiger, 9);
}

TEST_F(DailyRollTest, ClearingWrapsAtTheEndOfTheFile)
{
    Geometrie g;
    g.startMinuten = 540;
    g.dauerMinuten = 510;
    g.minuten[1] = 5;  // 102 bars a day, 10 days
    g.tage[1] = 10;
    const int16_t wp = NeuesWertpapier("FDAX", g);
    tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    // The oldest day now starts at record 1010 of 1020 and so runs across the end of the file.
    iv.Zeiger = iv.Kapazitaet - 10;
    Markiere(wp, 1);
    // The ring's tenth day is the second Friday. Its bar ending at 17:00 is number 96 of the day,
    // slot 918 + 96 = 1014, which leaves 6 slots and so forces a roll by one day.
    tix::NaechsteZeit[1][wp] = Um(kMontag + 11, 17, 0);  // among the last 20 slots of the ring
    tix::Checkpointer(wp, 1, nullptr, 0);
    // The 102 cleared records are the 11 from 1010 to 1020 and the 91 from 1 to 91, after which
    // the oldest slot is record 92.
    std::vector<int32_t> erwartet = Saetze(1010, 11, 1020);
    for (int32_t p = 1; p <= 91; ++p) erwartet.push_back(p);
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(LeereSaetze(wp, 1), erwartet);
    EXPECT_EQ(iv.Zeiger, 92);
    EXPECT_EQ(iv.Basis, Um(kMontag + 1, 9, 0));
}

// A roll run from an event while the start's pass over the security reads its bars: a bar the
// pass read before is read cleared afterwards, not as the pass first saw it.
TEST_F(DailyRollTest, ABarClearedByARollDuringAPassIsReadCleared)
{
    Geometrie g;
    g.startMinuten = 540;
    g.dauerMinuten = 510;
    g.minuten[1] = 5;
    g.tage[1] = 10;
    const int16_t wp = NeuesWertpapier("PASSROLL", g);
    tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    iv.Zeiger = iv.Kapazitaet - 10;
    Markiere(wp, 1);
    tix::NaechsteZeit[1][wp] = Um(kMontag + 11, 17, 0);
    // The pass stays open until the end of the test, so both reads of record 1010 and the roll
    // between them happen within it.
    const tix::RingDurchgang durchgang(wp);
    tix::KursSatz bar;
    // This first read gives the pass the chance to keep the old bar; without it the later check
    // would prove nothing about bars already read.
    tix::lies_kurs(wp, 1, 1010, bar);
    ASSERT_FLOAT_EQ(bar.Last, 1010.0f);
    tix::Checkpointer(wp, 1, nullptr, 0);
    ASSERT_EQ(iv.Zeiger, 92);
    tix::lies_kurs(wp, 1, 1010, bar);
    EXPECT_TRUE(bar.leer()) << bar.Last;
}

TEST_F(DailyRollTest, ALongDayIsClearedInPiecesOverTheWrap)
{
    Geometrie g;
    g.startMinuten = 0;
    g.dauerMinuten = 1000;
    g.minuten[1] = 1;  // 1000 bars a day, 3 days: the day spans several pieces and the wrap
    g.tage[1] = 3;
    const int16_t wp = NeuesWertpapier("LANG", g);
    tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    ASSERT_EQ(iv.Kapazitaet, 3000);
    // The oldest day starts at record 2701, so 300 of its 1000 bars lie before the end of the file
    // and 700 after the wrap.
    iv.Zeiger = iv.Kapazitaet - 299;
    Markiere(wp, 1);
    // 16:30 is minute 990 of the third day, slot 2990 of 3000, so 10 slots remain and one day is
    // rolled.
    tix::NaechsteZeit[1][wp] = Um(kMontag + 2, 16, 30);  // among the last 20 slots of the ring
    tix::Checkpointer(wp, 1, nullptr, 0);
    EXPECT_EQ(LeereSaetze(wp, 1), Saetze(2701, 1000, 3000));
    EXPECT_EQ(iv.Zeiger, 701);
}

TEST_F(DailyRollTest, LargeRingsKeepTwentySlotsAhead)
{
    // durchgaenge is the number of days the ring is expected to roll for a bar five trading days
    // past its end.
    struct Fall {
        float minuten;
        int16_t dauer;
        int32_t tage;
        int32_t durchgaenge;
    };
    // With 102 bars a day, five rolls put the bar at the start of the newest day with 101 slots
    // after it, enough already. With one bar a day, five rolls reach the bar and 20 more are
    // needed for the slots ahead, 25 in total.
    const Fall faelle[] = {{5, 510, 10, 5}, {480, 480, 60, 25}};
    int nr = 0;
    for (const Fall& f : faelle) {
        Geometrie g;
        g.dauerMinuten = f.dauer;
        g.minuten[1] = f.minuten;
        g.tage[1] = f.tage;
        const int16_t wp = NeuesWertpapier("GROSS" + std::to_string(nr++), g);
        tix::NaechsteZeit[1][wp] = ErsterBarNach(wp, 1, 5);
        const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
        tix::Checkpointer(wp, 1, nullptr, 0);
        const tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
        EXPECT_EQ(iv.Basis, Handelstage(kMontag, f.durchgaenge) + 540 / 1440.0) << f.minuten;
        // The pointer moves by whole days modulo the capacity: 5 * 102 + 1 = 511 in the first case
        // and 25 + 1 = 26 in the second.
        EXPECT_EQ(iv.Zeiger, (f.durchgaenge * vorher.BarsJeTag) % vorher.Kapazitaet + 1) << f.minuten;
        // SucheBar reports through the global NachEnde; zero confirms that the rolled ring now
        // contains the bar.
        tix::SucheBar(tix::NaechsteZeit[1][wp], 1, wp);
        EXPECT_EQ(tix::NachEnde, 0) << f.minuten;
    }
}

TEST_F(DailyRollTest, SmallRingsCatchUpOneDayPerMissingDay)
{
    for (const int32_t fehlend : {1, 5, 250}) {
        const int16_t wp = NeuesWertpapier("KLEIN" + std::to_string(fehlend));  // 40, 10 and 10 slots
        for (int16_t k = 1; k <= 3; ++k) {
            Markiere(wp, k);
            // The missing days are counted from each interval's own newest day, because the three
            // rings do not span the same number of days.
            tix::NaechsteZeit[k][wp] = ErsterBarNach(wp, k, fehlend);
        }
        // Interval 0 rolls the three intervals of the security in one call.
        tix::Checkpointer(wp, 0, nullptr, 0);
        for (int16_t k = 1; k <= 3; ++k) {
            const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
            const std::string fall = std::to_string(fehlend) + " days, interval " + std::to_string(k);
            const double basis = Handelstage(kMontag, fehlend);
            EXPECT_EQ(iv.Basis, basis + 540 / 1440.0) << fall;
            EXPECT_EQ(iv.Checkpoint, basis) << fall;
            EXPECT_EQ(iv.BasisWochentag, core::Weekday(basis)) << fall;
            // One missing day moves the 40-slot ring with 8 bars a day to record 9. After 250
            // days, 2000 slots have passed, exactly 50 rounds, so the pointer is back at 1 and the
            // whole ring is empty.
            EXPECT_EQ(iv.Zeiger, (fehlend * iv.BarsJeTag) % iv.Kapazitaet + 1) << fall;
            EXPECT_EQ(LeereSaetze(wp, k), Saetze(1, fehlend * iv.BarsJeTag, iv.Kapazitaet)) << fall;
            // The bar being built now lies on the ring's newest, empty day.
            const int32_t p = tix::SucheBar(tix::NaechsteZeit[k][wp], k, wp);
            EXPECT_EQ(tix::SuchLage, -1) << fall;
            EXPECT_EQ(tix::NachEnde, 0) << fall;
            // The first bar of the newest day is slot 33 of 40. With the pointer at 9 after one
            // roll, that slot is record 1, the first of the records just cleared.
            EXPECT_EQ(p, tix::PhysischerSatz(iv.Kapazitaet - iv.BarsJeTag + 1, iv.Kapazitaet, iv.Zeiger)) << fall;
        }
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DailyRollTest, TimeBeforeTheBaseChangesNothing)
{
    const int16_t wp = NeuesWertpapier("KLEIN");
    Markiere(wp, 1);
    // The Friday before the base cannot be reached by rolling forward, so the ring must stay as it
    // is, though the caption still changes.
    tix::NaechsteZeit[1][wp] = Um(kMontag - 3, 10, 0);
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    QLabel label;
    tix::Checkpointer(wp, 1, &label, 0);
    EXPECT_EQ(tix::AnzeigeText(&label), "R: " + tix::OrdnerVonWP(wp));
    EXPECT_TRUE(LeereSaetze(wp, 1).empty());
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
}

TEST_F(DailyRollTest, CheckpointFarAheadStopsTheRoll)
{
    const int16_t wp = NeuesWertpapier("KLEIN");
    // A date this far ahead stands for a damaged time; without a limit the roll would keep
    // clearing days until it got there.
    tix::NaechsteZeit[1][wp] = kNow + 2000;
    tix::Checkpointer(wp, 1, nullptr, 0);
    EXPECT_EQ(Zaehle("F:Checkpointer KDate zu weit"), 1);
    const double kp = tix::IntervallTabelle[1][wp].Checkpoint;
    EXPECT_GT(kp, kNow + 1000);
    // The roll stops at the first checkpoint more than 1000 days ahead. It moves by trading days,
    // so a weekend can carry it a few days past that limit.
    EXPECT_LT(kp, kNow + 1004);
}

TEST_F(DailyRollTest, AllSecuritiesRollsEveryActiveOne)
{
    const int16_t aktiv = NeuesWertpapier("AKTIV");
    const int16_t frei = NeuesWertpapier("FREI");
    const int16_t kombi = NeuesWertpapier("KOMBI");
    tix::WPTabelle[frei].Art = tix::wpart::Eingefroren;
    tix::WPTabelle[kombi].Art = tix::wpart::Kombination;
    tix::WPTabelle[aktiv].Bezeichnung = "Aktie Ä";
    for (const int16_t wp : {aktiv, frei, kombi})
        for (int16_t k = 1; k <= 3; ++k) tix::NaechsteZeit[k][wp] = ErsterBarNach(wp, k, 1);
    QLabel label;
    std::vector<std::string> texte;
    // The pump records the caption at the moment events run, which makes the order and the number
    // of the captions visible.
    core::SetEventPump([&] { texte.push_back(tix::AnzeigeText(&label)); });
    // Security 0 means the whole table. The interval given is 2, yet intervals 1 and 3 are rolled
    // as well.
    tix::Checkpointer(0, 2, &label, 0);
    // The pump holds references to texte and label, so it must be taken out before these go out of
    // scope.
    core::SetEventPump({});

    for (int16_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(tix::IntervallTabelle[k][aktiv].Basis, Um(kMontag + 1, 9, 0)) << k;
        EXPECT_EQ(tix::IntervallTabelle[k][kombi].Basis, Um(kMontag + 1, 9, 0)) << k;
        EXPECT_EQ(tix::IntervallTabelle[k][frei].Basis, Um(kMontag, 9, 0)) << k;
    }
    // Events run before every interval; the caption shows ticker and name as stored.
    ASSERT_EQ(texte.size(), 6u);
    // The ticker is padded to 24 characters and the name to 20. The counts are in characters: the
    // umlaut takes two bytes in UTF-8 but fills one place.
    EXPECT_EQ(texte[0], "AKTIV" + std::string(19, ' ') + " Aktie Ä" + std::string(13, ' '));
    EXPECT_EQ(texte[3], "KOMBI" + std::string(19, ' ') + " " + std::string(20, ' '));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DailyRollTest, SingleSecurityRollsOnlyTheGivenInterval)
{
    const int16_t wp = NeuesWertpapier("KLEIN");
    tix::LogAktiv = -1;
    // The three intervals are due for a roll, so the two that stay at record 1 do so because of
    // the argument and not for lack of need.
    for (int16_t k = 1; k <= 3; ++k) tix::NaechsteZeit[k][wp] = ErsterBarNach(wp, k, 1);
    tix::Checkpointer(wp, 2, nullptr, 1);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, 1);
    EXPECT_EQ(tix::IntervallTabelle[2][wp].Zeiger, 3);
    EXPECT_EQ(tix::IntervallTabelle[3][wp].Zeiger, 1);
    // With event logging on, the captions are logged too.
    EXPECT_EQ(Zaehle("KLEIN " + tix::OrdnerVonWP(wp)), 1);
    EXPECT_EQ(Zaehle("R: " + tix::OrdnerVonWP(wp)), 1);
}

TEST_F(DailyRollTest, TheBaseZoneAfterARollIsWhatTheNextLoadReads)
{
    // Without dated zones the loader derives the base zone from the rings; after a roll the
    // saved record must already hold that, or the next start rewrites every master record.
    Geometrie g;
    g.basisTag = kMontag - 3;
    const int16_t wp = NeuesWertpapier("FREITAG", g);
    // With a dated zone present, the base zone would not be derived from the rings and the
    // comparison below would test something else.
    ASSERT_EQ(tix::WPTabelle[wp].Zeitzonen.ZAnzahl, 0);
    for (int16_t k = 1; k <= 3; ++k) tix::NaechsteZeit[k][wp] = ErsterBarNach(wp, k, 2);
    tix::Checkpointer(wp, 0, nullptr, 0);
    ASSERT_EQ(tix::IntervallTabelle[1][wp].Checkpoint, kMontag + 1);
    // Has to be a copy, because LiesOrdner fills the same table entry again.
    const tix::ZoneSatz nachRoll = tix::WPTabelle[wp].Zeitzonen.Zone[0];
    EXPECT_EQ(nachRoll.ZKLDate[1], kMontag + 1);

    // The fixture runs as a client, which writes no master records; the mode must change before
    // schreib_ordner for the record to reach the disk.
    tix::ServerModus = 0;
    tix::schreib_ordner(wp);
    tix::LiesOrdner(wp);
    const tix::ZoneSatz geladen = tix::WPTabelle[wp].Zeitzonen.Zone[0];
    EXPECT_EQ(geladen.ZHStartMinuten, nachRoll.ZHStartMinuten);
    EXPECT_EQ(geladen.ZHMinutenDauer, nachRoll.ZHMinutenDauer);
    EXPECT_EQ(geladen.Splitdatum, nachRoll.Splitdatum);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(geladen.ZKDate[k], nachRoll.ZKDate[k]) << k;
        EXPECT_EQ(geladen.ZKLDate[k], nachRoll.ZKLDate[k]) << k;
        EXPECT_EQ(geladen.ZKWDay[k], nachRoll.ZKWDay[k]) << k;
        EXPECT_EQ(geladen.ZKInt[k], nachRoll.ZKInt[k]) << k;
        EXPECT_EQ(geladen.ZKIntJeTag[k], nachRoll.ZKIntJeTag[k]) << k;
        EXPECT_EQ(geladen.ZKPoint[k], nachRoll.ZKPoint[k]) << k;
    }
}

TEST_F(DailyRollTest, FrozenAndExternalSecuritiesAreNotRolled)
{
    const int16_t wp = NeuesWertpapier("FREI");
    tix::WPTabelle[wp].Art = tix::wpart::Eingefroren;
    // The ring is one day short, so an active security would be rolled here.
    tix::NaechsteZeit[1][wp] = ErsterBarNach(wp, 1, 1);
    QLabel label;
    tix::Checkpointer(wp, 1, &label, 1);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, 1);
    // The caption stays blank, so the call returns before it shows anything for a frozen security.
    EXPECT_EQ(tix::AnzeigeText(&label), "");
}

TEST_F(DailyRollTest, AFileThatCannotBeWrittenStopsTheRollUnchanged)
{
    const int16_t wp = NeuesWertpapier("KAPUTT");
    core::fs::Remove(tix::KursDateiName(wp, 1));
    // A folder under the file's name makes writing fail whatever rights the test runs with.
    core::fs::MakeDir(tix::KursDateiName(wp, 1));
    tix::NaechsteZeit[1][wp] = ErsterBarNach(wp, 1, 3);
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    tix::Checkpointer(wp, 1, nullptr, 0);
    const std::vector<std::string> zeilen = logLines();
    // Three days are due but one line is logged, so the roll gives up at the first failure instead
    // of trying the remaining days.
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].rfind("10:00:00 Fehler Checkpointer", 0), 0u) << zeilen[0];
    // Pointer and base must not move when the clearing failed, or old bars would be taken for
    // those of the new day.
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
}

// --- Rings with session zones ---

class ZoneRollTest : public DailyRollTest {
protected:
    // 09:00-17:00 until Sunday 2024-03-03, 08:00-20:00 from Monday 2024-03-04; the rings hold
    // up to that Monday.
    int16_t ZonenWertpapier()
    {
        Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 20;  // 160, 40 and 20 slots
        const int16_t wp = NeuesWertpapier("ZONE", g);
        tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
        zt.ZAnzahl = 1;
        tix::ZoneSatz& z1 = zt.Zone[1];
        z1.ZHStartMinuten = 480;
        z1.ZHMinutenDauer = 720;
        z1.Splitdatum = static_cast<int32_t>(kMontag + 7);
        const float laenge[4] = {0, 60, 240, 720};
        for (int k = 1; k <= 3; ++k) {
            z1.ZKInt[k] = laenge[k];
            z1.ZKIntJeTag[k] = static_cast<int16_t>(720 / laenge[k]);
        }
        // Zone 0 must be filled first, since Neuezonen1 computes the slots of the zones from it.
        tix::ZoneNullFuellen(wp);
        tix::Neuezonen1(wp, 0, zt, static_cast<int32_t>(kMontag + 7));
        return wp;
    }

    // Turns each record into its time and searches that time again, which must lead back to the
    // same record. An error at the border between two zones or at the wrap breaks this. A failed
    // ASSERT leaves this helper, not the calling test.
    void PruefeUmkehrung(int16_t wp, int16_t k)
    {
        for (int32_t p = 1; p <= tix::IntervallTabelle[k][wp].Kapazitaet; ++p)
            ASSERT_EQ(tix::SucheBar(tix::BarZeit(p, k, wp), k, wp), p) << "slot " << p;
    }
};

TEST_F(ZoneRollTest, RollRecomputesTheZonesDayByDay)
{
    const int16_t wp = ZonenWertpapier();
    const tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    Markiere(wp, 1);
    tix::NaechsteZeit[1][wp] = Um(kMontag + 8, 10, 0);  // today, in the new session
    tix::Checkpointer(wp, 1, nullptr, 0);
    // Two days: today's bar must lie 20 slots before the ring's end.
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, 25);
    EXPECT_EQ(LeereSaetze(wp, 1), Saetze(1, 24, 160));
    EXPECT_EQ(zt.ZFirst[1], 0);
    EXPECT_EQ(zt.ZLast[1], 1);
    EXPECT_EQ(zt.Zone[1].ZKLDate[1], kMontag + 9);
    // Zone 1 now covers Monday to Wednesday, 3 * 12 = 36 slots, so it begins at slot 125 of 160.
    EXPECT_EQ(zt.Zone[1].ZKPoint[1], 125);
    PruefeUmkehrung(wp, 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ZoneRollTest, AnEmptyBaseZoneIsFilledBeforeTheComputation)
{
    const int16_t wp = ZonenWertpapier();
    tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    zt.Zone[0] = tix::ZoneSatz{};  // as a master record that never had zone 0 filled
    tix::NaechsteZeit[1][wp] = Um(kMontag + 8, 10, 0);
    tix::Checkpointer(wp, 1, nullptr, 0);
    // Only the session in force is left to fill it from; without it the computation would fail.
    EXPECT_EQ(zt.Zone[0].ZHMinutenDauer, 720);
    EXPECT_EQ(zt.Zone[0].ZKIntJeTag[1], 12);
    EXPECT_EQ(zt.ZFirst[1], 0);
    EXPECT_EQ(zt.ZLast[1], 1);
    PruefeUmkehrung(wp, 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ZoneRollTest, StepsMoreThanThreeDaysAheadAreRefused)
{
    const int16_t wp = ZonenWertpapier();
    // This bar lies two weeks after today, so reaching it would take many more steps than are
    // allowed.
    tix::NaechsteZeit[1][wp] = Um(kMontag + 22, 10, 0);
    tix::Checkpointer(wp, 1, nullptr, 0);
    const tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    EXPECT_EQ(zt.Zone[1].ZKLDate[1], kMontag + 11);  // Friday, three days after today
    // Four days are accepted, Tuesday to Friday with 12 bars each, giving 1 + 48 = 49. The next
    // trading day is the Monday six days after today and is refused.
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, 1 + 4 * 12);
    EXPECT_EQ(Zaehle("cp z verworfen"), 1);
}

TEST_F(ZoneRollTest, TheNextZoneBeginsDuringTheRoll)
{
    const int16_t wp = ZonenWertpapier();
    tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    zt.ZAnzahl = 2;
    tix::ZoneSatz& z2 = zt.Zone[2];
    z2.ZHStartMinuten = 600;  // 10:00 for 6 hours from tomorrow
    z2.ZHMinutenDauer = 360;
    z2.Splitdatum = static_cast<int32_t>(kMontag + 9);
    // Interval 2 is the one rolled here, so its bar length and count are the ones the new zone
    // needs.
    z2.ZKInt[2] = 180;
    z2.ZKIntJeTag[2] = 2;
    Markiere(wp, 2);
    // 13:00 is the end of the new session's first 180-minute bar, which starts at 10:00.
    tix::NaechsteZeit[2][wp] = Um(kMontag + 9, 13, 0);
    tix::Checkpointer(wp, 2, nullptr, 0);
    // Tuesday with 3 bars, then Wednesday with the new zone's 2.
    EXPECT_EQ(tix::IntervallTabelle[2][wp].Zeiger, 6);
    EXPECT_EQ(LeereSaetze(wp, 2), Saetze(1, 5, 40));
    EXPECT_EQ(zt.ZLast[2], 2);
    EXPECT_EQ(zt.Zone[2].ZKLDate[2], kMontag + 9);
    // Once the roll reaches the new zone's first day, the security's own start and length follow
    // that zone.
    EXPECT_EQ(tix::WPTabelle[wp].StartMinuten, 600);
    EXPECT_EQ(tix::WPTabelle[wp].DauerMinuten, 360);
    PruefeUmkehrung(wp, 2);
}

}  // namespace daily_roll_tests
