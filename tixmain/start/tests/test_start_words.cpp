/*
 * Checks the choice of the quote feed and the word helpers against fixed tables, with neither a
 * disk nor a dialog. A case gives a command line, the files that exist and the answer to the
 * question; two lambdas hand these to WaehleDatenquelle. The result is compared with the expected
 * feed, question and demo flag, and the helpers are called directly.
 */
#include "tixmain/start/start_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace tix;

struct FeedCase {
    const char* line;
    std::set<std::string> files;
    bool answerYes;
    int16_t kind;
    bool asked;
};

TEST(StartWords, FeedKindFromMarkersAnswerAndWords)
{
    const FeedCase cases[] = {
        {"", {}, false, feed::Bis, false},
        {"BTRANS TENFORE", {}, false, feed::BisTrans, false},  // BTRANS is tested after TENFORE
        {"tenfore", {}, false, feed::Tenfore, false},          // feed words in any case
        {"satquote lorbane", {}, false, feed::Eigen, false},
        {"KZRW", {}, false, feed::Eigen, false},
        {"NOBISX", {}, false, feed::Bis, false},  // BIS also inside a longer word
        {"", {"qvcoll32.exe"}, false, feed::Tenfore, false},
        {"", {"qvcoll32.exe", "qvdaten.exe"}, false, feed::Eigen, false},  // last marker present wins
        {"", {"qvsatquo.exe", "qvbtrans.exe"}, false, feed::BisTrans, false},
        {"", {"lorodertrans.dat", "qvcoll32.exe"}, true, feed::BisTrans, true},  // markers not looked at
        {"", {"lorodertrans.dat"}, false, feed::Eigen, true},
        {"TENFORE", {"lorodertrans.dat"}, true, feed::Tenfore, true},  // the word overrides the answer
        {"BTRANS", {"qvsatdemo.dat"}, false, feed::SatQuote, false},   // the demo file overrides all
        {"BIS", {"qvdaten.exe"}, false, feed::Bis, false},
    };
    for (const FeedCase& c : cases) {
        bool asked = false;
        const FeedWahl w = WaehleDatenquelle(
            c.line, [&](const std::string& f) { return c.files.count(f) > 0; },
            [&] {
                // Set only when the question is really put, so a needless question fails the case
                // although the feed comes out right.
                asked = true;
                return c.answerYes;
            });
        EXPECT_EQ(w.datenquelle, c.kind) << "line '" << c.line << "'";
        EXPECT_EQ(asked, c.asked) << "line '" << c.line << "'";
        // The demo flag hangs on the file alone and not on the words in the line.
        EXPECT_EQ(w.satquoteDemo, c.files.count("qvsatdemo.dat") > 0);
    }
}

TEST(StartWords, WordsThatMatchInUpperCaseOrAsTheWholeLine)
{
    EXPECT_TRUE(HatDemo("DEMO 3"));
    EXPECT_FALSE(HatDemo("demo"));  // upper case only
    EXPECT_TRUE(HatXX("TENFORE XX"));
    EXPECT_FALSE(HatXX("xx"));
    EXPECT_TRUE(HatHaplProt("haplprot"));
    EXPECT_TRUE(IstNoError("NOERROR"));
    EXPECT_FALSE(IstNoError("NOERROR DEMO"));  // must be the whole line
    // MAXERROR satisfies both helpers while NOERROR satisfies one, so a caller that must tell them
    // apart has to ask IstMaxError.
    EXPECT_TRUE(IstNoError("MAXERROR"));
    EXPECT_TRUE(IstMaxError("MAXERROR"));
    EXPECT_FALSE(IstMaxError("NOERROR"));
}


}  // namespace
