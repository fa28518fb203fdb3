#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/mmsg.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/testing/reader_damage.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "datawindows/securities/presets.h"
#include "data/securities/wp_satz.h"
#include "datawindows/securities/tests/neu_datei_fixture.h"
#include "data/testing/quote_folder_test.h"
#include "platform/vendor/vendor_lookup.h"

namespace presets_tests {

using tix::Feld;
using tix::NeuDateiLogik;
using tix::VorgabeSatz;

// Presets and the vendor service are global. They are reset on both sides of a test, so one that
// installs no service really starts without one.
class PresetsTest : public vxtest::NeuDateiTest {
protected:
    void SetUp() override
    {
        NeuDateiTest::SetUp();
        tix::ResetVorgaben();
        platform::vendor::ResetVendor();
    }
    void TearDown() override
    {
        NeuDateiTest::TearDown();
        tix::ResetVorgaben();
        platform::vendor::ResetVendor();
    }
    static VorgabeSatz Zerlegt(const std::string& text, bool kombi = false)
    {
        VorgabeSatz v;
        tix::ZerlegeFeedTicker(text, kombi, v);
        return v;
    }
};

// The text has the form bis=tenfore/type~sat§own followed by ß and trans, where the parts after
// the first may be missing. Cutting from the right, "A:FDAX=12345678/2~FDAX§F:DAX" first gives up
// F:DAX, then FDAX, then splits at "=" into A:FDAX and 12345678 with type 2.
TEST_F(PresetsTest, FeedTickerTextIsTakenApartFromTheRight)
{
    // The first two members are the input, the rest the expected parts in the order they are
    // compared below. The sign of a type is dropped, so -2 gives 2, but -32768 gives 0 because
    // 32768 does not fit int16_t. The Tenfore ticker is cut to eight characters. With kombi set
    // and no § part, the own ticker becomes XX:KOMBI; without the flag it stays empty.
    struct Fall {
        std::string text;
        bool kombi;
        std::string bis, tenfore;
        int16_t typ;
        std::string sat, eigen, trans;
    };
    const std::vector<Fall> faelle = {
        {"AA:BAY", false, "AA:BAY", "", 0, "", "", ""},
        {"A:FDAX=12345678/2~FDAX§F:DAX", false, "A:FDAX", "12345678", 2, "FDAX", "F:DAX", ""},
        {"A:FDAX=12345678/-2", false, "A:FDAX", "12345678", 2, "", "", ""},
        // A type past the field stays 0 instead of wrapping or raising; no number reads as 0.
        {"A:FDAX=12345678/99999999999", false, "A:FDAX", "12345678", 0, "", "", ""},
        {"A:FDAX=12345678/1e400", false, "A:FDAX", "12345678", 0, "", "", ""},
        {"A:FDAX=12345678/-32768", false, "A:FDAX", "12345678", 0, "", "", ""},
        {"A:FDAX=12345678/x", false, "A:FDAX", "12345678", 0, "", "", ""},
        {"A:X=1234567890", false, "A:X", "12345678", 0, "", "", ""},
        {"A:X~SAT§OWN" "ßETR:BAY", false, "A:X", "", 0, "SAT", "OWN", "ETR:BAY"},
        {"XX:KOMBI1=XX:KOMBI1~XX:KOMBI1", true, "XX:KOMBI1", "XX:KOMBI", 0, "XX:KOMBI1", "XX:KOMBI", ""},
        {"XX:KOMBI1=XX:KOMBI1~XX:KOMBI1", false, "XX:KOMBI1", "XX:KOMBI", 0, "XX:KOMBI1", "", ""},
        // The "=" only in the cut-off Trans part: the rest is the b.i.s ticker.
        {"A:Y" "ßT=1", false, "A:Y", "", 0, "", "", "T=1"},
    };
    for (const Fall& f : faelle) {
        // The input text is attached to each check, since all rows share these lines and a failure
        // would not tell which row it belongs to.
        const VorgabeSatz v = Zerlegt(f.text, f.kombi);
        EXPECT_EQ(v.BisTicker, f.bis) << f.text;
        EXPECT_EQ(v.TenforeTicker, f.tenfore) << f.text;
        EXPECT_EQ(v.TenforeKurstyp, f.typ) << f.text;
        EXPECT_EQ(v.SatQuoteTicker, f.sat) << f.text;
        EXPECT_EQ(v.LorbaneTicker, f.eigen) << f.text;
        EXPECT_EQ(v.BisTransTicker, f.trans) << f.text;
    }
    // Fixed widths of the stored tickers.
    const VorgabeSatz lang = Zerlegt("B~123456789012345678901234§123456789012345678" "ß1234567890123456789012345");
    // The inputs are 24, 18 and 25 characters long, so each of the three is really cut.
    EXPECT_EQ(lang.SatQuoteTicker.size(), 21u);
    EXPECT_EQ(lang.LorbaneTicker.size(), 14u);
    EXPECT_EQ(lang.BisTransTicker.size(), 20u);
}

TEST_F(PresetsTest, PresetFileIsReadValueByValue)
{
    // The first line is the number of presets, and each preset has 15 values from the exchange to
    // the feed ticker. Line breaks and commas separate values equally, so the first preset uses a
    // line per value and the second a single line. The comma in "Bayer, Leverkusen" is inside
    // quotes and must not split the name.
    writeFile("aktien2.dat",
              "3\r\n"
              "3\r\n\"BAY\"\r\n\"C:\\daten\\BAYER\"\r\n\"Bayer, Leverkusen\"\r\n9\r\n8.5\r\n100000\r\n1\r\n15\r\n1440\r\n"
              "10\r\n100\r\n1000\r\n5000\r\n\"ET:BAY=ABCDEFGH/1\"\r\n"
              "1,\"DAX\",\"..\",\"Dax Index\",9,8,2000,5,30,60,10,20,30,100,\"AA:DAX\"\r\n");
    const auto v = tix::LiesVorgaben("aktien2.dat");
    ASSERT_EQ(v.size(), 4u);  // index 0 unused, the third preset is missing in the file
    EXPECT_EQ(v[1].Boersenplatz, 3);
    EXPECT_EQ(v[1].Ticker, "BAY");
    EXPECT_EQ(v[1].Ordner, "BAYER");  // only the bare name of a path
    EXPECT_EQ(v[1].Name, "Bayer, Leverkusen");
    EXPECT_FLOAT_EQ(v[1].Start, 9);
    EXPECT_FLOAT_EQ(v[1].Dauer, 8.5);
    EXPECT_EQ(v[1].Ticks, 100000);
    EXPECT_EQ(v[1].Intervall[3], 1440);
    EXPECT_EQ(v[1].Tage[2], 100);
    EXPECT_EQ(v[1].GDStart, 5000);
    EXPECT_EQ(v[1].BisTicker, "ET:BAY");
    EXPECT_EQ(v[1].TenforeTicker, "ABCDEFGH");
    EXPECT_EQ(v[1].TenforeKurstyp, 1);
    EXPECT_EQ(v[2].Ticker, "DAX");
    EXPECT_EQ(v[2].Ordner, "");  // ".." is no folder inside the data folder
    EXPECT_EQ(v[2].Intervall[1], 5);
    EXPECT_EQ(v[2].BisTicker, "AA:DAX");
    EXPECT_EQ(v[3].Ticker, "");
    EXPECT_EQ(v[3].Ticks, 0);

    NeuDateiLogik d;
    d.Combo2[0].add("alt");
    ASSERT_TRUE(tix::LiesVorgabedatei(d, "aktien2.dat", 0));
    // The old entry is replaced, not added to. Each row is the name, a blank and the ticker, so
    // the preset missing in the file still takes a row consisting of the blank alone, and rows
    // keep matching the table, shifted by one.
    EXPECT_EQ(d.Combo2[0].items(), (std::vector<std::string>{"Bayer, Leverkusen BAY", "Dax Index DAX", " "}));
    EXPECT_TRUE(d.z.combo2_0Sichtbar);
    ASSERT_EQ(d.Vorgaben.size(), 4u);

    // A missing file leaves the list and the table as they were.
    EXPECT_FALSE(tix::LiesVorgabedatei(d, "fehlt.dat", 0));
    EXPECT_EQ(d.Combo2[0].count(), 3);
    EXPECT_TRUE(tix::LiesVorgaben("fehlt.dat").empty());
}

// A preset file on each kind of damage: a value no field can hold keeps its default, the
// presets after it are read, and the file is named once; a file of many presets is read whole.
TEST_F(PresetsTest, ThePresetFileNamesEachDamageOnce)
{
    // One preset without its exchange, which each row puts in front itself. The first line is 7
    // characters with its line end and the last is 10; the rows that swap the ticker or the feed
    // ticker cut by these lengths, so a change to either value must adjust them.
    const std::string eine = "\"BAY\"\r\n\"BAYER\"\r\n\"Bayer\"\r\n9\r\n8.5\r\n100000\r\n1\r\n15\r\n1440\r\n10\r\n100\r\n1000\r\n5000\r\n\"ET:BAY\"\r\n";
    std::string viele = "3000\r\n";
    for (int i = 0; i < 3000; ++i) viele += "3\r\n" + eine;
    std::vector<VorgabeSatz> v;
    vxtest::PruefeLeseschaeden(folder() + "aktien2.dat", {
        {"one preset", "1\r\n3\r\n" + eine, nullptr},
        {"three thousand presets", viele, nullptr},
        {"1e39 as the exchange", "2\r\n1e39\r\n" + eine + "3\r\n" + eine, "Zeile 2: 1e39 ist zu groß"},
        {"INF as the start", "1\r\n3\r\n\"BAY\"\r\n\"BAYER\"\r\n\"Bayer\"\r\nINF\r\n", "Zeile 6: INF"},
        {"an interval past its field", "1\r\n3\r\n\"BAY\"\r\n\"B\"\r\n\"B\"\r\n9\r\n8\r\n1\r\n70000\r\n", "70000 ist zu groß"},
        {"letters in the count", "abc\r\n3\r\n" + eine, "größer, als sie sein kann"},
        {"a count that promises more", "2\r\n3\r\n" + eine, "endet nach Zeile"},
        {"control characters in a name", std::string("1\r\n3\r\n\"B\x01\"\r\n") + eine.substr(7), "Steuerzeichen"},
        {"a Tenfore price type past its field", "1\r\n3\r\n" + eine.substr(0, eine.size() - 10) + "\"ET:BAY=12345678/70000\"\r\n", "70000 ist zu groß"},
        {"grown past its count", "1\r\n3\r\n" + eine + std::string(4000, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [&] { v = tix::LiesVorgaben("aktien2.dat"); }, hinweise);
    // The unusable exchange costs only that one value. The reader must stay in step, so BAY still
    // lands in the ticker and the second preset is complete.
    writeFile("aktien2.dat", "2\r\n1e39\r\n" + eine + "7\r\n" + eine);
    v = tix::LiesVorgaben("aktien2.dat");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].Boersenplatz, 0);
    EXPECT_EQ(v[1].Ticker, "BAY");
    EXPECT_EQ(v[2].Boersenplatz, 7);
    EXPECT_EQ(v[2].GDStart, 5000);
    writeFile("aktien2.dat", viele);
    v = tix::LiesVorgaben("aktien2.dat");
    ASSERT_EQ(v.size(), 3001u);
    EXPECT_EQ(v[3000].BisTicker, "ET:BAY");
}

TEST_F(PresetsTest, KombiFileWrittenAndReadBack)
{
    VorgabeSatz v;
    v.Boersenplatz = 4;
    v.Ticker = "3KOMBI";
    v.Ordner = "3KOMBI";
    v.Name = "Spread DAX-Bund";
    v.Start = 8;
    v.Dauer = 9.5f;
    v.Ticks = 1000;
    v.Intervall[1] = 1;
    v.Intervall[2] = 15;
    // 570 minutes are the 9.5 hours of the session, one bar a day.
    v.Intervall[3] = 570;
    v.Tage[1] = 10;
    v.Tage[2] = 100;
    v.Tage[3] = 1000;
    v.GDStart = 100;
    v.BisTicker = "XX:KOMBI3";
    v.SatQuoteTicker = "XX:KOMBI3";
    // The empty first record fills the unused index 0, so the real preset comes back as number 1.
    tix::SchreibVorgabedatei("KOMBI.DAT", {VorgabeSatz{}, v});
    // Read under a lower-case name on purpose: the upper-case spelling it was written with must
    // lead to the same file and the same treatment.
    const auto back = tix::LiesVorgaben("kombi.dat");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name, "Spread DAX-Bund");
    EXPECT_FLOAT_EQ(back[1].Dauer, 9.5f);
    EXPECT_EQ(back[1].Intervall[3], 570);
    EXPECT_EQ(back[1].SatQuoteTicker, "XX:KOMBI3");
    EXPECT_EQ(back[1].LorbaneTicker, "XX:KOMBI");  // kombi.dat without an own-feed ticker
    core::fs::Copy(folder() + "KOMBI.DAT", folder() + "andere.dat");
    // The same bytes under another name get no own-feed ticker, so the file name decides whether
    // XX:KOMBI is filled in.
    EXPECT_EQ(tix::LiesVorgaben("andere.dat")[1].LorbaneTicker, "");
}

TEST_F(PresetsTest, PreviousContractOffersItsChartSettingsAndGdStartValues)
{
    // The codes run through the quarter months 03, 06, 09 and 12, and 03 wraps around to 12.
    EXPECT_EQ(tix::VorigerKontraktCode("/F03"), "/F12");
    EXPECT_EQ(tix::VorigerKontraktCode("/F06"), "/F03");
    EXPECT_EQ(tix::VorigerKontraktCode("/F09"), "/F06");
    EXPECT_EQ(tix::VorigerKontraktCode("/F12"), "/F09");
    // A month outside the quarters comes back unchanged, which is why a search for DAX/F05 further
    // down looks for DAX/F05 itself.
    EXPECT_EQ(tix::VorigerKontraktCode("/F05"), "/F05");

    const int16_t alt = NeuesWertpapier("fdax12");
    tix::WPTabelle[alt].Ticker = "DAX/F12";
    // Only two of the settings files exist, so the copy must cope with a gap and must not create
    // an SE2 for the new contract.
    writeFile("FDAX12.SE1", "eins");
    writeFile("FDAX12.SE3", "drei");
    NeuDateiLogik d;
    EXPECT_EQ(tix::VorigerKontrakt(d, "DAX/F03", "fdax03"), alt);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Sollen die Chartparameter des vorigen Kontraktes DAX/F12 übernommen werden ?");
    EXPECT_EQ(readFile("FDAX03.SE1"), "eins");
    EXPECT_EQ(readFile("FDAX03.SE3"), "drei");
    EXPECT_FALSE(core::fs::Exists(folder() + "FDAX03.SE2"));

    // "Nein" copies nothing; a ticker without "/F" or an unknown month code finds nothing.
    antwort = tix::kAntwortNein;
    // A new target name is used here, because the files copied for fdax03 would hide a wrong copy.
    // The previous contract is still returned when the user declines.
    EXPECT_EQ(tix::VorigerKontrakt(d, "DAX/F03", "fdax033"), alt);
    EXPECT_FALSE(core::fs::Exists(folder() + "FDAX033.SE1"));
    EXPECT_EQ(tix::VorigerKontrakt(d, "DAX", "x"), 0);
    EXPECT_EQ(tix::VorigerKontrakt(d, "DAX/F05", "x"), 0);
    tix::WPTabelle[alt].Ticker = "DAX/F05";
    EXPECT_EQ(tix::VorigerKontrakt(d, "DAX/F05", "x"), alt);  // looks for itself
    // Three calls found a contract and asked: the accepted one, the declined one and the last. The
    // two that returned 0 asked nothing.
    EXPECT_EQ(fragen.size(), 3u);
}

// Supplies one fixed instrument. KeyTreeSelect reports success, the key code 0x1A2B and the return
// code 1, which appears in the list as "rc: 1"; KeycodeText knows that code alone and leaves the
// record untouched for others.
struct FesteInstrumente : platform::vendor::VendorDienste {
    platform::vendor::KeyTreeErgebnis KeyTreeSelect() override { return {true, 0x1A2Bu, 1}; }
    bool KeycodeText(uint32_t code, platform::vendor::InstrumentSatz& s) override
    {
        if (code != 0x1A2Bu) return false;
        s = {"Bayer AG", "ETR", "DE000BAY0017", "BAY N"};
        return true;
    }
};

TEST_F(PresetsTest, TenforeSearchWithoutKeyTreeShowsItsNoticeAndEmptyCode)
{
    NeuDateiLogik d;
    d.Form_Load();
    d.datenquelle = 1;
    tix::PlainList list1;
    // No service is installed, so the selection fails. The list is still written in full, and the
    // code 0 appears as eight hexadecimal digits there and in Text13.
    tix::Command9_Click(d, list1, nullptr);
    EXPECT_EQ(hinweise, std::vector<std::string>{"Fehler Keytree"});
    ASSERT_EQ(list1.count(), 6);
    EXPECT_EQ(list1.item(0), "Ausgewähltes Instrument:");
    EXPECT_EQ(list1.item(1), "Keycode: 00000000");
    EXPECT_EQ(list1.item(5), "rc: 0");
    EXPECT_EQ(d.t(Feld::Text13), "00000000");
}

TEST_F(PresetsTest, TenforeInstrumentIsTakenOverInNewMode)
{
    platform::vendor::SetzeVendorDienste(std::make_unique<FesteInstrumente>());
    NeuDateiLogik d;
    d.Form_Load();
    d.datenquelle = 1;
    tix::PlainList list1;
    tix::Command9_Click(d, list1, nullptr);
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(list1.items(), (std::vector<std::string>{"Ausgewähltes Instrument:", "Keycode: 00001A2B",
                                                      "Börse: ETR_BAY N", "Name: Bayer AG", "ISOCode: DE000BAY0017",
                                                      "rc: 1"}));
    EXPECT_EQ(d.t(Feld::Text13), "00001A2B");
    // The ticker joins exchange and symbol with an underscore and loses its blanks: "ETR" and "BAY
    // N" become ETR_BAYN, while the list above keeps "ETR_BAY N".
    EXPECT_EQ(d.t(Feld::Text2), "ETR_BAYN");
    EXPECT_EQ(d.t(Feld::Text3), "Bayer AG");
    EXPECT_EQ(d.t(Feld::Text1), "ETR_BAYN");
    EXPECT_EQ(d.root, folder());
}

TEST_F(PresetsTest, SatQuotePickIsTakenOverWithoutTheFuturePrefix)
{
    NeuDateiLogik d;
    d.Form_Load();
    d.datenquelle = 2;
    // The search hands back its pick through two globals, so this replacement only has to set
    // them.
    tix::ZeigeSatSuch = [](QWidget*) {
        tix::SatQuoteAuswahl = "F:FDAX";
        // Built from parts because a plain literal would end at the first null character. The two
        // leading ones must not reach the name field, where the 16 characters of the title come
        // first.
        tix::SatQuoteName = std::string(2, '\0') + "DAX Future Maerz" + std::string(30, ' ') + "Rest";
    };
    tix::PlainList list1;
    tix::Command9_Click(d, list1, nullptr);
    EXPECT_EQ(d.t(Feld::Text2), "FDAX");
    // Text16 keeps the full feed ticker with "F:", while the ticker and Text1 drop the prefix.
    EXPECT_EQ(d.t(Feld::Text16), "F:FDAX");
    EXPECT_EQ(d.t(Feld::Text3).substr(0, 16), "DAX Future Maerz");
    EXPECT_EQ(d.t(Feld::Text1), "FDAX");

    // Cancelled search: nothing picked, nothing taken over.
    tix::ZeigeSatSuch = [](QWidget*) { tix::SatQuoteAuswahl.clear(); };
    d.t(Feld::Text2) = "ALT";
    tix::Command9_Click(d, list1, nullptr);
    EXPECT_EQ(d.t(Feld::Text2), "ALT");
}

TEST_F(PresetsTest, OptionEditorMissingReadsAndAsksNothing)
{
    writeFile("optiedit.dat", "1\r\n1,\"OPT\",\"OPT\",\"Option\",9,8,100,1,15,480,10,10,10,100,\"AA:OPT\"\r\n");
    NeuDateiLogik d;
    d.Form_Load();
    // The file holds a usable preset, so an empty list shows that it was not read at all, not that
    // it had nothing to offer.
    tix::Command7_Click(d, 1);
    EXPECT_EQ(d.Combo2[1].count(), 0);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(hinweise, std::vector<std::string>{"Die Datei optied32.exe gibt es nicht !"});
}

// Reports a successful editor run without touching a file; the test has already written the file
// the editor would leave behind.
struct SchreibenderEditor : platform::vendor::VendorDienste {
    bool OptionEditorAusfuehren() override { return true; }
};

TEST_F(PresetsTest, OptionBatchStopsWhenTheTableIsFull)
{
    platform::vendor::SetzeVendorDienste(std::make_unique<SchreibenderEditor>());
    writeFile("optiedit.dat", "2\r\n1,\"OPT1\",\"OPT1\",\"Option 1\",9,8,100,1,15,480,10,10,10,100,\"AA:OPT1\"\r\n"
                              "1,\"OPT2\",\"OPT2\",\"Option 2\",9,8,100,1,15,480,10,10,10,100,\"AA:OPT2\"\r\n");
    // Sizing the tables with 0 leaves no free place, so creating the first option already hits the
    // limit.
    tix::DimensioniereWPTabellen(0);
    const int16_t vorher = tix::WPAnzahl[0];
    NeuDateiLogik d;
    d.Form_Load();
    // Declining fills the list and makes it visible but creates nothing, which lets the list be
    // checked before the second call starts the batch.
    antwort = tix::kAntwortNein;
    tix::Command7_Click(d, 1);
    EXPECT_EQ(d.Combo2[1].items(), (std::vector<std::string>{"Option 1 OPT1", "Option 2 OPT2"}));
    EXPECT_FALSE(d.z.combo2_0Sichtbar);
    EXPECT_TRUE(d.z.combo2_1Sichtbar);
    EXPECT_EQ(fragen, std::vector<std::string>{"Sollen die ausgewählten Optionen nun nacheinander angelegt werden ?"});

    antwort = tix::kAntwortJa;
    tix::Command7_Click(d, 1);
    // Neither option was added, and the last notice names the limit.
    EXPECT_EQ(tix::WPAnzahl[0], vorher);
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(),
              "Die maximale Anzahl von Wertpapieren ist erreicht. Weitere 100 nach Neustart des Programms möglich...");
}

}  // namespace presets_tests
