// Two operators in a row where the second reads the first's result (one pass over the bars):
// the same bytes as the two operators one after the other, written out here bar by bar with
// the library's arithmetic. The prices carry NaN, infinities, signed zeros, tiny values and
// values whose sums and products overflow; the bar counts end inside, at and past the blocks
// the engine works in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/evaluators.h"
#include "formulas/tests/formula_support.h"

// Named: the test files share merged units, and their anonymous namespaces with them.
namespace operator_ketten {

using Reihe = std::vector<float>;

float endlich(float x) { return std::isfinite(x) ? x : 0.0f; }
float plus(float a, float b) { return float(double(a) + double(b)); }
float minus(float a, float b) { return float(double(a) - double(b)); }
float mal(float a, float b) { return float(double(a) * double(b)); }
float teil(float a, float b) { return b == 0.0f ? 0.0f : float(double(a) / double(b)); }
float wahr(bool b) { return b ? -1.0f : 0.0f; }
// Toward zero; outside the 64-bit range and NaN the processor's "integer indefinite".
int64_t ganz(float x)
{
    if (!(x > -9223372036854775808.0f && x < 9223372036854775808.0f)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}
// A constant as the engine reads it from the formula text.
float zahl(const char* text) { return formulas::Einzel(core::Val(text)); }

// Element i of the C, H, L and X1 rows (the chart's element erster + bar - 1).
struct Bar {
    float c, h, l, x;
};

struct Fall {
    const char* formel;
    std::function<float(const Bar&)> bar;
};

const std::vector<Fall>& faelle()
{
    static const float ueberlauf = zahl("1E37"), klein = zahl("0.000000000931322574615478515625"),
                       gross = zahl("1.7014118346046923E38"), fast = zahl("0.99");
    static const std::vector<Fall> f = {
        {"(H+L)/2", [](const Bar& b) { return endlich(teil(endlich(plus(b.h, b.l)), 2)); }},
        {"(H-L)/3", [](const Bar& b) { return endlich(teil(endlich(minus(b.h, b.l)), 3)); }},
        {"(H*L)/0", [](const Bar& b) { return endlich(teil(endlich(mal(b.h, b.l)), 0)); }},
        {"2/(H-L)", [](const Bar& b) { return endlich(teil(2, endlich(minus(b.h, b.l)))); }},
        {"(H/0.5)/4", [](const Bar& b) { return endlich(teil(endlich(teil(b.h, 0.5f)), 4)); }},
        // Powers of two: 2^-30, where the quotient of the largest prices overflows, and 2^127.
        {"(H+L)/0.000000000931322574615478515625",
         [](const Bar& b) { return endlich(teil(endlich(plus(b.h, b.l)), klein)); }},
        {"(H+L)/1.7014118346046923E38", [](const Bar& b) { return endlich(teil(endlich(plus(b.h, b.l)), gross)); }},
        // The first result overflows: it counts as 0 before the second operator reads it.
        {"(H*1E37)-L", [](const Bar& b) { return endlich(minus(endlich(mal(b.h, ueberlauf)), b.l)); }},
        {"C>(H*0.99)", [](const Bar& b) { return wahr(b.c > endlich(mal(b.h, fast))); }},
        {"(C>H)*3", [](const Bar& b) { return endlich(mal(wahr(b.c > b.h), 3)); }},
        {"(H+L)>200", [](const Bar& b) { return wahr(endlich(plus(b.h, b.l)) > 200); }},
        {"(C AND H)+L", [](const Bar& b) {
             return endlich(plus(float(ganz(b.c) & ganz(b.h)), b.l));
         }},
        {"(H+L)/X1", [](const Bar& b) { return endlich(teil(endlich(plus(b.h, b.l)), b.x)); }},
        // A date word between the two takes rows of its own (without bar times the day is 0).
        {"(H+L)*TAG", [](const Bar& b) { return endlich(mal(endlich(plus(b.h, b.l)), 0.0f)); }},
        // The second comparison reads the first one's row beside its own result.
        {"(H>L)=(C>L)", [](const Bar& b) { return wahr(wahr(b.h > b.l) == wahr(b.c > b.l)); }},
    };
    return f;
}

// Prices around 100 with special values at random bars; X1 with zeros of both signs.
struct Daten {
    Reihe C, H, L, X;
    explicit Daten(int n)
    {
        std::mt19937 z(60);
        std::uniform_real_distribution<float> preis(50.0f, 150.0f);
        const float besondere[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(), 0.0f, -0.0f, 1e-45f, 3e38f, -3e38f,
                                   100.0f, 4.0f};
        auto reihe = [&](int art) {
            Reihe r(static_cast<size_t>(n) + 3, 0.0f);
            for (int i = 0; i <= n; ++i) r[i] = z() % 8 == 0 ? besondere[(z() + art) % 10] : preis(z);
            return r;
        };
        C = reihe(0), H = reihe(1), L = reihe(2), X = reihe(3);
        for (int i = 0; i <= n; ++i)
            if (z() % 5 == 0) X[i] = z() % 2 ? 0.0f : -0.0f;
    }
};

class OperatorKetten : public ::testing::TestWithParam<int> {};

TEST_P(OperatorKetten, ChainedOperatorsGiveTheBytesOfOneAfterTheOther)
{
    const int n = GetParam();
    const Daten d(n);
    ftest::Tester tester;
    ftest::Haupt haupt;
    // From element 1 the rows are read where they stand; from element 0 they are copied into
    // work rows, which the tokens between two operators may take again.
    for (int erster : {1, 0}) {
        ftest::Lauf lauf(ftest::Kurse{d.C, d.H, d.L, {}, {}}, n);
        lauf.aufruf.erster = erster;
        // The rows as read from element erster on; element 0 of A's rows is part of the data.
        for (int b = 0; b <= n; ++b) lauf.A[1][b] = d.C[b], lauf.A[2][b] = d.H[b], lauf.A[3][b] = d.L[b];
        for (int b = 0; b <= n; ++b) lauf.X[1][b] = d.X[b];
        for (formulas::FormelHost* host : std::initializer_list<formulas::FormelHost*>{&tester, &haupt}) {
            for (const Fall& f : faelle()) {
                const Reihe r = lauf.Rechne(*host, f.formel);
                for (int i = 1; i <= n; ++i) {
                    const int e = erster + i - 1;
                    const float soll = f.bar(Bar{d.C[e], d.H[e], d.L[e], d.X[e]});
                    ASSERT_EQ(std::memcmp(&r[i], &soll, 4), 0)
                        << f.formel << " from element " << erster << ", bar " << i << " of " << n << ": " << r[i]
                        << " instead of " << soll << (host == &tester ? " (tester)" : " (main program)");
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Balken, OperatorKetten, ::testing::Values(1, 1023, 1024, 1025, 2500));

}  // namespace operator_ketten
