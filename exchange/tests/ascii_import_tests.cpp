/*
 * Checks the ASCII quote import from end to end: a test sets up securities with rings, writes a
 * small quote file, imports it and reads the stored bars back by slot. In the default geometry
 * interval 1 holds hourly bars ending 10:00 to 17:00 from Monday 26 February 2024, so a line with
 * 260224;100000 lands in slot 1, 110000 in slot 2 and the next morning at 10:00 in slot 9.
 * Settings such as the stop flag and the feed are program globals, set before the import is
 * called. Notices and typed answers pass through hooks, which let a test record the one and supply
 * the other.
 */
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/program_globals.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/settings_globals.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/bar_export.h"
#include "exchange/tests/exchange_test_support.h"

using namespace exchangetest;

namespace {

// The defaults of Importiere take all fields, match securities by ticker, include switched-off
// ones, leave unknown names unlisted and use no multiplier, so a test names just what it wants
// different.
class AsciiImportTest : public ExchangeTest {
protected:
    // Imports a file of the program folder written from the given lines (CR LF).
    void Importiere(const std::vector<std::string>& zeilen, const std::string& felder = "*", int16_t wpNr = 0,
                    int16_t ohneAbgeschaltete = 0, int16_t unbekannte = 0, float faktor = 0)
    {
        std::string text;
        for (const auto& z : zeilen) text += z + "\r\n";
        writeFile("in.asc", text);
        faktorDanach = faktor;
        tix::AsciiImport(folder() + "in.asc", felder, &label, ohneAbgeschaltete, wpNr, unbekannte, faktorDanach);
    }
    std::string Anzeige() const { return label.text().toStdString(); }

    QLabel label;
    // AsciiImport may change the factor it is given; this keeps the value that came back from the
    // last import, for example 0 after a typed answer that is no number.
    float faktorDanach = 0;
};

// The letters of the first line give the order of the fields on the data lines, among them S name,
// D date, T time, C last price, V volume, H high and L low. The second line gives the bar length
// in minutes.
const std::vector<std::string> kKopf60 = {"QV-ZENT-EXPORTDATEI SDTCVMHLBA12345", "MIN= 60 ", "'"};

// The header is taken by value, so the shared constant stays as it is for the next test.
std::vector<std::string> Mit(std::vector<std::string> kopf, const std::vector<std::string>& daten)
{
    kopf.insert(kopf.end(), daten.begin(), daten.end());
    return kopf;
}

// The security dialog's rebuild: bars exported from the old rings into dummy.asc and imported
// into rings of another geometry keep their values and times.
TEST_F(AsciiImportTest, ExportedBarsComeBackIntoRingsOfAnotherGeometry)
{
    const int16_t alt = NeuesWertpapier("AAA");
    const std::vector<int32_t> slots1 = {1, 2, 9, 40}, slots3 = {1, 5};
    // The rising w gives each bar its own values: last prices 11 to 14 for the hourly bars, 25 and
    // 26 for the daily ones. A bar that ended up in a wrong slot would therefore show.
    float w = 1;
    for (int32_t s : slots1) {
        SchreibeBar(alt, 1, s, Bar(w + 10, w * 100, w + 11, w + 9, w + 9.5f, w + 10.5f, w + 9.75f, w, w + .5f, w + .25f, w + .125f, -w));
        w += 1;
    }
    for (int32_t s : slots3) {
        SchreibeBar(alt, 3, s, Bar(w + 20, w * 1000, w + 21, w + 19, 0, 0, w + 20.5f));
        w += 1;
    }
    for (int16_t iv : {1, 3}) {
        std::string b = "*";
        double bis = Zeit(2024, 3, 9);
        // Starts at 99 so that the 0 checked below can come from nowhere but the export.
        int16_t ergebnis = 99;
        // Both passes name the same dummy.asc, and the single import further down has to find the
        // hourly and the daily bars in it.
        tix::KursExport(1, Zeit(2024, 2, 19), bis, alt, iv, b, "dummy.asc", nullptr, "UPDATE-ASCII-Datei", nullptr,
                        ergebnis, 0, "");
        ASSERT_EQ(ergebnis, 0);
    }

    vxtest::Geometrie g;
    // The hourly length moves from interval 1 to interval 2 and the rings start a week earlier, so
    // neither the interval number nor the slot number of a bar can simply be carried over.
    g.minuten[1] = 240;
    g.minuten[2] = 60;
    g.tage[1] = 10;
    g.tage[2] = 10;
    g.tage[3] = 20;
    g.basisTag = kMontag - 7;
    const int16_t neu = NeuesWertpapier("NEU", g);
    // The exported lines carry the ticker AAA; the new security must bear it too, or the import
    // would not match them to it. The old one keeps it as well, and the security number passed to
    // the import decides between the two.
    tix::WPTabelle[neu].Ticker = "AAA";
    const tix::IntervallSatz vorher = tix::IntervallTabelle[2][neu];

    float faktor = 0;
    tix::AsciiImport(folder() + "dummy.asc", "*", &label, 0, neu, 0, faktor);
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");

    std::vector<int32_t> erwartet2, erwartet3;
    for (int32_t s : slots1) {
        // The new slot is looked up through the bar's end time, the one thing both rings share.
        // SucheBar has to give a slot above 0 before it is read.
        const int32_t p = tix::SucheBar(tix::BarZeit(s, 1, alt), 2, neu);
        ASSERT_GT(p, 0);
        EXPECT_TRUE(Gleich(LiesBar(neu, 2, p), LiesBar(alt, 1, s))) << "slot " << s;
        EXPECT_DOUBLE_EQ(tix::BarZeit(p, 2, neu), tix::BarZeit(s, 1, alt));
        erwartet2.push_back(p);
    }
    for (int32_t s : slots3) {
        const int32_t p = tix::SucheBar(tix::BarZeit(s, 3, alt), 3, neu);
        ASSERT_GT(p, 0);
        EXPECT_TRUE(Gleich(LiesBar(neu, 3, p), LiesBar(alt, 3, s))) << "daily slot " << s;
        erwartet3.push_back(p);
    }
    // Comparing the complete lists of filled slots also catches bars written in addition to the
    // expected ones, which the loops above would not notice.
    EXPECT_EQ(BelegteSlots(neu, 2), erwartet2);
    EXPECT_EQ(BelegteSlots(neu, 3), erwartet3);
    EXPECT_TRUE(BelegteSlots(neu, 1).empty());
    EXPECT_EQ(tix::AsciiImportiert[2][neu], 1);
    EXPECT_EQ(tix::AsciiImportiert[3][neu], 1);
    EXPECT_EQ(tix::AsciiImportiert[1][neu], 0);
    // The old security has the same ticker and an hourly interval, yet must not be marked as
    // imported.
    EXPECT_EQ(tix::AsciiImportiert[1][alt], 0);
    // The bars fit into the ring as it stands, so filling them in must move neither its pointer
    // nor its base.
    EXPECT_EQ(tix::IntervallTabelle[2][neu].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[2][neu].Basis, vorher.Basis);
    // The number behind "I" is the security and the one behind "NR=" the interval; both happen to
    // be 2 here.
    EXPECT_TRUE(LogEnthaelt("IMP: I 2NR= 2M= 60"));
}

TEST_F(AsciiImportTest, OnlyTheProgramHeaderIsAccepted)
{
    const int16_t wp = NeuesWertpapier("AAA");
    struct Fall {
        std::string kopf;
        bool gueltig;
    };
    // The word after QV-ZENT-EXPORT may differ, as the first case shows with xxxxx, but the
    // beginning must match in upper and lower case.
    const std::vector<Fall> faelle = {
        {"QV-ZENT-EXPORTxxxxx SDTC", true},
        {"qv-zent-exportdatei SDTC", false},
        {"<STOCK>;<DATE>;<TIME>;<CLOSE>", false},
        {"", false},
    };
    for (const auto& f : faelle) {
        // Empties the slot first, so that the 5 of the accepted case cannot be mistaken for a
        // price written by a rejected one.
        SchreibeBar(wp, 1, 1, tix::KursSatz{});
        label.clear();
        Importiere({f.kopf, "MIN= 60 ", "AAA;260224;100000;5"});
        EXPECT_EQ(Anzeige(), f.gueltig ? "Import von Minutendaten beendet" : "Kein gültiges Dateiformat !") << f.kopf;
        EXPECT_EQ(LiesBar(wp, 1, 1).Last, f.gueltig ? 5.0f : 0.0f) << f.kopf;
    }
}

TEST_F(AsciiImportTest, AMissingFileGivesANoticeAndWritesNothing)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The notice is modal; close it at once.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    float faktor = 0;
    tix::AsciiImport(folder() + "fehlt.asc", "*", &label, 0, 0, 0, faktor);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die Datei " + folder() + "fehlt.asc existiert nicht !");
    EXPECT_EQ(Anzeige(), "");
}

TEST_F(AsciiImportTest, OnlyIntervalsOfTheFilesLengthAreWritten)
{
    vxtest::Geometrie g;
    g.minuten[1] = 5;
    g.minuten[2] = 60;
    const int16_t wp = NeuesWertpapier("AAA", g);
    // At five minutes the first bar of the day ends at 09:05, hence slot 1. The hourly interval 2
    // stays empty because the import does not combine short bars into longer ones.
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN= 5 ", "AAA;260224;090500;1"});
    // DAILY in place of a number sends the line to interval 3, the daily bars.
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN=DAILY", "AAA;260224;170000;3"});
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
    EXPECT_TRUE(BelegteSlots(wp, 2).empty());
    EXPECT_EQ(BelegteSlots(wp, 3), (std::vector<int32_t>{1}));
    EXPECT_EQ(LiesBar(wp, 3, 1).Last, 3.0f);
}

TEST_F(AsciiImportTest, TwoIntervalsOfTheSameLengthBothReceiveTheData)
{
    vxtest::Geometrie g;
    g.minuten[2] = 60;
    g.tage[2] = 10;
    const int16_t wp = NeuesWertpapier("AAA", g);
    // Empty name and date fields take over those of the line before, so the second line is AAA on
    // 26 February at 11:00.
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5", ";;110000;6"}));
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(BelegteSlots(wp, 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(LiesBar(wp, 2, 2).Last, 6.0f);
    EXPECT_EQ(tix::AsciiImportiert[1][wp], 1);
    EXPECT_EQ(tix::AsciiImportiert[2][wp], 1);
}

// The further pass comes also when the security with the second interval is not the last one
// the pass matched.
TEST_F(AsciiImportTest, ASecondIntervalOfAnEarlierSecurityOfThePassIsWrittenToo)
{
    vxtest::Geometrie g;
    g.minuten[2] = 60;
    g.tage[2] = 10;
    const int16_t a = NeuesWertpapier("AAA", g);
    const int16_t b = NeuesWertpapier("BBB");
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5", "BBB;260224;100000;7"}));
    EXPECT_EQ(LiesBar(a, 1, 1).Last, 5.0f);
    EXPECT_EQ(LiesBar(a, 2, 1).Last, 5.0f);
    EXPECT_EQ(LiesBar(b, 1, 1).Last, 7.0f);
    // BBB has no second hourly interval, so the further pass made for AAA must leave it alone.
    EXPECT_TRUE(BelegteSlots(b, 2).empty());
}

TEST_F(AsciiImportTest, TwoSecuritiesWithTheSameTickerBothReceiveTheDataHigherFirst)
{
    const int16_t a = NeuesWertpapier("AAA");
    const int16_t b = NeuesWertpapier("BBB");
    tix::WPTabelle[b].Ticker = "AAA";
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5"}));
    EXPECT_EQ(LiesBar(a, 1, 1).Last, 5.0f);
    EXPECT_EQ(LiesBar(b, 1, 1).Last, 5.0f);
    const auto log = logLines();
    // The size of the log stands for "not found". Were the entry of b missing, posB would keep
    // that value and the comparison below would fail.
    std::size_t posB = log.size(), posA = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        // The first occurrence counts, which is why the position is set just once.
        if (log[i].find("IMP: I 2NR= 1M= 60") != std::string::npos && posB == log.size()) posB = i;
        if (log[i].find("IMP: I 1NR= 1M= 60") != std::string::npos && posA == log.size()) posA = i;
    }
    EXPECT_LT(posB, posA);
}

TEST_F(AsciiImportTest, WithASecurityNumberOnlyThatSecurityIsWritten)
{
    vxtest::Geometrie g;
    g.minuten[2] = 60;
    const int16_t a = NeuesWertpapier("AAA");
    const int16_t b = NeuesWertpapier("BBB", g);
    const int16_t c = NeuesWertpapier("CCC");
    tix::WPTabelle[b].Ticker = "AAA";
    tix::WPTabelle[c].Ticker = "AAA";
    // The chosen security lies between two others with the same ticker, so both a lower and a
    // higher number are shown to be left out.
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5"}), "*", b);
    EXPECT_EQ(LiesBar(b, 1, 1).Last, 5.0f);
    EXPECT_EQ(LiesBar(b, 2, 1).Last, 5.0f);
    // The second pass for b's other interval keeps to b.
    EXPECT_TRUE(BelegteSlots(a, 1).empty());
    EXPECT_TRUE(BelegteSlots(c, 1).empty());
}

TEST_F(AsciiImportTest, MidnightBelongsToThePreviousDay)
{
    const int16_t wp = NeuesWertpapier("AAA");
    Importiere(Mit(kKopf60, {"AAA;270224;000000;7"}));
    // Read as the start of Tuesday, 00:00 on the 27th would belong near slot 9. It closes Monday
    // instead and goes into that day's last bar, slot 8.
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{8}));
}

TEST_F(AsciiImportTest, MissingFieldsKeepTheStoredValuesAndZeroHighLowBecomeLast)
{
    const int16_t wp = NeuesWertpapier("AAA");
    SchreibeBar(wp, 1, 1, Bar(10, 1, 11, 9, 2, 3, 9.5f, 4));
    SchreibeBar(wp, 1, 3, Bar(10, 1, 11, 9));
    // The three lines differ in how High and Low are absent: the first ends before them, the
    // second gives them as 0, and the third leaves them empty, along with its volume.
    Importiere({"QV-ZENT-EXPORTDATEI SDTCVHL", "MIN= 60 ", "AAA;260224;100000;20;5", ";;110000;15;1;0;0",
                ";;120000;16;;;"});
    // High stays 11 although the new Last is 20: a stored High is not raised to fit a line that
    // carries none.
    EXPECT_TRUE(Gleich(LiesBar(wp, 1, 1), Bar(20, 5, 11, 9, 2, 3, 9.5f, 4)));
    // Slot 2 was empty and the line gives 0 for both, so High and Low become its Last, 15.
    EXPECT_TRUE(Gleich(LiesBar(wp, 1, 2), Bar(15, 1, 15, 15)));
    EXPECT_TRUE(Gleich(LiesBar(wp, 1, 3), Bar(16, 1, 11, 9)));
}

TEST_F(AsciiImportTest, OnlyTheChosenFieldsAreTaken)
{
    const int16_t wp = NeuesWertpapier("AAA");
    // Name, date and time still place the line although "CVHL" does not list them. From the rest
    // the import takes 5, 6, 8 and 4; the 7 between volume and High and the values after Low are
    // dropped.
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5;6;7;8;4;1;2;11;12;13;14;15"}), "CVHL");
    EXPECT_TRUE(Gleich(LiesBar(wp, 1, 1), Bar(5, 6, 8, 4)));
}

TEST_F(AsciiImportTest, AnEmptyTimeFieldPutsTheLineIntoThePreviousBar)
{
    const int16_t wp = NeuesWertpapier("AAA");
    Importiere({"QV-ZENT-EXPORTDATEI SDTCV", "MIN= 60 ", "AAA;260224;100000;5", "AAA;260224;;;99"});
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
    // The second line adds its volume 99 to slot 1 as a replacement for the missing one, while its
    // empty price leaves the 5 in place. High and Low came from the first line's Last.
    EXPECT_TRUE(Gleich(LiesBar(wp, 1, 1), Bar(5, 99, 5, 5)));
}

TEST_F(AsciiImportTest, MultiplierAppliesToThePricesTheLineCarries)
{
    const int16_t wp = NeuesWertpapier("AAA");
    // This factor of the security itself applies when the import is given -1: a price of 20
    // becomes 10. Given 1, the import asks for a factor, and given 0 it uses none.
    tix::WPTabelle[wp].Kursmultiplikator = 0.5f;
    // An answer that is no number ("x") is named; the import goes on without a factor.
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    BoxenSchliessen schliessen;
    std::string antwort = "2";
    // The hook stands in for the input box and reads antwort by reference, so changing that
    // variable changes what the next question is answered with.
    tix::SetEingabeHook([&](const std::string& prompt, const std::string& titel, const std::string& vorgabe) {
        EXPECT_EQ(prompt, "Multiplikationsfaktor");
        EXPECT_EQ(titel, "Frage");
        EXPECT_EQ(vorgabe, "1");
        return antwort;
    });
    const std::vector<std::string> nurC = {"QV-ZENT-EXPORTDATEI SDTCV", "MIN= 60 ", "AAA;260224;100000;20;5"};
    const std::vector<std::string> mitH = {"QV-ZENT-EXPORTDATEI SDTCVH", "MIN= 60 ", "AAA;260224;100000;20;5;30"};
    struct Fall {
        const std::vector<std::string>* datei;
        float faktor;
        std::string antwort;
        float last, high, open, faktorDanach;
    };
    // The stored High 11 and Open 9.5 stay unless the line carries them.
    const std::vector<Fall> faelle = {
        {&nurC, 1, "2", 40, 11, 9.5f, 1}, {&nurC, 1, "0", 20, 11, 9.5f, 0}, {&nurC, 1, "x", 20, 11, 9.5f, 0},
        {&nurC, -1, "", 10, 11, 9.5f, -1}, {&nurC, 0, "", 20, 11, 9.5f, 0}, {&mitH, 1, "2", 40, 60, 9.5f, 1},
        {&mitH, -1, "", 10, 15, 9.5f, -1}};
    for (const auto& f : faelle) {
        // Restored before each case, since the stored High 11, Open 9.5 and G1 3 are what shows
        // whether fields missing from the line were touched.
        SchreibeBar(wp, 1, 1, Bar(10, 1, 11, 9, 0, 0, 9.5f, 3));
        antwort = f.antwort;
        // Imported twice: the second import gives the same bar.
        for (int mal = 1; mal <= 2; ++mal) {
            // Were the factor applied to stored values, the High of 11 would be 22 after the first
            // import with factor 2 and 44 after the second.
            Importiere(*f.datei, "*", 0, 0, 0, f.faktor);
            const tix::KursSatz k = LiesBar(wp, 1, 1);
            EXPECT_EQ(k.Last, f.last) << f.faktor << f.antwort << mal;
            EXPECT_EQ(k.High, f.high) << f.faktor << f.antwort << mal;
            EXPECT_EQ(k.Open, f.open) << f.faktor << f.antwort << mal;
            // Volume is no price and stays 5 under all the factors.
            EXPECT_EQ(k.IntVol, 5.0f);
            EXPECT_EQ(k.G1, 3.0f);
            EXPECT_EQ(faktorDanach, f.faktorDanach);
        }
    }
    // A High and Low of 0 are taken from the line's Last, multiplied as it is.
    SchreibeBar(wp, 1, 1, Bar(10, 1, 0, 0));
    antwort = "2";
    Importiere(nurC, "*", 0, 0, 0, 1);
    // The line's 20 times 2 gives 40; a value of 80 would mean that the factor had been applied to
    // the filled-in High a second time.
    EXPECT_EQ(LiesBar(wp, 1, 1).High, 40.0f);
    EXPECT_EQ(LiesBar(wp, 1, 1).Low, 40.0f);
    EXPECT_EQ(hinweise.size(), 2u);  // "x", imported twice
    tix::SetHinweisHook({});
}

TEST_F(AsciiImportTest, UnknownNamesAndTheAliasFileGoIntoTheImportList)
{
    vxtest::Geometrie g;
    g.minuten[1] = 15;
    const int16_t wp = NeuesWertpapier("AAA", g);
    // FOO is an alias of AAA, with a remark after the apostrophe, whereas the question mark leaves
    // BAR without a security.
    writeFile("import.alt", "FOO=AAA'Alias\r\nBAR=?\r\n");
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN= 15 ", "FOO;260224;091500;5", "XYZ;260224;093000;6",
                "XYZ;260224;094500;7", "FOO;260224;100000;8"},
               "*", 0, 0, 1);
    EXPECT_EQ(LiesBar(wp, 1, 1).Last, 5.0f);
    const auto& liste = tix::ImportListeOhneFenster();
    // XYZ occurs on two lines but is listed once, with the file's bar length of 15 behind the
    // apostrophe. The entries of the alias file come first and keep their remarks.
    EXPECT_EQ(liste.liste.items(), (std::vector<std::string>{"FOO=AAA'Alias", "BAR=?", "XYZ=?'15"}));
    EXPECT_TRUE(liste.listeSichtbar);
    EXPECT_TRUE(liste.editierenSichtbar);
}

TEST_F(AsciiImportTest, WithoutUnresolvedEntriesTheListStaysHidden)
{
    NeuesWertpapier("AAA");
    writeFile("IMPORT.ALT", "FOO=AAA\r\n");
    Importiere(Mit(kKopf60, {"FOO;260224;100000;5"}), "*", 0, 0, 1);
    const auto& liste = tix::ImportListeOhneFenster();
    EXPECT_EQ(liste.liste.items(), (std::vector<std::string>{"FOO=AAA"}));
    // The alias is loaded into the list all the same; it is the lack of any entry with a question
    // mark that keeps the list and its edit control hidden.
    EXPECT_FALSE(liste.listeSichtbar);
    EXPECT_FALSE(liste.editierenSichtbar);
}

TEST_F(AsciiImportTest, SwitchedOffSecuritiesAreSkippedOnlyWhenAsked)
{
    vxtest::Geometrie g;
    g.art = 0;
    const int16_t wp = NeuesWertpapier("AAA", g);
    // The fourth argument is the switch that leaves out switched-off securities. This import runs
    // first, as the slot is still empty then and a bar written by mistake would be seen.
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5"}), "*", 0, 1);
    EXPECT_TRUE(BelegteSlots(wp, 1).empty());
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5"}), "*", 0, 0);
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
}

TEST_F(AsciiImportTest, LinesBeforeTheRingAreSkippedAndTheRingStaysAsItWas)
{
    const int16_t wp = NeuesWertpapier("AAA");
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    // 1 February lies before the ring's first day. Its line is dropped without moving the ring
    // back, and the line after it is placed normally.
    Importiere(Mit(kKopf60, {"AAA;010224;100000;5", "AAA;260224;100000;6"}));
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Kapazitaet, vorher.Kapazitaet);
}

TEST_F(AsciiImportTest, AbortStopsAfterTheCurrentLine)
{
    const int16_t wp = NeuesWertpapier("AAA");
    // Set before the import begins, so the import must not clear the flag on entry. It takes
    // effect after a data line has been handled: 10:00 is written, 11:00 no more.
    tix::ImportAbbruch = -1;
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN= 60 ", "AAA;260224;100000;5", "AAA;260224;110000;6"});
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");
}

TEST_F(AsciiImportTest, TheStopButtonIsReachedWhileTheImportRuns)
{
    const int16_t wp = NeuesWertpapier("AAA");
    std::vector<std::string> datei = {"QV-ZENT-EXPORTDATEI SDTC", "MIN= 60 "};
    // Slots 1..30: eight hourly bars a day ending 10:00..17:00, Monday to Thursday.
    const char* tage[] = {"260224", "270224", "280224", "290224"};
    // For s = 21 the day index is 20 / 8 = 2, the 28th, and the hour 10 + 20 % 8 = 14, so each
    // price equals its slot number.
    for (int s = 1; s <= 30; ++s)
        datei.push_back(std::string("AAA;") + tage[(s - 1) / 8] + ";" + std::to_string(10 + (s - 1) % 8) + "0000;" +
                        std::to_string(s));
    int pumpen = 0;
    // Plays the part of a click on the stop button that arrives while events are being handled
    // during the import.
    core::SetEventPump([&] {
        ++pumpen;
        tix::ImportAbbruch = -1;
    });
    Importiere(datei);
    core::SetEventPump({});
    EXPECT_EQ(pumpen, 1);
    // The events are handled in the course of the 21st data line; that line is still completed,
    // and slots 22 to 30 stay empty.
    EXPECT_EQ(BelegteSlots(wp, 1).size(), 21u);
    EXPECT_EQ(LiesBar(wp, 1, 21).Last, 21.0f);
}

TEST_F(AsciiImportTest, RebuiltBarsGoIntoTheIntervalOfTheirNewLength)
{
    const int16_t wp = NeuesWertpapier("AAA");
    tix::WPTabelle[wp].Boersenplatz = 1;
    // Slot s gets the Last s, volume 1, High s + 0.5 and Low s - 0.5, which makes the rebuilt bars
    // easy to work out.
    for (int32_t s = 1; s <= 8; ++s) SchreibeBar(wp, 1, s, Bar(static_cast<float>(s), 1, s + 0.5f, s - 0.5f));
    std::string b = "*";
    double bis = Zeit(2024, 2, 27);
    int16_t ergebnis = 99;
    // The 240 asks the export to combine four hourly bars into one. The file then states that
    // length, and the import goes by it.
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, b, "neu.asc", nullptr, "", nullptr, ergebnis, 240, "");
    ASSERT_EQ(ergebnis, 0);
    float faktor = 0;
    tix::AsciiImport(folder() + "neu.asc", "*", &label, 0, 0, 0, faktor);
    EXPECT_EQ(BelegteSlots(wp, 2), (std::vector<int32_t>{1, 2}));
    // Slots 1 to 4 give the Last of the fourth bar, 4 volumes of 1, the highest High 4.5 and the
    // lowest Low 0.5. Slots 5 to 8 give 8, 4, 8.5 and 4.5 in the same way.
    EXPECT_TRUE(Gleich(LiesBar(wp, 2, 1), Bar(4, 4, 4.5f, 0.5f)));
    EXPECT_TRUE(Gleich(LiesBar(wp, 2, 2), Bar(8, 4, 8.5f, 4.5f)));
    EXPECT_EQ(BelegteSlots(wp, 1).size(), 8u);
}

TEST_F(AsciiImportTest, ASecurityWhoseBarFileCannotBeOpenedIsPassedOver)
{
    const int16_t a = NeuesWertpapier("AAA");
    const int16_t b = NeuesWertpapier("BBB");
    // Points to a folder that does not exist, so the bar file of AAA cannot be opened. The import
    // must neither create that folder nor stop before BBB is done.
    tix::WPOrdner[a] = folder() + "weg";
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5", "BBB;260224;100000;6"}));
    EXPECT_EQ(LiesBar(b, 1, 1).Last, 6.0f);
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");
    EXPECT_FALSE(core::fs::Exists(folder() + "weg"));
}

TEST_F(AsciiImportTest, AHeaderWithoutDataWritesNothing)
{
    const int16_t wp = NeuesWertpapier("AAA");
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN= 60 "});
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");
    EXPECT_TRUE(BelegteSlots(wp, 1).empty());
}

TEST_F(AsciiImportTest, ANameThatComesBackInTheBlockNeedsAFurtherInterval)
{
    const int16_t a = NeuesWertpapier("AAA");
    const int16_t b = NeuesWertpapier("BBB");
    Importiere(Mit(kKopf60, {"AAA;260224;100000;5", "BBB;260224;100000;6", "AAA;260224;110000;7"}));
    // When AAA returns after BBB, it is taken as data for another hourly interval of AAA. There is
    // none, so the 11:00 line is lost; the lines of one security have to stand together.
    EXPECT_EQ(BelegteSlots(a, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(BelegteSlots(b, 1), (std::vector<int32_t>{1}));
}

TEST_F(AsciiImportTest, ASecondBlockOfTheSamePassWritesTheSameInterval)
{
    const int16_t a = NeuesWertpapier("AAA");
    // The second header swaps name and date, and its line is read in the new order. Unlike a
    // returning name within one block, a new block starts again with the same interval.
    Importiere({"QV-ZENT-EXPORTDATEI SDTC", "MIN= 60 ", "AAA;260224;100000;5", "QV-ZENT-EXPORTDATEI DSTC",
                "MIN= 60 ", "260224;AAA;110000;6"});
    EXPECT_EQ(BelegteSlots(a, 1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(LiesBar(a, 1, 2).Last, 6.0f);
}

TEST_F(AsciiImportTest, FeedTickerLineMatchesByTheTickerOfTheRunningFeed)
{
    const int16_t wp = NeuesWertpapier("AAA");
    tix::WPTabelle[wp].LorbaneTicker = "LOR1";
    tix::Datenquelle = 4;
    // The ticker sits in the fifth field of the line beginning with '@. ZZZ matches no security,
    // so a bar can only arrive by way of LOR1, which with source 4 is compared with the
    // LorbaneTicker.
    const auto datei = Mit(kKopf60, {"'@;;;;LOR1;", "ZZZ;260224;100000;5"});
    // With the switch at 1 the feed ticker line is ignored. This goes first, so that its empty
    // result is not hidden by the bar the second import writes.
    tix::ImportAltTicker = 1;
    Importiere(datei);
    EXPECT_TRUE(BelegteSlots(wp, 1).empty());
    tix::ImportAltTicker = 0;
    Importiere(datei);
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{1}));
}

TEST_F(AsciiImportTest, FilesInOtherWritersFormsAreNotPlaced)
{
    const int16_t wp = NeuesWertpapier("AAA");
    SchreibeBar(wp, 1, 1, Bar(12.5f, 1, 13, 12));
    tix::ExportTrennzeichen = 1;
    std::string b = "SDTC";
    double bis = Zeit(2024, 3, 2);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, b, "komma.asc", nullptr, "", nullptr, ergebnis, 0, "");
    ASSERT_EQ(ergebnis, 0);
    // Clears the exported bar, or it would still be found after an import that placed nothing.
    SchreibeBar(wp, 1, 1, tix::KursSatz{});
    float faktor = 0;
    tix::AsciiImport(folder() + "komma.asc", "*", &label, 0, 0, 0, faktor);
    // The header is accepted, as the normal closing text shows; it is the data lines that find no
    // place.
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");
    EXPECT_TRUE(BelegteSlots(wp, 1).empty());
}

// The user's quote file on each kind of damage: a line that cannot be read is named once, with
// the first such line, and not written, the lines after it are; a long file is read whole and
// junk of NUL bytes or one endless line is passed over without holding the import.
TEST_F(AsciiImportTest, ALineThatCannotBeReadIsNamedOnceAndNotWritten)
{
    const int16_t wp = NeuesWertpapier("AAA");
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string kopf = "QV-ZENT-EXPORTDATEI SDTCV\r\nMIN= 60 \r\n";
    std::string lang = kopf;
    // All the lines aim at slot 1 and the last one wins, so reading 49999 there later proves that
    // the file was read to its end.
    for (int i = 0; i < 50000; ++i) lang += "AAA;260224;100000;" + std::to_string(i) + ";5\r\n";
    float faktor = 0;
    const auto importiere = [&] { tix::AsciiImport(folder() + "in.asc", "*", &label, 0, 0, 0, faktor); };
    vxtest::PruefeLeseschaeden(folder() + "in.asc", {
        {"one bar", kopf + "AAA;260224;100000;20;5\r\n", nullptr},
        {"fifty thousand lines", lang, nullptr},
        {"a price of 1e39", kopf + "AAA;260224;100000;1e39;5\r\nAAA;260224;110000;7;5\r\n", "Zeile 3: 1e39 ist zu groß"},
        {"INF and NaN", kopf + "AAA;260224;100000;20;5\r\nAAA;260224;110000;INF;NaN\r\n", "Zeile 4: INF"},
        {"400 nines as the volume", kopf + "AAA;260224;100000;20;" + std::string(400, '9') + "\r\n", "ist zu groß"},
        {"a day that is none", kopf + "AAA;320224;100000;20;5\r\n", "Zeile 3: 320224100000 ist kein Zeitpunkt"},
        {"letters in the time", kopf + "AAA;260224;10ab00;20;5\r\n", "ist kein Zeitpunkt"},
        {"a bar length no interval can have", "QV-ZENT-EXPORTDATEI SDTCV\r\nMIN= 1e9 \r\nAAA;260224;100000;20;5\r\n", "Zeile 2: 1e9"},
        {"a megabyte of NUL bytes", kopf + "AAA;260224;100000;20;5\r\n" + std::string(std::size_t{1} << 20, '\0'), "Zeile 4: der Text enthält Steuerzeichen"},
        {"one endless line", kopf + std::string(std::size_t{2} << 20, '7') + "\r\n", "länger, als eine Kurszeile sein kann"},
        {"cut inside a line", kopf + "AAA;260224;100000;20;5\r\nAAA;2602", "gekürzt"},
    }, importiere, hinweise);

    // The bad line is passed over, the one after it written; the long file's last line is in.
    for (int32_t slot = 1; slot <= 2; ++slot) SchreibeBar(wp, 1, slot, tix::KursSatz{});
    writeFile("in.asc", kopf + "AAA;260224;100000;1e39;5\r\nAAA;260224;110000;7;5\r\n");
    importiere();
    // Slot 1 was emptied beforehand, so finding slot 2 alone shows that the line with 1e39 wrote
    // nothing and did not hold up the next one.
    EXPECT_EQ(BelegteSlots(wp, 1), (std::vector<int32_t>{2}));
    writeFile("in.asc", lang);
    importiere();
    EXPECT_EQ(LiesBar(wp, 1, 1).Last, 49999.0f);
    EXPECT_EQ(Anzeige(), "Import von Minutendaten beendet");

    // The list of names beside it: a line with control characters is passed over.
    writeFile("in.asc", kopf + "DAX;260224;100000;20;5\r\n");
    // No security is called DAX, so the quote line needs the alias list to reach AAA. That makes
    // the price a test of whether the list was read.
    vxtest::PruefeLeseschaeden(folder() + "IMPORT.ALT", {
        {"an alias", "DAX=AAA\r\n", nullptr},
        {"control characters", std::string("D\x01X=AAA\r\nDAX=AAA\r\n"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past any list of names", std::string(std::size_t{9} << 20, 'a') + "\r\n", "größer, als sie sein kann"},
    }, importiere, hinweise);
    writeFile("IMPORT.ALT", std::string("D\x01X=AAA\r\nDAX=AAA\r\n"));
    // The imports before this have already put 20 into the slot; without clearing it the check
    // would pass even if the second alias line were skipped.
    SchreibeBar(wp, 1, 1, tix::KursSatz{});
    importiere();
    EXPECT_EQ(LiesBar(wp, 1, 1).Last, 20.0f);
    tix::SetHinweisHook({});
}

// The typed multiplier goes through the guard: one no price can take is named and the prices
// are taken as they are.
TEST_F(AsciiImportTest, ATypedMultiplierNoPriceCanTakeIsNamed)
{
    const int16_t wp = NeuesWertpapier("AAA");
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    BoxenSchliessen schliessen;
    std::string antwort;
    tix::SetEingabeHook([&](const std::string&, const std::string&, const std::string&) { return antwort; });
    // The first three are too large for a float or not finite, the last is no number at all. The
    // starting factor 1 makes the import ask for each of them.
    for (const char* a : {"1e40", "INF", "-1e39", "abc"}) {
        hinweise.clear();
        antwort = a;
        Importiere({"QV-ZENT-EXPORTDATEI SDTCV", "MIN= 60 ", "AAA;260224;100000;20;5"}, "*", 0, 0, 0, 1);
        ASSERT_EQ(hinweise.size(), 1u) << a;
        EXPECT_NE(hinweise[0].find("Multiplikationsfaktor"), std::string::npos) << hinweise[0];
        EXPECT_EQ(LiesBar(wp, 1, 1).Last, 20.0f) << a;
        // A refused answer comes back as 0, the value for no factor, and the price stays at 20.
        EXPECT_EQ(faktorDanach, 0.0f) << a;
    }
    // Both hooks refer to local variables of this test, so they are removed before those go out of
    // scope.
    tix::SetHinweisHook({});
    tix::SetEingabeHook({});
}

}  // namespace
