// The tester's host of the shared formula engine: 32-bit bar counts, the work rows a system
// needs (at most 50), O1..OC from the optimisation values, the price-field marks, SET_ and
// SETSTOP_ into the running system, PIVOT by the days of the bar times, REF as a plain shift,
// and the indicator library bound as libqvx4_32.so. TesterFormelRechner is the frame's
// FormelRechner on top of it.
#pragma once
#include "apps/tester/frame/neighbours.h"
#include "formulas/formula_engine.h"
#include "formulas/formula_host.h"

#include <cstdint>
#include <string>

namespace trev {

struct SystemSatz;
struct KursModell;

class TesterFormelHost : public formulas::FormelHost {
public:
    explicit TesterFormelHost(const FormelAuftrag& auftrag) : a_(auftrag) {}

    void* Routine(const char* name) override;
    bool BreiteZaehler() const override { return true; }
    int16_t Kursfelder() const override { return a_.kursfelder; }
    int16_t Zuordnung(int t, int e) const override;
    // The text before its first apostrophe, blanks folded.
    std::string Vorlauf(const std::string& formel) const override;
    void Hinweis(const std::string& text) override;
    void Abgewiesen() override;
    void Log(const std::string& text) override;
    float OParameter(int d) const override;
    void FeldGenutzt(int slot) override;
    void SetzeWert(const std::string& name, const float* reihe, int32_t n) override;
    void SetzeStop(const std::string& name, float p1, float p2, float p3, float p4) override;
    void Pivot(const float* const operanden[5], float* ergebnis, int32_t n) override;
    float LogWert(float x) const override;
    bool RRNachBalken() const override { return true; }
    std::string BarZeitText(int16_t fenster, int32_t b) override;
    double BarDatum(int16_t fenster, int32_t b) override;

    int Hinweise = 0;

private:
    const FormelAuftrag& a_;
};

class TesterFormelRechner : public FormelRechner {
public:
    bool FormelRechnen(const FormelAuftrag& auftrag) override;
    int16_t HoechstesKursfeld() const override;
    void HoechstesKursfeldZuruecksetzen() override;
    void NebeneinanderAbschliessen() override { ketten_.Abschliessen(); }

private:
    formulas::Expoketten ketten_;
};

// SET_<code>(value): kind PT MM BE TR IN TT OV, side L S B, attribute ON PZ P1 P2; ON and PZ
// rounded half to even. Anything else changes nothing.
void SetzeStopWert(SystemSatz& s, const std::string& code, float wert);
// SETSTOP_<kind><side>(on, percent, P1, P2).
void SetzeStopFormel(SystemSatz& s, const std::string& code, float an, float prozent, float p1, float p2);

// PIVOT over bars 1..n of the range starting at bar `erster` of the loaded quotes: per trading
// day the floor pivot (kind 1), S1 (2), S2 (3), R1 (4) or R2 (5) of the day `tage` - 1 days
// before; the first tage - 1 days get 0; the bars of the last day after its first bar get the
// value its first bar got.
void PivotPunkte(const KursModell& kurse, int32_t erster, const float* schluss, const float* hoch, const float* tief,
                 float* ziel, float art, float tage, int32_t n);

}  // namespace trev
