// The alarm road on the recording stand-ins: each kind of AlarmAusloesen with its list line,
// protocol line, sound, speech, SMS and trade signal; the side machine of the line alarms; the
// trading-system signals with arming, pause and unfixed signals; the price limits with their
// windows and SMS; the sound choice and gap; SMS schedule and sender; speech templates.
#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "alarms/alarm_calls.h"
#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/alarm_raise.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/line_alarms.h"
#include "alarms/moving_average_alarms.h"
#include "alarms/object_editor.h"
#include "alarms/price_limits.h"
#include "alarms/process_outputs.h"
#include "alarms/sms_output.h"
#include "alarms/speech_output.h"
#include "alarms/system_signals.h"
#include "alarms/testing/recording_outputs.h"
#include "core/testing/notice_capture.h"
#include "core/testing/reader_damage.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/print_start_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/formula_host.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/recording_surface.h"
#include "realtime/tick_intake.h"

namespace {

using tix::AlarmListe;

class AlarmRoad : public vxtest::QuoteFolderTest {
protected:
    vxtest::AlarmAufnahme rec;
    int16_t dax = 0, bund = 0;

    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        reset();
        dax = NeuesWertpapier("DAX");
        bund = NeuesWertpapier("BUND");
        tix::DimensioniereLimits(tix::WPAnzahl[1]);
        tix::DimensioniereKurszeilen(tix::WPAnzahl[1]);
        auto& d = tix::WPTabelle[static_cast<size_t>(dax)];
        d.Nickname = "Dax";
        d.Namenskuerzel = "DX";
        tix::KlangAbstandSekunden = 3;
        rec.Install();
        tix::RegistriereAlarmAusloesen();
    }
    void TearDown() override
    {
        rec.Remove();
        reset();
        QuoteFolderTest::TearDown();
    }
    static void reset()
    {
        tix::ResetAlarmliste();
        tix::ResetAlarmKlaenge();
        tix::ResetSms();
        tix::ResetSprache();
        tix::ResetKurslimits();
        tix::ResetAlarmAusloesen();
        tix::ResetAlarmAusgaben();
        tix::ResetGrafikTabelle();
        tix::ResetGrafikEditor();
        tix::ResetChartFenster();
        tix::ResetTradingSystems();
        tix::alarm_calls::AlarmAusloesen = nullptr;
        tix::grafik_hooks::LinienAlarme = nullptr;
        tix::LinienalarmOffen = tix::AlarmFensterBits = 0;
        tix::AlarmNichtVorne = tix::AlarmMinimiert = tix::OhneUnfixiert = tix::DauerKursalarm = 0;
        tix::SprachStatus = 0;
        tix::SpracheSagen = nullptr;
        tix::SpracheStop = nullptr;
        tix::SystemTimeLag = 0;
        tix::FaxTexte.fill(std::string());
    }
    void last(int16_t wp, float l, float bid = 0, float ask = 0)
    {
        auto& k = tix::KurszeilenTabelle[static_cast<size_t>(wp)];
        k.Last = l;
        k.Bid = bid;
        k.Ask = ask;
    }
    // Speech through the module, linked to the stand-in.
    void spracheAn()
    {
        tix::RegistriereSprache();
        tix::SprachStatus = 2;
    }
    std::vector<std::string> zeilen() const
    {
        std::vector<std::string> r;
        for (const auto& z : AlarmListe) r.push_back(z.text);
        return r;
    }
    void ausloesen(int16_t art, int32_t index, float preis, float wert, std::string text = "")
    {
        tix::AlarmAusloesen(art, index, preis, wert, text);
    }
};

// ---------------------------------------------------------------- kind 1

TEST_F(AlarmRoad, BreakOutOfADrawingObject)
{
    tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 1, 45355, 4000, 45356, 4020, "L/XS", "DAX", 1, 0, 1, 0);
    tix::GrafikTabelle[1].AlarmBits = 2;
    auto& d = tix::WPTabelle[static_cast<size_t>(dax)];
    d.SmsAlarmArten = 1 | 8;
    tix::SmsEinstellung.AlarminfoAn = 1;
    tix::AlarmprotokollAn = 1;
    spracheAn();

    ausloesen(1, 1, 4012.5f, 4011.25f);
    const std::string zeile = ". 1 DAX_1 10:00:00 Break nach oben K: 4012.5 L: 4011.25";
    EXPECT_EQ(zeilen(), std::vector<std::string>{zeile});
    EXPECT_EQ(AlarmListe[0].quelle, '.');
    EXPECT_EQ(AlarmListe[0].nummer, 1);
    EXPECT_EQ(readFile("alarmpro.txt"), zeile + "\r\n");
    EXPECT_EQ(rec.nur("wave"), std::vector<std::string>{"wave qv3.WAV"});
    // Speech with decimal commas; it stops the current output first.
    EXPECT_EQ(rec.nur("sage"), std::vector<std::string>{"sage Dax Break oben 4012,5 "});
    EXPECT_EQ(tix::SmsListe, std::vector<std::string>{"10:00:00 DX     BRK OB K=4012.5"});
    EXPECT_EQ(rec.nur("liste"), (std::vector<std::string>{"liste laden sichtbar", "liste zeigen"}));

    // The same object again, 5 s later: its old line goes, the new one is on top; it sounds
    // and speaks again but sends no second SMS.
    core::clock::Advance(5000);
    ausloesen(1, 1, 4013, 4011.5f);
    ASSERT_EQ(AlarmListe.size(), 1u);
    EXPECT_EQ(AlarmListe[0].text, ". 1 DAX_1 10:00:05 Break nach oben K: 4013 L: 4011.5");
    EXPECT_EQ(rec.nur("wave").size(), 2u);
    EXPECT_EQ(rec.nur("sage").size(), 2u);
    EXPECT_EQ(tix::SmsListe.size(), 1u);
    EXPECT_EQ(readFile("alarmpro.txt"), zeile + "\r\n. 1 DAX_1 10:00:05 Break nach oben K: 4013 L: 4011.5\r\n");

    // While a dialog keeps the alarm windows back, a repeat is not new: no speech, no window.
    tix::AlarmNichtVorne = 1;
    core::clock::Advance(5000);
    rec.log.clear();
    ausloesen(1, 1, 4014, 4012);
    EXPECT_EQ(rec.nur("sage").size(), 0u);
    EXPECT_EQ(rec.nur("wave").size(), 1u);
    EXPECT_EQ(rec.nur("liste zeigen").size(), 0u);
}

TEST_F(AlarmRoad, NothingWhileAllChartsClose)
{
    tix::alarm_hooks::ChartsSchliessenAktiv = [] { return true; };
    ausloesen(2, dax, 1, 1, "x");
    EXPECT_TRUE(AlarmListe.empty());
    EXPECT_EQ(tix::LinienalarmOffen, 0);
}

// ---------------------------------------------------------------- kind 2

TEST_F(AlarmRoad, MovingAverageSetUp)
{
    auto& d = tix::WPTabelle[static_cast<size_t>(dax)];
    d.SmsAlarmArten = 1 | 16;
    tix::SmsEinstellung.AlarminfoAn = 1;
    spracheAn();
    ausloesen(2, dax, 4000, 3, "!GD kreuzt");
    // The ticker is blank-padded to 14 characters.
    EXPECT_EQ(zeilen(), std::vector<std::string>{"; 1 DAX            3 10:00:00 !GD kreuzt"});
    EXPECT_EQ(AlarmListe[0].nummer, 3);
    EXPECT_TRUE(rec.nur("wave").empty());
    EXPECT_TRUE(rec.nur("sage").empty());
    EXPECT_EQ(tix::SmsListe, std::vector<std::string>{"10:00:00 DX     !GD kreuzt"});
    // Without "!" no SMS.
    ausloesen(2, dax, 4000, 4, "GD runter");
    EXPECT_EQ(tix::SmsListe.size(), 1u);
    EXPECT_EQ(AlarmListe.size(), 2u);
    EXPECT_EQ(AlarmListe[0].text.substr(0, 20), "; 1 DAX            4");
}

TEST_F(AlarmRoad, SetUpCheckRaisesOnChangeOnly)
{
    tix::MusterTabelle[2] = {"GGK", "!steigt", "faellt", 0, -1, "DAX", "Drei"};
    tix::MusterAktiv[2] = 1;
    tix::MusterTabelle[5] = {"G?", "leise", "   ", 0, -1, "DAX", ""};
    tix::MusterAktiv[5] = 1;
    struct Fall {
        const char* muster;
        const char* text;
        bool passt;
    } faelle[] = {{"GGK", "GGK", true}, {"G?K", "GGK", true}, {"GG", "GGK", false}, {"GGKK", "GGK", true}, {"K", "", true}};
    for (const Fall& f : faelle) EXPECT_EQ(tix::MusterPasst(f.muster, f.text), f.passt) << f.muster;

    auto texte = tix::MusterPruefen("GGK", dax);
    EXPECT_EQ(texte, (std::vector<std::string>{"!steigt ", "    "}));
    ASSERT_EQ(AlarmListe.size(), 1u);  // set-up 5's text is blank: its state changes silently
    EXPECT_EQ(tix::MusterTabelle[5].Definiert, 0);
    tix::MusterPruefen("GGK", dax);
    EXPECT_EQ(AlarmListe.size(), 1u);
    tix::MusterPruefen("KGK", dax);
    ASSERT_EQ(AlarmListe.size(), 1u);
    EXPECT_NE(AlarmListe[0].text.find("faellt"), std::string::npos);
}

// ---------------------------------------------------------------- kind 4

class SystemAlarme : public AlarmRoad {
protected:
    formulas::ReihenSpeicher signale{4, 11}, preis{1, 11};
    tix::HSSignalStand& r = tix::Systemsignale[2];

    void SetUp() override
    {
        AlarmRoad::SetUp();
        auto& c = tix::ChartFenster[2];
        c.WP = dax;
        c.Intervall = 1;
        c.IntervallMinuten = 60;
        c.Anzahl = 10;
        c.ErsterSlot = 1;
        c.Kuerzel = "TRND";
        c.TID = " TM3 ";
        for (int j = 1; j <= 10; ++j) preis[1][j] = 100.0f + j;
        last(dax, 111);
    }
    void signal(int bar, int zeile) { signale[zeile][bar] = 1; }
    void werten() { tix::systemsignal_alarme(2, signale, preis); }
};

TEST_F(SystemAlarme, ArmingPauseAndTradeSignal)
{
    tix::FaxTexte[1] = "Kauf";
    tix::ChartFenster[2].HSWert2 = 60;
    tix::AlarmprotokollAn = 1;
    signal(4, 1);  // long entry on bar 4
    werten();
    EXPECT_EQ(r.HsStatus, 1);
    EXPECT_EQ(r.HsSignalkurs, 104);
    // The first changed signal only arms: no pause, no log line; its list line and trade signal go out.
    EXPECT_EQ(r.HsScharf, 1);
    EXPECT_EQ(r.HsStopBis, 0);
    ASSERT_EQ(AlarmListe.size(), 1u);
    const std::string& z = AlarmListe[0].text;
    EXPECT_EQ(z.substr(0, 20), ": 2 DAX/60 TRND L K:");
    EXPECT_NE(z.find(" K: 111 ( 104) 10:00:00 seit "), std::string::npos) << z;
    ASSERT_EQ(rec.signale.size(), 1u);
    EXPECT_EQ(rec.signale[0].SignalZiel, "TM3");
    EXPECT_EQ(rec.signale[0].SignalErlaubnis, 4);
    EXPECT_EQ(rec.signale[0].Signaltext, "O=L;L=111;Q=HS2;T=10:00:00");
    EXPECT_TRUE(rec.nur("wave").empty());  // a first entry plays nothing

    // Unchanged: the line is rewritten in place, a protocol line is written, nothing else.
    core::clock::Advance(1000);
    werten();
    EXPECT_EQ(AlarmListe.size(), 1u);
    EXPECT_EQ(rec.signale.size(), 1u);
    const std::string protokoll = readFile("alarmpro.txt");
    EXPECT_EQ(std::count(protokoll.begin(), protokoll.end(), '\n'), 2);

    // A short entry on bar 8: changed and armed, so it sounds, pauses the chart and logs.
    signal(8, 3);
    core::clock::Advance(1000);
    werten();
    EXPECT_EQ(r.HsStatus, 3);
    EXPECT_EQ(rec.nur("wave"), std::vector<std::string>{"wave qv6.WAV"});
    EXPECT_NEAR(r.HsStopBis, core::clock::Now() + 60 / 86400.0, 1e-9);
    EXPECT_EQ(rec.signale.size(), 2u);
    bool geloggt = false;
    for (const auto& l : logLines()) geloggt = geloggt || l.find(" HS: 2 DAX/60 TRND S K:") != std::string::npos;
    EXPECT_TRUE(geloggt);

    // Paused: not evaluated at all.
    signal(9, 2);
    werten();
    EXPECT_EQ(r.HsStatus, 3);
    core::clock::Advance(61000);
    werten();
    EXPECT_EQ(r.HsStatus, 2);
}

TEST_F(SystemAlarme, UnfixedSignalsAndTheirMark)
{
    signal(10, 1);  // on the newest bar
    werten();
    EXPECT_EQ(r.HsStatus, 1 + 128);
    EXPECT_EQ(r.HsUnfixiert, 1);
    ASSERT_EQ(AlarmListe.size(), 1u);
    EXPECT_EQ(AlarmListe[0].text.substr(0, 22), ": 2 DAX/60 TRND (L) K:");
    EXPECT_NE(AlarmListe[0].text.find(" Signal unfixiert"), std::string::npos);
    // The same unfixed code compares unequal because of the 128: a change again.
    float geaendert = -1;
    tix::alarm_calls::AlarmAusloesen = [&](int16_t, int32_t, float& p, float&, std::string&) { geaendert = p; };
    werten();
    EXPECT_EQ(geaendert, 1);

    // The unfixed signal vanishes; an earlier one takes its place.
    tix::RegistriereAlarmAusloesen();
    tix::OhneUnfixiert = 1;
    signale[1][10] = 0;
    signal(6, 1);
    r.HsSignalzeit = 99999;  // the vanished signal's time lies after the new state bar
    werten();
    EXPECT_EQ(r.HsUnfixiert, 2);
    EXPECT_NE(AlarmListe[0].text.find(" unfixiertes Signal weggefallen"), std::string::npos);
}

TEST_F(SystemAlarme, CodesStatesAndStops)
{
    struct Fall {
        int16_t bits;
        int16_t code;
        const char* text;
    } faelle[] = {{0, 0, "-"}, {1, 1, "L"}, {2, 2, "XL"}, {4, 3, "S"}, {6, 4, "S/XL"}, {8, 5, "XS"},
                  {9, 6, "L/XS"}, {10, 7, "XL/XS"}, {5, 8, "ERR"}, {15, 8, "ERR"}};
    for (const Fall& f : faelle) {
        int16_t code = -1;
        std::string text;
        tix::signal_name(f.bits, code, text);
        EXPECT_EQ(code, f.code);
        EXPECT_EQ(text, f.text);
    }
    // Long and short entry on one bar: "ERR", the state is long.
    signal(5, 1);
    signal(5, 3);
    werten();
    EXPECT_EQ(r.HsStatus, 8);
    EXPECT_EQ(AlarmListe[0].text.substr(0, 19), ": 2 DAX/60 TRND ERR");

    // No signal anywhere: the record's code and times go to 0, no alarm.
    signale[1][5] = signale[3][5] = 0;
    AlarmListe.clear();
    werten();
    EXPECT_EQ(r.HsStatus, 0);
    EXPECT_EQ(r.HsSignalzeit, 0);
    EXPECT_TRUE(AlarmListe.empty());

    // Scrolled back: nothing is evaluated.
    signal(3, 1);
    tix::ChartFenster[2].FreiRechtsVorgabe = 20;
    tix::ChartFenster[2].FreiRechts = 5;
    werten();
    EXPECT_EQ(r.HsStatus, 0);
}

TEST_F(SystemAlarme, SilentChartAndFaxThatCannotStart)
{
    tix::ChartFenster[2].HSWert1 = 1;  // fax
    signal(3, 1);
    werten();  // arms
    signal(7, 3);
    rec.startbar = false;
    werten();
    EXPECT_EQ(rec.gestartet.size(), 1u);
    EXPECT_EQ(rec.gestartet[0].programm, "faxini32");
    EXPECT_EQ(rec.gestartet[0].argumente, std::vector<std::string>{"1"});
    EXPECT_TRUE(rec.nur("druck").empty());
    EXPECT_EQ(tix::ChartDruckAuftrag[2], 0);

    // Printer alarm type: two lines printed, the chart's print request set.
    tix::ChartFenster[2].HSWert1 = 2;
    tix::FaxTexte[1] = "Kaufen!";
    tix::Systemsignale[2].HsStopBis = 0;
    signal(9, 1);
    werten();
    ASSERT_EQ(rec.nur("druck").size(), 2u);
    EXPECT_EQ(rec.nur("druck")[0], "druck Kaufen!");
    EXPECT_EQ(tix::ChartDruckAuftrag[2], -3);
    EXPECT_EQ(rec.nur("sizepos").size(), 1u);

    // Silent: no sound and no speech for a changed entry.
    tix::ChartFenster[2].HSWert1 = 3;
    tix::Systemsignale[2].HsStopBis = 0;
    rec.log.clear();
    signal(10, 3);
    werten();
    EXPECT_TRUE(rec.nur("wave").empty());
}

// ---------------------------------------------------------------- kind 5

TEST_F(AlarmRoad, PointAndFigureColumn)
{
    auto& c = tix::ChartFenster[4];
    c.WP = bund;
    c.IntervallMinuten = 240;
    last(bund, 131.25f);
    tix::PunktFigurStatus[4] = tix::PunktFigurStatusSatz{0, 130, kNow - 1, 1};
    float preis = 0, wert = 0;
    std::string text;
    tix::AlarmAusloesen(5, 4, preis, wert, text);
    EXPECT_EQ(preis, 131.25f);  // written back
    EXPECT_EQ(zeilen(), std::vector<std::string>{"_ 4 BUND/240 P&F <X> K: 131.25 ( 130) 10:00:00 seit 04.03 10:00"});
    EXPECT_TRUE(rec.nur("wave").empty());
    // The column turns: the entry is updated in place and sounds with kind 7 and the security.
    tix::PunktFigurStatus[4] = tix::PunktFigurStatusSatz{0, 131, kNow, -1};
    tix::AlarmAusloesen(5, 4, preis, wert, text);
    ASSERT_EQ(AlarmListe.size(), 1u);
    EXPECT_EQ(AlarmListe[0].text.substr(0, 20), "_ 4 BUND/240 P&F <O>");
    EXPECT_EQ(rec.nur("wave"), std::vector<std::string>{"wave qv7.WAV"});
}

// ---------------------------------------------------------------- the list

TEST_F(AlarmRoad, RemovingLinesOfOneSource)
{
    tix::LinienalarmOffen = 1;
    AlarmListe = {{"; 1 DAX x", ';', 1}, {". 1 DAX_3 a", '.', 3}, {": 1 DAX/60 b", ':', 1}, {".K ;x", '.', 1}, {".K_;", '.', 2}};
    tix::AlarmListeEntfernen("1 DAX", "*", 1);
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"; 1 DAX x", ".K ;x", ".K_;"}));
    tix::AlarmListeEntfernen("K", ".", 0);
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"; 1 DAX x", ".K_;"}));
    tix::AlarmListeEntfernen("1 DAX", "*", 0);
    tix::AlarmListeEntfernen("", "?", 0);
    EXPECT_EQ(zeilen(), std::vector<std::string>{".K_;"});
    // Emptied by removals, the window stays open; AlarmlisteZu closes it.
    AlarmListe.clear();
    EXPECT_EQ(tix::LinienalarmOffen, 1);
    tix::AlarmlisteZu();
    EXPECT_EQ(tix::LinienalarmOffen, 0);
}

TEST_F(AlarmRoad, ClickingALine)
{
    tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 2, 45355, 4000, 45356, 4020, "", "DAX", 1, 0, 1, 0);
    tix::GrafikTabelle[1].AlarmBits = 1;
    tix::LinienalarmOffen = 1;
    AlarmListe = {{"lang_DAX_9 steht hinten", '.', 1}, {"; 1 DAX 7", ';', 7}};
    // The editor leaves the alarm bits: the line stays.
    tix::grafik_hooks::GrafikEinstell = [] { tix::GeEditSatz.Text = "neu"; };
    tix::AlarmlisteKlick(0);
    EXPECT_EQ(tix::GrafikTabelle[1].Text, "neu");
    EXPECT_EQ(AlarmListe.size(), 2u);
    // The editor switches the alarm off: the line goes.
    tix::grafik_hooks::GrafikEinstell = [] { tix::GeEditSatz.AlarmBits = 0; };
    tix::AlarmlisteKlick(0);
    EXPECT_EQ(tix::GrafikTabelle[1].AlarmBits, 0);
    ASSERT_EQ(AlarmListe.size(), 1u);
    // A set-up line answered "Nein": still active, its result unknown again, the line stays.
    tix::MusterAktiv[7] = 1;
    tix::MusterTabelle[7].Definiert = 1;
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return tix::kAntwortNein; });
    tix::AlarmlisteKlick(0);
    EXPECT_EQ(tix::MusterTabelle[7].Definiert, -1);
    EXPECT_EQ(tix::MusterAktiv[7], 1);
    EXPECT_EQ(AlarmListe.size(), 1u);
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return tix::kAntwortJa; });
    tix::AlarmlisteKlick(0);
    EXPECT_EQ(tix::MusterAktiv[7], 0);
    EXPECT_TRUE(AlarmListe.empty());
    EXPECT_EQ(tix::LinienalarmOffen, 0);  // the last line gone: the window unloads
    tix::SetFrageHook(nullptr);
}

// ---------------------------------------------------------------- line alarms

class LinienAlarm : public AlarmRoad {
protected:
    platform::surface::RecordingSurface form{400, 300};
    tix::LinienAlarmeLive pruefung;

    void SetUp() override
    {
        AlarmRoad::SetUp();
        tix::ChartFenster[1].WP = dax;
        tix::ChartFenster[1].TID = "T1";
        tix::Ge_add(0, 0, 0, 0, 0, 0, 0, 2, 45355, 100, 45356, 100, "L/XS;Kommentar", "DAX", 1, 0, 1, 0);
    }
    // One painter call with the object's copy (line at 100 from column 1 to 11, now at 5).
    void male(float l, float bid = 0, float ask = 0, int16_t log = 0)
    {
        last(dax, l, bid, ask);
        pruefung.Einrichten(1, dax);
        const tix::GrafikSatz kopie = tix::GrafikTabelle[1];
        const std::string sicht = kopie.Text;
        const float y = log ? 2.0f : 100.0f;
        tix::SichtbaresObjekt o{1, 1, &kopie, 1, y, 11, y, {1, y}, 5, log, &sicht};
        pruefung.Pruefen(o);
    }
    int alarme() const { return static_cast<int>(rec.nur("wave").size()); }
};

TEST_F(LinienAlarm, SideMachine)
{
    auto& g = tix::GrafikTabelle[1];
    struct Schritt {
        int16_t bits;
        float last;
        int16_t seite;
        int alarme;
    };
    // Break up drawn while the price is above: the first paint only learns the side.
    g.AlarmBits = 2;
    for (const Schritt& s : {Schritt{2, 101, 1, 0}, Schritt{2, 99, 2, 0}, Schritt{2, 100, 1, 1}, Schritt{2, 102, 1, 1}}) {
        male(s.last);
        EXPECT_EQ(g.AlarmSeite, s.seite) << s.last;
        EXPECT_EQ(alarme(), s.alarme) << s.last;
        core::clock::Advance(4000);
    }
    // A once-line beyond its level at the first paint is disarmed without an alarm.
    g.AlarmBits = 1 | 4;
    g.AlarmSeite = 0;
    male(99);
    EXPECT_EQ(g.AlarmBits, 0);
    EXPECT_EQ(alarme(), 1);
    // No last price: nothing is tested.
    g.AlarmBits = 1;
    g.AlarmSeite = 1;
    male(0);
    EXPECT_EQ(g.AlarmSeite, 1);
}

TEST_F(LinienAlarm, BidAskLogScaleAndTheTradeSignal)
{
    auto& g = tix::GrafikTabelle[1];
    g.AlarmBits = 1;
    g.AlarmSeite = 1;
    male(101, 100);  // bid at the line, last above: only with "LinienAlarm+BA"
    EXPECT_EQ(alarme(), 0);
    tix::WPTabelle[static_cast<size_t>(dax)].Optionen = 32;
    g.AlarmSeite = 1;
    male(101, 100);
    EXPECT_EQ(alarme(), 1);
    ASSERT_EQ(rec.signale.size(), 1u);
    EXPECT_EQ(rec.signale[0].Signaltext, "O=L/XS;L=101;T=10:00:00;V=0;LNr=1");
    EXPECT_EQ(rec.signale[0].SignalErlaubnis, 2);
    // A log-scale chart compares the price, not its logarithm (the line at log 2 = 100).
    tix::WPTabelle[static_cast<size_t>(dax)].Optionen = 0;
    g.AlarmSeite = 1;
    core::clock::Advance(4000);
    male(99.5f, 0, 0, 1);
    EXPECT_EQ(alarme(), 2);
    // A text with no signal part trades nothing.
    g.Text = ";nur Kommentar";
    g.AlarmSeite = 1;
    core::clock::Advance(4000);
    male(99);
    EXPECT_EQ(rec.signale.size(), 2u);
    bool geloggt = false;
    for (const auto& l : logLines()) geloggt = geloggt || l.find("Kein Signaltext angegeben - nur Alarm kein Handel!") != std::string::npos;
    EXPECT_TRUE(geloggt);
}

TEST_F(LinienAlarm, MarksOfAlarmObjects)
{
    auto& g = tix::GrafikTabelle[1];
    g.Typ = 1;
    g.AlarmBits = 1 | 2 | 4;
    last(dax, 100);
    pruefung.Einrichten(1, dax);
    const tix::GrafikSatz kopie = g;
    tix::SichtbaresObjekt o{1, 1, &kopie, 1, 100, 4, 100, {1, 100}, 5, 0, nullptr};
    pruefung.Marken(form, nullptr, o);
    std::vector<std::string> texte;
    for (const auto& p : form.Of(platform::surface::PrimitiveKind::Text)) texte.push_back(p.text);
    // A short line right of its end has expired.
    EXPECT_EQ(texte, (std::vector<std::string>{"^1x abgelaufen", "^1x abgelaufen"}));
}

// ---------------------------------------------------------------- price limits

TEST_F(AlarmRoad, PriceLimitTable)
{
    struct Fall {
        float ziel, stop;
        int16_t an;
        float preis;
        int16_t zielWP, stopWP;
    } faelle[] = {
        {100, 90, 1, 100, 0, 0},   // equal: no alarm
        {100, 90, 1, 90, 0, 0},
        {100, 90, 1, 100.5f, 1, 0},
        {100, 90, 1, 89, 0, 1},
        {0, 50, 1, 40, 0, 0},      // an upper limit of 0 disarms the whole test
        {100, 90, 0, 120, 0, 0},   // switched off
        {100, 0, 1, 101, 1, 0},
    };
    for (const Fall& f : faelle) {
        tix::ResetKurslimits();
        tix::LimitTabelle[static_cast<size_t>(dax)] = {f.ziel, f.stop, f.an};
        tix::KurslimitPruefen(dax, f.preis);
        EXPECT_EQ(tix::ZielAlarmWP, f.zielWP * dax) << f.preis;
        EXPECT_EQ(tix::StopAlarmWP, f.stopWP * dax) << f.preis;
    }
}

TEST_F(AlarmRoad, LimitWindowsTakeOverAndSendOneSmsPerDirection)
{
    auto& d = tix::WPTabelle[static_cast<size_t>(dax)];
    d.SmsAlarmArten = 1 | 2 | 4;
    tix::SmsEinstellung.AlarminfoAn = 1;
    tix::LimitTabelle[static_cast<size_t>(dax)] = {100, 90, 1};
    tix::LimitTabelle[static_cast<size_t>(bund)] = {130, 120, 1};
    tix::WPTicker[static_cast<size_t>(dax)] = "DAX";
    auto& f1 = tix::Alarm1();
    auto& f2 = tix::Alarm2();

    tix::KurslimitPruefen(dax, 101);
    EXPECT_TRUE(f1.geladen);
    EXPECT_EQ(tix::AlarmFensterBits, 1);
    EXPECT_EQ(f1.timerMs, 10);
    f1.Tick();
    EXPECT_EQ(f1.timerMs, 3000);
    EXPECT_EQ(f1.caption, "ZIEL DAX 101");
    EXPECT_EQ(f1.text1, " 100");
    EXPECT_EQ(f1.text2, " 90");
    EXPECT_FALSE(f1.timerAn);  // DauerKursalarm off: one tick
    EXPECT_EQ(tix::SmsListe, std::vector<std::string>{"10:00:00 DX     ZIEL 101"});
    // A second target alarm: no second SMS.
    core::clock::Advance(5000);
    tix::KurslimitPruefen(dax, 102);
    f1.Tick();
    EXPECT_EQ(tix::SmsListe.size(), 1u);
    // Between the limits the window shows the current price.
    tix::KurslimitPruefen(dax, 95);
    EXPECT_EQ(f1.label1, "DAX 95");
    // Another security takes the window over.
    tix::KurslimitPruefen(bund, 131);
    f1.Tick();
    EXPECT_EQ(f1.caption, "ZIEL BUND 131");
    // A stop alarm of DAX unloads nothing of BUND's window, opens alarm2 and sends the stop SMS.
    core::clock::Advance(5000);
    tix::KurslimitPruefen(dax, 89);
    EXPECT_TRUE(f1.geladen);
    EXPECT_TRUE(f2.geladen);
    EXPECT_EQ(tix::AlarmFensterBits, 3);
    f2.Tick();
    EXPECT_EQ(tix::SmsListe.back(), "10:00:10 DX     STOP 89");
    // DAX's target alarm now unloads its stop window and sends a target SMS again.
    core::clock::Advance(5000);
    tix::KurslimitPruefen(dax, 103);
    EXPECT_FALSE(f2.geladen);
    EXPECT_EQ(tix::AlarmFensterBits, 1);
    f1.Tick();
    EXPECT_EQ(tix::SmsListe.size(), 3u);
    // BUND's tick came within the gap of DAX's second sound.
    EXPECT_EQ(rec.nur("wave").size(), 4u);
}

TEST_F(AlarmRoad, LimitWindowRepeatsUntilStopped)
{
    tix::DauerKursalarm = 1;
    tix::LimitTabelle[static_cast<size_t>(dax)] = {100, 90, 1};
    auto& f1 = tix::Alarm1();
    tix::KurslimitPruefen(dax, 101);
    f1.Tick();
    EXPECT_TRUE(f1.timerAn);
    // A typed limit takes effect and stops the repetition.
    f1.ZielGesetzt("4800");
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(dax)].Zielkurs, 4800);
    EXPECT_FALSE(f1.timerAn);
    tix::KurslimitPruefen(dax, 4801);
    f1.Tick();
    EXPECT_TRUE(f1.timerAn);
    f1.AktivKlick(false);
    f1.Tick();
    EXPECT_FALSE(f1.timerAn);
    EXPECT_EQ(rec.nur("daueralarm").size(), 3u);
}

TEST_F(AlarmRoad, AlarmEditorFillsEmptyLimitsWithThePrice)
{
    last(dax, 4012.5f);
    tix::LimitTabelle[static_cast<size_t>(bund)] = {130, 120, 1};
    tix::WPTabelle[static_cast<size_t>(dax)].SmsAlarmArten = 0x1FF;
    tix::AlarmEinstellLogik e;
    e.Laden(dax);
    EXPECT_EQ(e.text1, " 4012.5");
    EXPECT_EQ(e.text2, " 4012.5");
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(dax)].Zielkurs, 4012.5f);
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(dax)].Stopkurs, 4012.5f);
    e.text1 = "4100";
    e.check = true;
    e.Waehlen(bund);
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(dax)].Zielkurs, 4100);
    EXPECT_EQ(tix::LimitTabelle[static_cast<size_t>(dax)].AlarmAn, 1);
    EXPECT_EQ(tix::WPTabelle[static_cast<size_t>(dax)].SmsAlarmArten, 0x7F);
    EXPECT_EQ(e.text1, " 130");
}

// A limit beyond the price range would be stored as infinity or junk, and an upper limit of
// infinity disarms the alarm without a word; a text without a number would disarm it as 0: every
// place a limit is typed refuses such a text with the notice and keeps the limit it had.
TEST_F(AlarmRoad, OutOfRangeLimitsAreRefusedWithANotice)
{
    vxtest::Hinweise h;
    std::vector<std::string>& hinweise = h.texte;
    const std::string dreihundert(300, '9');
    const std::string gross = "ist zu groß (höchstens 1000000000)";
    const std::string klein = "ist zu klein (mindestens -1000000000)";
    struct Fall {
        const char* wo;
        std::string text;
        bool genommen;
        float wert;
        std::string grund;
    } faelle[] = {
        {"Alarm über:", "1e39", false, 0, gross},         {"Alarm über:", dreihundert, false, 0, gross},
        {"Alarm unter:", "-1e39", false, 0, klein},       {"Alarm über:", "1e400", false, 0, gross},
        {"Neuer Zielkurs:", "1e39", false, 0, gross},     {"Neuer Stopkurs:", "-4e38", false, 0, klein},
        {"Alarm unter:", "-" + std::string(60, '9'), false, 0, klein},
        {"Alarm über:", "3e38", false, 0, gross},         {"Alarm über:", "kein Kurs", false, 0, "ist keine Zahl"},
        {"Alarm über:", "1e9", true, 1e9f, ""},           {"Alarm unter:", "12,5", true, 12.5f, ""},
        {"Neuer Zielkurs:", "4800", true, 4800, ""},
    };
    for (const Fall& f : faelle) {
        hinweise.clear();
        tix::LimitTabelle[static_cast<size_t>(dax)] = {100, 90, 1};
        const std::string wo = f.wo;
        const bool oben = wo == "Alarm über:" || wo == "Neuer Zielkurs:";
        std::string gezeigt;
        if (wo.rfind("Alarm", 0) == 0) {
            tix::AlarmEinstellLogik e;
            e.Laden(dax);
            (oben ? e.text1 : e.text2) = f.text;
            oben ? e.Text1Verlassen() : e.Text2Verlassen();
            gezeigt = oben ? e.text1 : e.text2;
        } else {
            tix::KurslimitPruefen(dax, 101);
            auto& w = tix::Alarm1();
            oben ? w.ZielGesetzt(f.text) : w.StopGesetzt(f.text);
            gezeigt = oben ? w.text1 : w.text2;
        }
        const tix::LimitSatz& l = tix::LimitTabelle[static_cast<size_t>(dax)];
        const float grenze = oben ? l.Zielkurs : l.Stopkurs;
        if (f.genommen) {
            EXPECT_EQ(grenze, f.wert) << wo << f.text;
            EXPECT_TRUE(hinweise.empty()) << wo << f.text;
            continue;
        }
        EXPECT_EQ(grenze, oben ? 100 : 90) << wo << f.text;
        EXPECT_EQ(gezeigt, oben ? " 100" : " 90") << wo << f.text;
        ASSERT_EQ(hinweise.size(), 1u) << wo << f.text;
        const std::string kurz = f.text.size() > 24 ? f.text.substr(0, 24) + "..." : f.text;
        EXPECT_EQ(hinweise[0], wo + " " + kurz + " " + f.grund + " - der alte Wert " + (oben ? "100" : "90") + " bleibt");
    }
    // "OK" takes both limits at once: one notice names both.
    tix::LimitTabelle[static_cast<size_t>(dax)] = {100, 90, 1};
    {
        tix::AlarmEinstellLogik e;
        e.Laden(dax);
        e.text1 = "1e39";
        e.text2 = "-1e39";
        hinweise.clear();
        e.Waehlen(dax);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_EQ(hinweise[0], "Alarm über: 1e39 " + gross + " - der alte Wert 100 bleibt\nAlarm unter: -1e39 " + klein +
                                   " - der alte Wert 90 bleibt");
    }
    // The alarm stays armed: a price above the kept upper limit still raises it.
    tix::LimitTabelle[static_cast<size_t>(dax)] = {100, 90, 1};
    tix::AlarmEinstellLogik e;
    e.Laden(dax);
    e.text1 = "1e39";
    e.Waehlen(bund);
    tix::ZielAlarmWP = 0;
    tix::KurslimitPruefen(dax, 101);
    EXPECT_EQ(tix::ZielAlarmWP, dax);
}

// ---------------------------------------------------------------- sounds

TEST_F(AlarmRoad, SoundChoice)
{
    tix::ChartFenster[3].WP = dax;
    tix::ChartFenster[3].Intervall = 2;
    tix::ChartFenster[4].WP = dax;
    tix::ChartFenster[4].Intervall = 1;
    tix::KlangAnhaengen({"DAX", 3, "WAV\\A.WAV", 0});
    tix::KlangAnhaengen({"DAX  ", 3, "WAV\\B.WAV", 0});
    tix::KlangAnhaengen({"dax", 3, "WAV\\C.WAV", 0});
    tix::KlangAnhaengen({"DAX", 6, "WAV\\I2.WAV", 2});
    tix::KlangAnhaengen({"DAX", 6, "WAV\\ALLE.WAV", 0});
    struct Fall {
        int16_t art, index;
        const char* datei;
    } faelle[] = {{3, dax, "WAV\\B.WAV"}, {3, bund, "qv3.WAV"}, {3, 0, "qv3.WAV"}, {6, 3, "WAV\\ALLE.WAV"},
                  {6, 4, "WAV\\ALLE.WAV"}, {1, dax, "qv1.WAV"}};
    for (const Fall& f : faelle) EXPECT_EQ(tix::KlangDateiFuer(f.art, f.index), f.datei) << f.art << "/" << f.index;
    tix::KlangTabelle[5].Intervall = 2;
    tix::KlangTabelle[4].Intervall = 0;
    EXPECT_EQ(tix::KlangDateiFuer(6, 3), "WAV\\ALLE.WAV");
    EXPECT_EQ(tix::KlangDateiFuer(6, 4), "WAV\\I2.WAV");
}

TEST_F(AlarmRoad, ThreeSecondGapAcrossMidnight)
{
    core::clock::SetFixed(45356.0 + (23 * 3600 + 59 * 60 + 59) / 86400.0, 5000000);
    tix::AlarmKlang(1, dax);
    core::clock::Advance(6000);
    tix::AlarmKlang(1, dax);  // after midnight the stored time of 23:59:59 holds nothing back
    EXPECT_EQ(rec.nur("wave").size(), 2u);
    core::clock::SetFixed(45357.0 + 10 / 86400.0, 5100000);
    tix::AlarmKlang(1, dax);
    core::clock::Advance(2900);
    tix::AlarmKlang(1, dax);
    EXPECT_EQ(rec.nur("wave").size(), 3u);
    core::clock::Advance(100);
    tix::AlarmKlang(1, dax);
    EXPECT_EQ(rec.nur("wave").size(), 4u);
    bool verzoegert = false;
    for (const auto& l : logLines()) verzoegert = verzoegert || l.find("Play wird verzögert") != std::string::npos;
    EXPECT_TRUE(verzoegert);
    // Wave output off: three groups of three beeps.
    tix::WaveAlarm = 0;
    rec.log.clear();
    tix::AlarmKlang(1, dax);
    EXPECT_EQ(rec.nur("piep").size(), 9u);
}

TEST_F(AlarmRoad, Alarm2Dat)
{
    tix::LoadAlarmTabelle();
    EXPECT_EQ(tix::KlangKapazitaet, 10);
    writeFile("alarm2.dat", "3\r\nDAX\r\n3\r\nWAV\\A.WAV\r\n0\r\nBUND\r\n6\r\nB.WAV\r\n2\r\nX\r\n1\r\n");
    tix::LoadAlarmTabelle();
    EXPECT_EQ(tix::KlangAnzahl, 3);
    EXPECT_EQ(tix::KlangKapazitaet, 13);
    EXPECT_EQ(tix::KlangTabelle[2].Datei, "B.WAV");
    EXPECT_EQ(tix::KlangTabelle[2].Intervall, 2);
    EXPECT_EQ(tix::KlangTabelle[3].Name, "");  // the file ended inside it
    tix::KlangTabelle[1].Name = "";
    tix::SchreibAlarmTabelle();
    EXPECT_EQ(readFile("alarm2.dat"), "1\r\nBUND\r\n6\r\nB.WAV\r\n2\r\n");
    writeFile("alarm2.dat", "0\r\n");
    tix::LoadAlarmTabelle();
    EXPECT_EQ(tix::KlangAnzahl, 0);
    EXPECT_EQ(tix::KlangKapazitaet, 10);
}

// A count or a number no field can hold is named once; the assignments the file holds are kept,
// each bad number keeping its default without moving the lines after it.
TEST_F(AlarmRoad, Alarm2DatWithAnImpossibleCountOrNumberKeepsItsAssignments)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    struct Fall {
        const char *anzahl, *art, *intervall;
        int16_t erwarteteArt, erwartetesIntervall;
        const char* befund;  // empty: no notice
    } const faelle[] = {
        {"2", "3", "0", 3, 0, ""},
        {"40000", "3", "0", 3, 0, "Zeile 1: 40000"},
        {"-1", "3", "0", 3, 0, "Zeile 1: -1"},
        {"2", "1e40", "0", 0, 0, "Zeile 3: 1e40"},
        {"2", "3", "nan", 3, 0, "Zeile 5: nan"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.anzahl) + " " + f.art + " " + f.intervall);
        writeFile("alarm2.dat", std::string(f.anzahl) + "\r\nDAX\r\n" + f.art + "\r\nA.WAV\r\n" + f.intervall +
                                    "\r\nBUND\r\n6\r\nB.WAV\r\n2\r\n");
        hinweise.clear();
        tix::ResetDateiMeldungen();
        tix::LoadAlarmTabelle();
        ASSERT_EQ(tix::KlangAnzahl, 2);
        EXPECT_EQ(tix::KlangTabelle[1].Name, "DAX");
        EXPECT_EQ(tix::KlangTabelle[1].Art, f.erwarteteArt);
        EXPECT_EQ(tix::KlangTabelle[1].Datei, "A.WAV");
        EXPECT_EQ(tix::KlangTabelle[1].Intervall, f.erwartetesIntervall);
        EXPECT_EQ(tix::KlangTabelle[2].Datei, "B.WAV");
        EXPECT_EQ(tix::KlangTabelle[2].Intervall, 2);
        if (*f.befund == 0) {
            EXPECT_TRUE(hinweise.empty()) << hinweise.front();
        } else {
            ASSERT_EQ(hinweise.size(), 1u);
            EXPECT_NE(hinweise[0].find(std::string("alarm2.dat (Alarmklänge) ist beschädigt: ") + f.befund), std::string::npos) << hinweise[0];
        }
        std::filesystem::remove(folder() + "alarm2.dat.verworfen");
    }
    tix::SetHinweisHook({});
}

// ---------------------------------------------------------------- SMS

TEST_F(AlarmRoad, SmsSchedule)
{
    struct Fall {
        double jetztStunde;
        float start, intervall, ende;
        double erwartet;  // days after today 0:00
    } faelle[] = {
        {12 + 20 / 60.0, 9, 60, 17.5f, 13 / 24.0},
        {17 + 0.5 / 60, 9, 60, 17.5f, 1 + 9 / 24.0},
        {8, 9, 60, 17.5f, 9 / 24.0},
        {10, 9, 60, 0, 1 + 9 / 24.0},
        {10, 9, 0, 17, 1 + 9 / 24.0},  // no interval: tomorrow's start hour, not every 10 s
    };
    for (const Fall& f : faelle) {
        core::clock::SetFixed(45356.0 + f.jetztStunde / 24.0, 1000000);
        tix::SmsEinstellung = {};
        tix::SmsEinstellung.KursinfoAn = 1;
        tix::SmsEinstellung.StartStunde = f.start;
        tix::SmsEinstellung.IntervallMinuten = f.intervall;
        tix::SmsEinstellung.EndeStunde = f.ende;
        tix::SmsSchreiben();
        tix::SmsLesen();
        EXPECT_NEAR(tix::SmsEinstellung.NaechsteSms, 45356.0 + f.erwartet, 1e-6) << f.jetztStunde;
    }
    EXPECT_EQ(readFile("sms.dat"), "1\r\n0\r\n9\r\n0\r\n\r\n\r\n0\r\n17\r\n0\r\n");
}

// A schedule whose step cannot reach the present (an interval lost in the date's precision, a
// start hour far in the past) is dropped with a log line instead of holding the start.
TEST_F(AlarmRoad, SmsScheduleThatCannotAdvanceIsDropped)
{
    const char* faelle[][2] = {{"0", "1e-30"}, {"-1e30", "1e-30"}, {"-1e30", "60"}};
    for (const auto& f : faelle) {
        core::clock::SetFixed(45356.0 + 12 / 24.0, 1000000);
        tix::SmsEinstellung = {};
        writeFile("sms.dat", std::string("1\r\n0\r\n") + f[0] + "\r\n" + f[1] + "\r\ntrue\r\n0171\r\n10\r\n24\r\n0\r\n");
        const std::size_t vorher = logLines().size();
        tix::SmsLesen();
        EXPECT_EQ(tix::SmsEinstellung.NaechsteSms, 0) << f[0] << " " << f[1];
        bool geloggt = false;
        const auto zeilen = logLines();
        for (std::size_t i = vorher; i < zeilen.size(); ++i)
            geloggt = geloggt || zeilen[i].find("sms.dat") != std::string::npos;
        EXPECT_TRUE(geloggt) << f[0] << " " << f[1];
        // The due test sends nothing for a dropped schedule.
        tix::SmsFaelligPruefen();
        EXPECT_TRUE(tix::SmsListe.empty());
    }
}

// The settings' bound is their lines' longest forms: a program and a number as long as their
// fields take are read whole, even while the start's bound for other files holds; a file grown
// past that is kept aside and named.
TEST_F(AlarmRoad, SmsSettingsAsLongAsTheirFieldsAreReadWhole)
{
    vxtest::Hinweise h;
    const std::string programm(32767, 'p'), nummer(32767, '1');
    writeFile("sms.dat", "0\r\n1\r\n9\r\n30\r\n" + programm + "\r\n" + nummer + "\r\n10\r\n17\r\n1\r\n");
    tix::SmsEinstellung = {};
    tix::ResetDateiMeldungen();
    {
        const core::fs::ReadLimit start(1024, [&](const std::string& d, int64_t) { h.texte.push_back("zu groß: " + d); });
        tix::SmsLesen();
    }
    EXPECT_EQ(tix::SmsEinstellung.Programm, programm);
    EXPECT_EQ(tix::SmsEinstellung.Telefonnummer, nummer);
    EXPECT_EQ(tix::SmsEinstellung.SmsAn, 1);
    EXPECT_TRUE(h.texte.empty()) << h.texte.front();

    writeFile("sms.dat", "0\r\n1\r\n9\r\n30\r\n" + programm + "x\r\n" + nummer + "\r\n10\r\n17\r\n1\r\n" + std::string(200, ' '));
    tix::SmsEinstellung = {};
    tix::SmsLesen();
    EXPECT_TRUE(tix::SmsEinstellung.Programm.empty());
    ASSERT_EQ(h.texte.size(), 1u);
    EXPECT_NE(h.texte[0].find("größer, als sie sein kann"), std::string::npos) << h.texte[0];
    EXPECT_TRUE(std::filesystem::exists(folder() + "sms.dat.verworfen"));
    tix::ResetDateiMeldungen();
}

// sms.dat damaged in each kind: named once with what is wrong, and kept aside as it was before
// the settings window or the end's save writes it again; the good values are read.
TEST_F(AlarmRoad, DamagedSmsSettingsAreNamedAndKeptAside)
{
    const std::string gut = "1\r\n1\r\n9\r\n60\r\n/bin/true\r\n0171\r\n5\r\n17.5\r\n1\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [] {
        tix::SmsEinstellung = {};
        tix::SmsLesen();
    };
    vxtest::PruefeLeseschaeden(folder() + "sms.dat", {
        {"the nine lines", gut, nullptr},
        {"one byte", std::string(1, '\x01'), "Sie wird nicht gelesen"},
        {"NUL bytes", std::string(64, '\0'), "Sie wird nicht gelesen"},
        {"NUL bytes in the program line", vxtest::MitZeile(gut, 5, std::string(8, '\0')), "Zeile 5: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, 11), "ihre letzte Zeile ist unvollständig"},
        {"cut between a CR and its LF", gut.substr(0, 12), "ihre letzte Zeile ist unvollständig"},
        {"cut after a line", gut.substr(0, 13), "sie endet nach Zeile 4 vor dem Ende ihres Inhalts"},
        {"letters in a number line", vxtest::MitZeile(gut, 3, "neun"), "Zeile 3: neun"},
        {"a number past its field", vxtest::MitZeile(gut, 1, "1e400"), "Zeile 1: 1e400"},
        {"a tenth line", gut + "7\r\n", "Zeile 10: mehr als die 9 Zeilen"},
    }, lies, hinweise);
    writeFile("sms.dat", vxtest::MitZeile(gut, 3, "neun"));
    lies();
    EXPECT_EQ(tix::SmsEinstellung.StartStunde, 0);  // kept
    EXPECT_EQ(tix::SmsEinstellung.IntervallMinuten, 60);
    EXPECT_EQ(tix::SmsEinstellung.Programm, "/bin/true");
    EXPECT_EQ(tix::SmsEinstellung.SmsAn, 1);
    tix::SetHinweisHook({});
    tix::ResetDateiMeldungen();
}

TEST_F(AlarmRoad, SmsSenderGetsItsArguments)
{
    tix::SmsEinstellung.SmsAn = 1;
    tix::SmsEinstellung.Programm = "sende -q";
    tix::SmsEinstellung.Telefonnummer = "0171 555";
    tix::SmsSenden("Hallo; rm -rf", 1);
    ASSERT_EQ(rec.gestartet.size(), 1u);
    EXPECT_EQ(rec.gestartet[0].programm, "sende");
    EXPECT_EQ(rec.gestartet[0].argumente, (std::vector<std::string>{"-q", "0171 555", "sms.txt"}));
    EXPECT_EQ(rec.gestartet[0].ordner, folder());
    EXPECT_EQ(readFile("sms.txt"), "Hallo; rm -rf\r\n");
    tix::SmsSenden("aus", 0);
    EXPECT_EQ(tix::SmsListe.size(), 1u);
    // SMS output off: listed and logged only.
    tix::SmsEinstellung.SmsAn = 0;
    tix::SmsSenden("nur Liste", 1);
    EXPECT_EQ(rec.gestartet.size(), 1u);
    // 101 entries leave 90.
    for (int i = 0; i < 99; ++i) tix::SmsSenden("m" + std::to_string(i), 1);
    EXPECT_EQ(tix::SmsListe.size(), 90u);
    EXPECT_EQ(tix::SmsListe.back(), "m98");
}

TEST_F(AlarmRoad, PeriodicPriceSms)
{
    tix::SmsEinstellung.KursinfoAn = 1;
    tix::SmsPeriodisch();
    EXPECT_TRUE(tix::SmsListe.empty());
    tix::WPTabelle[static_cast<size_t>(dax)].SmsKursinfo = 1;
    tix::WPTabelle[static_cast<size_t>(bund)].SmsKursinfo = 1;
    tix::WPTabelle[static_cast<size_t>(bund)].Namenskuerzel = "BUNDFUTURE";
    last(dax, 4012.5f);
    last(bund, 0.5f);
    tix::SmsPeriodisch();
    EXPECT_EQ(tix::SmsListe, std::vector<std::string>{"10:00:00 DX    =4012.5 BUNDFU=0.5 "});
}

// ---------------------------------------------------------------- speech

// A template whose key is no number is left out and named; the templates after it are read.
TEST_F(AlarmRoad, ASpeechTemplateWithABadKeyIsLeftOutAndTheRestRead)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    for (const char* schluessel : {"1e40", "abc", "70000", "nan"}) {
        SCOPED_TRACE(schluessel);
        writeFile("speakdat.txt", std::string("2;Achtung\r\n") + schluessel + ";Kaputt\r\n3;Danach\r\n1;Zuletzt\r\n");
        hinweise.clear();
        tix::ResetDateiMeldungen();
        tix::LadeSprachDatei();
        EXPECT_EQ(tix::VorlagenAnzahl, 3);
        EXPECT_EQ(tix::NaechsteVorlage(3), "Danach");
        EXPECT_EQ(tix::NaechsteVorlage(1), "Zuletzt");
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("speakdat.txt (Sprachvorlagen) ist beschädigt: Zeile 2:"), std::string::npos) << hinweise[0];
        std::filesystem::remove(folder() + "speakdat.txt.verworfen");
    }
    tix::SetHinweisHook({});
}

TEST_F(AlarmRoad, SpeechTemplatesInTurn)
{
    writeFile("speakdat.txt", "# Kommentar\r\n2;Achtung\r\n2;Hinweis\r\n2;Alarm\r\n1;Guten Morgen, Trader\r\n"
                              "\"3;Hallo, Welt\"\r\n4;#4 im Kreis\r\n'alt\r\n");
    tix::LadeSprachDatei();
    EXPECT_EQ(tix::VorlagenAnzahl, 6);
    for (const char* t : {"Achtung", "Hinweis", "Alarm", "Achtung"}) EXPECT_EQ(tix::NaechsteVorlage(2), t);
    EXPECT_EQ(tix::NaechsteVorlage(1), "Guten Morgen");
    EXPECT_EQ(tix::NaechsteVorlage(3), "Hallo, Welt");
    EXPECT_EQ(tix::NaechsteVorlage(11), "");
    // The word after the key goes with the placeholder; a self-referring template ends.
    EXPECT_EQ(tix::SprachtextErsetzen(" #3DAX #1"), " Hallo, WeltGuten Morgen");
    const std::string kreis = tix::SprachtextErsetzen("#4");
    EXPECT_NE(kreis.find("im Kreis"), std::string::npos);

    spracheAn();
    tix::SpracheSagen("#2", 0);
    tix::SpracheSagen("zweimal", 0);  // inside the time slice: dropped
    tix::SpracheSagen("sofort", 1);
    EXPECT_EQ(rec.nur("sage"), (std::vector<std::string>{"sage Hinweis", "sage sofort "}));
    tix::SprachMaschine = 1;
    tix::SpracheSagen("nichts", 1);
    EXPECT_EQ(rec.nur("sage").size(), 2u);
    // Linking fails: status 0.
    tix::SprachMaschine = 0;
    rec.verbindbar = false;
    tix::SpracheVerbinden();
    EXPECT_EQ(tix::SprachStatus, 0);
}

TEST_F(AlarmRoad, EspeakSynthesisIntoAWavFile)
{
    tix::EspeakSprache e;
    if (!e.Verbinden()) GTEST_SKIP() << "espeak-ng is not installed";
    e.wavDatei = folder() + "gruss.wav";
    e.Sagen("-Guten Morgen, 4012,5 Punkte");
    ASSERT_TRUE(e.Warten(20000));
    const std::string wav = readFile("gruss.wav");
    ASSERT_GT(wav.size(), 1000u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
}

TEST_F(AlarmRoad, ScriptAsSmsSender)
{
    writeFile("sender.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > args.txt\npwd > ordner.txt\ncat \"$2\" > kopie.txt\n");
    std::system(("chmod +x '" + folder() + "sender.sh'").c_str());
    tix::QProzessStarter starter;
    tix::alarm_ausgaben::Starter = &starter;
    tix::SmsEinstellung.SmsAn = 1;
    tix::SmsEinstellung.Programm = folder() + "sender.sh";
    tix::SmsEinstellung.Telefonnummer = "0171 5;55";
    tix::SmsSenden("Kurs 4012.5", 1);
    for (int i = 0; i < 200 && readFile("kopie.txt").empty(); ++i) QThread::msleep(20);
    EXPECT_EQ(readFile("args.txt"), "0171 5;55|sms.txt|");
    EXPECT_EQ(readFile("kopie.txt"), "Kurs 4012.5\r\n");
    EXPECT_EQ(readFile("ordner.txt"), folder().substr(0, folder().size() - 1) + "\n");
}

// A sender program that is not there: the user gets the start's notice, not only the log line.
TEST_F(AlarmRoad, MissingSmsSenderGivesTheStartNotice)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::QProzessStarter starter;
    tix::alarm_ausgaben::Starter = &starter;
    tix::SmsEinstellung.SmsAn = 1;
    tix::SmsEinstellung.Programm = folder() + "fehlt/sender";
    tix::SmsEinstellung.Telefonnummer = "0171";
    tix::SmsSenden("Kurs 1", 1);
    tix::SetHinweisHook({});
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0].rfind("Die Datei " + folder() + "fehlt/sender gibt es nicht !", 0), 0u) << hinweise[0];
}

// "&Alarmfenster" tells whether there was an alarm window to show, so the menu can say when
// there is none.
TEST_F(AlarmRoad, ShowingAlarmsSaysWhetherThereWasAWindow)
{
    const int16_t bits = tix::AlarmFensterBits;
    std::vector<int16_t> gezeigt;
    tix::limit_hooks::FensterZeigen = [&](int16_t art) { gezeigt.push_back(art); };
    tix::AlarmFensterBits = 0;
    EXPECT_FALSE(tix::ZeigeAlarme());
    tix::AlarmFensterBits = 2;
    EXPECT_TRUE(tix::ZeigeAlarme());
    EXPECT_EQ(gezeigt, (std::vector<int16_t>{2}));
    tix::limit_hooks::FensterZeigen = nullptr;
    tix::AlarmFensterBits = bits;
}

}  // namespace
