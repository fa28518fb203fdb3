// Real time with a set clock and a scripted tick feed: start on the chart's range, entering,
// steps with and without a new tick, the automatic start, the counter table of the order
// signals, the alarm repetition and hour window, the day stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/dododeru_realtime.h"

namespace tix {
namespace {

TEST(DododeruSignale, CounterTableAndSignalText)
{
    DododeruAutoWerte a;
    a.AbSignal = 2, a.BisSignal = 5;
    struct Fall {
        int32_t zaehler;
        const char *lang, *kurz, *grund;
    };
    const Fall faelle[] = {{1, "", "", "Kein Wave-Signal da Signal<Absignal"},
                           {2, "L/XS", "S/XL", ""},
                           {5, "L/XS", "S/XL", ""},
                           {6, "XS", "XL", ""},
                           {7, "", "", "Kein Wave-Alarm da > Max.Signale"}};
    for (const Fall& f : faelle) {
        std::string grund;
        EXPECT_EQ(DododeruEchtzeit::Auftragsart("L", f.zaehler, a, &grund), f.lang) << f.zaehler;
        EXPECT_EQ(grund, f.grund) << f.zaehler;
        EXPECT_EQ(DododeruEchtzeit::Auftragsart("S", f.zaehler, a), f.kurz) << f.zaehler;
    }
    // From 0 with the default to-signal every signal is a reversal.
    EXPECT_EQ(DododeruEchtzeit::Auftragsart("L", 1, DododeruAutoWerte{}), "L/XS");
    EXPECT_EQ(DododeruEchtzeit::Auftragsart("S", 29999, DododeruAutoWerte{}), "S/XL");
    EXPECT_EQ(DododeruEchtzeit::Signaltext("L/XS", 4321, 3), "O=L/XS;L=4321;Q=WS3");
    EXPECT_EQ(DododeruEchtzeit::Signaltext("XL", 4321.5f, 1), "O=XL;L=4321.5;Q=WS1");
}

class DododeruEchtzeitTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("Dax");
        core::clock::SetFixed(kMontag + 12.0 / 24.0, 1000);
        Tick({100, 101, 103, 102, 100.5f, 99, 101, 104});
        // The chart popup fills the range record as the chart windows do (modes 21, 26, 29).
        SystemBereich = {};
        SystemBereich.WPNr = wp, SystemBereich.TicksProBar = 1, SystemBereich.Intervall = 1;
        SystemBereich.TickVon = 1, SystemBereich.TickBis = 8, SystemBereich.Startkurs = 100;
        w.LaderEinrichten();
        w.Typ = 0;
        w.Steuerung.Combo1 = 0;
        std::array<float, 17> p{};
        p[0] = 1, p[1] = 2;
        zeile = Dododeru::ErgebnisText(0, p, 0, 0);
        e.Order.OrderModulGeladen = [this] { return geladen; };
        e.Order.Signalmodus = [this](int16_t n) { return n == 1 ? modus : int16_t(0); };
        e.Order.AutoSatz = [this](int16_t) { return auto_; };
        e.Order.Senden = [this](const Signalsatz& s) { gesendet.push_back(s); };
        e.Order.Protokolliere = [this](const std::string& t) { protokoll.push_back(t); };
        e.Klang = [this](const std::string& d) { klaenge.push_back(d); };
        e.Timer2 = [this](bool an, int32_t ms) { timer = an ? ms : 0; };
        SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        e.Meldung = [](const std::string& t) { MeldeHinweisText(t); };
        ProtokollAn = 1;
        ProtokollListe(2).clear();
        WSTimerMs = 1000;
    }
    void TearDown() override
    {
        SetHinweisHook(nullptr);
        core::clock::UseSystem();
        AlarmVonStunde = AlarmBisStunde = 0;
        QuoteFolderTest::TearDown();
    }
    void Tick(std::initializer_list<float> kurse)
    {
        for (float k : kurse) {
            TickSatz t;
            // The first ticks of the morning, then the feed as it comes in at the set clock.
            ++ticks;
            t.Kurs = k, t.Volumen = 1;
            t.Datum = ticks <= 8 ? kMontag + 10.0 / 24.0 + ticks / 1440.0 : core::clock::Now() + ticks / 86400.0;
            schreib_trade2(wp, t);
        }
    }
    bool Log(const std::string& t) const
    {
        const auto& l = ProtokollListe(2).lines();
        return std::any_of(l.begin(), l.end(), [&](const std::string& z) { return z.find(t) != std::string::npos; });
    }
    void Einstieg()
    {
        e.Start();
        e.Combo4Waehlen(zeile);
        e.RealtimeKlick();
    }
    int16_t wp = 0;
    int ticks = 0;
    Dododeru w;
    DododeruEchtzeit e{w};
    std::string zeile;
    bool geladen = true;
    int16_t modus = 2;
    DododeruAutoWerte auto_;
    std::vector<Signalsatz> gesendet;
    std::vector<std::string> protokoll, klaenge, hinweise;
    int32_t timer = 0;
};

TEST_F(DododeruEchtzeitTest, StartEnterAndStepsOnTheTickFeed)
{
    e.Start();
    EXPECT_EQ(w.Bereich.TickBis, 8);
    EXPECT_EQ(w.Anzahl, 8);
    EXPECT_EQ(w.Steuerung.Text1, " 100");
    EXPECT_EQ(e.Fenstertitel.substr(0, 6), "WS1 #" + std::to_string(wp));
    // Without a setting real time does not start.
    e.RealtimeKlick();
    EXPECT_EQ(hinweise.back(), "Bitte zuerst eine Einstellung aus der Liste auswählen !");
    EXPECT_FALSE(e.Timer2An);

    e.Combo4Waehlen(zeile);
    e.RealtimeKlick();
    EXPECT_TRUE(e.Timer2An);
    EXPECT_EQ(timer, 1000);
    EXPECT_TRUE(e.Frame2Sichtbar);
    EXPECT_FALSE(w.Steuerung.Frame1Sichtbar);
    EXPECT_FALSE(e.Command7Aktiv);
    EXPECT_EQ(w.SignalGesehen, core::clock::Now());
    const int32_t trades = w.LaufTrades;
    ASSERT_GT(trades, 0);

    // A new tick far up and back turns the position: one order signal to the stand-in.
    core::clock::Advance(60000);
    Tick({112, 104});
    // In developer mode the step also logs the time since the quote intake's start.
    Entwicklermodus[0] = 1;
    e.KursEingangZeit = [] { return core::clock::TickCount() - 25; };
    e.Work();
    Entwicklermodus[0] = 0;
    EXPECT_TRUE(Log("Gesamt WS"));
    EXPECT_TRUE(Log("WS Seit Kurs: 25"));
    EXPECT_TRUE(Log("Neues Wave-Signal"));
    ASSERT_EQ(gesendet.size(), 1u);
    const Signalsatz& s = gesendet[0];
    EXPECT_EQ(s.SignalQuelle, 2);
    EXPECT_EQ(s.SignalQuellNr, 1);
    EXPECT_EQ(s.SignalErlaubnis, 8);
    EXPECT_EQ(s.SignalWP, wp);
    EXPECT_EQ(s.Signaltext, DododeruEchtzeit::Signaltext(e.Signalbuchstabe, e.SignalPreis, 1));
    EXPECT_TRUE(e.Signalbuchstabe == "L/XS" || e.Signalbuchstabe == "S/XL") << e.Signalbuchstabe;
    EXPECT_EQ(e.Label10, "S#" + std::to_string(w.LaufTrades));
    EXPECT_TRUE(w.Steuerung.Command12Sichtbar);
    ASSERT_EQ(e.Combo5.size(), 1u);
    EXPECT_NE(e.Combo5[0].find("LastTime:"), std::string::npos);
    EXPECT_EQ(klaenge.size(), 1u);

    // A step without a tick computes nothing; after 10 seconds the alarm sounds again.
    const std::string berech = w.BerechZeile;
    ProtokollListe(2).clear();
    core::clock::Advance(5000);
    e.Work();
    EXPECT_FALSE(Log("Gesamt WS"));
    EXPECT_EQ(klaenge.size(), 1u);
    core::clock::Advance(6000);
    e.Work();
    EXPECT_TRUE(Log("Nach 10 Sekunden neuer Alarm"));
    EXPECT_EQ(klaenge.size(), 2u);
    EXPECT_EQ(gesendet.size(), 1u);
    // "&Stop ALARM" ends the repetition.
    w.StopAlarmKlick();
    core::clock::Advance(20000);
    e.Work();
    EXPECT_EQ(klaenge.size(), 2u);

    // Back to the optimisation: the timer stops, the whole range is loaded again.
    e.ZurueckKlick();
    EXPECT_FALSE(e.Timer2An);
    EXPECT_TRUE(e.Command7Aktiv);
    EXPECT_EQ(w.SignalGesehen, 0);
    EXPECT_EQ(w.Anzahl, 8);
}

TEST_F(DododeruEchtzeitTest, SignalsHeldBackByCounterModeAndAlarmSwitch)
{
    auto_.AbSignal = 100;
    Einstieg();
    core::clock::Advance(60000);
    Tick({112, 104});
    e.Work();
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(Log("Kein Wave-Signal da Signal<Absignal"));
    ASSERT_EQ(protokoll.size(), 1u);
    EXPECT_EQ(protokoll[0], "Kein Wave-Signal da Signal S:" + std::to_string(w.LaufTrades) + "<Absignal A:100W:1");

    // "&Alarm aktiv" off: listed and captioned, no button, nothing sent.
    auto_.AbSignal = 0;
    e.AlarmAktiv = 0;
    w.Steuerung.Command12Sichtbar = false;
    core::clock::Advance(60000);
    Tick({120, 110});
    e.Work();
    EXPECT_EQ(e.Combo5.size(), 2u);
    EXPECT_FALSE(w.Steuerung.Command12Sichtbar);
    EXPECT_TRUE(gesendet.empty());

    // The alarm hour window 8 to 18 at 18:30: no sound, the signal still goes out.
    e.AlarmAktiv = 1;
    AlarmVonStunde = 8, AlarmBisStunde = 18;
    core::clock::SetFixed(kMontag + 18.5 / 24.0, 5000);
    Tick({130, 118});
    const std::size_t k = klaenge.size();
    e.Work();
    EXPECT_TRUE(Log("Alarm unterdrückt"));
    EXPECT_EQ(klaenge.size(), k);
    EXPECT_EQ(gesendet.size(), 1u);

    // Signal mode AUS: nothing is handed over.
    modus = 0;
    Tick({140, 128});
    e.Work();
    EXPECT_EQ(gesendet.size(), 1u);
}

TEST_F(DododeruEchtzeitTest, AutomaticStartWaitsForTheRunsEntrySignal)
{
    e.Start();
    e.Combo4Waehlen(zeile);
    w.SetzeAuto(1);
    w.SignalGefunden = 0;
    e.RealtimeKlick();
    EXPECT_EQ(w.Steuerung.Command6, "warte...");
    EXPECT_TRUE(w.Steuerung.Frame4Sichtbar);
    EXPECT_TRUE(e.Timer2An);
    EXPECT_FALSE(e.Frame2Sichtbar);
    // The step reruns the setting; once the run confirms an entry real time starts by itself.
    for (int i = 0; i < 5 && !e.Frame2Sichtbar; ++i) {
        core::clock::Advance(60000);
        Tick({110, 100, 112, 99});
        e.Work();
    }
    EXPECT_TRUE(e.Frame2Sichtbar);
    EXPECT_EQ(w.Steuerung.Command6, "-> Realtime");
    EXPECT_TRUE(w.Steuerung.Command12Sichtbar);
    EXPECT_FALSE(hinweise.empty());
    EXPECT_NE(hinweise.back().find("-Signal soeben bei "), std::string::npos);
}

TEST_F(DododeruEchtzeitTest, RestartElementStartPriceAndDayStop)
{
    // Fewer changes than asked: the run restarts at element 1.
    w.Dimensioniere(10);
    for (int i = 1; i <= 10; ++i) w.Kurse.Kurs[i] = 100, w.Kurse.Hoch[i] = 100, w.Kurse.Tief[i] = 100;
    w.Seite = {0, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1};
    w.Zeiten[1] = 1, w.Zeiten[7] = 7;
    w.Kurse.Hoch[7] = 105, w.Kurse.Kurs[7] = 101;
    w.Bereich = {};
    w.Bereich.WPNr = wp, w.Bereich.TicksProBar = 0, w.Bereich.Intervall = 1;
    e.realtime(-1, 2);  // changes at 6 (to long) and 4 (to short): the second one back is 4
    EXPECT_EQ(w.RTBereich.VonZeit, 0);
    EXPECT_EQ(e.RTStartStatus, 2);
    w.Dimensioniere(10);
    w.Seite = {0, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1};
    for (int i = 1; i <= 10; ++i) w.Kurse.Kurs[i] = 100, w.Kurse.Hoch[i] = 100, w.Kurse.Tief[i] = 100;
    w.Zeiten[6] = 6;
    w.Kurse.Hoch[6] = 105, w.Kurse.Kurs[6] = 101;
    e.realtime(-1, 1);  // a long start on a bar with a high above the close starts at the high
    EXPECT_EQ(w.RTBereich.VonZeit, 6);
    EXPECT_EQ(e.RTStartStatus, 1);
    EXPECT_EQ(e.RTStartkurs, 105);
    w.Dimensioniere(10);
    w.Seite.assign(11, 1);
    w.Zeiten[1] = 1;
    e.realtime(-1, 30);
    EXPECT_EQ(w.RTBereich.VonZeit, 1);

    // Day stop: armed by a step without one, sent once.
    Einstieg();
    auto_.Tagesstopp = 1;
    w.Tagesstopp = 1;
    e.Work();  // reported at once after entering: not armed yet
    EXPECT_TRUE(gesendet.empty());
    w.Tagesstopp = 0;
    e.Work();
    EXPECT_EQ(e.TagesStoppScharf, 1);
    w.Tagesstopp = 1;
    w.ZustandKurz = "L";
    e.Work();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(gesendet[0].Signaltext.substr(0, 5), "O=XL;");
    e.Work();
    EXPECT_EQ(gesendet.size(), 1u);
    // Without the order module: the notice in place of the signal.
    geladen = false;
    e.RealtimeKlick();
    w.Tagesstopp = 0;
    e.Work();
    w.Tagesstopp = 2;
    e.Work();
    EXPECT_EQ(hinweise.back(), "Hier käme Signal -> Kelvaron wegen Tagesgewinn/verlust");
}

TEST_F(DododeruEchtzeitTest, ButtonsByHand)
{
    Einstieg();
    e.SetzeText6("1");
    EXPECT_EQ(e.MaxSignale, 2);
    std::string antwort = "s";
    SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return antwort; });
    auto_.AbSignal = 0, auto_.BisSignal = w.LaufTrades - 1;  // the last allowed signal: close only
    e.SendenKlick();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(e.Signalbuchstabe, "XL");
    antwort = "x";
    e.SendenKlick();
    EXPECT_EQ(gesendet.size(), 1u);
    antwort = "L";
    geladen = false;
    e.SendenKlick();
    EXPECT_EQ(hinweise.back().rfind("Würde an Kelvaron senden:O=", 0), 0u);
    modus = 0;
    e.SendenKlick();
    EXPECT_EQ(hinweise.back(), "Nicht aktiviert!");
    SetEingabeHook(nullptr);

    e.GlattKlick();
    EXPECT_EQ(hinweise.back(), "Dem DodoDeru ist momentan kein Handelsmodul zugeordnet - bitte Trade-ID überprüfen!");
    std::vector<int32_t> glatt;
    e.Order.Autoclose = [&](int32_t m) { glatt.push_back(m); };
    geladen = true;
    e.HandelsmodulNr = 7;
    SetFrageHook([](const std::string&, int32_t, int16_t) { return kAntwortJa; });
    e.GlattKlick();
    SetFrageHook(nullptr);
    EXPECT_EQ(glatt, std::vector<int32_t>{7});
}

}  // namespace
}  // namespace tix
