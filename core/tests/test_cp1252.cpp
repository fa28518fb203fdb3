/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, the decoding of
 * file text and the mapping of letter case. One test runs through all 256 bytes, the others pin
 * single characters and the question mark that stands in for whatever has no byte.
 */
#include "core/runtime/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        // Built with a count, so that byte 0 is a text of length 1; as a C string it would be
        // empty.
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(core::Utf8ToCp1252(core::Cp1252ToUtf8(byte)), byte) << "byte " << b;
    }
}

TEST(Cp1252, HighBytesDecodeToTheirCharacters)
{
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x80", "€"},
        {"\x81", "\xC2\x81"},       // unassigned: the C1 control of the same number
        {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\x84\x93\x94", "„“”"},
        {"\x8A\x9A\x9F", "ŠšŸ"},
        {"\x96\x97\x99", "–—™"},
        {"\xA0", "\xC2\xA0"},
        {"Gr\xFC\xDF" "e \xC4\xD6\xDC", "Grüße ÄÖÜ"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::Cp1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(core::Utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(Cp1252, CharactersWithoutAByteAndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(core::Utf8ToCp1252("a中b"), "a?b");
    EXPECT_EQ(core::Utf8ToCp1252("😀"), "?");
    EXPECT_EQ(core::Utf8ToCp1252("\xC2\x80"), "?");  // U+0080: no byte decodes to it
    EXPECT_EQ(core::Utf8ToCp1252("x\xFFy"), "x?y");
    EXPECT_EQ(core::Utf8ToCp1252("\x80"), "?");        // stray continuation byte
    EXPECT_EQ(core::Utf8ToCp1252("ab\xC3"), "ab?");    // cut short
    EXPECT_EQ(core::Utf8ToCp1252("\xC0\xAF"), "??");   // overlong "/"
    EXPECT_EQ(core::Utf8ToCp1252("\xED\xA0\x80"), "???");  // surrogate
    EXPECT_EQ(core::Utf8ToCp1252("\xC3z"), "?z");
}

TEST(Cp1252, FileTextWithByteOrderMarkIsUtf8)
{
    EXPECT_EQ(core::DecodeFileText("\xEF\xBB\xBFGrüße"), "Grüße");
    EXPECT_EQ(core::DecodeFileText("Gr\xFC\xDF" "e"), "Grüße");
    // Two bytes are no complete mark, so they are read as Windows-1252.
    EXPECT_EQ(core::DecodeFileText("\xEF\xBB"), "ï»");
    EXPECT_EQ(core::DecodeFileText(""), "");
}

TEST(Cp1252, UpperAndLowerCaseOfItsLetters)
{
    // ß and µ stay, as the code page has no capital for them.
    EXPECT_EQ(core::Cp1252Upper("straße äöü éñ šœžÿ ×÷ µ 1a"), "STRAßE ÄÖÜ ÉÑ ŠŒŽŸ ×÷ µ 1A");
    EXPECT_EQ(core::Cp1252Lower("STRAßE ÄÖÜ ÉÑ ŠŒŽŸ ×÷ 1A"), "straße äöü éñ šœžÿ ×÷ 1a");
    EXPECT_EQ(core::Cp1252Upper("\xFFz"), "\xFFZ");  // foreign bytes stay as they are
}

}  // namespace
