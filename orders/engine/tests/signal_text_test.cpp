/*
 * Checks the two parsers that turn semicolon-separated key=value text into records: ZerlegeSignal
 * fills a SignalwertSatz, ZerlegeSignalKurz a KurzbefehlSatz. Tables of texts with expected fields
 * cover number formats, rounding, repeated or unknown keys and the limit on parts. The failure
 * tests start from a filled record and require it unchanged after the throw.
 */
#include "orders/engine/signal_text.h"

#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tix::SignalwertSatz;

// Builds a text of exactly n parts: posten(3) gives O=L;X=2;X=3. The X parts change no field, so
// only their number matters.
std::string posten(int n)
{
    std::string text = "O=L";
    for (int i = 2; i <= n; ++i) text += ";X=" + std::to_string(i);
    return text;
}

TEST(SignalText, ZerlegeSignalReadsEachKeyWithoutRegardToCase)
{
    // Halves round to the even number, so V=2.5 gives 2 and V=3.5 gives 4. A comma ends the
    // number, so 1,5 gives 1.
    const struct {
        std::string text;
        std::string o;
        float l;
        uint8_t v, d;
        int32_t lnr;
        std::string t, q;
    } cases[] = {
        {"o=l;l=101.5", "l", 101.5f, 0, 0, 0, "", ""},
        {"L;L=100", "L", 100, 0, 0, 0, "", ""},
        {"O=S;L=1,5", "S", 1, 0, 0, 0, "", ""},
        {"O=S;L=1.5E2", "S", 150, 0, 0, 0, "", ""},
        {"O=XL;L=100;", "XL", 100, 0, 0, 0, "", ""},
        {"O=L;O=S", "S", 0, 0, 0, 0, "", ""},
        {"O=L;V=2.5", "L", 0, 2, 0, 0, "", ""},
        {"O=L;V=3.5", "L", 0, 4, 0, 0, "", ""},
        {"O=L;L= 1 0 1.5", "L", 101.5f, 0, 0, 0, "", ""},
        {"O=L;L=abc", "L", 0, 0, 0, 0, "", ""},
        {"", "", 0, 0, 0, 0, "", ""},
        {"O=XSM;LNR=7;T=12:00:05;Q=TR3;D=1;Y=9;=3", "XSM", 0, 0, 1, 7, "12:00:05", "TR3"},
        {"O=L;T=a=b", "L", 0, 0, 0, 0, "a=b", ""},
        {posten(30), "L", 0, 0, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SignalwertSatz w;
        // Old values go in first, so a text without O or L must reset them to empty and 0.
        w.O = "alt";
        w.L = 9;
        tix::ZerlegeSignal(c.text, w);
        EXPECT_EQ(w.O, c.o) << c.text;
        EXPECT_FLOAT_EQ(w.L, c.l) << c.text;
        EXPECT_EQ(w.V, c.v) << c.text;
        EXPECT_EQ(w.D, c.d) << c.text;
        EXPECT_EQ(w.LNR, c.lnr) << c.text;
        EXPECT_EQ(w.T, c.t) << c.text;
        EXPECT_EQ(w.Q, c.q) << c.text;
    }
}

TEST(SignalText, AFailedParseLeavesTheRecordAsItWas)
{
    // 30 parts still parse and 31 throw. The others leave the range of their field: 300 and -1 do
    // not fit uint8_t, 3000000000 exceeds 2147483647, and 1E300 exceeds float.
    const std::string cases[] = {posten(31), "O=L;V=300", "O=S;D=-1", "O=L;LNR=3000000000", "O=L;L=1E300"};
    for (const auto& text : cases) {
        SignalwertSatz w;
        w.O = "XL";
        w.L = 5;
        w.V = 1;
        EXPECT_THROW(tix::ZerlegeSignal(text, w), core::RuntimeError) << text;
        EXPECT_EQ(w.O, "XL") << text;
        EXPECT_FLOAT_EQ(w.L, 5) << text;
        EXPECT_EQ(w.V, 1) << text;
    }
}

TEST(SignalText, ZerlegeSignalKurzReadsTheOrderCommand)
{
    const struct {
        std::string text;
        int32_t o;
        uint8_t t;
        float l, a;
    } cases[] = {
        {"O=12;T=1;L=5432.5;A=0", 12, 1, 5432.5f, 0},
        {"o=12;t=2", 12, 2, 0, 0},
        {"12;T=2;Q=5", 0, 2, 0, 0},
        {"O=2.5;A=-2.5", 2, 0, 0, -2.5f},
    };
    for (const auto& c : cases) {
        tix::KurzbefehlSatz b;
        tix::ZerlegeSignalKurz(c.text, b);
        EXPECT_EQ(b.O, c.o) << c.text;
        EXPECT_EQ(b.T, c.t) << c.text;
        EXPECT_FLOAT_EQ(b.L, c.l) << c.text;
        EXPECT_FLOAT_EQ(b.A, c.a) << c.text;
    }
    // O=1 is valid and stands before the bad T=256, yet O must stay 4: nothing is stored until the
    // whole text is accepted.
    tix::KurzbefehlSatz b;
    b.O = 4;
    EXPECT_THROW(tix::ZerlegeSignalKurz("O=1;T=256", b), core::RuntimeError);
    EXPECT_EQ(b.O, 4);
}

}  // namespace
