// The day simulation of the line indicator system: six action lines with tolerance bands from
// the day's five lines, entries from band exits, line crossings and switch potentials, a
// trailing stop, a fixed profit take with a reduced trailing distance, a daily loss limit, a
// last entry time and a trading end. One call simulates one day with one parameter set.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

namespace vudi {

// One chart mark: a text at a bar and price; texts beginning with "@" are line-end markers.
struct Marke {
    std::string Text;
    int32_t X = 0;
    float Y = 0;
    int32_t Farbe = 0;  // 0xBBGGRR, 0 = keep the drawing colour
};

// Colours (blue, green, red order).
constexpr int32_t kGruen = 0x008000, kRot = 0x0000FF, kDunkelgruen = 0x004000, kOrange = 0x0080FF,
                  kBlau = 0xFF0000, kCyan = 0xFFFF00, kSchwarz = 0;

// The members of a window that the engine reads and writes; the run driver, the lists and the
// charts share them.
struct VudiDaten {
    // The day series, elements 1..ReihenLaenge (element 0 unused).
    std::vector<double> ZeitReihe;
    std::array<std::vector<float>, 4> KursReihe;  // rows 1..3
    std::vector<float> GlattReihe;
    int32_t ReihenLaenge = 0;
    int32_t ReihenAnzahl = 0;
    PLLinienSatz TagesLinien;

    // Line geometry of the last call, elements 1..6.
    int16_t LinienZahl = 6;
    std::array<float, 9> Aktionslinie{}, TolOben{}, TolUnten{};
    std::array<int16_t, 9> Linienart{};

    // State after the last processed bar.
    float StopKurs = 0, LinienKurs = 0, AktKurs = 0, EinstiegsKurs = 0, FixGMKurs = 0, TagesGV = 0;
    int32_t SignalZaehler = 0, LetzterBar = 0;
    int16_t Position = 0;
    std::string SignalArt;
    double SignalZeit = 0;

    // Marks of the day (capacity 1000, growing by 100) and the texts of the drawn ones.
    std::vector<Marke> Marken;
    int32_t MarkKapazitaet = 1000;
    std::vector<std::string> MarkListe;

    std::vector<GVSatz> GVListe;
    int32_t GVKapazitaet = 1000;

    int32_t ProtTrades = 0;
    float ProtGewinn = 0;
    int16_t Abbruch = 0;
    int16_t ProtokollLauf = 0;
    std::vector<std::string> Protokoll;        // the protocol list
    std::vector<std::string> Protokollpuffer;  // the real-time protocol
    std::vector<std::string> Tradeliste;       // fields separated by ";"

    bool SignaleZeigen = false, Ausfuehrlich = false, TolBaenderZeigen = false;
    int16_t EchtzeitModus = 0;
    int32_t EchtzeitVonBar = 0;
    int32_t VonBar = 1, BisBar = 0;  // visible range of the chart

    // Drawing of the chart: preparing it (clear, scale, bands) and a line of the stop line.
    std::function<void()> ChartVorbereiten;
    std::function<void(int32_t x0, float y0, int32_t x1, float y1, int32_t farbe, int breite)> LinieZeichnen;
    std::function<void(const Marke&)> MarkeZeichnen;

    void MerkZeig(int32_t x, float y, const std::string& text, int32_t farbe);
    void LeereMarken();
    // Sizes the series for c elements (ReihenLaenge = c + 5), all zero.
    void Dimensioniere(int32_t c);
};

// A result as the protocol writes it: "+" and the price text without blanks when positive.
std::string strPM(float v);
// hh:mm:ss of a time of day.
std::string hms(double t);

// Simulates one day; index 0 optimisation, 1 single run with protocol, 2 chart, 3 real time.
void RechneTag(VudiDaten& w, const PLLaufSatz& l, const PLLinienSatz& linien, PLTagesErgebnis& ergebnis,
               int16_t index);

// The six action lines of a day and their bands (into w).
void Liniengeometrie(VudiDaten& w, const PLLaufSatz& l, const PLLinienSatz& linien);

}  // namespace vudi
