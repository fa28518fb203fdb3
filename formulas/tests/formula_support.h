// Hosts and a small run helper for the formula tests: the tester host over the built library,
// and a host with the main program's rules (16-bit counts, 10 rows, the chart's pre-pass).
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "core/testing/build_path.h"
#include "core/date_texts.h"
#include "core/indicator_library.h"
#include "core/text_helpers.h"
#include "formulas/formula_engine.h"
#include "formulas/testing/tester_host.h"

#ifndef VX_TEST_LIB_DIR
#error "VX_TEST_LIB_DIR must name the build's lib folder"
#endif

namespace ftest {

inline tix::Bibliothek& bibliothek4()
{
    static tix::Bibliothek b("libqvx4_32.so", vx::ImBuild(VX_TEST_LIB_DIR));
    return b;
}
inline tix::Bibliothek& bibliothek6()
{
    static tix::Bibliothek b("libqvx6_32.so", vx::ImBuild(VX_TEST_LIB_DIR));
    return b;
}

class Tester : public formulas::TesterHost {
public:
    Tester() : TesterHost([](const char* n) { return bibliothek4().Einsprung(n); })
    {
        ZeitText = [](double d) { return tix::ZeitStempel12(d); };
    }
};

// The main program's rules on the same data.
class Haupt : public Tester {
public:
    Haupt() { Felder = 10; }
    void* Routine(const char* name) override { return bibliothek6().Einsprung(name); }
    bool BreiteZaehler() const override { return false; }
    std::string Vorlauf(const std::string& f) const override { return tix::OhneDoppelBlank(f); }
    float OParameter(int) const override { return 0.0f; }
    bool RRNachBalken() const override { return false; }
    float LogWert(float x) const override { return FormelHost::LogWert(x); }
};

// Price series of a run: C H L V M (rows 1..5 of block A), bars 1..n.
struct Kurse {
    std::vector<float> C{}, H{}, L{}, V{}, M{};
};

inline std::vector<float> reihe(std::initializer_list<float> bars)
{
    std::vector<float> r{0.0f};
    r.insert(r.end(), bars);
    return r;
}

// Runs the formula over n bars and returns the target row (element 0 .. n). Block A holds
// the prices; block Z holds the extra rows; the target is row 1 of block I.
struct Lauf {
    formulas::ReihenSpeicher A, B, I, J, K, X, Y, Z;
    formulas::FormelAufruf aufruf;

    Lauf(const Kurse& k, int32_t n, const std::vector<std::vector<float>>& zusatz = {})
    {
        A.Dimensioniere(6, n + 2);
        B.Dimensioniere(6, n + 2);
        I.Dimensioniere(6, n + 2);
        J.Dimensioniere(6, n + 2);
        K.Dimensioniere(4, n + 2);
        X.Dimensioniere(8, n + 2);
        Y.Dimensioniere(10, n + 2);
        Z.Dimensioniere(static_cast<int>(zusatz.size()), n + 2);
        const std::vector<float>* rows[] = {&k.C, &k.H, &k.L, &k.V, &k.M};
        for (int r = 0; r < 5; ++r)
            for (size_t b = 0; b < rows[r]->size() && b < size_t(n) + 1; ++b) A[r + 1][b] = (*rows[r])[b];
        for (size_t z = 0; z < zusatz.size(); ++z)
            for (size_t b = 0; b < zusatz[z].size() && b < size_t(n) + 1; ++b) Z[int(z) + 1][b] = zusatz[z][b];
        aufruf.A = A;
        aufruf.B = B;
        aufruf.I = I;
        aufruf.zeileI = 1;
        aufruf.J = J;
        aufruf.K = K;
        aufruf.X = X;
        aufruf.Y = Y;
        aufruf.Z = Z;
        aufruf.anzahl = n;
    }

    std::vector<float> Rechne(formulas::FormelHost& host, const std::string& formel)
    {
        aufruf.formel = formel;
        formulas::FormelRechnen(host, aufruf);
        return std::vector<float>(I[1], I[1] + aufruf.anzahl + 1);
    }
};

}  // namespace ftest
