// The restart rounds in short, in real processes on a weekday clock of their own: 2000 securities
// with 20,000-tick rings that go round within a quarter hour (each ring is filled up to a few
// ticks before its end with ticks of the quarter hour's first minutes, so the run's quotes lap it
// soon), ended at every hard moment: kill -9 inside a minute, on a minute's end, while the start
// reads the rings and while the orderly end writes its files, an orderly end asked a moment
// before a quarter hour's end that runs past it, a kill followed by a run with the clock ten
// minutes back and then the right clock, a kill before the daily roll with a start the next
// morning, and a run with the clock before that morning's first tick. Every tick stored is
// gathered after each end; every closed bar, the day bars included,
// must then be made of those ticks, also where its ring no longer holds them.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "data/quotes/bar_resume.h"
#include "tixmain/tests/e2e_restart_clock.h"
#include "tools/demofolder/demo_levels.h"
#include "tools/ringcheck/ring_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include <QThread>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int kAnzahl = 2000;
constexpr int32_t kRing = 20000;
// The ticks the rings are filled with before the first start: the run's first quotes lap them.
constexpr int32_t kVorher = kRing - 40;
// The slots after the newest tick gathered that the next gathering compares: more than a round
// stores in a security.
constexpr int32_t kFenster = 3000;

// Every tick stored in a ring since its folder was made: after each end, the slots written since
// the last gathering (from the slot after the newest tick gathered on, each that changed), a
// ring going round less than once between two gatherings.
class TickSammler {
public:
    struct Ring {
        int32_t letzter = 0;
        std::vector<double> fenster;  // the times the slots after letzter held at the last gathering
        std::vector<tix::TickSatz> alle;
    };
    std::map<std::string, Ring> ringe;

    static std::vector<tix::TickSatz> ringPlaetze(const fs::path& datei)
    {
        const std::string b = e2e_lies(datei);
        std::vector<tix::TickSatz> r;
        for (std::size_t o = 0; o + tix::kTickSatzBytes <= b.size(); o += tix::kTickSatzBytes)
            r.push_back(tix::UnpackTickSatz(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()) + o, tix::kTickSatzBytes)));
        return r;
    }
    // The ring's slots from letzter + 1 on as the next gathering compares them.
    static void merkeFenster(Ring& r, const std::vector<tix::TickSatz>& s)
    {
        const auto n = static_cast<int32_t>(s.size());
        r.fenster.assign(static_cast<std::size_t>(std::min(kFenster, n)), 0);
        for (int32_t i = 0; i < static_cast<int32_t>(r.fenster.size()); ++i)
            r.fenster[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>((r.letzter + i) % n)].Datum;
    }
    // Begins after the ticks the ring holds up to its newest, letzter, which the caller keeps.
    void beginne(const std::string& name, const fs::path& datei, int32_t letzter)
    {
        Ring& r = ringe[name];
        r.letzter = letzter;
        merkeFenster(r, ringPlaetze(datei));
    }
    // False when a ring stored more ticks than the window since the last gathering.
    bool sammle(const std::string& name, const fs::path& datei)
    {
        Ring& r = ringe[name];
        const std::vector<tix::TickSatz> s = ringPlaetze(datei);
        const auto n = static_cast<int32_t>(s.size());
        int32_t neu = 0;
        while (neu < static_cast<int32_t>(r.fenster.size())) {
            const tix::TickSatz& t = s[static_cast<std::size_t>((r.letzter + neu) % n)];
            if (t.Datum == r.fenster[static_cast<std::size_t>(neu)] || t.Datum == 0) break;
            r.alle.push_back(t);
            ++neu;
        }
        r.letzter = (r.letzter + neu) % n;
        merkeFenster(r, s);
        return neu < static_cast<int32_t>(r.fenster.size());
    }
};

class TixmainRestartRounds : public TixmainRestartClock {
protected:
    TickSammler sammler;
    static double minuteVon(double t) { return std::floor(t * 1440.0 + 1e-9) / 1440.0; }
    std::string name(int i) const { return "DEMO" + std::to_string(i); }
    // The times of the ticks security i holds.
    std::set<double> zeitenVon(int i) const
    {
        std::set<double> r;
        for (const auto& t : e2e_ticks(ordnerVon(i) / "trades.re2")) r.insert(t.Datum);
        return r;
    }
    // Started and fed: a tick of this run (stamped by its clock, not there before) in the first, a
    // middle and the last security; with the clock set back, earlier runs hold later ticks.
    void starteGefuettert()
    {
        const std::array<int, 3> beobachtet{1, kAnzahl / 2, kAnzahl};
        std::array<std::set<double>, 3> vorher;
        for (std::size_t k = 0; k < beobachtet.size(); ++k) vorher[k] = zeitenVon(beobachtet[k]);
        const double beginn = jetzt();
        ASSERT_NO_FATAL_FAILURE(starteTix(tix));
        ASSERT_TRUE(e2e_warte([&] {
            const double bis = jetzt() + 5.0 / 86400.0;
            for (std::size_t k = 0; k < beobachtet.size(); ++k) {
                const auto r = e2e_ticks(ordnerVon(beobachtet[k]) / "trades.re2");
                if (std::none_of(r.begin(), r.end(), [&](const tix::TickSatz& t) {
                        return t.Datum >= beginn && t.Datum <= bis && vorher[k].count(t.Datum) == 0;
                    }))
                    return false;
            }
            return true;
        }, std::chrono::steady_clock::now() + std::chrono::seconds(90))) << "no quotes reached the rings";
    }
    // The ticks every ring stored since the last gathering.
    void sammle()
    {
        int voll = 0;
        for (int i = 1; i <= kAnzahl; ++i)
            if (!sammler.sammle(name(i), ordnerVon(i) / "trades.re2")) ++voll;
        ASSERT_EQ(voll, 0) << "rings stored more than " << kFenster << " ticks in one round";
    }
    // The ticks each ring is filled with before the first start: kVorher from vorherVon on, one
    // every vorherSchritt, at prices that rise and fall around the security's level in the demo
    // feed (within a tenth of it) so that each bar has its own open, high, low and close, and no
    // bar spans prices a start's look at the rings takes for junk.
    double vorherVon = 0, vorherSchritt = 0;
    tix::TickSatz vorherTick(int i, int32_t k) const
    {
        const double stufe = demo::df_kurs(i - 1).kurs;
        const double kurs = stufe * (1.0 + (((k * 37 + i) % 101) - 50) * 0.002);
        return {static_cast<float>(kurs), static_cast<float>(1 + k % 9), vorherVon + k * vorherSchritt};
    }
    // Every tick security i stored: those it was filled with, then those gathered.
    std::vector<tix::TickSatz> alleTicks(const std::string& n) const
    {
        const auto it = sammler.ringe.find(n);
        if (n.rfind("DEMO", 0) != 0 || it == sammler.ringe.end()) return {};
        const int i = std::stoi(n.substr(4));
        std::vector<tix::TickSatz> r;
        r.reserve(static_cast<std::size_t>(kVorher) + it->second.alle.size());
        for (int32_t k = 0; k < kVorher; ++k) r.push_back(vorherTick(i, k));
        r.insert(r.end(), it->second.alle.begin(), it->second.alle.end());
        return r;
    }
    void ringeFuellen(double von, double schritt)
    {
        vorherVon = von;
        vorherSchritt = schritt;
        for (int i = 1; i <= kAnzahl; ++i) {
            const fs::path datei = ordnerVon(i) / "trades.re2";
            ASSERT_GE(fs::file_size(datei), static_cast<std::uintmax_t>(kRing) * tix::kTickSatzBytes);
            std::string bytes(static_cast<std::size_t>(kVorher) * tix::kTickSatzBytes, '\0');
            for (int32_t k = 0; k < kVorher; ++k) {
                tix::PackTickSatz(vorherTick(i, k), std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) +
                                                            static_cast<std::size_t>(k) * tix::kTickSatzBytes,
                                                        tix::kTickSatzBytes));
            }
            std::fstream f(datei, std::ios::in | std::ios::out | std::ios::binary);
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ASSERT_TRUE(f.good());
            f.close();
            sammler.beginne(name(i), datei, kVorher);
        }
    }
};

TEST_F(TixmainRestartRounds, TwoThousandSecuritiesKeepEveryBarThroughKillsALateEndAndTheClockSetBack)
{
    const unsigned saat = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(saat));
    std::mt19937 zufall(saat);
    const auto zwischen = [&](double von, double bis) { return std::uniform_real_distribution<double>(von, bis)(zufall); };
    const auto sekunde = [](double s) { return s / 86400.0; };
    env.insert("LD_PRELOAD", QString::fromStdString(vx::Vorladen(vx::ImBuild(VX_DEMO_VOLLGAS))));
    env.insert("VX_DEMO_INTERVALL", "200");
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 10, 0, 0)));
    ASSERT_NO_FATAL_FAILURE(ordnerAnlegen(kAnzahl, kRing, 180));
    // The quarter hour of 10:15 holds the filled ticks from 10:00 to 10:10:50; the runs begin after.
    ASSERT_NO_FATAL_FAILURE(ringeFuellen(um(montag, 10, 0, 0.5), sekunde(650.0 / kVorher)));

    std::vector<std::pair<std::string, double>> momente;
    // A moment a few seconds on, clear of a minute's end.
    const auto innen = [&] {
        double t = jetzt() + sekunde(zwischen(2, 5));
        const double inMinute = (t - minuteVon(t)) * 86400.0;
        if (inMinute < 2 || inMinute > 57) t += sekunde(6);
        return t;
    };
    // Each start is set so that its moment comes soon after its quotes: the first one 20 s
    // before 10:12, killed on that minute's end.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 10, 11, 35)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    // The moment counts for the minute the kill ended.
    momente.emplace_back("kill -9 on a minute's end", endeBei(minuteVon(jetzt()) + sekunde(zwischen(59.9, 60.1))) - sekunde(1));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    // kill -9 inside a minute, started at once.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("kill -9 inside a minute", endeBei(innen()));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    // kill -9 while the start reads the rings.
    ASSERT_NO_FATAL_FAILURE(starteTix(tix));
    QThread::msleep(static_cast<unsigned long>(zwischen(300, 1500)));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    // An orderly end asked in the last second before 10:15, running past the quarter hour's end.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 10, 14, 30)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("an orderly end past the quarter hour's end", endeBei(um(montag, 10, 14, zwischen(59.2, 59.8))));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());
    // kill -9 while the orderly end writes its files.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_NO_FATAL_FAILURE(beendeMitSignal(tix));
    QThread::msleep(static_cast<unsigned long>(zwischen(100, 900)));
    momente.emplace_back("kill -9 while the orderly end writes", jetzt());
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    // kill -9, a run with the clock ten minutes back (into the quarter hour of 10:15, which the
    // runs before closed), ended in order, then the right clock again, ended in order.
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("kill -9 before the clock set back", endeBei(innen()));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    const double richtig = jetzt();
    ASSERT_NO_FATAL_FAILURE(stelleUhr(richtig - 10.0 / 1440.0));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("the run with the clock set back", endeBei(innen()));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());
    ASSERT_NO_FATAL_FAILURE(stelleUhr(richtig + sekunde(20)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("the right clock again, SIGTERM inside a minute", endeBei(innen()));
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());
    // Killed before the daily roll, started the next morning: Monday's day bar closes.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag, 17, 29, 20)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    momente.emplace_back("kill -9 before the daily roll", endeBei(std::max(um(montag, 17, 29, 40), innen())));
    ASSERT_NO_FATAL_FAILURE(toete());
    ASSERT_NO_FATAL_FAILURE(sammle());
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag + 1, 8, 59, 45)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());
    // A run with the clock set back before that day's first tick, after an orderly end whose last
    // quotes came after its last note: its first tick is Tuesday's open. Wednesday's start closes
    // Tuesday's day bar.
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag + 1, 8, 50, 0)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    // Its minute lies in the day's first one-minute bar, which holds every tick before the session.
    endeBei(innen());
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());
    ASSERT_NO_FATAL_FAILURE(stelleUhr(um(montag + 2, 8, 59, 45)));
    ASSERT_NO_FATAL_FAILURE(starteGefuettert());
    ASSERT_NO_FATAL_FAILURE(endeInOrdnung(tix));
    ASSERT_NO_FATAL_FAILURE(sammle());

    // Every ring went round within the quarter hour of 10:15: its first ticks are gone.
    int gelaeppt = 0;
    for (int i = 1; i <= kAnzahl; ++i) {
        const auto r = e2e_ticks(ordnerVon(i) / "trades.re2");
        if (static_cast<int32_t>(r.size()) == kRing &&
            std::none_of(r.begin(), r.end(), [&](const tix::TickSatz& t) { return t.Datum < um(montag, 10, 0, 1); }))
            ++gelaeppt;
    }
    EXPECT_EQ(gelaeppt, kAnzahl) << "rings that went round within the quarter hour";

    const tix::RingBefund b = tix::PruefeRingeGegen(programm.string(), [&](const std::string& n) { return alleTicks(n); });
    // The run with the clock set back stored ticks older than those before them: counted, no fault.
    std::string fehler;
    for (std::size_t i = 0; i < b.fehler.size() && i < 20; ++i) fehler += b.fehler[i] + "\n";
    EXPECT_TRUE(b.fehler.empty()) << b.fehler.size() << " faults:\n" << fehler;
    EXPECT_GT(b.zurueckInDerZeit, 0) << "the run with the clock set back stored no tick older than those before";
    EXPECT_EQ(b.wertpapiere, kAnzahl);
    EXPECT_EQ(b.fehlend, 0);
    EXPECT_EQ(b.falsch, 0);
    // Each moment's one-minute bar, the quarter hours of 10:15 (the ring gone round, the late end,
    // the clock set back) and 10:30, and Monday's day were compared in every security.
    const auto verglichen = [&](int16_t ring, double t) {
        std::set<std::string> wer;
        for (const auto& x : b.geprueft)
            if (x.ring == ring && x.von < t && x.ende + 1e-9 >= t) wer.insert(x.wertpapier);
        return wer.size();
    };
    std::array<std::set<std::string>, 2> mitTagesbalken;
    for (const auto& x : b.geprueft)
        for (int tag = 0; tag < 2; ++tag)
            if (x.tag && x.von < um(montag + tag, 12, 0, 0) && x.ende > um(montag + tag, 12, 0, 0))
                mitTagesbalken[static_cast<std::size_t>(tag)].insert(x.wertpapier);
    // Each moment's minute: compared in every security that stored ticks in it (the runs' ticks
    // gathered; the filled ones lie before), which a fed run is most of them.
    for (const auto& [moment, t] : momente) {
        SCOPED_TRACE(moment);
        const double von = minuteVon(t), bis = von + 1.0 / 1440.0;
        std::size_t mitTicks = 0;
        for (const auto& [n, ring] : sammler.ringe)
            mitTicks += std::any_of(ring.alle.begin(), ring.alle.end(),
                                    [&](const tix::TickSatz& x) { return tix::TickImBalken(x.Datum, von, bis); });
        EXPECT_GT(mitTicks, static_cast<std::size_t>(kAnzahl / 2));
        EXPECT_EQ(verglichen(1, t), mitTicks) << "one-minute bars";
    }
    EXPECT_EQ(verglichen(2, um(montag, 10, 10, 0)), static_cast<std::size_t>(kAnzahl)) << "the quarter hour of 10:15";
    EXPECT_EQ(verglichen(2, um(montag, 10, 20, 0)), static_cast<std::size_t>(kAnzahl)) << "the quarter hour of 10:30";
    EXPECT_EQ(mitTagesbalken[0].size(), static_cast<std::size_t>(kAnzahl)) << "Monday's day bar";
    EXPECT_EQ(mitTagesbalken[1].size(), static_cast<std::size_t>(kAnzahl)) << "Tuesday's day bar";
}

}  // namespace
