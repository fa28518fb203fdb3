// The run driver of a line indicator window: every combination of the 27-row grid on every
// weekday of the period (START), the current set over its period with protocol (S1), on one
// day for the chart (S2), and the grid's first values on today in real time (S3). Per day and
// smoothing pair it loads the prices, per line pair it opens the line cache, and it adds every
// day result to the combination's record of the result file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "systems/vudi/vudi_engine.h"
#include "systems/vudi/vudi_records.h"

namespace vudi {

// A signal handed to order routing: kind "L", "S", "XL" or "XS" already judged allowed.
struct VudiSignal {
    std::string Ziel;      // the window's trade id
    int16_t WP = 0;
    int16_t QuellNr = 0;   // the window number
    std::string Text;      // "O=L/XS;L= 4512.5;Q=VUDI3;T=10:15:42"
};

// What a run reads of its window and what it leaves there.
struct VudiLaufKontext {
    explicit VudiLaufKontext(VudiDaten& d) : w(d) {}
    VudiDaten& w;
    int16_t VudiNr = 1;
    // The grid texts' values, rows 1..27 (index 0 unused).
    std::array<float, 28> Von{}, Bis{}, Schritt{};
    // The window's selections (START and real time take these; S1 and S2 the current set's).
    int16_t System = 1, WPNr = 0, LinienQuelle = 0, KursQuelle = 0, Zeitraum = 0;
    std::string VonText, BisText;  // DDMMYY of the period boxes
    int16_t Invers = 0, TSFix = 0, Manuell = 0;
    std::string LinienDatei;
    float VonStunde = 0, BisStunde = 0;
    std::string GewaehlterTag;  // DDMMYY, S2

    PLSatz AktSatz;
    int32_t AktSatzNr = 0;
    int32_t ErsterTag = 0;
    int16_t LinienGueltig = 0;

    // Real time.
    double EchtzeitStart = 0, GemeldetBis = 0;
    int16_t ErlaubtesSignalmodus = 0;  // the window's signal mode element (0 = AUS)
    std::string TradeId;
    std::vector<std::string> SignalListe;  // the window's signal combo, newest last

    // Loads the day of l.Tag (security, source, smoothing) into w; false = no data that day.
    std::function<bool(const PLLaufSatz& l, VudiDaten& w)> LadeKursreihe;
    // Hands an allowed signal on; empty = order routing not there.
    std::function<void(const VudiSignal&)> SignalWeitergabe;
    // Raised after an allowed signal (sound, alarm button).
    std::function<void()> Alarm;
    // Every 50 combinations and at a day start: the counter, the total and the day.
    std::function<void(int64_t c, int64_t gesamt, int32_t tag)> Fortschritt;
    // After each engine call of a chart run (draw the chart and the info line).
    std::function<void()> NachTagZeichnen;
    // The preview point of a START run: x = -MaxDrawdown, y = Gewinn, colour.
    std::function<void(float x, float y, int32_t farbe)> Vorschau;

    // Row 1..27 whose range a START run refused, since its step is lost in the row's values and
    // the loop would never end; 0 when none was.
    int16_t AbgelehnteReihe = 0;
    int64_t Zaehler = 0;        // combinations computed (Label10)
    int64_t Gesamt = 0;         // D x N
};

// The number of values of a 32-bit float loop (both ends; none when the direction is wrong).
int64_t SchleifenAnzahl(float von, float bis, float schritt);

// Runs index 0..3; false when the run was stopped or refused (AbgelehnteReihe).
bool Rechenlauf(VudiLaufKontext& k, int16_t index);

// The real-time signal check after a re-run; true when a signal was passed on.
bool SignalPruefen(VudiLaufKontext& k, const PLLaufSatz& l);

// The parameter protocol of an S1 run (17 lines).
std::vector<std::string> ParameterProtokoll(const std::array<float, 28>& p);

}  // namespace vudi
