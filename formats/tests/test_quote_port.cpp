/*
 * Tests the text protocol of the quote port: messages lie between the bytes 1 and 2, and fields
 * are separated by semicolons. KursportEmpfang keeps an unfinished frame between calls, so several
 * tests feed one object step by step and check both the returned pieces and the buffered rest.
 */
#include "formats/quote_port.h"

#include <gtest/gtest.h>

namespace {

using formats::KursportEmpfang;
using formats::KursportStueck;
using Art = KursportStueck::Art;

// Keeps the text of complete messages and drops the pieces that report broken frames, so tests of
// those look at the list itself.
std::vector<std::string> nachrichten(const std::vector<KursportStueck>& st)
{
    std::vector<std::string> n;
    for (const auto& s : st)
        if (s.art == Art::Nachricht) n.push_back(s.text);
    return n;
}

TEST(QuotePort, FramesAndTable)
{
    EXPECT_EQ(formats::KursportRahmen("!;USER"), std::string("\x01!;USER\x02"));
    EXPECT_EQ(formats::KursportRahmen("!;HB", false), "!;HB");
    EXPECT_EQ(formats::KursportTabelle({}), "!;T;0");
    EXPECT_EQ(formats::KursportTabelle({"AAA", "BBB"}), "!;T;0;AAA;BBB");
}

TEST(QuotePort, FieldsFollowTheSplitRules)
{
    struct Fall {
        const char* text;
        std::vector<std::string> felder;
    } faelle[] = {
        {"!;T;0;AAA;BBB", {"!", "T", "0", "AAA", "BBB"}},
        {"a;;b", {"a", "", "b"}},
        {"a;b;", {"a", "b"}},  // no empty field after the last separator
        {";x", {"", "x"}},
        {"", {}},
    };
    for (const auto& f : faelle) {
        // The result counts fields from 1 and holds an empty entry 0, which is there even for
        // empty text. It is checked and then removed so that the table can list just the fields.
        auto ist = formats::KursportFelder(f.text);
        ASSERT_FALSE(ist.empty()) << f.text;
        EXPECT_EQ(ist[0], "");
        ist.erase(ist.begin());
        EXPECT_EQ(ist, f.felder) << f.text;
    }
    std::string lang;
    for (int i = 0; i < 1500; ++i) lang += "x;";
    // 1500 fields are cut to 1000, plus entry 0.
    EXPECT_EQ(formats::KursportFelder(lang).size(), 1001u);
}

TEST(QuotePort, ReceiveJoinsSplitFramesAndKeepsOrder)
{
    KursportEmpfang e;
    EXPECT_TRUE(nachrichten(e.Empfangen("xx\x01!;ID", false)).empty());
    // Text before the start byte is gone, but the start byte itself stays buffered with the half
    // message.
    EXPECT_EQ(e.Rest(), "\x01!;ID");
    // The leading byte 2 completes the frame of the previous call. The literals are split because
    // "\x01a" would be read as one hex escape.
    EXPECT_EQ(nachrichten(e.Empfangen("\x02\x01" "a\x02\x01" "b\x02\x01" "c", false)),
              (std::vector<std::string>{"!;ID", "a", "b"}));
    EXPECT_EQ(e.Rest(), "\x01" "c");
}

TEST(QuotePort, ReceiveReportsBrokenFrames)
{
    KursportEmpfang e;
    auto st = e.Empfangen("ohne\x02", false);
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].art, Art::OhneAnfang);
    // A second start byte abandons the open frame, reports it, and begins a new one that still
    // arrives.
    st = e.Empfangen("\x01" "a\x01" "b\x02", false);
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0].art, Art::OhneEnde);
    EXPECT_EQ(st[1].text, "b");
    // No end byte ever comes; the length limit must drop the buffer, or it would grow without
    // bound.
    st = e.Empfangen("\x01" + std::string(formats::kKursportMaxRahmen + 1, 'z'), false);
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].art, Art::ZuLang);
    EXPECT_TRUE(e.Rest().empty());
}

TEST(QuotePort, BareTextIsOneMessageWhereAsked)
{
    KursportEmpfang server;
    // With true, text without any frame bytes counts as one whole message and leaves nothing
    // buffered.
    EXPECT_EQ(nachrichten(server.Empfangen("kunde/NMD=0", true)), (std::vector<std::string>{"kunde/NMD=0"}));
    EXPECT_TRUE(server.Rest().empty());
    KursportEmpfang client;
    EXPECT_TRUE(nachrichten(client.Empfangen("kunde", false)).empty());
    KursportEmpfang ohne;
    // Without framing, a byte 1 is ordinary content and does not split the text.
    EXPECT_EQ(nachrichten(ohne.EmpfangenOhneRahmen("a\x01" "b")), (std::vector<std::string>{"a\x01" "b"}));
}

}  // namespace
