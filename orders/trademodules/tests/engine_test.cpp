#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/signal_channel.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/testing/notice_capture.h"

#include <gtest/gtest.h>

namespace {

using tix::TradeModulEngine;

struct EngineTest : ::testing::Test {
    EngineTest() : m(3)
    {
        tix::ResetSignalChannel();
        uhr(12, 0, 0);
        m.WPNr = 7;
        m.LiesTicks = [this](int16_t, int32_t) { return std::vector<float>{preis}; };
        m.OrderModulGeladen = [] { return true; };
        m.Senden = [this] { gesendet.push_back(tix::Signal.SignalZiel + "|" + tix::Signal.Signaltext); };
        m.Log = [this](const std::string& t) { log.push_back(t); };
        m.HinweisZeit = [this](const std::string& t, int32_t ms) { hinweise.push_back(t + "/" + std::to_string(ms)); };
    }
    ~EngineTest() override { core::clock::UseSystem(); }
    static void uhr(int h, int mi, int s)
    {
        core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(h, mi, s), 100000);
    }
    void schritt(float p)
    {
        preis = p;
        m.Update();
    }
    // The kinds sent since the last call.
    std::vector<std::string> kinds()
    {
        std::vector<std::string> r;
        for (const auto& g : gesendet) r.push_back(g.substr(g.find("O=") + 2, g.find(';') - g.find("O=") - 2));
        gesendet.clear();
        return r;
    }
    TradeModulEngine m;
    float preis = 100;
    std::vector<std::string> gesendet, log, hinweise;
};

using V = std::vector<std::string>;

TEST_F(EngineTest, TrailingStopMovesAndTheTargetCloses)
{
    m.p.TrailAn = 1;
    m.p.GewinnAn = 1;
    m.p.Stopsystem = 1;
    m.Kurs = 100;
    m.Machwas("L/XS");
    EXPECT_EQ(gesendet, V{"DAXF|O=L/XS;L= 100;Q=TM3;T=12:00:00"});
    EXPECT_EQ(log.back(), "OUT: 12:00:00 O=L/XS;L= 100;Q=TM3;T=12:00:00");
    kinds();
    EXPECT_FLOAT_EQ(m.Stop, 95);
    EXPECT_FLOAT_EQ(m.Ziel, 110);
    schritt(100);
    EXPECT_EQ(m.SchwelleErreicht, 1);  // S = 0: reached at once
    schritt(108);
    EXPECT_FLOAT_EQ(m.Stop, 103);
    EXPECT_EQ(log.back(), " neues Stop = 103");
    EXPECT_TRUE(kinds().empty());
    schritt(110);
    EXPECT_EQ(kinds(), V{"XL"});
    EXPECT_EQ(m.Position, 0);
    EXPECT_EQ(m.LetzteOrder, "XL");

    // With "Positionen drehen" the exit turns the position, and the re-run meets the new levels once.
    m.p.Drehen = true;
    m.Kurs = 100;
    m.Machwas("L/XS");
    kinds();
    schritt(110);
    EXPECT_EQ(kinds(), V{"S/XL"});
    EXPECT_EQ(m.Position, -1);
    EXPECT_FLOAT_EQ(m.Einstand, 110);
}

TEST_F(EngineTest, StopSystemTwoStopsAtTheEntryAndTheThresholdHoldsIt)
{
    m.p.TrailAn = 1;
    m.p.Stopsystem = 2;
    m.Kurs = 100;
    m.Machwas("L/XS");
    schritt(104);
    EXPECT_FLOAT_EQ(m.Stop, 99);
    schritt(107);
    EXPECT_FLOAT_EQ(m.Stop, 100);
    const size_t n = log.size();
    schritt(120);
    EXPECT_FLOAT_EQ(m.Stop, 100);
    EXPECT_EQ(log.size(), n);  // no change, no line

    // Threshold 3: nothing moves before 103 was seen.
    m.p.WLText2[2] = "3";
    m.p.Stopsystem = 1;
    m.Kurs = 100;
    m.Machwas("XL");
    m.Machwas("L/XS");
    schritt(102);
    EXPECT_FLOAT_EQ(m.Stop, 95);
    EXPECT_EQ(m.SchwelleErreicht, 0);
    schritt(103);
    EXPECT_EQ(m.SchwelleErreicht, 1);
    EXPECT_FLOAT_EQ(m.Stop, 98);
}

TEST_F(EngineTest, SignalIntake)
{
    struct Fall {
        const char* name;
        std::string text;
        int h;
        V erwartet;
    };
    const Fall faelle[] = {
        {"underscore before the kind", "O=_S/XL;L=100", 12, V{"S/XL"}},
        {"no O=", "L=100;Q=x", 12, V{}},
        {"22:00 is outside", "O=L/XS", 22, V{}},
        {"08:00 is inside", "O=L/XS", 8, V{"L/XS"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.Position = 0;
        uhr(f.h, 0, 0);
        tix::TradeModulSignal.Signaltext = f.text;
        m.Process_GlSv3();
        EXPECT_EQ(kinds(), f.erwartet);
        if (f.h == 22) {
            EXPECT_EQ(log.back(), "Signal unterdrückt - ex Zeitbereich!");
        }
    }
    // A repeated kind is not sent; LetzteOrder still takes it.
    uhr(12, 0, 0);
    tix::TradeModulSignal.Signaltext = "O=L/XS";
    m.Process_GlSv3();
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(m.LetzteOrder, "L/XS");
    // "Nur Routen" passes the signal on under the output TradeID, as typed.
    m.p.NurRouten = true;
    m.p.TradeIdAusgang = "TM4 ";
    tix::TradeModulSignal.Signaltext = "O=XL;L=1";
    m.Process_GlSv3();
    EXPECT_EQ(gesendet, V{"TM4 |O=XL;L=1"});
    EXPECT_EQ(m.LetzteOrder, "");
}

TEST_F(EngineTest, ManualOrdersAndTheDoubleClick)
{
    m.KursBox = "101.5";
    m.Position = 1;
    m.Manuell("L/XS");  // sent although already long
    EXPECT_EQ(gesendet, V{"DAXF|O=L/XS;L=101.5;Q=TM3;T=12:00:00"});
    EXPECT_FLOAT_EQ(m.Einstand, 101.5f);
    core::clock::Advance(499);
    m.Manuell("XL");
    EXPECT_EQ(hinweise, V{"Bitte kein Doppelclick/4000"});
    EXPECT_EQ(m.LetzteOrder, "XL");
    EXPECT_EQ(gesendet.size(), 1u);
    core::clock::Advance(500);
    m.Manuell("XL");
    EXPECT_EQ(gesendet.size(), 2u);
}

// A refused order of the module's last signal puts the module back where it stood before that
// signal, and says so; a refusal of another signal changes nothing. It holds for the manual
// buttons and the module's own exits, and for a refusal inside the hand-over (the link did not
// take it) as for a later one (the broker's answer).
TEST_F(EngineTest, ARefusedSignalPutsTheModuleBackAndSaysSo)
{
    struct Fall {
        const char* name;
        bool sofort;  // refused inside the hand-over
        std::function<void()> senden;
    };
    const Fall faelle[] = {
        {"manual, refused later", false, [this] { m.KursBox = "100"; m.Manuell("L/XS"); }},
        {"manual, refused at once", true, [this] { m.KursBox = "100"; m.Manuell("L/XS"); }},
        {"signal intake, refused at once", true, [this] {
             tix::TradeModulSignal.Signaltext = "O=L/XS;L=100;Q=X;T=12:00:00";
             m.Process_GlSv3();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::clock::Advance(1000);
        m.Position = -1;
        m.Einstand = 90, m.Stop = 95, m.Ziel = 80, m.Schwelle = 88, m.SchwelleErreicht = 1;
        m.LetzteOrder = "S/XL";
        log.clear(), hinweise.clear(), gesendet.clear();
        m.Senden = [this, sofort = f.sofort] {
            gesendet.push_back(tix::Signal.Signaltext);
            if (sofort) {
                EXPECT_TRUE(m.Abgelehnt(tix::Signal.Signaltext, "nicht gesendet"));
            }
        };
        f.senden();
        ASSERT_EQ(gesendet.size(), 1u);
        if (!f.sofort) {
            EXPECT_EQ(m.Position, 1);
            EXPECT_FALSE(m.Abgelehnt("O=L/XS;L=99;Q=TM3;T=11:00:00", "504 Not connected")) << "not its last signal";
            EXPECT_EQ(m.Position, 1);
            EXPECT_TRUE(m.Abgelehnt(gesendet[0] + ";D=1", "504 Not connected"));
        }
        EXPECT_EQ(m.Position, -1);
        EXPECT_FLOAT_EQ(m.Einstand, 90);
        EXPECT_FLOAT_EQ(m.Stop, 95);
        EXPECT_FLOAT_EQ(m.Ziel, 80);
        EXPECT_FLOAT_EQ(m.Schwelle, 88);
        EXPECT_EQ(m.SchwelleErreicht, 1);
        EXPECT_EQ(m.LetzteOrder, "S/XL");
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().rfind("ABGELEHNT: ", 0), 0u) << log.back();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("Order abgelehnt"), std::string::npos) << hinweise[0];
        // Refused once: the same text again changes nothing.
        EXPECT_FALSE(m.Abgelehnt(gesendet[0], "504 Not connected"));
    }
}

// The price box of a manual order through the number road: a decimal comma is the fraction; a
// price no order can have, or none, is named with the price in force, which the box shows again,
// and nothing is sent.
TEST_F(EngineTest, AManualOrderReadsItsPriceBoxThroughTheNumberRoad)
{
    struct Fall {
        std::string text;
        const char* gesendet;  // the signal's start; empty: none, and the notice names the price box
    };
    const Fall faelle[] = {
        {"3950,5", "DAXF|O=XL;L=3950.5;Q=TM3;"}, {"1e39", ""}, {"-1e39", ""},
        {std::string(400, '9'), ""}, {"NaN", ""}, {"", ""}, {"4000", "DAXF|O=XL;L=4000;Q=TM3;"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.substr(0, 12));
        vxtest::Hinweise boxen;
        gesendet.clear();
        m.KursBox = f.text;
        core::clock::Advance(1000);
        EXPECT_NO_THROW(m.Manuell("XL"));
        if (*f.gesendet) {
            ASSERT_EQ(gesendet.size(), 1u);
            EXPECT_EQ(gesendet[0].rfind(f.gesendet, 0), 0u) << gesendet[0];
            EXPECT_TRUE(boxen.texte.empty());
            continue;
        }
        EXPECT_TRUE(gesendet.empty());
        ASSERT_EQ(boxen.texte.size(), 1u);
        EXPECT_EQ(boxen.texte[0].rfind("Kurs ", 0), 0u) << boxen.texte[0];
        // The last price is in force: the notice names it and the box shows it.
        EXPECT_NE(boxen.texte[0].find("der alte Wert 100 bleibt"), std::string::npos) << boxen.texte[0];
        EXPECT_EQ(m.KursBox, "100");
    }
}

TEST_F(EngineTest, PlainLongKeepsZeroLevelsAndDoesNotCloseAtOnce)
{
    m.p.GewinnAn = 1;
    m.p.TrailAn = 1;
    m.Kurs = 100;
    m.Machwas("L");
    EXPECT_EQ(m.Position, 1);
    EXPECT_FLOAT_EQ(m.Ziel, 0);
    kinds();
    schritt(100);
    EXPECT_TRUE(kinds().empty());
    // Not loaded: the state changes and the line is logged, nothing goes out.
    m.OrderModulGeladen = [] { return false; };
    m.Machwas("XL");
    EXPECT_EQ(m.Position, 0);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_EQ(log.back().substr(0, 5), "OUT: ");
}

TEST_F(EngineTest, ZeroDistanceFlipsOncePerStep)
{
    m.p.GewinnAn = 1;
    m.p.Drehen = true;
    m.p.WLText2[1] = "0";
    m.Kurs = 100;
    m.Machwas("L/XS");
    kinds();
    schritt(100);
    EXPECT_EQ(kinds(), (V{"S/XL", "L/XS"}));
}

}  // namespace
