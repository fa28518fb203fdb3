// The chart-window table: one ChartSatz per chart window 1..30 (entry 0 belongs to no window),
// read and written directly by the chart windows, the loaders, the painters and the screen
// setups. A record is in use while its WP is not 0. Fixed texts (Kurzname 8, Name 24, Palette 8)
// are kept padded with blanks to their length.
#pragma once
#include "core/small_settings_files.h"

#include <array>
#include <cstdint>
#include <string>

namespace tix {

// Volume-analysis settings of a window, in the order the settings file keeps them.
struct VolumenanalyseSatz {
    float Wert1 = 0;
    int32_t Wert2 = 0;
    int32_t Wert3 = 0;
    int32_t Auswahl = 0;
    int16_t An = 0;  // 3 on, 0 off
    int16_t Einstellung = 0;
    float Wert4 = 0;
    int16_t Logarithmisch = 0;
    float Wert5 = 0;
};

// The grid system's result for the window (written by the grid optimiser, read by the painter).
struct RasterParameterSatz {
    float RoGrundlinie = 0;
    float RoStop = 0;
    float RoStartraster = 0;
    float RoProfittake = 0;
    int16_t RoStatus = 0;  // 0 flat, 1 long, -1 short
    int16_t RoTrailing = 0;
    float RoStopbasis = 0;
    float RoPruefkurs = 0;
    float RoHoch = 0;
    float RoTief = 0;
};

// Working values of the y-axis and full-chart painters: (1) a float, (2)..(5) longs.
struct SkalaArbeitSatz {
    float W1 = 0;
    int32_t W2 = 0;
    int32_t W3 = 0;
    int32_t W4 = 0;
    int32_t W5 = 0;
};

struct ChartSatz {
    int16_t WP = 0;                       // security shown, 0 = slot free
    std::string Kurzname;                 // fixed 8
    int16_t Intervall = 0;                // 1..3
    int32_t SichtBalken = 0;              // positions from the newest back to the left edge
    int32_t FreiRechts = 0;               // empty positions right of the newest; < 0 scrolled back
    int32_t FreiRechtsVorgabe = 0;
    int32_t SichtBalkenVorgabe = 0;
    int32_t ErsterSlot = 0;               // ring slot of position 1
    int32_t Anzahl = 0;                   // loaded positions
    int32_t LetzterBalken = 0;            // last loaded position with a close
    int32_t AnzeigeVon = 0;
    int32_t AnzeigeBis = 0;
    int16_t Nummer = 0;                   // own window number
    int16_t Bauart = 0;                   // 0 full build, 999 repaint, 1 quick update
    int16_t Handskalierung = 0;
    float SkalaVon = 0;
    float SkalaBis = 0;
    int32_t Randreserve = 0;
    int16_t NeuaufbauAnforderung = 0;
    int32_t FensterLinks = 0;             // twips
    int32_t FensterOben = 0;
    int32_t FensterBreite = 0;
    int32_t FensterHoehe = 0;
    int16_t Unterfenster = 0;
    int32_t Baumerker = 0;
    float Zoom4Von = 0, Zoom4Bis = 0, Zoom5Von = 0, Zoom5Bis = 0;
    float Zoom13Von = 0, Zoom13Bis = 0, Zoom14Von = 0, Zoom14Bis = 0;
    float Zoom15Von = 0, Zoom15Bis = 0, Zoom16Von = 0, Zoom16Bis = 0;
    float Zoom17Von = 0, Zoom17Bis = 0, Zoom18Von = 0, Zoom18Bis = 0;
    int16_t Infofenster = 0;              // 0 hidden, -1 / -2 its layouts
    int16_t WPArt = 0;                    // copy of WPSatz.Boersenplatz
    int16_t IntervallMinuten = 0;
    int16_t Vorlauf = 0;
    int16_t HSystemAktiv = 0;             // "H.System Aktiv": the window's trading system is on
    std::string HSDatei;                  // file of the window's trading system
    std::string SystemText;
    std::string Kuerzel;                  // trading system's short code, shown after " S:"
    int16_t HSWert1 = 0;                  // signal alarm type: 0 normal, 1 fax, 2 printer, 3 silent
    int16_t HSWert2 = 0;                  // signal time lag in seconds, 0 = the program's default
    int16_t Fensterzustand = 0;           // 0 normal, 1 minimised, 2 maximised
    std::string Name;                     // fixed 24
    int16_t Verdichtung = 0;              // > 0 ticks per position, 0 bars, < 0 merged bars
    float Zoom19Von = 0, Zoom19Bis = 0, Zoom20Von = 0, Zoom20Bis = 0, Zoom12Von = 0, Zoom12Bis = 0;
    float OrdnerWPSatz = 0;               // stock-folder charts: record of the stock
    float OrdnerWPIndex = 0;              // stock-folder charts: entry of OrdnerWertpapiere, 0 none
    float InfoFelder = 0;
    float InfoZeilen = 0;
    float LogSkala = 0;
    std::string Aktienordner;             // the security's folder; stock-folder charts its path
    std::string OrdnerKennummer;          // stock-folder charts: the stock's ticker
    int16_t PFAlarmAktiv = 0;
    int16_t LogSkalaAktiv = 0;
    std::array<int16_t, 6> Schalter{};    // 1 right-hand scale, 2 scales drawn into the chart
    std::string Palette;                  // fixed 8
    int16_t RandErreicht = 0;
    int16_t RasterAktiv = 0;
    RasterParameterSatz RasterParameter;
    int16_t KurveMerker = 0;
    int16_t ReplayVerdeckt = 0;
    int32_t ErsterSlotGemalt = 0;
    std::string Vergleichswerte;          // comparison-value definitions
    NeuroSatz NeuroEingaben;
    SkalaArbeitSatz SkalaArbeit;
    float ChartFadenkreuzX = 0;
    float ChartFadenkreuzY = 0;
    int16_t FadenkreuzGezeichnet = 0;
    float LetzterKurs = 0;
    VolumenanalyseSatz Volumenanalyse;
    std::string TID;                      // Trade-ID
    int32_t KurveArbeit = 0;
    float Zusatzrand = 0;
    int16_t Info2StilNr = 0;
    float Info2X = 0, Info2Y = 0, Info2Breite = 0;
    int16_t Info2Zustand = 0;
    float SkalaArbeit2 = 0;
    // Run time, read with the trading system: the kinds of the chart it is meant for and the
    // system line shown in indicator slot 12 + i (character i).
    std::string Chartarten;
    std::string SystemZuordnung;
    // The last-price marker of the value axis in the current paint and the band the chart
    // painter shades from it on the next one (pane units); the x of the last right-hand strip.
    float KursmarkeWert = 0, KursmarkeOben = 0, KursmarkeUnten = 0;
    float SkalaBandOben = 0, SkalaBandUnten = 0;
    float RechteSkalaX = 0;
};

inline constexpr int kChartFensterMax = 30;
extern std::array<ChartSatz, kChartFensterMax + 1> ChartFenster;  // windows 0..30
extern int16_t AktChart[2];

// The state a window's point & figure slot left at its last paint, read by its alarm.
struct PunktFigurStatusSatz {
    int32_t Frei = 0;
    float Umkehrkurs = 0;   // price of the bar of the last reversal, 0 = none
    double Umkehrzeit = 0;  // that bar's date-time
    int16_t Richtung = 0;   // 1 X column, -1 O column
};
extern std::array<PunktFigurStatusSatz, kChartFensterMax + 1> PunktFigurStatus;
// Set by a painter that failed while printing; the pane painter reports and clears it.
extern int16_t DruckFehler;
// Printer page margins (left, right, top, bottom) as fractions of the page.
extern std::array<float, 4> DruckRaender;

void ResetChartFenster();

// The stock folder of chart window fenster, for loading the external security it shows;
// not valid for a number outside 0..30.
struct OrdnerQuelle;
OrdnerQuelle ChartOrdnerQuelle(int16_t fenster);

// Reads bar record satznr of the security chart window fenster shows; raises on failure.
struct KursSatz;
void lies_kurs_chart(int16_t fenster, int16_t intervall, int32_t satznr, KursSatz& bar);

}  // namespace tix
