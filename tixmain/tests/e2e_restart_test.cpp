// Restarts at every kind of moment, in real processes on a weekday clock whatever day the test
// runs (each start gets a time zone of its own that shows the chosen Monday or Tuesday time):
// tixmain DEMO with the demo server sending every 200 ms is killed with SIGKILL at a random
// second inside a minute and started again in it, ended by SIGTERM inside the next minute and
// started minutes later, killed on a minute's end, killed on Monday about 17:29:40 and started on
// Tuesday 08:59 across the daily roll, and ended by SIGTERM at last. Every closed bar of every ring must then be there and
// be made of the ticks its span holds.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "tixmain/tests/e2e_restart_clock.h"
#include "data/quotes/bar_resume.h"
#include "tools/ringcheck/ring_check.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

class TixmainRestart : public TixmainRestartClock {
protected:
    // Started and fed: a tick of the run in every security.
    void starteGefuettert()
    {
        const double beginn = jetzt();
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        ASSERT_TRUE(e2e_warte([&] { return alleMitTick(beginn); }, std::chrono::steady_clock::now() + std::chrono::seconds(40)))
            << "no quotes reached the rings";
    }
    // A run fed from the local time von to its orderly end at bis.
    void gefuettertBis(double von, double bis)
    {
        ASSERT_NO_FATAL_FAILURE(stelleUhr(von));
        ASSERT_NO_FATAL_FAILURE(starteGefuettert());
        endeBei(bis);
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    }
    // Every bar of every ring checked against its ticks: no fault, none missing or wrong, and at
    // least jeWertpapier bars a security compared.
    tix::RingBefund ringeGanz(int jeWertpapier)
    {
        const tix::RingBefund b = tix::PruefeRinge(programm.string());
        std::string fehler;
        for (std::size_t i = 0; i < b.fehler.size() && i < 20; ++i) fehler += b.fehler[i] + "\n";
        EXPECT_TRUE(b.fehler.empty()) << b.fehler.size() << " faults:\n" << fehler;
        EXPECT_EQ(b.fehlend, 0);
        EXPECT_EQ(b.falsch, 0);
        EXPECT_GE(b.verglichen, jeWertpapier * e2e_anzahl);
        return b;
    }
    // The ticks a security holds, and the newest of all securities.
    std::vector<tix::TickSatz> ticksVon(int i) const { return e2e_ticks(ordnerVon(i) / "trades.re2"); }
    double neuesterTick() const
    {
        double n = 0;
        for (int i = 1; i <= e2e_anzahl; ++i)
            for (const auto& t : ticksVon(i)) n = std::max(n, t.Datum);
        return n;
    }
    // A weekend run (its ticks are stamped on another day than the local one): started, fed
    // until every security holds more ticks than before, ended in order at the local time bis.
    void wochenendLauf(double bis)
    {
        std::vector<std::size_t> vorher;
        for (int i = 1; i <= e2e_anzahl; ++i) vorher.push_back(ticksVon(i).size());
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        ASSERT_TRUE(e2e_warte([&] {
            for (int i = 1; i <= e2e_anzahl; ++i)
                if (ticksVon(i).size() <= vorher[static_cast<std::size_t>(i - 1)]) return false;
            return true;
        }, std::chrono::steady_clock::now() + std::chrono::seconds(40))) << "no quotes reached the rings";
        endeBei(bis);
        ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    }
    // Each ring (not yet full) in time order: no tick older than the one before it.
    void ringeInZeitfolge() const
    {
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const auto r = ticksVon(i);
            int zurueck = 0;
            for (std::size_t k = 1; k < r.size(); ++k)
                if (r[k].Datum + 1e-9 < r[k - 1].Datum) ++zurueck;
            EXPECT_EQ(zurueck, 0) << "DEMO" << i << ": the ring goes back in time";
        }
    }
    // The bar the ticks of security i in the span (von, bis] make: high, low, last (the newest
    // tick, in ring order among equal stamps) and volume.
    struct AusTicks {
        int anzahl = 0;
        float hoch = 0, tief = 0, schluss = 0;
        double volumen = 0;
    };
    AusTicks ausTicks(int i, double von, double bis) const
    {
        auto r = ticksVon(i);
        std::stable_sort(r.begin(), r.end(), [](const tix::TickSatz& a, const tix::TickSatz& b) { return a.Datum < b.Datum; });
        AusTicks a;
        for (const auto& t : r) {
            if (!tix::TickImBalken(t.Datum, von, bis)) continue;
            a.hoch = a.anzahl == 0 ? t.Kurs : std::max(a.hoch, t.Kurs);
            a.tief = a.anzahl == 0 ? t.Kurs : std::min(a.tief, t.Kurs);
            a.schluss = t.Kurs;
            a.volumen += t.Volumen;
            ++a.anzahl;
        }
        return a;
    }
    // The stored bars of ring file datei of security i that match the ticks' bar, and the bars
    // written for the failure's message.
    bool hatBalken(int i, const char* datei, const AusTicks& a, std::string& gespeichert) const
    {
        bool da = false;
        for (const tix::KursSatz& k : e2e_bars(ordnerVon(i) / datei)) {
            if (k.High == a.hoch && k.Low == a.tief && k.Last == a.schluss && static_cast<double>(k.IntVol) == a.volumen)
                da = true;
            else if (k.High == a.hoch || k.Last == a.schluss || static_cast<double>(k.IntVol) == a.volumen)
                gespeichert += " [H " + std::to_string(k.High) + " L " + std::to_string(k.Low) + " C " + std::to_string(k.Last) +
                               " V " + std::to_string(k.IntVol) + "]";
        }
        return da;
    }
    // The minute of the first tick of security i stored after the local time beginn.
    double ersteMinuteNach(int i, double beginn) const
    {
        double erster = 0;
        for (const auto& t : ticksVon(i))
            if (t.Datum > beginn && (erster == 0 || t.Datum < erster)) erster = t.Datum;
        return std::floor(erster * 1440.0) / 1440.0;
    }
    // Ticks of every security in the span (von, bis].
    bool tickIn(double von, double bis) const
    {
        for (int i = 1; i <= e2e_anzahl; ++i) {
            const auto ticks = e2e_ticks(ordnerVon(i) / "trades.re2");
            if (std::none_of(ticks.begin(), ticks.end(), [&](const tix::TickSatz& t) { return t.Datum > von && t.Datum <= bis; }))
                return false;
        }
        return true;
    }
};

TEST_F(TixmainRestart, AtEveryMomentOfAnEndEveryBarOfEveryRingIsMadeOfItsTicks)
{
    // The ends inside a minute fall at random seconds; the seed names a run to repeat.
    const unsigned saat = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(saat));
    std::mt19937 zufall(saat);
    const auto sekunden = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall) / 86400.0; };
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 10, 0, 20)));
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));

    // Killed inside the minute of 10:00, started again in it, ended in order inside the next one.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double erstesEnde = endeBei(um(montag, 10, 0, 38) + sekunden(0, 10));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double zweitesEnde = endeBei(std::floor(erstesEnde * 1440.0 + 1) / 1440.0 + sekunden(8, 20));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    // Started minutes later, killed on the end of a minute.
    const double dritterStart = std::floor(zweitesEnde * 1440.0 + 3) / 1440.0 + 45.0 / 86400.0;
    ASSERT_NO_FATAL_FAILURE(stelleUhr(dritterStart));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double drittesEnde = endeBei(std::floor(jetzt() * 1440.0 + 1) / 1440.0 - 0.1 / 86400.0);
    ASSERT_NO_FATAL_FAILURE(toete());

    // Across the daily roll: killed on Monday 17:29:40, started on Tuesday 08:59:45 and ended
    // in order once Tuesday's first minute of the session has run.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 17, 29, 25)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    endeBei(um(montag, 17, 29, 36) + sekunden(0, 8));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag + 1, 8, 59, 45)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    endeBei(um(montag + 1, 9, 0, 6));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    // Each moment left ticks in its bars: the minute of the kill and the restart, the minute of
    // the orderly end, the minute ended by the kill on its end, and the last minute before the
    // roll (its quarter hour and Monday's day with it).
    const double minute = 1.0 / 1440.0;
    const auto minuteVon = [&](double t) { return std::floor(t * 1440.0) / 1440.0; };
    for (const double t : {erstesEnde, zweitesEnde, drittesEnde, um(montag, 17, 29, 30)})
        EXPECT_TRUE(tickIn(minuteVon(t), minuteVon(t) + minute)) << "no ticks in the minute of " << t;

    // Per security at least the one-minute bars of the four minutes above, the quarter hours of
    // 10:00 and 17:15 and Monday's day.
    const tix::RingBefund b = ringeGanz(7);
    EXPECT_EQ(b.wertpapiere, e2e_anzahl);
    EXPECT_GT(b.ticks, 30 * e2e_anzahl);
    EXPECT_EQ(b.zeigerZurueck, 0);
}

// A demo at the weekend runs on the Friday before at the same time of day. Started again on the
// Sunday at an earlier time of day than on the Saturday, its clock goes on after the ticks the
// Saturday stored instead of going back behind them: the tick ring stays in time order, no
// closed bar takes the ticks of a second run, and Monday's start closes Friday's quarter hours
// and day from them.
TEST_F(TixmainRestart, ASundayDemoEarlierInTheDayThanSaturdaysGoesOnAfterItsTicks)
{
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    // The weekend before the Monday, so every stamp lies in the past whatever day the test runs.
    const double samstag = montag - 2, sonntag = montag - 1, freitag = montag - 3;

    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(samstag, 14, 0, 35)));
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    ASSERT_NO_FATAL_FAILURE(wochenendLauf(um(samstag, 14, 1, 8)));
    const double samstagsEnde = neuesterTick();
    ASSERT_EQ(std::floor(samstagsEnde), freitag) << "the Saturday's ticks are not the Friday's";

    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(sonntag, 10, 0, 35)));
    ASSERT_NO_FATAL_FAILURE(wochenendLauf(um(sonntag, 10, 1, 8)));
    // The ring (not yet full) stays in time order, the Sunday's ticks after the Saturday's, on
    // the same Friday.
    ringeInZeitfolge();
    for (int i = 1; i <= e2e_anzahl; ++i) {
        const auto r = ticksVon(i);
        EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const tix::TickSatz& t) {
            return t.Datum > samstagsEnde && std::floor(t.Datum) == freitag;
        })) << "DEMO" << i << ": no tick of the Sunday after the Saturday's";
    }
    EXPECT_TRUE(imLog("Demo am Wochenende: Uhr nach dem neuesten Tick", std::chrono::seconds(1)));

    // Monday: Friday's bars closed by the daily roll, each ring then checked whole.
    ASSERT_NO_FATAL_FAILURE(gefuettertBis(um(montag, 9, 0, 35), um(montag, 9, 1, 8)));
    // Per security at least Friday's one-minute bars of 14:00 and 14:01, its quarter hour of 14:00
    // and its day, and Monday's minute of 09:00.
    ringeGanz(5);
}

// The weekend demo running across Saturday's midnight goes on from its Friday's midnight into
// Monday's: it stores quotes and closes bars after midnight as before it. A Sunday run after it,
// earlier in the day, goes on after those ticks: every ring stays in time order and every
// closed bar is made of its ticks.
TEST_F(TixmainRestart, AWeekendDemoAcrossMidnightGoesOnIntoMondayAndASundayRunAfterIt)
{
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    const double sonntag = montag - 1, samstag = montag - 2, freitag = montag - 3;
    const double minute = 1.0 / 1440.0;

    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(samstag, 23, 59, 45)));
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    ASSERT_NO_FATAL_FAILURE(wochenendLauf(um(sonntag, 0, 1, 5)));
    EXPECT_TRUE(tickIn(um(freitag, 23, 59, 0), montag)) << "no tick before midnight on the Friday";
    // After midnight the quotes go on on the Monday, in its first two minutes, none on a weekend day.
    EXPECT_TRUE(tickIn(montag, montag + 2 * minute)) << "no tick after midnight";
    for (int i = 1; i <= e2e_anzahl; ++i) {
        const auto r = ticksVon(i);
        EXPECT_EQ(std::count_if(r.begin(), r.end(), [&](const tix::TickSatz& t) { return t.Datum >= freitag + 1 && t.Datum < montag; }), 0)
            << "DEMO" << i << ": ticks stamped on the weekend";
    }
    const double nachtEnde = neuesterTick();

    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(sonntag, 11, 30, 35)));
    ASSERT_NO_FATAL_FAILURE(wochenendLauf(um(sonntag, 11, 31, 8)));
    EXPECT_TRUE(tickIn(nachtEnde, nachtEnde + 5 * minute)) << "the Sunday run did not go on after the night's ticks";
    ringeInZeitfolge();
    // Per security at least the Friday's minute of 23:59 and the Monday's of 00:00, made of their ticks.
    ringeGanz(2);
}

// A trader ends the program in order on a Friday afternoon and starts it on Monday morning: the
// Friday's day bar, whose grid end is Monday's midnight (the grid has no weekend), is made of
// the Friday's ticks like every other bar the run left open.
TEST_F(TixmainRestart, AFridayEndedInOrderHasItsDayBarOnMonday)
{
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    const double freitag = montag - 3;
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(freitag, 14, 0, 35)));
    ASSERT_NO_FATAL_FAILURE(demoOrdner(true));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    endeBei(um(freitag, 14, 1, 8));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(gefuettertBis(um(montag, 9, 0, 35), um(montag, 9, 1, 8)));
    // Per security Friday's minutes of 14:00 and 14:01, its quarter hour, its day and Monday's
    // minute of 09:00.
    ringeGanz(5);
}

// A thousand securities with 20,000-tick rings through the hard moments of an end: killed at
// second 57 and started at once, so that the start reads the rings across the minute's end;
// two orderly ends in one minute, the second asked at second 59.6 so that it runs into the
// next minute, started in that minute. Every bar of every ring must then be whole.
TEST_F(TixmainRestart, AThousandSecuritiesKeepEveryBarThroughTheHardMomentsOfAnEnd)
{
    constexpr int anzahl = 1000;
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    // The folder made on the Monday, so that its rings hold that day.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 9, 30, 0)));
    ASSERT_NO_FATAL_FAILURE(ordnerAnlegen(anzahl, 20000, 60));
    // The clock set once the folder is made, so that the first run reaches second 57 soon.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 10, 0, 30)));
    const auto minuteVon = [](double t) { return std::floor(t * 1440.0) / 1440.0; };
    const auto sekunde = [](double s) { return s / 86400.0; };
    // Started and fed: a tick of this run in the first securities (this folder's prices differ
    // from the small demo's).
    const auto starteGefuettert = [&] {
        const double beginn = jetzt();
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        ASSERT_TRUE(e2e_warte([&] {
            for (int i = 1; i <= e2e_anzahl; ++i) {
                const auto r = e2e_ticks(ordnerVon(i) / "trades.re2");
                if (std::none_of(r.begin(), r.end(), [&](const tix::TickSatz& x) { return x.Datum > beginn; }))
                    return false;
            }
            return true;
        }, std::chrono::steady_clock::now() + std::chrono::seconds(60))) << "no quotes reached the rings";
    };

    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double erstesEnde = endeBei(minuteVon(jetzt()) + sekunde(57));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double zweiteMinute = minuteVon(jetzt());
    endeBei(zweiteMinute + sekunde(std::max(20.0, (jetzt() - zweiteMinute) * 86400.0 + 3)));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    const double zweitesEnde = endeBei(zweiteMinute + sekunde(59.6));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));

    for (const double t : {erstesEnde, zweitesEnde})
        EXPECT_TRUE(tickIn(minuteVon(t), minuteVon(t) + 1.0 / 1440.0)) << "no ticks in the minute of " << t;
    const tix::RingBefund b = ringeGanz(2);
    EXPECT_EQ(b.wertpapiere, anzahl);
    // The one-minute bar each hard end closed or took up was compared, in every security.
    for (const double t : {erstesEnde, zweitesEnde}) {
        std::set<std::string> verglichen;
        for (const auto& x : b.geprueft)
            if (x.ring == 1 && !x.tag && x.von < t && x.ende >= t) verglichen.insert(x.wertpapier);
        EXPECT_EQ(verglichen.size(), static_cast<std::size_t>(anzahl)) << "the bars of the end at " << t;
    }
    // A closed bar at least in every security.
    EXPECT_GE(b.verglichen, anzahl) << b.ticks << " ticks, " << b.balken << " bars";
    EXPECT_EQ(b.zeigerZurueck, 0);
}

// A newcomer's demo (its history stored the day's ticks and bars up to the folder's making) is
// killed on a Friday evening and started on Monday morning, then ended in order on Monday evening
// and started on Tuesday morning. That first start of the day closes the day before's day bar
// with every tick of the day in it, not as the history left it, and the bar of the start minute
// holds all of that minute's ticks.
TEST_F(TixmainRestart, TheMorningAfterAnEveningEndEveryDayBarAndStartMinuteHoldsItsTicks)
{
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    const double minute = 1.0 / 1440.0;
    const double freitag = montag - 3, dienstag = montag + 1;
    // The evening runs cross a minute, so the day bar spans two minutes of one run.
    const auto abend = [&](double tag, bool toeten) {
        ASSERT_NO_FATAL_FAILURE(stelleUhr(um(tag, 19, 0, 35)));
        ASSERT_NO_FATAL_FAILURE(starteGefuettert());
        endeBei(um(tag, 19, 1, 8));
        if (toeten) {
            ASSERT_NO_FATAL_FAILURE(toete());
        } else {
            ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
        }
    };
    // The morning run starts in a minute's first seconds and ends in the next minute, so the
    // start minute's bar is closed; returns the local time before the start.
    const auto morgen = [&](double tag) {
        stelleUhr(um(tag, 9, 0, 3));
        const double beginn = jetzt();
        if (!HasFatalFailure()) starteGefuettert();
        if (HasFatalFailure()) return beginn;
        endeBei(std::floor(jetzt() * 1440.0 + 1) / 1440.0 + 8.0 / 86400.0);
        endeInOrdnung(tix);
        return beginn;
    };

    // The folder made before the evening, so the run's ticks come after the history's.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(freitag, 18, 30, 0)));
    ASSERT_NO_FATAL_FAILURE(demoOrdnerAnlegen(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), true, {"--verlauf"}));
    busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
    ASSERT_TRUE(busPtr->available()) << busPtr->error();
    ASSERT_FALSE(e2e_bars(ordnerVon(1) / "kurs3.rel").empty()) << "the history stored no day bars";
    ASSERT_NO_FATAL_FAILURE(abend(freitag, true));
    const double montagsStart = morgen(montag);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(abend(montag, false));
    const double dienstagsStart = morgen(dienstag);
    ASSERT_FALSE(HasFatalFailure());

    for (int i = 1; i <= e2e_anzahl; ++i) {
        // Friday's day bar (the history's and the evening's ticks) closed at Monday's start after
        // the kill, Monday's (morning and evening runs) at Tuesday's start after the orderly end.
        for (const double tag : {freitag, montag}) {
            const AusTicks a = ausTicks(i, tag, tag + 1);
            ASSERT_GT(a.anzahl, 0) << "DEMO" << i << ": no ticks on day " << tag;
            std::string gespeichert;
            EXPECT_TRUE(hatBalken(i, "kurs3.rel", a, gespeichert))
                << "DEMO" << i << ", day " << tag << ": no day bar of its " << a.anzahl << " ticks (H " << a.hoch << " L "
                << a.tief << " C " << a.schluss << " V " << a.volumen << "); stored:" << gespeichert;
        }
        for (const double beginn : {montagsStart, dienstagsStart}) {
            const double von = ersteMinuteNach(i, beginn);
            const AusTicks a = ausTicks(i, von, von + minute);
            ASSERT_GT(a.anzahl, 1) << "DEMO" << i << ": the start minute holds only its first tick";
            std::string gespeichert;
            EXPECT_TRUE(hatBalken(i, "kurs1.rel", a, gespeichert))
                << "DEMO" << i << ", start minute " << von << ": no bar of its " << a.anzahl << " ticks (H " << a.hoch
                << " L " << a.tief << " C " << a.schluss << " V " << a.volumen << "); stored:" << gespeichert;
        }
    }
    // Per security at least seven minutes, three quarter hours and the two days.
    ringeGanz(10);
}

}  // namespace
