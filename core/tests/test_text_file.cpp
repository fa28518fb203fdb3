#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

Texts textAllFields(std::string text)
{
    auto r = core::TextReader::FromText(std::move(text));
    Texts out;
    while (auto f = r.field()) out.push_back(*f);
    return out;
}

Texts textAllLines(std::string text)
{
    auto r = core::TextReader::FromText(std::move(text));
    Texts out;
    while (auto l = r.line()) out.push_back(*l);
    return out;
}

TEST(TextFileFields, DelimitedFieldsAsTheOldRuntimeReadThem)
{
    struct Case {
        const char* text;
        Texts fields;
    };
    const Case cases[] = {
        {"a,b\r\n", {"a", "b"}},
        {"a,b", {"a", "b"}},
        {"  a  ,\t b \r\nc\n", {"a", "b", "c"}},
        {"\"x, y\",z\n", {"x, y", "z"}},
        {"\" kept \"\r\n", {" kept "}},
        {"\"q\" rest,next\r\n", {"q", "next"}},
        {"one\r\n\r\ntwo", {"one", "", "two"}},
        {"a,\r\nb", {"a", "", "b"}},
        {",", {""}},
        {"\"open, to the end\r\nx", {"open, to the end", "x"}},
        {"Kurs 1.5;2", {"Kurs 1.5;2"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(textAllFields(c.text), c.fields) << c.text;
}

TEST(TextFileFields, NumbersAreReadWithVal)
{
    auto r = core::TextReader::FromText(" 1.5, -2,,x\r\n");
    EXPECT_EQ(r.number(), 1.5);
    EXPECT_EQ(r.number(), -2.0);
    EXPECT_EQ(r.refusedNumbers(), 0u);
    // An empty field held a number the writer put there: refused, read as 0.
    EXPECT_EQ(r.number(), 0.0);
    EXPECT_EQ(r.refusedNumbers(), 1u);
    EXPECT_EQ(r.number(), 0.0);
    EXPECT_EQ(r.refusedNumbers(), 2u);
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.number(), std::nullopt);
}

// A field's number goes through the guard: what it refuses reads as 0 (no value slips in, no
// raised error ends the read) and is counted; the values after it stay in place.
TEST(TextFileFields, NumbersTheGuardRefusesReadAsZeroAndAreCounted)
{
    struct Fall {
        std::string feld;
        double wert;
        bool abgelehnt;
    };
    const Fall faelle[] = {
        {"12 Stück", 12, false}, {" 1E+38", 1e38, false}, {"1e39", 1e39, false},
        {"", 0, true},           {"abc", 0, true},         {"inf", 0, true},
        {"nan", 0, true},        {"1e400", 0, true},       {"-" + std::string(400, '9'), 0, true},
        {"0.2\x01", 0, true},    {std::string("3\0\0", 3), 0, true},
        {"\"1,5\"", 0, true},
    };
    for (const Fall& f : faelle) {
        auto r = core::TextReader::FromText(f.feld + ", 7\r\n");
        EXPECT_EQ(r.number(), f.wert) << f.feld;
        EXPECT_EQ(r.refusedNumbers(), f.abgelehnt ? 1u : 0u) << f.feld;
        EXPECT_EQ(r.number(), 7.0) << f.feld;
    }
    // With the field's own range.
    auto r = core::TextReader::FromText(" 40000, 12\r\n");
    EXPECT_EQ(r.number(core::zahlbereich::Int16), 0.0);
    EXPECT_EQ(r.number(core::zahlbereich::Int16), 12.0);
    EXPECT_EQ(r.refusedNumbers(), 1u);
}

TEST(TextFileLines, CrLfLfAndLoneCrEndALine)
{
    EXPECT_EQ(textAllLines("a\r\nb\nc"), (Texts{"a", "b", "c"}));
    EXPECT_EQ(textAllLines("a\rb\r\n"), (Texts{"a", "b"}));
    EXPECT_EQ(textAllLines("x\r\n"), Texts{"x"});
    EXPECT_EQ(textAllLines("\r\n\r\n"), (Texts{"", ""}));
    EXPECT_EQ(textAllLines("a, \"b\""), Texts{"a, \"b\""});
    EXPECT_EQ(textAllLines(""), Texts{});
}

// Every writer ends its last line with CR LF: a text that stops inside a line, or between the
// CR and the LF of a CR LF file, was cut; a file of lone CRs or LFs ends its lines as it may.
TEST(TextFileLines, ATextCutInsideALineOrBetweenCrAndLfStopsInsideALine)
{
    struct Fall {
        const char* text;
        bool gekuerzt;
    } faelle[] = {
        {"", false},           {"a\r\n", false},      {"a\r\nb\r\n", false}, {"a\nb\n", false}, {"a\rb\r", false},
        {"a\r\nb", true},     {"a\r\nb\r", true},    {"a\r\n\r", true},     {"a", true},        {"a\nb", true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(core::StopsInsideLine(f.text), f.gekuerzt) << f.text;
        EXPECT_EQ(core::TextReader::FromText(f.text).endsInsideLine(), f.gekuerzt) << f.text;
    }
}

class TextFileTest : public vxtest::ProgramFolderTest {};

TEST_F(TextFileTest, FilesAreDecodedFromWindows1252OrUtf8WithMark)
{
    writeFile("ansi.txt", "Gr\xFC\xDF" "e,\x80\r\n");
    writeFile("utf8.txt", "\xEF\xBB\xBFGrüße,€\r\n");
    for (const char* name : {"ANSI.TXT", "utf8.txt"}) {
        core::TextReader r(name);
        ASSERT_TRUE(r.ok()) << name;
        EXPECT_EQ(r.field(), "Grüße");
        EXPECT_EQ(r.field(), "€");
        EXPECT_TRUE(r.eof());
    }
    core::TextReader missing("fehlt.txt");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.line(), std::nullopt);
    EXPECT_TRUE(core::ReadLines("fehlt.txt").empty());
}

TEST_F(TextFileTest, WriterWritesWindows1252WithCrLfOnlyOnCommit)
{
    core::TextWriter w("Liste.txt");
    w.line("Grüße");
    w.put(core::TextWriter::Quoted("a, b"));
    w.put(",");
    w.line("€");
    w.line("");
    EXPECT_EQ(readFile("Liste.txt"), "");  // nothing before commit
    w.commit();
    EXPECT_EQ(readFile("Liste.txt"), "Gr\xFC\xDF" "e\r\n\"a, b\",\x80\r\n\r\n");
}

TEST_F(TextFileTest, ReplacingAndAppendingWriters)
{
    writeFile("log.txt", "alt\r\n");
    core::TextWriter a("LOG.TXT", true);
    a.line("eins");
    a.commit();
    a.line("zwei");
    a.commit();
    EXPECT_EQ(readFile("log.txt"), "alt\r\neins\r\nzwei\r\n");

    core::TextWriter r("log.txt");
    r.line("neu");
    r.commit();
    r.line("mehr");
    r.commit();
    EXPECT_EQ(readFile("log.txt"), "neu\r\nmehr\r\n");
}

TEST_F(TextFileTest, LinesRoundTripAndWriteErrorsAreRaised)
{
    const Texts lines{"erste", "", "Öl, \"zwei\"", "letzte"};
    core::WriteLines("datei.txt", lines);
    EXPECT_EQ(core::ReadLines("DATEI.TXT"), lines);
    try {
        core::WriteLines("Fehlt/datei.txt", lines);
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

}  // namespace

TEST(TextFile, SetupWriteForms)
{
    struct Fall {
        std::string ist, soll;
    };
    const Fall faelle[] = {
        {core::form::N(0), " 0 "},        {core::form::N(-3), "-3 "},
        {core::form::N(32767), " 32767 "}, {core::form::F(0.5f), " .5 "},
        {core::form::K(0.5f), " .5"},      {core::form::K(-0.25f), "-.25"},
        {core::form::F(1e-5f), " 1E-05 "}, {core::form::K(int16_t{-1}), "-1"},
        {core::form::K(65280), " 65280"},  {core::form::K(12345678.0f), " 1.234568E+07"},
        {core::form::T("DAX  "), "DAX  "}, {core::form::Q("a,b"), "\"a,b\""},
        {core::form::Q(""), "\"\""},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.ist, f.soll);
}

namespace {

// What a reader reading through its account sees of a damaged file: every value on its own
// (a bad one counted, the next in place), the line of the first, and a cut or short file.
// A float the program wrote as its bits comes back exactly, whatever its pattern; any other form
// is no such value and is left to the number guard.
TEST(TextFileAccount, FloatBitsAreReadOnlyInTheirExactForm)
{
    const struct {
        const char* text;
        bool form;
        uint32_t bits;
    } faelle[] = {
        {"&H3F800000", true, 0x3F800000u}, {"&h7fc12345", true, 0x7FC12345u}, {"&H7F800000", true, 0x7F800000u},
        {"&H3F80000", false, 0},           {"&H3F8000000", false, 0},         {"&H3F80000G", false, 0},
        {"3F800000", false, 0},            {"&O17777777", false, 0},          {"", false, 0},
    };
    for (const auto& f : faelle) {
        const auto b = core::Lesebericht::Bits(f.text);
        ASSERT_EQ(b.has_value(), f.form) << f.text;
        if (!b) continue;
        uint32_t bits = 0;
        std::memcpy(&bits, &*b, 4);
        EXPECT_EQ(bits, f.bits) << f.text;
    }
}

// A range wider than the variable it is read into: what the variable cannot hold is refused and
// counted like any value outside the range, and the variable keeps its value.
TEST_F(TextFileTest, AReadersAccountRefusesWhatTheVariablesTypeCannotHoldWhateverRangeTheCallerNames)
{
    using core::Lesebericht;
    writeFile("breit.dat", " 1e34 \r\n 40000 \r\n 3e9 \r\n 1e300 \r\n 7 \r\n");
    Lesebericht l("breit.dat", Lesebericht::Einteilung::Zeilen);
    int32_t a = 5;
    int16_t b = 6;
    int32_t c = 8;
    float d = 1;
    int16_t e = 0;
    EXPECT_TRUE(l.Zahl(a, core::zahlbereich::Single));
    EXPECT_FALSE(l.Genommen());
    EXPECT_TRUE(l.Zahl(b, core::zahlbereich::Int32));
    EXPECT_FALSE(l.Genommen());
    EXPECT_TRUE(l.Zahl(c, core::zahlbereich::Double));
    EXPECT_FALSE(l.Genommen());
    EXPECT_TRUE(l.Zahl(d, core::zahlbereich::Double));
    EXPECT_FALSE(l.Genommen());
    EXPECT_TRUE(l.Zahl(e, core::zahlbereich::Double));
    EXPECT_TRUE(l.Genommen());
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(c, 8);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(e, 7);
    EXPECT_EQ(l.Befund(), "Zeile 1: 1e34 ist zu groß (höchstens 2147483647) (und 3 weitere Zeilen)");
}

TEST_F(TextFileTest, AReadersAccountCountsWhatItCannotTakeAndMovesNothing)
{
    using core::Lesebericht;
    writeFile("werte.dat", " 12 \r\n 1e39 \r\nab\x01c\r\n 3,5 \r\n-7 \r\n");
    Lesebericht zeilen("werte.dat", Lesebericht::Einteilung::Zeilen);
    int16_t a = 0, b = 9, d = 0, e = 0;
    std::string c = "vorher";
    EXPECT_TRUE(zeilen.Zahl(a, core::zahlbereich::Int16));
    EXPECT_TRUE(zeilen.Genommen());
    EXPECT_TRUE(zeilen.Zahl(b, core::zahlbereich::Int16));
    EXPECT_FALSE(zeilen.Genommen());
    EXPECT_TRUE(zeilen.Text(c));
    EXPECT_FALSE(zeilen.Genommen());
    // One value a line: the comma cannot push the last value on, and as the program writes its
    // numbers with a decimal point, "3,5" is damage of its line, not a 3.
    EXPECT_TRUE(zeilen.Zahl(d, core::zahlbereich::Int16));
    EXPECT_FALSE(zeilen.Genommen());
    EXPECT_TRUE(zeilen.Zahl(e, core::zahlbereich::Int16));
    EXPECT_FALSE(zeilen.Zahl(e, core::zahlbereich::Int16));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c, "vorher");
    EXPECT_EQ(d, 0);
    EXPECT_EQ(e, -7);
    EXPECT_TRUE(zeilen.Beschaedigt());
    EXPECT_EQ(zeilen.Befund(), "Zeile 2: 1e39 ist zu groß (höchstens 32767) (und 2 weitere Zeilen)");

    // A file that stops inside a line was cut; one that stops at a line's end only when its
    // reader finds its content incomplete.
    writeFile("kurz.dat", " 1 \r\n 2");
    Lesebericht kurz("kurz.dat");
    while (kurz.Zahl(a, core::zahlbereich::Int16)) {
    }
    EXPECT_EQ(a, 2);
    EXPECT_EQ(kurz.Befund(), "ihre letzte Zeile ist unvollständig (gekürzt)");
    writeFile("kurz.dat", " 1 \r\n");
    Lesebericht ganz("kurz.dat");
    while (ganz.Zahl(a, core::zahlbereich::Int16)) {
    }
    EXPECT_FALSE(ganz.Beschaedigt());
    ganz.Vorzeitig();
    EXPECT_EQ(ganz.Befund(), "sie endet nach Zeile 1 vor dem Ende ihres Inhalts");
    // A missing file has nothing to report.
    Lesebericht fehlt("fehlt.dat");
    fehlt.Vorzeitig();
    EXPECT_FALSE(fehlt.Beschaedigt());
}

// The program writes every number it stores: an emptied number line or field is damage of its
// line (named, the value in force kept), in both divisions of a file; only the empty rest of a
// file cut inside its last line is the cut and named as such.
TEST_F(TextFileTest, AnEmptiedNumberIsDamageAndKeepsTheValueInForce)
{
    using core::Lesebericht;
    struct Fall {
        const char* text;
        Lesebericht::Einteilung einteilung;
        std::vector<int32_t> werte;  // after reading into 5, 6, 7, ...
        const char* befund;
    };
    const Fall faelle[] = {
        {" 1 \r\n\r\n 3 \r\n", Lesebericht::Einteilung::Zeilen, {1, 6, 3}, "Zeile 2: eine Zahl fehlt (das Feld ist leer)"},
        {" 1 \r\n  \t \r\n 3 \r\n", Lesebericht::Einteilung::Zeilen, {1, 6, 3}, "Zeile 2: eine Zahl fehlt (das Feld ist leer)"},
        {" 1, , 3\r\n", Lesebericht::Einteilung::Felder, {1, 6, 3}, "Zeile 1: eine Zahl fehlt (das Feld ist leer)"},
        {" 1,\r\n 2\r\n", Lesebericht::Einteilung::Felder, {1, 6, 2}, "Zeile 1: eine Zahl fehlt (das Feld ist leer)"},
        {" 1, 2, ", Lesebericht::Einteilung::Felder, {1, 2, 7}, "ihre letzte Zeile ist unvollständig (gekürzt)"},
        {" 1\r\n 2\r\n ", Lesebericht::Einteilung::Zeilen, {1, 2, 7}, "ihre letzte Zeile ist unvollständig (gekürzt)"},
    };
    for (const Fall& f : faelle) {
        writeFile("werte.dat", f.text);
        Lesebericht l("werte.dat", f.einteilung);
        std::vector<int32_t> werte;
        for (int32_t w = 5 + static_cast<int32_t>(werte.size()); l.Zahl(w, core::zahlbereich::Int32);
             w = 5 + static_cast<int32_t>(werte.size()))
            werte.push_back(w);
        EXPECT_EQ(werte, f.werte) << f.text;
        EXPECT_TRUE(l.Beschaedigt()) << f.text;
        EXPECT_EQ(l.Befund(), f.befund) << f.text;
    }
}

// A number read through the plain reader of an account counts in the account, as one of its
// own values does; a copy of the reader belongs to no account.
TEST_F(TextFileTest, TheReaderOfAnAccountReportsItsNumbersToIt)
{
    writeFile("werte.dat", " 3\r\n 1.5\r\n 1e400\r\n-2\x01\r\n 4\r\n");
    core::Lesebericht l("werte.dat");
    core::TextReader kopie = l.Leser();
    std::vector<double> werte;
    while (auto n = l.Leser().number()) werte.push_back(*n);
    EXPECT_EQ(werte, (std::vector<double>{3, 1.5, 0, 0, 4}));
    EXPECT_TRUE(l.Beschaedigt());
    EXPECT_FALSE(l.NichtsGenommen());
    EXPECT_EQ(l.Befund(), "Zeile 3: 1e400 ist zu groß (höchstens 1.79769313486232E+308) (und 1 weitere Zeile)");
    EXPECT_EQ(l.Leser().refusedNumbers(), 0u);
    while (kopie.number()) {
    }
    EXPECT_EQ(kopie.refusedNumbers(), 2u);

    writeFile("leer.dat", "x\r\n");
    core::Lesebericht nichts("leer.dat");
    EXPECT_EQ(nichts.Leser().number(), 0.0);
    EXPECT_TRUE(nichts.NichtsGenommen());
}

// The account counts lines, not values, in its text; and a reader with its format's bound reads a
// file of that length whatever bound the start sets, and refuses a longer one.
TEST_F(TextFileTest, AnAccountCountsBadLinesAndHoldsItsFormatsBound)
{
    writeFile("werte.dat", " 1, 2\r\nx, y, z\r\n 3\r\nw\r\n");
    core::Lesebericht l("werte.dat");
    int32_t v = 0;
    while (l.Zahl(v, core::zahlbereich::Int32)) {
    }
    EXPECT_EQ(l.Befund(), "Zeile 2: x ist keine Zahl (und 1 weitere Zeile)");

    const std::string lang(3000, 'a');
    writeFile("lang.dat", lang);
    {
        const core::fs::ReadLimit start(100, [](const std::string&, int64_t) {});
        core::Lesebericht gross("lang.dat", 3000);
        EXPECT_TRUE(gross.Leser().ok());
        EXPECT_EQ(gross.Leser().line(), lang);
        core::Lesebericht zuGross("lang.dat", 2999);
        EXPECT_FALSE(zuGross.Leser().ok());
        EXPECT_TRUE(zuGross.Leser().tooLarge());
    }
}

// The notice of a damaged file: once a run, naming the file; a file of which nothing could be
// taken is kept aside.
TEST_F(TextFileTest, ADamagedFileIsNamedOnceAndOneWithNothingToTakeIsKeptAside)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::ResetDateiMeldungen();
    writeFile("teil.dat", " 1 \r\nx\r\n");
    for (int runde = 0; runde < 2; ++runde) {
        core::Lesebericht l("teil.dat");
        int32_t v = 0;
        while (l.Zahl(v, core::zahlbereich::Int32)) {
        }
        EXPECT_TRUE(tix::LeseberichtMelden(l, "Teile", tix::LeseFolge::WerteErsetzt));
    }
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die Datei teil.dat (Teile) ist beschädigt: Zeile 2: x ist keine Zahl. Werte, die nicht gelesen "
                           "werden können, behalten ihre Vorgaben. Die Datei ist, wie sie war, als "
                           "teil.dat.verworfen aufbewahrt.");
    EXPECT_TRUE(std::filesystem::exists(folder() + "teil.dat"));
    EXPECT_EQ(readFile("teil.dat.verworfen"), " 1 \r\nx\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder() + "teil.dat.verworfen.2")) << "copied once a run";

    writeFile("fremd.dat", "\x01\x02\r\nabc\r\n");
    core::Lesebericht l("fremd.dat");
    int32_t v = 0;
    while (l.Zahl(v, core::zahlbereich::Int32)) {
    }
    EXPECT_TRUE(tix::LeseberichtMelden(l, "", tix::LeseFolge::WerteErsetzt));
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_NE(hinweise[1].find("Sie wird nicht gelesen; sie ist als fremd.dat.verworfen aufbewahrt."), std::string::npos) << hinweise[1];
    EXPECT_FALSE(std::filesystem::exists(folder() + "fremd.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "fremd.dat.verworfen"));
    tix::SetHinweisHook({});
    tix::ResetDateiMeldungen();
}

}  // namespace
