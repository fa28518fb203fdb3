// The formula host of the tester as the tests and benchmarks drive the engine with it: 32-bit
// bar counts, 50 work rows, O1..OC, the usage text, recorded SET_, SETSTOP and PIVOT targets,
// RR by plain bars, its own range table and bar dates, blanks folded but kept after a "-".
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "formulas/formula_host.h"

namespace formulas {

class TesterHost : public FormelHost {
public:
    // bibliothek: the library's routine by name (raising 48 or 453 as the binding does).
    explicit TesterHost(std::function<void*(const char*)> bibliothek) : bibliothek_(std::move(bibliothek)) {}

    void* Routine(const char* name) override { return bibliothek_(name); }
    bool BreiteZaehler() const override { return true; }
    int16_t Kursfelder() const override { return Felder; }
    std::string Vorlauf(const std::string& formel) const override;
    void Hinweis(const std::string& text) override { Hinweise.push_back(text); }
    void Log(const std::string& text) override { LogZeilen.push_back(text); }
    float OParameter(int d) const override { return d >= 0 && d <= 12 ? O[d] : 0.0f; }
    void FeldGenutzt(int slot) override;
    void SetzeWert(const std::string& name, const float* reihe, int32_t n) override;
    void SetzeStop(const std::string& name, float p1, float p2, float p3, float p4) override;
    float LogWert(float x) const override;
    bool RRNachBalken() const override { return true; }
    float Bereich(int a, int b) override;
    std::string BarZeitText(int16_t fenster, int32_t b) override;
    double BarDatum(int16_t fenster, int32_t b) override;

    int16_t Felder = 50;
    std::array<float, 13> O{};              // O1..O9 at 1..9, O0 = OA at 10, OB 11, OC 12
    std::string Feldnutzung;                // "1" at the slot of every price field read
    std::function<std::string(double)> ZeitText;  // DDMMYYhhmmss of a date value
    std::vector<double> BarDaten;           // date of bar b at index b
    float LogBasis = 10.0f;
    std::array<std::array<float, 21>, 31> Bereiche{};

    std::vector<std::string> Hinweise, LogZeilen;
    struct Wert {
        std::string name;
        std::vector<float> reihe;
    };
    std::vector<Wert> GesetzteWerte;
    struct Stop {
        std::string name;
        float p[4];
    };
    std::vector<Stop> GesetzteStops;

private:
    std::function<void*(const char*)> bibliothek_;
};

}  // namespace formulas
