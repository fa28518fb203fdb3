// What the formula engine and the indicator dispatcher need of the program that runs them: the
// main program and the tester differ in bar-count width, work rows, O parameters, the targets
// of SET_, SETSTOP and PIVOT, the logarithm of CANDLEPOT, RR, bar times, the pre-pass and the
// indicator library they call; the chart data (bar counts, day starts, bars per day) comes from
// here too. A host lives as long as the engine uses it; it owns the resolved library routines.
#pragma once
#include "formulas/library_calls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace formulas {

class Kursfeldaufruf;

// A series block: rows 1..zeilen, each a float array from element 0 (bar 0) holding `laenge`
// elements; element b of a row is bar b. Reads beyond `laenge` count as bars without data.
struct Reihen {
    float* const* zeile = nullptr;  // zeile[r] = element 0 of row r; zeile[0] is not used
    int16_t zeilen = 0;
    int32_t laenge = 0;

    float* Zeile(int r) const { return (zeile && r >= 1 && r <= zeilen) ? zeile[r] : nullptr; }
};

// Storage behind a Reihen view, for callers that own their series (tests, tester, scratch).
class ReihenSpeicher {
public:
    ReihenSpeicher() = default;
    ReihenSpeicher(int zeilen, int32_t laenge) { Dimensioniere(zeilen, laenge); }
    ReihenSpeicher(const ReihenSpeicher&) = delete;
    ReihenSpeicher& operator=(const ReihenSpeicher&) = delete;
    // Rows 1..zeilen of laenge elements each, all 0.
    void Dimensioniere(int zeilen, int32_t laenge);
    float* operator[](int r) { return zeiger_[r]; }
    const Reihen& Sicht() const { return sicht_; }
    operator const Reihen&() const { return sicht_; }

private:
    std::vector<float> daten_;
    std::vector<float*> zeiger_;
    Reihen sicht_;
};

class FormelHost {
public:
    FormelHost();
    virtual ~FormelHost();
    FormelHost(const FormelHost&) = delete;
    FormelHost& operator=(const FormelHost&) = delete;

    // --- the indicator library ---
    // The address of a library routine by name; raises run-time error 48 (no library) or 453
    // (no such routine).
    virtual void* Routine(const char* name) = 0;
    // True where the program converts to 32-bit integers (the tester): DUMP's cell numbers.
    // Series of any length go to the library's 32-bit routines in both programs.
    virtual bool BreiteZaehler() const { return false; }

    // --- the work rows ---
    virtual int16_t Kursfelder() const = 0;
    // Mapping of series slot entry e (1..12) in table t (0..3); the program fills identities.
    virtual int16_t Zuordnung(int t, int e) const
    {
        (void)t;
        return static_cast<int16_t>(e);
    }

    // --- texts, notices and the log ---
    // The pre-pass before tokenizing (the main program also drops the blank after a "-").
    virtual std::string Vorlauf(const std::string& formel) const = 0;
    virtual void Hinweis(const std::string& text) = 0;
    // After the notice of a text the engine does not compute at all (too long, too few operands,
    // no free work row): the target holds 0, which is no result of the formula.
    virtual void Abgewiesen() {}
    // Log line of a trapped run-time error ("F:FormelRechnen ...", "F:Indices ...").
    virtual void Log(const std::string& text) { (void)text; }

    // --- words that differ between the programs ---
    // O1..O9, O0 = OA = O10, OB = 11, OC = 12; an entry the program does not hold gives 0.
    virtual float OParameter(int d) const
    {
        (void)d;
        return 0.0f;
    }
    // A data word of series slot 1..12 was read (the tester's usage text).
    virtual void FeldGenutzt(int slot) { (void)slot; }
    // SET_name: the operand series, bars 1..n.
    virtual void SetzeWert(const std::string& name, const float* reihe, int32_t n)
    {
        (void)name, (void)reihe, (void)n;
    }
    // SETSTOP: its first four scalar parameters.
    virtual void SetzeStop(const std::string& name, float p1, float p2, float p3, float p4)
    {
        (void)name, (void)p1, (void)p2, (void)p3, (void)p4;
    }
    // PIVOT: five operand rows (bars 1..n) and the result row; the main program writes nothing.
    virtual void Pivot(const float* const operanden[5], float* ergebnis, int32_t n)
    {
        (void)operanden, (void)ergebnis, (void)n;
    }
    // The logarithm of CANDLEPOT to the chart's base; 0 for x <= 0.
    virtual float LogWert(float x) const;
    // RR shifts by plain bars (the tester) rather than by bars with data against the close.
    virtual bool RRNachBalken() const { return false; }
    // The DUMP cell of the range table (refilled first in the main program); 0 outside it.
    virtual float Bereich(int a, int b)
    {
        (void)a, (void)b;
        return 0.0f;
    }

    // --- bar times of a chart window (fenster 0 = none) ---
    // DDMMYYhhmmss of bar b; empty when there is no such bar time.
    virtual std::string BarZeitText(int16_t fenster, int32_t b) { (void)fenster, (void)b; return {}; }
    // The same as a date value; 0 when there is none.
    virtual double BarDatum(int16_t fenster, int32_t b) { (void)fenster, (void)b; return 0.0; }
    // Weekday of bar b, 1 = Sunday; 0 when there is no bar time.
    virtual int Wochentag(int16_t fenster, int32_t b);

    // --- chart data of the indicator dispatcher ---
    virtual int32_t Balkenanzahl(int16_t fenster) const { (void)fenster; return 0; }
    virtual int16_t IntervallMinuten(int16_t fenster) const { (void)fenster; return 0; }
    // Bars per trading day of the window's interval and security.
    virtual int16_t BalkenProTag(int16_t fenster) const { (void)fenster; return 0; }
    // For every calendar day after the day of the window's first bar up to that of its last
    // bar: the window bar after which that day begins (the bar after a position is a day's
    // first bar). Appended to positionen from index 1 on; anzahl counts them.
    virtual void Tagesanfaenge(int16_t fenster, std::vector<int32_t>& positionen, int16_t& anzahl)
    {
        (void)fenster, (void)positionen, (void)anzahl;
    }

    // The routines resolved through Routine(), kept for the host's life.
    Kursfeldaufruf& Aufrufe() { return aufrufe_; }

private:
    // Inside the host, so that a host made for each run allocates nothing for it.
    Kursfeldaufruf aufrufe_{*this};
};

// 2/(n + 1) as a Single, the factor the exponential averages take; exactly 1 for n = -1.
float ema_faktor(float n);

}  // namespace formulas
