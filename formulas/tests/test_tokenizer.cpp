/*
 * Checks how a formula text becomes a chain of postfix tokens. A table of formulas runs through
 * FormelZerlegen, and each chain is compared after tokens() has evened out its blanks. Single
 * tests cover what that comparison hides or leaves out: exact blanks, the rewritten formula text,
 * the size limit, taking tokens off a chain, and repeated calls through the cache.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formulas/formula_tokenizer.h"

namespace {

using formulas::FormelZerlegen;

// The tokens of a Formelkette, read as the executor reads them (empty tokens skipped).
std::string tokens(const std::string& kette)
{
    // Stream extraction skips runs of blanks, so a chain like "A  0 B" comes out as "A 0 B".
    std::istringstream in(kette);
    std::string t, r;
    while (in >> t) r += (r.empty() ? "" : " ") + t;
    return r;
}

struct Fall {
    const char* formel;
    const char* kette;
};

class Zerlegen : public ::testing::TestWithParam<Fall> {};

TEST_P(Zerlegen, GivesThePostfixTokens)
{
    // FormelZerlegen rewrites the text it is given, so the parameter is copied into a string
    // first.
    std::string formel = GetParam().formel, kette;
    ASSERT_TRUE(FormelZerlegen(formel, kette));
    EXPECT_EQ(tokens(kette), GetParam().kette) << "raw: [" << kette << "]";
}

// With A=1, B=2, C=3 the chain A B +() C *() gives 3*3 = 9, not 7. Blanks matter too: MOV(C,-5,0)
// gets a 0 before the 5, MOV(C, -5, 0) does not.
INSTANTIATE_TEST_SUITE_P(
    Sprache, Zerlegen,
    ::testing::Values(
        // No precedence: every operator takes the one operand after it.
        Fall{"A+B*C", "A B +() C *()"}, Fall{"A*(B+C)", "A B C +() *()"},
        Fall{"MOV(C,20,0)", "C 20 0 MOV()"}, Fall{"C>MOV(C,20,0)", "C C 20 0 MOV() >()"},
        Fall{"C>HHV(H,10)", "C H 10 HHV() >()"}, Fall{"mov(c,20,0)-mov(c,50,0)", "C 20 0 MOV() C 50 0 MOV() -()"},
        Fall{"IF(CROSSUP(MOV(C,5,0),MOV(C,20,0),1),C,0)", "C 5 0 MOV() C 20 0 MOV() 1 CROSSUP() C 0 IF()"},
        Fall{"1-MACD(C,12,26,9)", "1 C 12 26 9 MACD() -()"},
        // Unary minus.
        Fall{"-C", "0 C -()"}, Fall{"A*-B", "A 0 B -() *()"}, Fall{"-(A+B)", "0 A B +() -()"},
        Fall{"-MOV(C,5,0)", "0 C 5 0 MOV() -()"}, Fall{"A * -B", "A 0 B -() *()"}, Fall{"C > -1", "C 0 1 -() >()"},
        Fall{"MOV(C,-5,0)", "C 0 5 -() 0 MOV()"}, Fall{"MOV(C, -5, 0)", "C 5 -() 0 MOV()"},
        Fall{"--5", "0 -() 5 -()"},
        // Word operators only as separate words.
        Fall{"NOT A", "A NOT()"}, Fall{"A % B", "A B %()"}, Fall{"A%B", "A%B"},
        Fall{"A AND NOT B", "A NOT() AND() B"}, Fall{"A AND NOT(B)", "A B NOT() AND()"},
        Fall{"A AND (NOT B)", "A B NOT() AND()"}, Fall{"A XOR -B", "A -() XOR() B"},
        Fall{"A OR-B", "A -() OR() B"}, Fall{"A AND -B", "A 0 B -() AND()"}, Fall{"A AND-B", "A -() AND() B"},
        Fall{"A>1 AND B>2", "A 1 >() B AND() 2 >()"},
        // Blanks, doubled comparisons, operators at the end, comments, unbalanced groups.
        Fall{"MOV (C,20,0)", "MOV C 20 0"}, Fall{"MOV(C, 20, 0)", "C 20 0 MOV()"}, Fall{"A<>B", "A B <>()"},
        Fall{"A >= B", "A B >=()"}, Fall{"A=<B", "A =< B"}, Fall{"A==B", "A == B"}, Fall{"A+", "A +"},
        Fall{"C 'Schluss", "C"}, Fall{"'nur Kommentar", ""}, Fall{"MOV(C,20", "MOV( C 20"},
        Fall{"C)", "C)"}));

TEST(Zerlegen, KeepsTheSecondBlankOfANegatedOperandAndMarksUnaryMinus)
{
    std::string formel = "a*-b 'x", kette;
    ASSERT_TRUE(FormelZerlegen(formel, kette));
    // The text comes back in capitals, with ~ for the unary minus and without the comment; the
    // blank before the apostrophe stays.
    EXPECT_EQ(formel, "A*~B ");
    EXPECT_EQ(kette, "A  0 B -() *()");
}

TEST(Zerlegen, RejectsMoreThanAThousandInfixTokens)
{
    std::string tausend;
    for (int i = 0; i < 1000; ++i) tausend += i ? " C" : "C";
    std::string f = tausend, kette;
    EXPECT_TRUE(FormelZerlegen(f, kette));
    f = tausend + " C";
    EXPECT_FALSE(FormelZerlegen(f, kette));
    EXPECT_TRUE(kette.empty());
    // The wrapping of operators counts too: 500 operands with 500 operators reach 1500 slots.
    std::string summe = "C";
    // This makes 500 operands and 499 plus signs, 999 in plain count, so the refusal comes from
    // the wrapping.
    for (int i = 0; i < 499; ++i) summe += "+C";
    f = summe;
    EXPECT_FALSE(FormelZerlegen(f, kette));
}

TEST(Zerlegen, NextTokenSplitsAtTheFirstBlank)
{
    std::string rest = " 0 C", t;
    // The blank stands first, so the token before it is empty; the next call takes "0", and the
    // last takes "C", which no blank follows.
    formulas::NaechstesToken(rest, t);
    EXPECT_EQ(t, "");
    EXPECT_EQ(rest, "0 C");
    formulas::NaechstesToken(rest, t);
    formulas::NaechstesToken(rest, t);
    EXPECT_EQ(t, "C");
    EXPECT_EQ(rest, "");
}

TEST(Zerlegen, TheCacheGivesTheSameChainAndRejection)
{
    // Starts from an empty cache, so the first call of each pair has to work out its result and
    // the second can be answered from the store.
    formulas::FormelketteCacheLeeren();
    std::string a, b;
    EXPECT_TRUE(formulas::Formelkette("MOV(C,20,0)-MOV(C,50,0)", a));
    EXPECT_TRUE(formulas::Formelkette("MOV(C,20,0)-MOV(C,50,0)", b));
    EXPECT_EQ(a, b);
    std::string lang = "C";
    for (int i = 0; i < 1000; ++i) lang += " C";
    EXPECT_FALSE(formulas::Formelkette(lang, a));
    EXPECT_FALSE(formulas::Formelkette(lang, a));
}

}  // namespace
