#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"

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
    EXPECT_EQ(r.number(), 0.0);
    EXPECT_EQ(r.number(), 0.0);
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.number(), std::nullopt);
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
