#include "tools/ringcheck/ring_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <map>
#include <set>

#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/testing/build_path.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/time_grid.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

class RingCheckTest : public vxtest::QuoteFolderTest {
protected:
    static constexpr double kHeute = 45356.0;  // the fixture's Tuesday
    static double Um(int stunde, int minute) { return kHeute + (stunde * 60 + minute) / 1440.0; }

    // A security whose rings reach today, with ticks (minute of the day, price, volume) and,
    // when given, the 60-minute bar of 10:00 to 11:00.
    int16_t Wertpapier(const std::string& name, const std::vector<std::tuple<int, float, float>>& ticks,
                       const std::optional<tix::KursSatz>& bar)
    {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        const int16_t wp = NeuesWertpapier(name, g);
        for (const auto& [minute, kurs, menge] : ticks)
            tix::schreib_trade2(wp, tix::TickSatz{kurs, menge, kHeute + minute / 1440.0});
        if (bar) tix::schreib_kurs(Um(10, 30), wp, 1, *bar);
        return wp;
    }
    static tix::KursSatz Bar(float open, float hoch, float tief, float last)
    {
        tix::KursSatz b;
        b.Open = open;
        b.High = hoch;
        b.Low = tief;
        b.Last = last;
        b.IntVol = 30;
        return b;
    }
    // The bar with the volume v instead.
    static tix::KursSatz mitVolumen(tix::KursSatz b, float v)
    {
        b.IntVol = v;
        return b;
    }
};

TEST_F(RingCheckTest, EveryWrongBarAndTickIsNamedAndAGoodRingPasses)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    const std::vector<std::tuple<int, float, float>> ticks = {{605, 100, 10}, {630, 102, 10}, {650, 99, 10}};
    struct Fall {
        std::string name;
        std::vector<std::tuple<int, float, float>> ticks;
        tix::KursSatz bar;
        std::string fehler;  // empty: none
    };
    const std::vector<Fall> faelle = {
        {"GUT", ticks, Bar(100, 102, 99, 99), ""},
        {"OPEN", ticks, Bar(105, 102, 99, 99), "OPEN kurs1.rel Satz "},
        {"LAST", ticks, Bar(100, 102, 99, 98), "Last 98 außerhalb Low 99 .. High 102"},
        {"TICK", ticks, Bar(100, 101, 99, 99), "Tick 102 außerhalb Low 99 .. High 101"},
        {"MENGE", {{605, 100, 10}, {630, 102, 0}}, Bar(100, 102, 99, 99), "Satz 2: Menge 0"},
        {"FOLGE", {{605, 100, 10}, {630, 102, 10}, {631 - 2 * 1440, 101, 10}, {650, 99, 10}}, Bar(100, 102, 99, 99),
         "Satz 3: mehr als einen Tag älter als der Tick davor"},
        {"OHNE", {}, Bar(100, 102, 0, 101), "Low 0, High 102"},
    };
    for (const Fall& f : faelle) tix::schreib_ordner(Wertpapier(f.name, f.ticks, f.bar));
    // A pointer stored before the last tick (a kill before the master record was saved) is no fault.
    // Ticks a run with the clock set back stored older than those before: no fault.
    tix::schreib_ordner(Wertpapier("ZURUECK", {{630, 102, 10}, {605, 100, 10}, {650, 99, 10}}, Bar(100, 102, 99, 99)));
    const int16_t spaet = Wertpapier("SPAET", ticks, Bar(100, 102, 99, 99));
    tix::WPTabelle[static_cast<size_t>(spaet)].TickZeiger = 1;
    tix::schreib_ordner(spaet);

    const tix::RingBefund b = tix::PruefeRinge(folder());
    EXPECT_EQ(b.wertpapiere, static_cast<int32_t>(faelle.size()) + 2);
    EXPECT_EQ(b.balken, static_cast<int64_t>(faelle.size()) + 2);
    EXPECT_EQ(b.ticks, 3 + 3 + 3 + 3 + 2 + 4 + 0 + 3 + 3);
    EXPECT_EQ(b.zeigerZurueck, 1);
    EXPECT_EQ(b.zurueckInDerZeit, 1);
    std::string alle;
    for (const std::string& z : b.fehler) alle += z + "\n";
    for (const Fall& f : faelle) {
        if (f.fehler.empty()) {
            EXPECT_EQ(alle.find(f.name + " "), std::string::npos) << alle;
            continue;
        }
        bool gefunden = false;
        for (const std::string& z : b.fehler) gefunden = gefunden || (z.rfind(f.name + " ", 0) == 0 && z.find(f.fehler) != std::string::npos);
        EXPECT_TRUE(gefunden) << f.name << " not found in:\n" << alle;
    }
    EXPECT_EQ(b.fehler.size(), faelle.size() - 1) << alle;
}

// Closed bars against their ticks: the 10:00-11:00 bar is closed once a tick of 11:xx is stored,
// so it must be there and be made of the ticks 10:05, 10:30 and 10:50; the 11:00-12:00 bar is the
// one in progress and may be missing.
TEST_F(RingCheckTest, AClosedBarMustBeThereAndBeMadeOfItsTicks)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    const std::vector<std::tuple<int, float, float>> ticks = {{605, 100, 10}, {630, 102, 20}, {650, 99, 30}, {665, 101, 5}};
    struct Fall {
        std::string name;
        std::optional<tix::KursSatz> bar;  // none: the slot stays empty
        std::string fehler;                // empty: none
    };
    const std::vector<Fall> faelle = {
        {"GUT", mitVolumen(Bar(100, 102, 99, 99), 60), ""},
        {"OHNEOPEN", mitVolumen(Bar(0, 102, 99, 99), 60), ""},
        {"FEHLT", std::nullopt, "fehlt (050324110000, 3 Ticks im Ring)"},
        {"HOCH", mitVolumen(Bar(100, 103, 99, 99), 60), "High 103 statt 102"},
        {"TIEF", mitVolumen(Bar(100, 102, 98, 99), 60), "Low 98 statt 99"},
        {"SCHLUSS", mitVolumen(Bar(100, 102, 99, 100), 60), "Last 100 statt 99"},
        {"ERSTER", mitVolumen(Bar(102, 102, 99, 99), 60), "Open 102 statt 100"},
        {"MENGE", mitVolumen(Bar(100, 102, 99, 99), 1), "Volumen 1 statt 60"},
    };
    for (const Fall& f : faelle) tix::schreib_ordner(Wertpapier(f.name, ticks, f.bar));
    // A ring gone round holds the first ticks of the span no more: the bar cannot be compared.
    vxtest::Geometrie klein;
    klein.tage[1] = klein.tage[2] = klein.tage[3] = 7;
    klein.tickKapazitaet = 2;
    const int16_t rund = NeuesWertpapier("RUND", klein);
    for (const auto& [minute, kurs, menge] : ticks)
        tix::schreib_trade2(rund, tix::TickSatz{kurs, menge, kHeute + minute / 1440.0});
    tix::schreib_kurs(Um(10, 30), rund, 1, mitVolumen(Bar(100, 102, 99, 99), 60));
    tix::schreib_ordner(rund);

    const tix::RingBefund b = tix::PruefeRinge(folder());
    std::string alle;
    for (const std::string& z : b.fehler) alle += z + "\n";
    for (const Fall& f : faelle) {
        const auto treffer = std::count_if(b.fehler.begin(), b.fehler.end(),
                                           [&](const std::string& z) { return z.rfind(f.name + " ", 0) == 0; });
        if (f.fehler.empty()) {
            EXPECT_EQ(treffer, 0) << f.name << ":\n" << alle;
            continue;
        }
        EXPECT_EQ(treffer, 1) << f.name << ":\n" << alle;
        EXPECT_NE(alle.find(f.name + " kurs1.rel Satz "), std::string::npos) << alle;
        EXPECT_NE(alle.find(f.fehler), std::string::npos) << f.name << ": " << f.fehler << " not in:\n" << alle;
    }
    EXPECT_EQ(alle.find("RUND "), std::string::npos) << alle;
    EXPECT_EQ(b.fehlend, 1);
    EXPECT_EQ(b.falsch, 5);
    // Every interval's closed bar with ticks but FEHLT's first: the longer bars are in progress.
    EXPECT_EQ(b.verglichen, static_cast<int64_t>(faelle.size()) - 1);
}

// A run with the clock set back stores a tick older than the one before it: the bar is judged by
// its ticks' times, so a bar made by time passes and one whose close came by arrival is wrong.
// A ring gone round is compared with every tick a caller gathered, where its own ticks no longer
// make the bar.
TEST_F(RingCheckTest, BarsGoByTheirTicksTimesAndAreComparedWithEveryTickGathered)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    // 10:40 stored after 10:50.
    const std::vector<std::tuple<int, float, float>> zurueck = {{605, 100, 10}, {650, 99, 20}, {640, 103, 5}, {665, 101, 5}};
    const std::vector<std::tuple<int, float, float>> alle = {{605, 100, 10}, {630, 102, 20}, {650, 99, 30}, {665, 101, 5}};
    struct Fall {
        std::string name;
        int32_t kapazitaet;
        const std::vector<std::tuple<int, float, float>>& ticks;
        tix::KursSatz bar;
        std::string fehler;  // of the bar, against the ring's ticks; empty: none
        bool verglichenGegen;  // compared with every tick gathered
        bool falschGegen;
    };
    const std::vector<Fall> faelle = {
        {"ZEIT", 0, zurueck, mitVolumen(Bar(100, 103, 99, 99), 35), "", true, false},
        {"ANKUNFT", 0, zurueck, mitVolumen(Bar(100, 103, 99, 103), 35), "Last 103 statt 99", true, true},
        {"RUND", 2, alle, mitVolumen(Bar(100, 102, 99, 99), 60), "", true, false},
        {"RUNDFALSCH", 2, alle, mitVolumen(Bar(100, 102, 99, 99), 50), "", true, true},
    };
    std::map<std::string, std::vector<tix::TickSatz>> gesammelt;
    for (const Fall& f : faelle) {
        vxtest::Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        if (f.kapazitaet > 0) g.tickKapazitaet = f.kapazitaet;
        const int16_t wp = NeuesWertpapier(f.name, g);
        for (const auto& [minute, kurs, menge] : f.ticks) {
            const tix::TickSatz t{kurs, menge, kHeute + minute / 1440.0};
            tix::schreib_trade2(wp, t);
            gesammelt[f.name].push_back(t);
        }
        tix::schreib_kurs(Um(10, 30), wp, 1, f.bar);
        tix::schreib_ordner(wp);
    }
    const tix::RingBefund ring = tix::PruefeRinge(folder());
    const tix::RingBefund gegen = tix::PruefeRingeGegen(folder(), [&](const std::string& n) { return gesammelt[n]; });
    // The hour bar of 10:00 to 11:00 of a security in the checker's list, and its verdict.
    const auto urteil = [](const tix::RingBefund& b, const std::string& name) -> std::optional<char> {
        for (const auto& x : b.geprueft)
            if (x.wertpapier == name && x.ring == 1 && x.ende > Um(10, 59) && x.ende < Um(11, 1)) return x.urteil;
        return std::nullopt;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string eigene;
        for (const std::string& z : ring.fehler)
            if (z.rfind(f.name + " kurs", 0) == 0) eigene += z + "\n";
        if (f.fehler.empty()) EXPECT_EQ(eigene, "");
        else EXPECT_NE(eigene.find(f.fehler), std::string::npos) << eigene;
        // A ring gone round cannot make the bar: only the ticks gathered do.
        EXPECT_EQ(urteil(ring, f.name).has_value(), f.kapazitaet == 0);
        ASSERT_EQ(urteil(gegen, f.name).has_value(), f.verglichenGegen);
        EXPECT_EQ(*urteil(gegen, f.name), f.falschGegen ? 'x' : 'g');
    }
    // The tick stored out of its time is counted once in each ring that holds it, as no fault.
    EXPECT_EQ(ring.zurueckInDerZeit, 2);
    for (const std::string& z : ring.fehler) EXPECT_EQ(z.find("älter als der Tick davor"), std::string::npos) << z;
    EXPECT_EQ(gegen.falsch, 2);
    EXPECT_EQ(gegen.fehlend, 0);
}

// A tick stamped on a bar's end belongs to that bar only, also when the end it was stamped with
// and the end the grid gives differ by rounding: the checker takes the program's one rule.
TEST_F(RingCheckTest, ATickOnABarsEndCountsInThatBarOnly)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    vxtest::Geometrie g;
    g.tage[1] = g.tage[2] = g.tage[3] = 7;
    const int16_t wp = NeuesWertpapier("ENDE", g);
    for (const double rundung : {-3e-11, 0.0, 3e-11}) {
        SCOPED_TRACE(rundung);
        tix::WPTabelle[wp].TickZeiger = 0;
        const std::vector<tix::TickSatz> ticks = {
            {100, 10, Um(10, 5)}, {102, 20, Um(10, 30)}, {104, 5, Um(11, 0) + rundung}, {101, 5, Um(11, 5)}, {103, 1, Um(12, 5)}};
        for (const tix::TickSatz& t : ticks) tix::schreib_trade2(wp, t);
        tix::KursSatz zehn = Bar(100, 104, 100, 104);
        zehn.IntVol = 35;
        tix::KursSatz elf = Bar(101, 101, 101, 101);
        elf.IntVol = 5;
        tix::schreib_kurs(Um(10, 30), wp, 1, zehn);
        tix::schreib_kurs(Um(11, 30), wp, 1, elf);
        tix::schreib_ordner(wp);
        const tix::RingBefund b = tix::PruefeRinge(folder());
        std::string alle;
        for (const std::string& z : b.fehler) alle += z + "\n";
        EXPECT_TRUE(b.fehler.empty()) << alle;
        EXPECT_EQ(b.falsch, 0);
        EXPECT_GE(b.verglichen, 2);
    }
}

// The second checker reads the ring files' bytes only; it must take the same rule as the
// program: the session and bar lengths of each master record, the day's first bar holding the
// ticks before the session, no bar those after its end. Its last line names the bars compared,
// missing and wrong.
struct Nachgezaehlt {
    int erwartet = -1, fehlend = -1, falsch = -1;
};

// A python script of this folder run with the arguments: its exit code (-1 when it did not end)
// and its output.
std::pair<int, QString> Python(const char* skript, const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QString::fromStdString(vx::ImBuild(skript))} + argumente);
    if (!p.waitForFinished(60000)) return {-1, {}};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

Nachgezaehlt Nachzaehlen(const std::string& ordner)
{
    Nachgezaehlt n;
    const auto [code, text] = Python(VX_RINGE_NACHZAEHLEN, {QString::fromStdString(ordner)});
    if (code < 0) return n;
    const QStringList zeilen = text.split('\n', Qt::SkipEmptyParts);
    if (zeilen.isEmpty()) return n;
    const QStringList w = zeilen.back().split(' ', Qt::SkipEmptyParts);
    // "Zusammen erwartet N fehlend N falsch N"
    if (w.size() == 7 && w[0] == QStringLiteral("Zusammen")) {
        n.erwartet = w[2].toInt();
        n.fehlend = w[4].toInt();
        n.falsch = w[6].toInt();
    }
    return n;
}

// Sessions of 09:00-17:00 and of the whole day (as the demo folder makes them), each with ticks
// before the session, on a bar's end and after the session: bars made by the program's rule pass
// both checkers, and a first bar without the ticks before the session fails both.
TEST_F(RingCheckTest, BothCheckersTakeEachSessionAndItsTicksBeforeAndAfterTheSessionAlike)
{
    core::clock::SetFixed(Um(23, 0), 1000000);
    struct Fall {
        std::string name;
        int16_t start, dauer;
    };
    const std::vector<Fall> faelle = {{"TAG", 540, 480}, {"GANZ", 0, 1440}, {"ZEHN", 600, 420}};
    // Minute of the day and price; each tick of volume 1.
    const std::vector<std::pair<double, float>> ticks = {{539.5, 100}, {539.9, 104}, {545, 101}, {600, 102}, {600.5, 98},
                                                         {610, 103}, {1019, 105}, {1025, 99}, {1100, 107}, {1320, 101}};
    std::vector<std::pair<int16_t, tix::KursSatz>> erste;  // per security, ring 1's bar of the first tick
    for (const Fall& f : faelle) {
        vxtest::Geometrie g;
        g.startMinuten = f.start;
        g.dauerMinuten = f.dauer;
        g.minuten[1] = 30;
        g.minuten[2] = 60;
        g.minuten[3] = f.dauer;
        g.tage[1] = g.tage[2] = g.tage[3] = 7;
        const int16_t wp = NeuesWertpapier(f.name, g);
        std::vector<tix::TickSatz> alle;
        for (const auto& [minute, kurs] : ticks) alle.push_back({kurs, 1, kHeute + minute / 1440.0});
        for (const tix::TickSatz& t : alle) tix::schreib_trade2(wp, t);
        // Every bar a tick lies in, made of the ticks of its span by the program's one rule.
        for (int16_t k = 1; k <= 3; ++k) {
            std::set<int32_t> plaetze;
            for (const tix::TickSatz& t : alle) plaetze.insert(tix::SucheBar(t.Datum, k, wp));
            std::map<int32_t, tix::KursSatz> bars;
            for (const int32_t slot : plaetze) {
                const double ende = tix::BarZeit(slot, k, wp);
                const double von = tix::BalkenBeginn(k, wp, ende);
                tix::KursSatz b;
                for (const tix::TickSatz& t : alle) {
                    if (!tix::TickImBalken(t.Datum, von, ende)) continue;
                    if (b.Last == 0) b.High = b.Low = t.Kurs;
                    b.High = std::max(b.High, t.Kurs);
                    b.Low = std::min(b.Low, t.Kurs);
                    b.Last = t.Kurs;
                    b.IntVol += t.Volumen;
                }
                if (b.Last == 0) continue;
                tix::schreib_kurs_in(slot, wp, k, b);
                bars[slot] = b;
            }
            if (k == 1) erste.emplace_back(wp, bars.at(tix::SucheBar(alle.front().Datum, k, wp)));
        }
        tix::schreib_ordner(wp);
    }
    const tix::RingBefund vorher = tix::PruefeRinge(folder());
    std::string alle;
    for (const std::string& z : vorher.fehler) alle += z + "\n";
    EXPECT_TRUE(vorher.fehler.empty()) << alle;
    // The closed bars with ticks, the day bars of TAG and ZEHN among them (GANZ's day ends at midnight).
    EXPECT_GE(vorher.verglichen, 18);
    const Nachgezaehlt n = Nachzaehlen(folder());
    EXPECT_EQ(n.erwartet, vorher.verglichen);
    EXPECT_EQ(n.fehlend, 0);
    EXPECT_EQ(n.falsch, 0);

    // The first bar of the day of TAG and ZEHN without the ticks before the session: wrong for both.
    for (auto& [wp, b] : erste) {
        if (tix::WPTabelle[static_cast<size_t>(wp)].StartMinuten == 0) continue;
        b.IntVol -= 2;
        b.High = 102;
        tix::schreib_kurs_in(tix::SucheBar(kHeute + ticks.front().first / 1440.0, 1, wp), wp, 1, b);
    }
    const tix::RingBefund nachher = tix::PruefeRinge(folder());
    EXPECT_EQ(nachher.falsch, 2);
    const Nachgezaehlt m = Nachzaehlen(folder());
    EXPECT_EQ(m.falsch, 2);
    EXPECT_EQ(m.fehlend, 0);
}

// The rounds' table puts each closed bar down to the moments whose span touches the bar's own
// (start, end]: both checkers list the bar of 10:00-11:00 of each security with its span and
// verdict, and the table counts it in the row of every moment that touches it, else in the row
// of the bars away from any end or start.
TEST_F(RingCheckTest, EachBarIsCountedInTheRowOfTheMomentsItsSpanTouches)
{
    core::clock::SetFixed(Um(13, 0), 1000000);
    const std::vector<std::tuple<int, float, float>> ticks = {{605, 100, 10}, {630, 102, 20}, {650, 99, 30}, {665, 101, 5}};
    struct Fall {
        std::string name;
        std::optional<tix::KursSatz> bar;
        char urteil;
    };
    tix::KursSatz gut = Bar(100, 102, 99, 99);
    gut.IntVol = 60;
    tix::KursSatz hoch = gut;
    hoch.High = 103;
    tix::KursSatz schluss = gut;
    schluss.Last = 100;
    const std::vector<Fall> faelle = {{"GUT", gut, 'g'}, {"FEHLT", std::nullopt, 'f'}, {"HOCH", hoch, 'x'}, {"SCHLUSS", schluss, 'x'}};
    for (const Fall& f : faelle) tix::schreib_ordner(Wertpapier(f.name, ticks, f.bar));
    const tix::RingBefund b = tix::PruefeRinge(folder());
    const std::string liste = folder() + "/balken_pruefung.txt", zweite = folder() + "/balken_ring.txt";
    {
        core::TextWriter w(liste);
        for (const auto& x : b.geprueft)
            w.line(x.wertpapier + ";" + std::to_string(x.ring) + ";" + (x.tag ? "T" : "M") + ";" + core::StrTrim(x.von) + ";" +
                   core::StrTrim(x.ende) + ";" + x.urteil);
        w.commit();
    }
    ASSERT_EQ(Python(VX_RINGE_NACHZAEHLEN, {QString::fromStdString(folder()), "--balken", QString::fromStdString(zweite)}).first, 1);
    for (const std::string& datei : {liste, zweite}) {
        const std::vector<std::string> zeilen = core::ReadLines(datei);
        ASSERT_EQ(zeilen.size(), faelle.size()) << datei;
        for (const Fall& f : faelle) {
            const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](const std::string& x) { return x.rfind(f.name + ";", 0) == 0; });
            ASSERT_NE(z, zeilen.end()) << f.name << " not in " << datei;
            const QStringList t = QString::fromStdString(*z).split(';');
            ASSERT_EQ(t.size(), 6) << *z;
            EXPECT_EQ(t[1], "1") << *z;
            EXPECT_EQ(t[2], "M") << *z;
            EXPECT_NEAR(t[3].toDouble(), Um(10, 0), 1e-9) << *z;
            EXPECT_NEAR(t[4].toDouble(), Um(11, 0), 1e-9) << *z;
            EXPECT_EQ(t[5], QString(f.urteil)) << datei << ": " << *z;
        }
    }

    // Spans of one moment and the bars it must count: a span that ends on the bar's start does
    // not touch it, one that begins on its end does.
    const double sek = 1.0 / 86400.0;
    struct Spanne {
        const char* name;
        double von, bis;
        bool trifft;
    };
    const std::vector<Spanne> spannen = {{"mitten", Um(10, 40), Um(10, 41), true},
                                         {"auf dem Ende", Um(11, 0), Um(11, 0) + 5 * sek, true},
                                         {"um den Beginn", Um(9, 59), Um(10, 0) + sek, true},
                                         {"bis zum Beginn", Um(9, 59), Um(10, 0), false},
                                         {"danach", Um(11, 0) + sek, Um(11, 2), false}};
    for (const Spanne& sp : spannen) {
        SCOPED_TRACE(sp.name);
        const std::string momente = folder() + "/momente.txt";
        core::WriteLines(momente, {"innen_kill;" + core::StrTrim(sp.von) + ";" + core::StrTrim(sp.bis),
                                   "sekunde56;" + core::StrTrim(Um(12, 10)) + ";" + core::StrTrim(Um(12, 11))});
        const auto [code, text] = Python(VX_RUNDEN_TAFEL, {QString::fromStdString(momente), "vx=" + QString::fromStdString(liste),
                                                            "zweiter=" + QString::fromStdString(zweite)});
        EXPECT_EQ(code, 1) << text.toStdString();
        const QStringList zeilen = text.split('\n');
        const auto zeile = [&](const QString& anfang) {
            const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](const QString& x) { return x.startsWith("| " + anfang + " |"); });
            return z == zeilen.end() ? QString() : *z;
        };
        const QString getroffen = "4 / 1 / 2 | 0 / 0 / 0 | 4 / 1 / 2 | 0 / 0 / 0 |", keiner = "0 / 0 / 0 | 0 / 0 / 0 | 0 / 0 / 0 | 0 / 0 / 0 |";
        EXPECT_EQ(zeile("kill -9 in der Minute"), "| kill -9 in der Minute | 1 | " + (sp.trifft ? getroffen : keiner)) << text.toStdString();
        EXPECT_EQ(zeile("Ende bei Sekunde 56-59, Start bei 01"), "| Ende bei Sekunde 56-59, Start bei 01 | 1 | " + keiner)
            << text.toStdString();
        EXPECT_EQ(zeile("ohne Ende/Start"), "| ohne Ende/Start |  | " + (sp.trifft ? keiner : getroffen)) << text.toStdString();
        EXPECT_EQ(zeile("Zusammen"), "| Zusammen |  | " + getroffen) << text.toStdString();
        // Each fault named with the moment it is put down to.
        EXPECT_EQ(text.count(sp.trifft ? "(kill -9 in der Minute)" : "(ohne Ende/Start)"), 6) << text.toStdString();
    }
}

}  // namespace
