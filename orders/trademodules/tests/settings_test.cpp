/*
 * Checks how a trade module's state survives a restart through its TModul file, and how the mode
 * button steps on. SaveInit writes engine and window values together with a time; LoadInit puts
 * the parameters straight into the engine but returns entry, position and stop separately.
 * VortagPruefen then decides from the saved time whether these reach the engine, so it has to run
 * after LoadInit. Loading also sets the module's mode in the global Signalmodus, which is why
 * tests that load a file end with ResetSignalChannel.
 */
#include "orders/trademodules/module_settings.h"
#include "orders/trademodules/trade_module_engine.h"

#include "orders/engine/signal_channel.h"

#include "core/runtime/date_serial.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

namespace {

using namespace tix;

class SettingsTest : public vxtest::ProgramFolderTest {};

TEST_F(SettingsTest, FileRoundTripsAndTheTickerFindsTheSecurity)
{
    // The module number 4 chooses both the file name and the column in Signalmodus[5] that loading
    // sets.
    TradeModulEngine m(4);
    m.p.TradeIdAusgang = "TM5";
    m.p.WLText2 = {"7", "12,5", "2", "0", "9", "21.5"};
    m.p.Stopsystem = 2;
    m.p.TrailAn = 1;
    m.p.Drehen = true;
    m.Einstand = 100.5f;
    m.Position = -1;
    m.Stop = 107.5f;
    m.Ziel = 88;
    m.Schwelle = 98.5f;
    m.SchwelleErreicht = 1;
    m.WertpapierBox = " 12=FDAX          ";
    TradeModulFensterwerte w;
    w.modus = "TEST";
    w.links = 1200;
    const double zeit = core::DateSerial(2026, 12, 11) + core::TimeSerial(17, 0, 0);
    const std::string datei = TModulDatei(folder(), 4);
    EXPECT_EQ(datei, folder() + "TModul4.ini");
    SaveInit(m, w, datei, zeit);
    const std::string text = readFile("TModul4.ini");
    EXPECT_EQ(text.substr(0, 7), "\"TM5\"\r\n");
    EXPECT_NE(text.find("\r\n7\r\n\"12,5\"\r\n"), std::string::npos) << "a parameter with a comma is quoted";

    TradeModulEngine n(4);
    TradeModulFensterwerte w2;
    std::string gesucht;
    // The lookup receives the text after the "=" of the saved box entry, padding blanks included,
    // and the number it returns becomes WPNr.
    const auto v = LoadInit(n, w2, datei, [&](const std::string& t) {
        gesucht = t;
        return int16_t{12};
    });
    ASSERT_TRUE(v);
    EXPECT_EQ(gesucht, "FDAX          ");
    EXPECT_EQ(n.WPNr, 12);
    EXPECT_EQ(n.WertpapierBox, " 12=FDAX          ");
    EXPECT_EQ(n.p.TradeIdAusgang, "TM5");
    EXPECT_EQ(n.p.WLText2, m.p.WLText2);
    EXPECT_EQ(n.p.Stopsystem, 2);
    EXPECT_EQ(n.p.TrailAn, 1);
    EXPECT_TRUE(n.p.Drehen);
    EXPECT_EQ(w2.modus, "TEST");
    EXPECT_EQ(Signalmodus[5][4], 3);
    EXPECT_EQ(w2.links, 1200);
    // The time is in days and passes through text, so a tiny difference is allowed: 1e-9 of a day
    // is under 0.1 milliseconds.
    EXPECT_NEAR(v->zeit, zeit, 1e-9);
    EXPECT_FLOAT_EQ(v->einstand, 100.5f);
    // The saved position comes back in the returned record and is not yet the engine's own.
    EXPECT_EQ(v->position, -1);
    EXPECT_FLOAT_EQ(v->stop, 107.5f);
    EXPECT_FLOAT_EQ(v->schwelle, 98.5f);
    EXPECT_EQ(v->schwelleErreicht, 1);
    // A file that does not exist gives an empty result instead of a record of zeros.
    EXPECT_FALSE(LoadInit(n, w2, folder() + "TModul9.ini", {}));
    ResetSignalChannel();
}

TEST_F(SettingsTest, ThresholdFlagOfAFlatPositionReadsAsZero)
{
    // The position is left flat while the flag is set, a pair that means nothing, since a
    // threshold belongs to an open position.
    TradeModulEngine m(1);
    m.SchwelleErreicht = 1;
    TradeModulFensterwerte w;
    SaveInit(m, w, TModulDatei(folder(), 1), 46000);
    TradeModulEngine n(1);
    const auto v = LoadInit(n, w, TModulDatei(folder(), 1), {});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->schwelleErreicht, 0);
    EXPECT_EQ(n.WPNr, 0);
}

// The module's file on each kind of damage: a value no field can hold keeps the one in force,
// the values after it are read, and the file is named once; the longest parameters read whole.
TEST_F(SettingsTest, DamagedFileNamedOnceAndValuesKept)
{
    TradeModulEngine m(2);
    m.p.TradeIdAusgang = "TM2";
    m.p.WLText2 = {"7", "12,5", "2", "0", "9", "21.5"};
    m.Position = -1;
    m.Stop = 107.5f;
    TradeModulFensterwerte w;
    const std::string datei = TModulDatei(folder(), 2);
    SaveInit(m, w, datei, 46000);
    const std::string gut = readFile("TModul2.ini");
    // Long texts make the file far bigger than usual, yet it must stay below the size at which
    // reading refuses it.
    for (auto& t : m.p.WLText2) t = std::string(1000, '9');
    SaveInit(m, w, datei, 46000);
    const std::string lang = readFile("TModul2.ini");
    const auto mit = [&](int zeile, const std::string& text) { return vxtest::MitZeile(gut, zeile, text); };
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::optional<TradeModulVortag> v;
    TradeModulEngine n(2);
    const auto lies = [&] {
        n.p.Stopsystem = 1;
        TradeModulFensterwerte w2;
        v = LoadInit(n, w2, datei, {});
    };
    vxtest::PruefeLeseschaeden(datei, {
        {"as written", gut, nullptr},
        {"the longest parameters", lang, nullptr},
        {"INF as the entry", mit(14, "\"INF\""), "Zeile 14: INF"},
        {"a position past its field", mit(15, "\"1e40\""), "Zeile 15: 1e40 ist zu groß"},
        {"letters as the stop system", mit(8, "abc"), "Zeile 8: abc"},
        {"an id with a control character", mit(1, "\"T\x01M\""), "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its lines", std::string(20000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    writeFile("TModul2.ini", mit(8, "NaN"));
    // Forgets which files were already named, so this read starts like the first one.
    ResetDateiMeldungen();
    lies();
    ASSERT_TRUE(v);
    EXPECT_EQ(n.p.Stopsystem, 1);  // the one in force
    EXPECT_EQ(v->position, -1);    // the values after it
    EXPECT_FLOAT_EQ(v->stop, 107.5f);
    // The hook refers to the local list of messages and must be gone before that list is.
    SetHinweisHook({});
    ResetSignalChannel();
}

TEST(Vortag, RecencyAndRestore)
{
    const auto tag = [](int y, int mo, int d, int h) { return core::DateSerial(y, mo, d) + core::TimeSerial(h, 0, 0); };
    struct Fall {
        const char* name;
        double gespeichert, jetzt;
        bool aktuell;
    };
    // 11.12.2026 is a Friday.
    const Fall faelle[] = {
        {"Friday to Monday", tag(2026, 12, 11, 17), tag(2026, 12, 14, 8), true},
        {"Thursday to Saturday", tag(2026, 12, 10, 17), tag(2026, 12, 12, 8), false},
        {"yesterday late to today early", tag(2026, 12, 13, 23), tag(2026, 12, 14, 1), true},
        {"any Friday to any Monday", tag(2026, 12, 4, 17), tag(2026, 12, 14, 8), true},
        {"eleven days", tag(2026, 12, 3, 17), tag(2026, 12, 14, 8), false},
    };
    // The weekday counts as well as the gap: Friday 17:00 to Monday 8:00 is 2.6 days and recent,
    // Thursday to Saturday is 1.6 days and not. Friday the 4th to Monday the 14th passes at 9.6
    // days, because the two weekdays alone decide.
    for (const Fall& f : faelle) EXPECT_EQ(VortagAktuell(f.gespeichert, f.jetzt), f.aktuell) << f.name;

    TradeModulEngine m(2);
    std::vector<std::string> log;
    m.Log = [&](const std::string& t) { log.push_back(t); };
    // The values are assigned by position, so a changed field order in the struct would silently
    // change their meaning. The time comes first, and 95 is the stop expected back below.
    TradeModulVortag v{tag(2026, 12, 11, 17), 100, 95, 110, 103, 1, 1};
    m.Position = 0;
    EXPECT_EQ(VortagPruefen(m, v, tag(2026, 12, 12, 8)), VortagErgebnis::Wiederhergestellt);
    EXPECT_EQ(m.Position, 1);
    EXPECT_FLOAT_EQ(m.Stop, 95);
    EXPECT_EQ(log, (std::vector<std::string>{"Kontrolle Vortagseinstellungen", "Initialisiere Kelvaron auf LONG"}));
    TradeModulEngine alt(2);
    EXPECT_EQ(VortagPruefen(alt, v, tag(2026, 12, 20, 8)), VortagErgebnis::ZuAlt);
    EXPECT_EQ(alt.Position, 0);
    // A time of 0 means nothing was saved, and the check ends there although the record still
    // carries a position.
    v.zeit = 0;
    EXPECT_EQ(VortagPruefen(alt, v, tag(2026, 12, 12, 8)), VortagErgebnis::Nichts);
}

// The file is read first, the previous-day check comes after it: a state that is too old must
// not reach the module through the reading either.
TEST_F(SettingsTest, OnlyARecentSavedPositionIsRestored)
{
    const auto tag = [](int d, int h) { return core::DateSerial(2026, 12, d) + core::TimeSerial(h, 0, 0); };
    struct Fall {
        const char* name;
        double jetzt;
        VortagErgebnis ergebnis;
        int16_t position;
        float einstand, stop;
    };
    // Saved on the 11th at 17:00, the state is 15 hours old in the first case and 8.6 days old in
    // the second.
    const Fall faelle[] = {
        {"next morning", tag(12, 8), VortagErgebnis::Wiederhergestellt, 1, 100, 95},
        {"nine days later", tag(20, 8), VortagErgebnis::ZuAlt, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        TradeModulEngine m(3);
        m.Position = 1;
        m.Einstand = 100;
        m.Stop = 95;
        TradeModulFensterwerte w;
        SaveInit(m, w, TModulDatei(folder(), 3), tag(11, 17));

        // A fresh engine starts flat, so the zeros expected in the second case show that neither
        // the reading nor the check wrote the old position into it.
        TradeModulEngine n(3);
        TradeModulFensterwerte w2;
        const auto v = LoadInit(n, w2, TModulDatei(folder(), 3), {});
        ASSERT_TRUE(v) << f.name;
        EXPECT_EQ(VortagPruefen(n, *v, f.jetzt), f.ergebnis) << f.name;
        EXPECT_EQ(n.Position, f.position) << f.name;
        EXPECT_FLOAT_EQ(n.Einstand, f.einstand) << f.name;
        EXPECT_FLOAT_EQ(n.Stop, f.stop) << f.name;
    }
    ResetSignalChannel();
}

TEST(ModusKnopf, CyclesThroughTheFourModes)
{
    EXPECT_EQ(NaechsterModus("AUS").caption, "MAN");
    EXPECT_EQ(NaechsterModus("MAN").modus, 2);
    EXPECT_EQ(NaechsterModus("AUTO").caption, "TEST");
    // The colour keeps red in the lowest byte, then green and blue: 255, 128, 128 is a light red.
    EXPECT_EQ(NaechsterModus("TEST").farbe, 255 | (128 << 8) | (128 << 16));
    // An unknown caption gives an empty one and does not start the cycle over.
    EXPECT_EQ(NaechsterModus("xyz").caption, "");
}

}  // namespace
