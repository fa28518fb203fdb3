#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/testing/reader_damage.h"
#include "exchange/windows/ascii_layout.h"
#include "exchange/windows/import_ascii_logic.h"
#include "formats/qvt_satz.h"

namespace {

tix::AsciiLayout Layout(const std::string& text)
{
    static QTemporaryDir ordner;
    const std::string pfad = ordner.path().toStdString() + "/layout.lay";
    core::fs::ReplaceFile(pfad, text);
    return tix::LiesLayoutDatei(pfad).value_or(tix::AsciiLayout{});
}

double Zeit(int j, int m, int t, int h, int mi, int s) { return core::DateSerial(j, m, t) + core::TimeSerial(h, mi, s); }

const char* kUnfixed = "6\r\nUNFIXED , 0, 0\r\nTICKER , 0, 0\r\nDATE , 0, 0\r\nTIME , 0, 0\r\nLAST , 0, 0\r\nVOLUME , 0, 0\r\n";

TEST(AsciiLayout, GetrennteSaetze)
{
    const auto l = Layout(kUnfixed);
    EXPECT_TRUE(l.unfixed);
    EXPECT_EQ(l.feld[1], 1);
    EXPECT_EQ(l.feld[11], 2);
    EXPECT_EQ(l.feld[8], 4);
    tix::AsciiSatzParser p(l);
    // The record arrives as one item (it was quoted in the file, so its comma survived).
    auto t = p.Parse("DAX;030102;143005;4512,5;100", "");
    EXPECT_EQ(t.ticker, "DAX");
    EXPECT_FLOAT_EQ(t.kurs, 4512.5f);
    EXPECT_FLOAT_EQ(t.volumen, 100);
    EXPECT_DOUBLE_EQ(t.datum, Zeit(2002, 1, 3, 14, 30, 5));
    t = p.Parse("DAX;3012;143005;4512,5;100", "");
    EXPECT_DOUBLE_EQ(t.datum, Zeit(1999, 11, 30, 14, 30, 5)) << "day, month and year 0";
    // Twelve fields: fields 1 to 10 are kept; a fixed ticker replaces the ticker.
    t = p.Parse("BUND;010203;090000;1;2;6;7;8;9;10;11;12", "FGBL");
    EXPECT_EQ(t.ticker, "FGBL");
    EXPECT_FLOAT_EQ(t.kurs, 1);
    // A short record reads the missing fields as the last record had them.
    t = p.Parse("X;010203", "");
    EXPECT_FLOAT_EQ(t.kurs, 1);
    EXPECT_DOUBLE_EQ(t.datum, Zeit(2003, 2, 1, 9, 0, 0));
    // A price or volume no tick can hold reads as 0, never as an infinite or huge float.
    t = p.Parse("DAX;030102;143005;1e999;1e60", "");
    EXPECT_FLOAT_EQ(t.kurs, 0);
    EXPECT_FLOAT_EQ(t.volumen, 0);
}

TEST(AsciiLayout, FesteSpaltenUndKopfzeilen)
{
    // Entry 1 names LAST, entry 8 TICKER: codes take the numbers of their entry number.
    const auto l = Layout("10\nLAST,1,3\nYEAR,5,2\nMONTH,7,2\nDAY,9,2\nHOUR,11,2\nMINUTE,13,2\nSECOND,15,2\n"
                          "TICKER,17,6\nVOLUME,23,3\nHEADLINES,1,3\n");
    EXPECT_FALSE(l.unfixed);
    tix::AsciiSatzParser p(l);
    const auto t = p.Parse("2.5 021231133045ABC     7", "");
    EXPECT_EQ(t.ticker, "2.5");
    EXPECT_FLOAT_EQ(t.kurs, 0) << "the price reads entry 8's columns";
    EXPECT_FLOAT_EQ(t.volumen, 7);
    EXPECT_DOUBLE_EQ(t.datum, Zeit(2002, 12, 31, 13, 30, 45));
    auto r = core::TextReader::FromText("h1,h2\nh3\nerster\n");
    tix::UeberspringeKopf(l, r);
    EXPECT_EQ(r.field().value_or(""), "erster");
    // A key in lower case is not recognised.
    const auto klein = Layout("2\nUNFIXED,0,0\nticker,0,0\n");
    EXPECT_FALSE(klein.da[1]);
    EXPECT_EQ(klein.feld[1], 0);
}

class AsciiImportLaufTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    std::string o = tmp.path().toStdString();
    tix::AsciiImportAuftrag Auftrag()
    {
        tix::AsciiImportAuftrag a;
        a.layout = o + "/AST.ASI";
        core::WriteLines(a.layout, tix::StandardLayoutZeilen());
        a.quelle = o + "/q.txt";
        a.tickdatei = o + "/q.qvt";
        a.minutendatei = o + "/q.asc";
        a.intervalle = "1";
        a.startStunde = 0;
        return a;
    }
};

TEST_F(AsciiImportLaufTest, AbschnitteDaxBundDax)
{
    auto a = Auftrag();
    core::WriteLines(a.quelle, {"\"DAX;030102;090000;4500,5;1\"", "\"DAX;030102;090030;4501;2\"",
                                "\"BUND;030102;090100;110;3\"", "\"DAX;040102;091000;4600;4\""});
    std::vector<std::string> zaehler;
    const auto lauf = tix::FuehreAsciiImportAus(a, [&](const std::string& z) { zaehler.push_back(z); });
    EXPECT_EQ(lauf.abschnitte, (std::vector<std::string>{"DAX ab 030102 bis 030102", "BUND ab 030102 bis 030102",
                                                         "DAX ab 040102 bis 040102", "Minuten erzeugt"}));
    EXPECT_EQ(lauf.saetze, 10);
    EXPECT_EQ(lauf.zaehler, " 10OK");
    EXPECT_EQ(lauf.uebergabe, a.minutendatei + ";" + a.tickdatei);
    const auto bytes = core::fs::ReadBytes(a.tickdatei).value();
    ASSERT_EQ(bytes.size(), 10u * 24u);
    auto satz = [&](size_t i) {
        return formats::UnpackQvtSatz(std::span(reinterpret_cast<const uint8_t*>(bytes.data()) + i * 24, 24));
    };
    EXPECT_EQ(satz(0).Kurs, 0);
    EXPECT_EQ(bytes.substr(24, 24), formats::QvtNamensSatz("DAX"));
    EXPECT_FLOAT_EQ(satz(2).Kurs, 4500.5f);
    EXPECT_DOUBLE_EQ(satz(3).Datum, Zeit(2002, 1, 3, 9, 0, 30));
    EXPECT_EQ(satz(4).Kurs, 0);
    EXPECT_EQ(bytes.substr(5 * 24, 24), formats::QvtNamensSatz("BUND"));
    EXPECT_EQ(bytes.substr(8 * 24, 24), formats::QvtNamensSatz("DAX"));
    // One block per section in the minute file, in file order.
    const auto zeilen = core::ReadLines(a.minutendatei);
    std::vector<std::string> namen;
    for (const auto& z : zeilen)
        if (z.rfind("QV-ZENT-EXPORTDATEI", 0) == 0) namen.push_back(z);
    EXPECT_EQ(namen.size(), 3u);
}

TEST_F(AsciiImportLaufTest, ZaehlerFesterTickerUndNurGeschriebeneDateien)
{
    auto a = Auftrag();
    std::vector<std::string> zeilen;
    for (int i = 0; i < 2500; ++i) zeilen.push_back("\"" + std::string(i % 2 ? "A" : "B") + ";030102;090000;1;1\"");
    core::WriteLines(a.quelle, zeilen);
    a.festerTicker = "DAX";
    a.minuten = false;
    std::vector<std::string> zaehler;
    auto lauf = tix::FuehreAsciiImportAus(a, [&](const std::string& z) { zaehler.push_back(z); });
    EXPECT_EQ(zaehler, (std::vector<std::string>{" 1000", " 2000"}));
    EXPECT_EQ(lauf.zaehler, " 2502OK");
    EXPECT_EQ(lauf.abschnitte.size(), 1u);
    EXPECT_EQ(lauf.uebergabe, a.tickdatei) << "no minute file was written";
    // Without the tick output a stale tick file stays and is not handed over.
    core::WriteLines(a.tickdatei, {"alt"});
    a.ticks = false;
    a.minuten = true;
    lauf = tix::FuehreAsciiImportAus(a);
    EXPECT_EQ(lauf.uebergabe, a.minutendatei);
    EXPECT_EQ(core::ReadLines(a.tickdatei), std::vector<std::string>{"alt"});
}

// The user's tick file on each kind of damage: a record with control characters or a value no
// tick can hold is named once and passed over, the count shows the records taken; a long file
// is read whole without a word.
TEST_F(AsciiImportLaufTest, ARecordThatCannotBeReadIsNamedOnceAndPassedOver)
{
    auto a = Auftrag();
    a.minuten = false;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string lang;
    for (int i = 0; i < 50000; ++i) lang += "\"DAX;030102;090000;" + std::to_string(i) + ";1\"\r\n";
    tix::AsciiImportLauf lauf;
    vxtest::PruefeLeseschaeden(a.quelle, {
        {"a tick", "\"DAX;030102;090000;4500;1\"\r\n", nullptr},
        {"fifty thousand ticks", lang, nullptr},
        {"a price of 1e39", "\"DAX;030102;090000;1e39;1\"\r\n\"DAX;030102;090001;4500;1\"\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"a volume of INF", "\"DAX;030102;090000;4500;INF\"\r\n", "Zeile 1: INF ist keine Zahl"},
        {"400 nines", "\"DAX;030102;090000;" + std::string(400, '9') + ";1\"\r\n", "ist zu groß"},
        {"forty megabytes of NUL bytes", "\"DAX;030102;090000;4500;1\"\r\n" + std::string(std::size_t{40} << 20, '\0'), "Zeile 2: der Text enthält Steuerzeichen"},
    }, [&] { lauf = tix::FuehreAsciiImportAus(a); }, hinweise);
    core::fs::ReplaceFile(a.quelle, "\"DAX;030102;090000;1e39;1\"\r\n\"DAX;030102;090001;4500;1\"\r\n");
    lauf = tix::FuehreAsciiImportAus(a);
    EXPECT_EQ(lauf.zaehler, " 3OK");
    ASSERT_EQ(core::fs::ReadBytes(a.tickdatei).value_or("").size(), 3u * 24u);
    core::fs::ReplaceFile(a.quelle, lang);
    lauf = tix::FuehreAsciiImportAus(a);
    EXPECT_EQ(lauf.saetze, 50002);
    tix::SetHinweisHook({});
}

TEST_F(AsciiImportLaufTest, FehlendeQuelleOderLayoutLoeschtNichts)
{
    auto a = Auftrag();
    core::WriteLines(a.tickdatei, {"alt"});
    core::WriteLines(a.minutendatei, {"alt"});
    auto lauf = tix::FuehreAsciiImportAus(a);  // no source
    EXPECT_TRUE(lauf.uebergabe.empty());
    EXPECT_TRUE(core::fs::Exists(a.tickdatei));
    EXPECT_TRUE(core::fs::Exists(a.minutendatei));
    core::WriteLines(a.quelle, {"\"DAX;030102;090000;1;1\""});
    a.layout = o + "/FEHLT.ASI";
    lauf = tix::FuehreAsciiImportAus(a);
    EXPECT_TRUE(lauf.uebergabe.empty());
    EXPECT_TRUE(core::fs::Exists(a.tickdatei));
}

TEST(AsciiImportNamen, ZielnamenUndLayoutwahl)
{
    std::string t = "x", m = "y";
    EXPECT_FALSE(tix::AsciiZielnamen("ohne", t, m));
    EXPECT_EQ(t, "x");
    EXPECT_TRUE(tix::AsciiZielnamen("VUDI.AST", t, m));
    EXPECT_EQ(t, "VUDI.qvt");
    EXPECT_EQ(m, "VUDI.asc");
    EXPECT_EQ(tix::AutoLayoutName("vudi.ast"), "AST.ASI");
    EXPECT_EQ(tix::FesterTickerAus("  DAX  Deutscher Aktienindex"), "DAX");
    EXPECT_EQ(tix::FesterTickerAus("   "), "");
}

}  // namespace

namespace {

// A layout file on each kind of damage: a value no field can hold keeps 0 and the file is named
// once; a layout of many entries is read whole without a word.
TEST(AsciiLayout, TheLayoutFileNamesEachDamageOnce)
{
    QTemporaryDir ordner;
    const std::string pfad = ordner.path().toStdString() + "/fdax.lay";
    std::string viele = "500\r\n";
    for (int i = 0; i < 500; ++i) viele += "HEADLINES , -32768, 32767\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::optional<tix::AsciiLayout> l;
    vxtest::PruefeLeseschaeden(pfad, {
        {"a delimited layout", kUnfixed, nullptr},
        {"five hundred entries of the widest positions", viele, nullptr},
        {"INF", "2\r\nLAST, INF, 3\r\nYEAR,5,2\r\n", "Zeile 2: INF"},
        {"1e40", "2\r\nLAST,1,3\r\nYEAR,5, 1e40\r\n", "1e40 ist zu groß"},
        {"a position past its field", "1\r\nLAST,70000,3\r\n", "70000"},
        {"letters in the count", "abc\r\nLAST,1,3\r\n", "Zeile 1: abc"},
        {"a count that promises more", "3\r\nLAST,1,3\r\n", "endet nach Zeile 2"},
        {"cut inside a line", "2\r\nLAST,1,3\r\nYEA", "gekürzt"},
        {"grown past its count", "1\r\nLAST,1,3\r\n" + std::string(4000, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [&] { l = tix::LiesLayoutDatei(pfad); }, hinweise);
    // The bad position keeps 0; the entries after it are taken.
    core::fs::ReplaceFile(pfad, "2\r\nLAST, INF, 3\r\nYEAR,5,2\r\n");
    tix::ResetDateiMeldungen();
    l = tix::LiesLayoutDatei(pfad);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->eintraege.size(), 2u);
    EXPECT_EQ(l->eintraege[0].a, 0);
    EXPECT_EQ(l->eintraege[0].b, 3);
    EXPECT_EQ(l->eintraege[1].b, 2);
    core::fs::ReplaceFile(pfad, viele);
    l = tix::LiesLayoutDatei(pfad);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->eintraege.size(), 500u);
    EXPECT_EQ(l->eintraege.back().b, 32767);
    tix::SetHinweisHook({});
}

}  // namespace
