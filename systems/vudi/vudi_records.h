// The records of the line indicator system: the parameter-and-result set (230 bytes on disk),
// the run record, the engine's day result, the profit-curve entry and the day-line cache
// (28-byte records of the day lines, the record type the weighted pivots fill).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "addons/pivots/pivot_lines.h"

namespace vudi {

using tix::PLLinienSatz;

// The 13 result fields; the engine's day result and the head of the stored set share them.
struct PLErgebnis {
    int32_t Trades = 0, TradesLong = 0, TradesShort = 0;
    float Gewinn = 0, GewinnLong = 0, GewinnShort = 0;
    float Hoechststand = 0, MaxDrawdown = 0;
    int32_t GewinnTrades = 0, VerlustTrades = 0, GewinnTage = 0, VerlustTage = 0;
    int32_t Unterdrueckt = 0;  // stored sets keep 0 here
};
using PLTagesErgebnis = PLErgebnis;

struct PLSatz {
    PLErgebnis E;
    int16_t System = 0, WPNr = 0, LinienQuelle = 0, KursQuelle = 0, Zeitraum = 0;
    std::array<float, 26> P{};  // element k = parameter pk, 1..25
    std::string VonDatum, BisDatum;  // DDMMYY
    int32_t SatzNr = 0;
    int16_t Gueltig = 0, Invers = 0;
    float P26 = 0, P27 = 0;
    int16_t TSFix = 0, Manuell = 0;
    std::string LinienDatei;  // up to 30 characters

    // Parameter k (1..27).
    float Param(int k) const { return k <= 25 ? P[k] : (k == 26 ? P26 : P27); }
    void SetParam(int k, float v);
};

constexpr std::size_t kPLSatzLaenge = 230;
constexpr std::size_t kPLLinienLaenge = 28;

void Schreibe(const PLSatz& s, std::span<uint8_t> b);
PLSatz LiesPLSatz(std::span<const uint8_t> b);
void Schreibe(const PLLinienSatz& s, std::span<uint8_t> b);
PLLinienSatz LiesPLLinienSatz(std::span<const uint8_t> b);

// Adds a day result to the total: sums, running high and the lowest distance below it.
PLErgebnis ErgebnisAddieren(const PLErgebnis& tag, const PLErgebnis& summe);

// The run record handed from the run driver to the loader and the engine.
struct PLLaufSatz {
    int16_t System = 1, WPNr = 0, LinienQuelle = 0, KursQuelle = 0;
    double VonDatum = 0, BisDatum = 0;
    int32_t Tag = 0;
    int16_t GlaettungsTyp = 0, GlaettungsLaenge = 0;
    float TrailingStop = 0, Schwellwert = 0, ProzentTyp = 0;
    int16_t ErstesSignal = 0, LetztesSignal = 0;
    float HandelVon = 0, HandelBis = 0, MittelProzent = 0;
    std::array<int16_t, 7> HandelLinie{};
    float Toleranz = 0, Wechselpotential = 0;
    int16_t FixTrades = 0;
    float FixGM = 0;
    int16_t FixProzent = 0;
    float MaxTagesverlust = 0, LetzterEintritt = 0;
    int16_t Invers = 0;
    float TRSchwelle = 0, TRWert = 0;
    int16_t TSFix = 0, Manuell = 0;
    std::string LinienDatei;
};

// Grid parameters 5..27 into the run record (integers to the even neighbour at halves).
void SetzeLaufParameter(PLLaufSatz& l, int k, float v);

struct GVSatz {
    double Zeit = 0;
    int16_t Richtung = 0;
    float Gewinn = 0;
};

// File names of window nr.
std::string ResultDatei(int16_t nr);                 // PL_Result<nr>.dat
std::string TradelistenDatei(int16_t nr);            // PL_Trades<nr>.txt, the protocol as text
std::string SatzDatei(int16_t nr, int k = 0);        // PL_Satz<nr>[_<k>].dat
std::string ParaDatei(int16_t nr, int k = 0);        // PL_Para<nr>[_<k>].dat
std::string LinienCacheDatei(int16_t nr, float art, float para);  // PL_Lines_<nr>_<art>_<para>.rel
std::string LinienExportDatei(int16_t nr, float art, float para); // Userdata/Vudi/PL_Lines_....LIN

// The result file: records from 1; a missing record reads as zeros.
PLSatz LiesSatzAusDatei(const std::string& pfad, int64_t n);
void SchreibSatzInDatei(const std::string& pfad, int64_t n, const PLSatz& s);
int64_t SatzAnzahl(const std::string& pfad);

}  // namespace vudi
