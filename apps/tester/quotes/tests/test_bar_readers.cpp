/*
 * Writes small quote files, loads them through trev::LadeKursdatei and checks what arrives in the
 * model m. The results are read from m.kurse (bar count, columns, times, header), from the range
 * fields such as VonBar and BisBar, and in places from the file itself, because a load can rewrite
 * it. Questions put during a load take their replies from antworten and are recorded in fragen;
 * notices collect in hinweise. Values set in m, such as MakroKompression, stay for later loads of
 * the same test, so the order of the loads matters. Bars and columns in feld(bar, column) count
 * from 1.
 */
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "core/testing/notice_capture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using trevtest::Bar;
using trevtest::BarDatei;

// gtest builds a new fixture object for each test, so members set in one test do not carry over to
// the next.
class BarReaderTest : public trevtest::QuoteTest {};

// Five records go in and three stay: record 2 has close 0 and record 4 repeats the time of record
// 3. The kept ones move up without a gap, so bar 3 holds the close 106 of record 5.
TEST_F(BarReaderTest, BadRecordsAreDroppedLoggedAndTheFileIsRewrittenWithoutThem)
{
    const std::vector<Bar> bars = {{"020105090000", 100, 101, 99, 10},
                                   {"020105090500", 0, 0, 0, 0},  // close 0
                                   {"020105091000", 102, 103, 101, 12},
                                   {"020105091000", 104, 105, 103, 13},  // repeats the time before
                                   {"020105091500", 106, 107, 105, 14}};
    writeFile("DAX.X5", BarDatei(bars));
    trev::LadeKursdatei(m, "DAX.X5");

    const auto& k = m.kurse;
    ASSERT_EQ(k.AnzahlBars, 3);
    EXPECT_EQ(k.Dateityp, trev::kTypBar);
    EXPECT_EQ(k.KurseGeladen, 1);
    EXPECT_EQ(k.feld(1, 1), 100);
    EXPECT_EQ(k.feld(2, 1), 102);
    EXPECT_EQ(k.feld(3, 1), 106);
    EXPECT_EQ(k.feld(3, 12), 8 + 0.0f);  // G5 of the third kept record
    EXPECT_EQ(k.BarZeitText(2), "020105091000");
    EXPECT_EQ(k.KursdateiKopf.substr(0, 3), "DAX");
    // The range text joins the first and the last kept time, and the bar range follows the kept
    // count, 1 to 3, not the five records written.
    EXPECT_EQ(m.Bereichstext, "020105090000-020105091500");
    EXPECT_EQ(m.VonBar, 1);
    EXPECT_EQ(m.BisBar, 3);

    // Two records are dropped, yet exactly one log line may carry this text. Counting matches
    // leaves room for other lines in the log.
    int fehlkurs = 0;
    for (const auto& z : m.Protokollzeilen) fehlkurs += z == "Fehlkurs entfernt.." ? 1 : 0;
    EXPECT_EQ(fehlkurs, 1);
    // A byte comparison: the file after the load must equal one built from records 1, 3 and 5
    // alone, header included.
    EXPECT_EQ(readFile("DAX.X5"), BarDatei({bars[0], bars[2], bars[4]}));
}

TEST_F(BarReaderTest, TheCorrectionComparesWithTheLastKeptRecord)
{
    // A valid bar after a close-0 record of the same time stays, as the reader kept it.
    const std::vector<Bar> bars = {{"020105090000", 100, 101, 99, 10},
                                   {"020105090500", 0, 0, 0, 0},
                                   {"020105090500", 102, 103, 101, 12}};
    writeFile("DAX.X5", BarDatei(bars));
    trev::LadeKursdatei(m, "DAX.X5");
    // Were the 09:05 bar compared with the dropped record before it, it would count as a repeat
    // and one bar would be left instead of two.
    EXPECT_EQ(m.kurse.AnzahlBars, 2);
    EXPECT_EQ(readFile("DAX.X5"), BarDatei({bars[0], bars[2]}));
}

// Builds n bars one minute apart from 09:01, with values that tell the record number: record 2 has
// C 102, H 202, L 48, V 2 and a last member of 20. In the file that last member spreads over the
// columns from 5 on, rising by one: with 20, column 5 reads 21 and column 12 reads 28. The minute
// is i itself, so n has to stay below 60 for valid clock times.
std::vector<Bar> br_reihe(int n)
{
    std::vector<Bar> bars;
    for (int i = 1; i <= n; ++i) {
        const std::string mm = (i < 10 ? "0" : "") + std::to_string(i);
        bars.push_back({"02010509" + mm + "00", 100.0f + i, 200.0f + i, 50.0f - i, float(i), 10.0f * i});
    }
    return bars;
}

// The number of stored runs and AnzahlBars can differ. Ten records at factor 3 make runs of 3, 3,
// 3 and 1, so four bars are stored, but 10 / 3 = 3.33 is counted as 3. Eleven records give 3.67,
// counted as 4.
TEST_F(BarReaderTest, CompressionCombinesRunsAndCountsHalvesToEven)
{
    struct Case {
        int records, faktor, gespeichert, anzahl;
    };
    for (const Case c : {Case{10, 3, 4, 3}, Case{11, 3, 4, 4}, Case{4, 2, 2, 2}}) {
        writeFile("DAX.X5", BarDatei(br_reihe(c.records)));
        m.MakroKompression = static_cast<int16_t>(c.faktor);
        trev::LadeKursdatei(m, "DAX.X5");
        EXPECT_EQ(m.kurse.AnzahlBars, c.anzahl) << c.records << "/" << c.faktor;
        EXPECT_EQ(m.kurse.Kompressionsfaktor, c.faktor);
        // A time text that is not empty shows that the short last run was stored, even where
        // AnzahlBars stops one bar before it.
        EXPECT_EQ(m.kurse.BarZeitText(c.gespeichert).empty(), false) << c.records;
    }
    // Compression 2, bar 1 from records 1 and 2: time and single-valued fields of record 2.
    const auto& k = m.kurse;
    // The model still holds the last case, 4 records at factor 2, so the checks below depend on
    // that case staying last in the list.
    EXPECT_EQ(k.BarZeitText(1), "020105090200");
    EXPECT_EQ(k.feld(1, 1), 102);    // C
    EXPECT_EQ(k.feld(1, 2), 202);    // H max
    EXPECT_EQ(k.feld(1, 3), 48);     // L min
    // Volumes add up: 1 + 2 = 3 for bar 1, and 3 + 4 = 7 for bar 2 further down.
    EXPECT_EQ(k.feld(1, 4), 3);      // V sum
    EXPECT_EQ(k.feld(1, 5), 21);     // M of record 2
    EXPECT_EQ(k.feld(1, 12), 28);    // G5 of record 2
    EXPECT_EQ(k.feld(2, 4), 7);
}

TEST_F(BarReaderTest, TheCompressionQuestionOnlyWhenTheSettingAsks)
{
    writeFile("DAX.X5", BarDatei(br_reihe(6)));
    m.einst.KompressionVerwenden = 1;
    // The scripted reply: factor 3 on 6 records leaves 2 bars.
    antworten = {"3"};
    trev::LadeKursdatei(m, "DAX.X5");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Kompressionsfaktor für 6 Daten");
    EXPECT_EQ(m.kurse.AnzahlBars, 2);

    // A macro never asks, and a macro's compression holds for a later load by hand too.
    fragen.clear();
    // KompressionVerwenden is still 1 here, so the factor set for the macro is what suppresses the
    // question; 6 records at factor 2 give 3 bars.
    m.MakroKompression = 2;
    trev::LadeKursdatei(m, "DAX.X5");
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(m.kurse.AnzahlBars, 3);
}

// An entry that cannot serve as a factor must neither throw nor stop the load: all 6 bars arrive.
// The entry -4 also loads uncompressed but gives no notice, so being ignored and being reported
// are separate outcomes.
TEST_F(BarReaderTest, ARefusedCompressionFactorIsNamedAndLoadsUncompressed)
{
    writeFile("DAX.X5", BarDatei(br_reihe(6)));
    m.einst.KompressionVerwenden = 1;
    struct Fall {
        const char* eingabe;
        int32_t bars;
        bool gemeldet;
    };
    // 1e40 is beyond the range of float and 1e400 beyond that of double, so the two can fail at
    // different stages of a conversion; both have to end in the same notice.
    for (const Fall& f : {Fall{"2", 3, false}, Fall{"2,5", 6, true}, Fall{"-4", 6, false}, Fall{"1e40", 6, true},
                          Fall{"-1e40", 6, true}, Fall{"1e400", 6, true}, Fall{"abc", 6, true}}) {
        // Declared inside the loop so that each entry is judged by its own notices, not by those
        // of the entry before.
        vxtest::Hinweise notizen;
        antworten = {f.eingabe};
        EXPECT_NO_THROW(trev::LadeKursdatei(m, "DAX.X5")) << f.eingabe;
        EXPECT_EQ(m.kurse.AnzahlBars, f.bars) << f.eingabe;
        ASSERT_EQ(notizen.texte.size(), f.gemeldet ? 1u : 0u) << f.eingabe;
        if (f.gemeldet) {
            // rfind with position 0 can match at the start only, so this is a prefix test: the
            // notice has to begin with the entry as typed, and its further wording stays free.
            EXPECT_EQ(notizen.texte[0].rfind(std::string("Kompressionsfaktor ") + f.eingabe, 0), 0u) << notizen.texte[0];
        }
    }
}

// The macro's bar count moves the start of the range, not the amount loaded: 5 of 20 bars gives 20
// - 5 + 1 = 16 while BisBar stays 20. A count above the number of bars (50) or of 0 starts at bar
// 1.
TEST_F(BarReaderTest, TheMacroBarCountProposesTheFirstBar)
{
    writeFile("DAX.X5", BarDatei(br_reihe(20)));
    for (const auto& [anzahl, von] : {std::pair{5, 16}, std::pair{50, 1}, std::pair{0, 1}}) {
        m.MakroBarAnzahl = anzahl;
        trev::LadeKursdatei(m, "DAX.X5");
        EXPECT_EQ(m.VonBar, von) << anzahl;
        EXPECT_EQ(m.RangeVonText, std::to_string(von));
        EXPECT_EQ(m.BisBar, 20);
    }
}

// Neither a missing file nor one of zero bytes may throw or leave a range behind; BisBar ends at 0
// along with the bar count.
TEST_F(BarReaderTest, MissingAndEmptyFilesGiveNoBars)
{
    trev::LadeKursdatei(m, "FEHLT.X5");
    EXPECT_EQ(m.kurse.AnzahlBars, 0);
    writeFile("LEER.X5", "");
    trev::LadeKursdatei(m, "LEER.X5");
    EXPECT_EQ(m.kurse.AnzahlBars, 0);
    EXPECT_EQ(m.BisBar, 0);
}

TEST_F(BarReaderTest, LkoFilesCopyTheirRecordsOneToOne)
{
    // The header is as long as one record: 18 characters of text and 14 blanks make 32 bytes. The
    // name read from it starts after the first six characters.
    std::string bytes = "123456DAX         " + std::string(14, ' ');
    for (int i = 1; i <= 3; ++i) {
        formats::BarSatz60 s;
        s.Zeit = "03010510000" + std::to_string(i);
        // The packer fills a 60-byte record, of which an LKO record is the first 32 bytes: 12 for
        // the time and 4 for each of five values.
        std::vector<uint8_t> roh(60);
        s.Feld = {10.0f * i, 11.0f * i, 9.0f * i, float(i), 7.0f * i};
        formats::PackBarSatz60(s, roh);
        bytes.append(roh.begin(), roh.begin() + 32);
    }
    writeFile("DAX.LKO", bytes);
    // Set to 1 beforehand so that the check for 0 after the load proves that loading an LKO file
    // switches it off.
    m.einst.TageslinienAnzeigen = 1;
    trev::LadeKursdatei(m, "DAX.LKO");
    const auto& k = m.kurse;
    ASSERT_EQ(k.AnzahlBars, 3);
    EXPECT_EQ(k.Dateityp, trev::kTypLko);
    EXPECT_EQ(k.LkoGeladen, 1);
    EXPECT_EQ(k.Felderliste, " C H L V I");
    EXPECT_EQ(k.KursdateiKopf, "DAX");
    EXPECT_EQ(k.feld(3, 5), 21);  // I in column 5
    EXPECT_EQ(k.feld(3, 6), 0);   // no bid
    EXPECT_EQ(k.BarZeitText(2), "030105100002");
    EXPECT_EQ(m.einst.TageslinienAnzeigen, 0);

    // A tick file after it sets the LKO flag back.
    writeFile("DAX.TIC", trevtest::TickDatei({{5, 0, 0, 1, 45000.5}}, 16));
    trev::LadeKursdatei(m, "DAX.TIC");
    EXPECT_EQ(m.kurse.LkoGeladen, 0);
}

TEST_F(BarReaderTest, TheExtensionOfTheFileNameChoosesTheReader)
{
    writeFile("KURSE/DAX.X5", BarDatei(br_reihe(2)));
    // The folder name has a dot of its own, so an extension searched for in the whole path, folder
    // first, would be found in the wrong place. This file has 3 bars and the one in KURSE 2, which
    // shows which of them was read.
    writeFile("K.V/DAX.X5", BarDatei(br_reihe(3)));
    writeFile("DAX.T10", trevtest::TickDatei({{5, 6, 4, 1, 45000.5}}, 24));
    writeFile("DAX.TIC", trevtest::TickDatei({{5, 0, 0, 1, 45000.5}, {6, 0, 0, 1, 45000.6}}, 16));
    writeFile("DAX.BIC", trevtest::TickDatei({{5, 6, 4, 1, 45000.5, 4.5f, 5.5f}}, 32));
    writeFile("DAX.B5", trevtest::TickDatei({{5, 6, 4, 1, 45000.5}, {5, 6, 4, 1, 45000.6}, {5, 6, 4, 1, 45000.7}}, 32));
    writeFile("DAX.PRO", "x");
    struct Case {
        const char* eintrag;
        int16_t typ;
        int32_t bars;
    };
    // An entry is the file name, a blank and then the folder; Eintragspfad turns the two parts
    // round into a path.
    const Case cases[] = {
        {"DAX.X5 KURSE\\", trev::kTypBar, 2}, {"DAX.X5 K.V\\", trev::kTypBar, 3}, {"DAX.T10", trev::kTypT, 1},
        {"DAX.TIC", trev::kTypTic, 2},        {"DAX.BIC", trev::kTypB, 1},        {"DAX.B5", trev::kTypB, 3},
    };
    for (const auto& c : cases) {
        trev::LadeKursdatei(m, c.eintrag);
        EXPECT_EQ(m.kurse.Dateityp, c.typ) << c.eintrag;
        EXPECT_EQ(m.kurse.AnzahlBars, c.bars) << c.eintrag;
        EXPECT_EQ(m.kurse.KurseGeladen, 1) << c.eintrag;
    }
    EXPECT_EQ(m.kurse.KursdateiName, "DAX.B5");
    trev::LadeKursdatei(m, "DAX.PRO");
    EXPECT_EQ(m.kurse.KurseGeladen, 0);
    // The 3 bars are those of DAX.B5, the last case above. KurseGeladen drops to 0 while the old
    // bars remain, so AnzahlBars alone does not tell whether a load succeeded.
    EXPECT_EQ(m.kurse.AnzahlBars, 3);  // nothing was read
    EXPECT_EQ(trev::Eintragspfad("DAX.X5 C:\\KURSE\\"), "C:\\KURSE\\DAX.X5");
}

// A value that is no number would run into every result line as letters ("P*INF"): every reader's
// file with one is refused at the load, naming the file, the bar and the field; the file stays
// as it is.
TEST_F(BarReaderTest, NonFiniteValuesRefuseTheFileWithANoticeNamingFileAndBar)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Bar> closeInf = br_reihe(3);
    closeInf[1].c = inf;
    std::vector<Bar> offenNan = br_reihe(3);
    offenNan[2].rest = nan;
    // Record 3 is dropped for its close of 0, so record 4 moves up to bar 3. The notice must
    // therefore say bar 3 but give the time of record 4, 020105090400.
    std::vector<Bar> tiefNan = br_reihe(4);
    tiefNan[3].l = nan;
    tiefNan[2].c = 0;  // a bad record dropped first: the bar is counted as loaded
    std::string lko = "123456DAX         " + std::string(14, ' ');
    for (int i = 1; i <= 2; ++i) {
        formats::BarSatz60 b;
        b.Zeit = "03010510000" + std::to_string(i);
        b.Feld = {10.0f * i, 11.0f * i, 9.0f * i, i == 2 ? -inf : 1.0f, 7.0f * i};
        std::vector<uint8_t> roh(60);
        formats::PackBarSatz60(b, roh);
        lko.append(roh.begin(), roh.begin() + 32);
    }
    struct Fall {
        const char* datei;
        std::string bytes;
        int32_t bar;
        const char* zeit;  // empty: the reader's own time text of the bar
        const char* wert;
    } faelle[] = {
        {"DAX.X5", BarDatei(closeInf), 2, "020105090200", "C = INF"},
        {"DAX.X5", BarDatei(offenNan), 3, "020105090300", "M = NAN"},
        {"DAX.X5", BarDatei(tiefNan), 3, "020105090400", "L = NAN"},
        {"DAX.LKO", lko, 2, "030105100002", "V = -INF"},
        {"DAX.TIC", trevtest::TickDatei({{5, 0, 0, 1, 45000.5}, {inf, 0, 0, 1, 45000.6}}, 16), 2, "", "C = INF"},
    };
    m.Kommission = 0;  // a file that is loaded would ask for the commission
    for (const Fall& f : faelle) {
        hinweise.clear();
        fragen.clear();
        writeFile(f.datei, f.bytes);
        trev::LadeKursdatei(m, f.datei);
        // Tick files store the time as a number, so the expected text comes from the model. The
        // bar's time must still be readable there after the refusal, although AnzahlBars is back
        // at 0.
        const std::string zeit = *f.zeit ? f.zeit : m.kurse.BarZeitText(f.bar);
        ASSERT_EQ(hinweise.size(), 1u) << f.datei << f.wert;
        EXPECT_EQ(hinweise[0], std::string("Kursdatei ") + f.datei + ": Bar " + std::to_string(f.bar) + " (" + zeit +
                                   ") enthält einen ungültigen Wert (" + f.wert + ") - die Datei wird nicht geladen.");
        // A refusal for a value clears the bar count and the range, so the bars of a file loaded
        // earlier are not left on show.
        EXPECT_EQ(m.kurse.KurseGeladen, 0) << f.datei << f.wert;
        EXPECT_EQ(m.kurse.AnzahlBars, 0) << f.datei << f.wert;
        EXPECT_EQ(m.BisBar, 0) << f.datei << f.wert;
        EXPECT_TRUE(fragen.empty()) << f.datei << f.wert;
    }
    // Nothing was rewritten for the refused value (the close-0 record of the third file goes,
    // as every bad record does).
    EXPECT_EQ(readFile("DAX.LKO"), lko);
    // A good file loads again after a refused one.
    writeFile("DAX.X5", BarDatei(br_reihe(3)));
    hinweise.clear();
    trev::LadeKursdatei(m, "DAX.X5");
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(m.kurse.KurseGeladen, 1);
    EXPECT_EQ(m.kurse.AnzahlBars, 3);
    EXPECT_EQ(fragen.size(), 1u);  // the commission question of a file that is loaded
}

}  // namespace
