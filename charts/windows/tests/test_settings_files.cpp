/*
 * Checks how a chart window's settings are written to a numbered set file and read back, and which
 * files are turned away. The usual path fills one window in the global tables, writes it with
 * schreib_setdatei, loads it with lies_setdatei and compares the tables. Damaged sets are made by
 * patching bytes at fixed offsets in a good file, where each record takes 116 bytes. A refused
 * file must leave the window as it was and produce one notice. The set names go a second way,
 * through HolChartsetnames, which needs RegistriereChartFenster first.
 */
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/tests/chart_fixture.h"
#include "core/print_start_files.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_trim.h"
#include "core/startup_tables.h"
#include "formats/chart_set_datei.h"
#include "formats/handelssystem_datei.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

namespace {

using tix::ChartFenster;
using tix::Indikatoren;

class SettingsFileTest : public vxtest::ChartFensterTest {
protected:
    // Fills window n with recognisable values that depend only on the slot number, so two windows
    // filled this way hold the same settings. Tests call it again before a load to bring the
    // target window back to a known state.
    void fenster(int16_t n)
    {
        tix::ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        c.SichtBalken = 250;
        c.FreiRechts = -20;
        c.SichtBalkenVorgabe = 120;
        c.FreiRechtsVorgabe = 12;
        c.Vorlauf = 10;
        c.Verdichtung = -3;
        c.Infofenster = -1;
        c.HSDatei = "trnd.h1";
        c.HSystemAktiv = -1;
        c.HSWert1 = 2;
        c.HSWert2 = 30;
        c.SystemText = "XY";
        c.Palette = "BLAU    ";
        c.Volumenanalyse = {1.5f, 5000, 500, 2, 3, 1, 0.25f, -1, 7.5f};
        c.TID = "T-77";
        // Slots count from 1 to 20. Quarters are exact in a float, so Param1 can be compared
        // without tolerance; slot 3 holds 0.75.
        for (int k = 1; k <= 20; ++k) {
            tix::IndikatorSatz& s = Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
            s.Darstellung = static_cast<int16_t>(k % 3);
            s.Position = static_cast<int16_t>(k % 4);
            s.IndTyp = static_cast<int16_t>(k + 10);
            s.Param1 = static_cast<float>(k) / 4;
            // Not zero on purpose: only then can a test see that loading resets this value.
            s.Zusatzwerte[5] = 3;
            s.Kurztext = "S" + std::to_string(k);
        }
        tix::ChartFormelName[static_cast<std::size_t>(n)][3] = "Mein";
        tix::ChartFormelText[static_cast<std::size_t>(n)][3] = "C-O";
    }
};

TEST_F(SettingsFileTest, AChartSetRoundTripsWithItsFormulasAndName)
{
    // The trading system file has to exist before the set is loaded. The set stores just its file
    // name; short name and chart types are read from the system file itself.
    formats::Handelssystemdatei hs;
    hs.Kuerzel = "TRND";
    hs.Chartarten = "12";
    formats::SchreibHandelssystemdatei("trnd.h1", hs);
    fenster(4);
    ASSERT_TRUE(tix::schreib_setdatei("7.set", 4, "Mein Set"));
    // 22 records of 116 bytes make 2552, and 58 more bytes follow.
    EXPECT_EQ(readFile("7.set").size(), 2610u);
    EXPECT_TRUE(core::fs::Exists("7.USt"));

    // Written as "7.set" and read as "7.SET": the case of the name must not matter. The target is
    // another window, so values left over in window 4 cannot pass for loaded ones.
    tix::lies_setdatei("7.SET", 9, 1);
    const tix::ChartSatz& c = ChartFenster[9];
    EXPECT_EQ(c.SichtBalken, 250);
    EXPECT_EQ(c.FreiRechts, -20);
    EXPECT_EQ(c.SichtBalkenVorgabe, 120);
    EXPECT_EQ(c.FreiRechtsVorgabe, 12);
    EXPECT_EQ(c.Vorlauf, 10);
    EXPECT_EQ(c.Verdichtung, -3);
    EXPECT_EQ(c.Infofenster, -1);
    EXPECT_EQ(c.HSDatei, "trnd.h1");
    EXPECT_EQ(c.HSystemAktiv, -1);
    EXPECT_EQ(c.Kuerzel, "TRND");  // read with the trading system
    // The two characters written come back padded with blanks.
    EXPECT_EQ(c.SystemZuordnung, "12          ");
    EXPECT_EQ(c.HSWert1, 2);
    EXPECT_EQ(c.HSWert2, 30);
    EXPECT_EQ(c.SystemText, "XY");
    EXPECT_EQ(c.Palette, "BLAU    ");
    EXPECT_EQ(c.Volumenanalyse.Wert2, 5000);
    EXPECT_FLOAT_EQ(c.Volumenanalyse.Wert5, 7.5f);
    EXPECT_EQ(c.Volumenanalyse.Logarithmisch, -1);
    EXPECT_EQ(c.TID, "T-77");
    EXPECT_EQ(tix::ChartFormelName[9][3], "Mein");
    EXPECT_EQ(tix::ChartFormelText[9][3], "C-O");
    for (int k = 1; k <= 20; ++k) {
        tix::IndikatorSatz soll = Indikatoren[4][static_cast<std::size_t>(k)];
        // The forecast slot is reset in every slot.
        soll.Zusatzwerte[5] = 0;
        EXPECT_EQ(Indikatoren[9][static_cast<std::size_t>(k)], soll) << "slot " << k;
    }
    EXPECT_EQ(tix::setname_lesen(7), "Mein Set");
    // A number without a set file gives an empty name and no error.
    EXPECT_EQ(tix::setname_lesen(8), "");
}

TEST_F(SettingsFileTest, StoredRangesOutsideTheirLimitsAreNotTaken)
{
    struct Fall {
        float sicht;
        int16_t bereich;
        int32_t sichtNeu;
    };
    // The stored range is taken only above 0 and below 3000: 2999 passes, 0 and 3000 leave the
    // window's 100. In the last case 500 would be valid, but the caller passes 0 and so does not
    // ask for the range.
    const Fall faelle[] = {{0, 1, 100}, {3000, 1, 100}, {2999, 1, 2999}, {500, 0, 100}};
    for (const Fall& f : faelle) {
        formats::ChartSetInhalt in;
        in.Fenster.SichtBalken = f.sicht;
        in.Fenster.Marke = formats::kSetMarke;
        in.Fenster.SichtBalkenVorgabe = 90;
        in.Fenster.FreiRechts = 5;
        in.Fenster.FreiRechtsVorgabe = 5;
        formats::SchreibChartSetDatei("DAX.SE1", in);
        tix::ChartSatz& c = ChartFenster[2];
        // Reset in each round, otherwise the 2999 taken in the third case would still stand in the
        // fourth.
        c.SichtBalken = c.SichtBalkenVorgabe = 100;
        c.FreiRechts = c.FreiRechtsVorgabe = 15;
        c.Vorlauf = 0;
        tix::lies_setdatei("DAX.SE1", 2, f.bereich);
        EXPECT_EQ(c.SichtBalken, f.sichtNeu) << f.sicht << " " << f.bereich;
        // A record of zeros: the info picture is shown.
        EXPECT_EQ(c.Infofenster, -1);
    }
    // With a lead-in the stored positions stay at least 20 beyond it even without the range.
    formats::ChartSetInhalt in;
    // The limit is 50 + 20 = 70, so the window's default of 30 is raised to 70.
    in.Fenster.Vorlauf = 50;
    formats::SchreibChartSetDatei("DAX.SE1", in);
    ChartFenster[2].SichtBalkenVorgabe = 30;
    tix::lies_setdatei("DAX.SE1", 2, 0);
    EXPECT_EQ(ChartFenster[2].SichtBalkenVorgabe, 70);
}

TEST_F(SettingsFileTest, AnOldFileIsConvertedAndAMissingPaletteBecomesTheSetup)
{
    // The old format has records of 58 bytes, half the present size. Loading rewrites the file on
    // disk, which grows from 22 * 58 = 1276 to 22 * 116 = 2552 bytes.
    std::string alt(22 * 58, '\0');
    alt[0] = 2;  // slot 1 display style 2
    writeFile("12.SET", alt);
    // The setup index counts from 0 and the palette name from 1, so index 2 gives "SETUP3", padded
    // to eight characters.
    tix::AktSetup = 2;
    tix::lies_setdatei("12.SET", 3, 1);
    EXPECT_EQ(readFile("12.SET").size(), 2552u);
    EXPECT_EQ(Indikatoren[3][1].Darstellung, 2);
    // The converted halves are zero bytes: no tiny floats in the extra values.
    EXPECT_EQ(Indikatoren[3][1].Zusatzwerte[3], 0.0f);
    EXPECT_EQ(ChartFenster[3].Palette, "SETUP3  ");
    EXPECT_EQ(ChartFenster[3].TID, "");
}

TEST_F(SettingsFileTest, MissingAndUnwritableFilesAreReported)
{
    ChartFenster[5].SichtBalken = 77;
    tix::lies_setdatei("FEHLT.SE1", 5, 1);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die Setup-Datei FEHLT.SE1 ist nicht vorhanden");
    EXPECT_EQ(ChartFenster[5].SichtBalken, 77);
    // A directory of the same name makes the write fail without touching any access rights.
    core::fs::MakeDir("ordner.set");
    EXPECT_FALSE(tix::schreib_setdatei("ordner.set", 5, ""));
    ASSERT_EQ(hinweise.size(), 2u);
    // rfind with position 0 tests only how the notice begins; what follows is left open.
    EXPECT_EQ(hinweise[1].rfind("Die Setup-Datei ordner.set konnte nicht geschrieben werden", 0), 0u);
}

// 5000 random bytes, or a sound file with one slot's numbers made impossible, are no chart set:
// the window keeps what it shows, the user is told, and the set's name stays out of the lists.
TEST_F(SettingsFileTest, AFileThatIsNoChartSetIsRefusedWithANotice)
{
    tix::RegistriereChartFenster();
    std::string junk(5000, '\0');
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same bytes on each
    // run. The top byte of each number is used.
    uint32_t x = 12345;
    for (char& c : junk) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    fenster(1);
    tix::schreib_setdatei("8.set", 1, "Acht");
    std::string kaputt = readFile("8.set");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Slot 3 begins at 2 * 116 = 232 and its first parameter lies 12 bytes further, at 244.
    std::memcpy(kaputt.data() + 2 * 116 + 12, &nan, 4);  // slot 3, parameter 1
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"9.SET", junk}, {"8.SET", kaputt}}) {
        SCOPED_TRACE(name);
        writeFile(name, bytes);
        hinweise.clear();
        fenster(2);
        // The good set holds 250 here, so 333 shows that nothing was taken over before the file
        // was refused.
        ChartFenster[2].SichtBalken = 333;
        tix::lies_setdatei(name, 2, 1);
        EXPECT_EQ(ChartFenster[2].SichtBalken, 333);
        EXPECT_EQ(Indikatoren[2][1].Kurztext, "S1");
        EXPECT_EQ(Indikatoren[2][3].Param1, 0.75f);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(name), std::string::npos) << hinweise[0];
    }
    tix::HolChartsetnames();
    EXPECT_EQ(tix::ChartsetNamen[9], "");
    EXPECT_EQ(tix::ChartsetNamen[8], "");
}

// A set of finite numbers outside their fields' ranges would draw a blank, black or one-bar chart
// and go on into the screen setup: it is refused with a notice naming the field, the window keeps
// what it shows.
TEST_F(SettingsFileTest, ASetWithValuesOutsideTheirFieldsIsRefusedNamingTheField)
{
    tix::RegistriereChartFenster();
    fenster(1);
    ASSERT_TRUE(tix::schreib_setdatei("8.set", 1, "Acht"));
    const std::string gut = readFile("8.set");
    // Raw bytes of the number as it lies in memory, ready to be laid over the file image.
    const auto i16 = [](int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const auto f32 = [](float v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    struct Fall {
        // Offset of the field in the file: slot k begins at (k - 1) * 116, and the window record
        // at 17 * 116 = 1972.
        std::size_t off;
        std::string bytes;
        const char* befund;
    } const faelle[] = {
        {2 * 116 + 0, i16(77), "Indikator 3: Darstellung 77"},
        {2 * 116 + 2, i16(32767), "Indikator 3: Teilfenster 32767"},
        {2 * 116 + 4, i16(32767), "Indikator 3: Dicke 32767"},
        {2 * 116 + 32, i16(-5), "Indikator 3: Umkehr-Kästchen-5"},
        {2 * 116 + 34, f32(1e11f), "Indikator 3: Kästchengröße"},
        {17 * 116 + 36, f32(1e9f), "Fenstersatz: Verdichtung"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befund);
        // Each case starts again from the good image, so exactly one field is wrong and the notice
        // must name that one.
        std::string kaputt = gut;
        kaputt.replace(f.off, f.bytes.size(), f.bytes);
        writeFile("8.SET", kaputt);
        hinweise.clear();
        fenster(2);
        ChartFenster[2].SichtBalken = 333;
        tix::lies_setdatei("8.SET", 2, 1);
        EXPECT_EQ(ChartFenster[2].SichtBalken, 333);
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0];
    }
    // The set as written loads without a word.
    writeFile("8.SET", gut);
    hinweise.clear();
    tix::lies_setdatei("8.SET", 2, 1);
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
}

// A name or text typed with a control character (a Tab) is written as a blank: the file the
// program writes is one its reader takes at the next start.
TEST_F(SettingsFileTest, ASetNamedWithATabIsWrittenAsTheReaderTakesIt)
{
    tix::RegistriereChartFenster();
    fenster(1);
    // The short text, the palette and the set name each carry a control character, so all three
    // ways into the file are covered.
    Indikatoren[1][2].Kurztext = "S\t2";
    ChartFenster[1].Palette = "PAL\n1";
    ASSERT_TRUE(tix::schreib_setdatei("8.set", 1, "Mein\tSet"));
    hinweise.clear();
    tix::HolChartsetnames();
    EXPECT_EQ(tix::ChartsetNamen[8], "Mein Set");
    fenster(2);
    tix::lies_setdatei("8.set", 2, 1);
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    EXPECT_EQ(core::RTrim(Indikatoren[2][2].Kurztext), "S 2");
}

TEST_F(SettingsFileTest, TheStartUpReadsTheSetNamesThroughItsHook)
{
    tix::RegistriereChartFenster();
    fenster(1);
    tix::schreib_setdatei("3.set", 1, "Drei");
    tix::HolChartsetnames();
    // The number in the file name is the index into the list; 4 has no file and stays empty.
    EXPECT_EQ(tix::ChartsetNamen[3], "Drei");
    EXPECT_EQ(tix::ChartsetNamen[4], "");
}

}  // namespace
