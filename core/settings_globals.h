// The program-wide settings that the settings file system.dat carries between runs, with their
// start values. Settings already declared by another part of the core (log switches, start-up
// tables, TCP server, sync groups, dialog position) are used from there, not declared again.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

// A font as the program stores it; a size of 0 or less means that no font is set.
struct SchriftSatz {
    std::string Name;
    int16_t Fett = 0;
    float Groesse = 0;
};

// Lines 4-5: time and date of the last writing, kept as read.
extern std::string SystemDatZeit;
extern std::string SystemDatDatum;
// Line 7 as read: not 0 asks the start-up to switch the tick protocol on.
extern int16_t TickprotStart;
// Lines 8-11.
extern std::string ZeichenUeber, ZeichenUnter, ZeichenGroesser, ZeichenKleiner;
// Lines 12-14.
extern int16_t TonJederHandel, WaagerechteLinien, SenkrechteLinien;
// Lines 15-20, 30-32, 52-54, 62-64.
extern SchriftSatz Schrift1, Schrift2, Schrift3, Schrift4, ListenFont;
// Lines 33-40.
extern int16_t AlarmNichtVorne;     // 1 = alarm window not kept in front
extern int16_t DepotPasswortAktiv;
extern int16_t OhneUnfixiert;
extern int16_t AlleTicksMerken;     // start value 1
extern int16_t PCRServer;
extern int16_t US32tel;
extern int16_t RasterLinienstil;    // 0 solid, 1 dashed, 2 dotted
extern int16_t PFAlarme;
// Lines 41-50, elements 1..10.
extern std::array<std::string, 11> SetupNamen;
// Line 51: a value of the settings dialog's chart tab, 0..5.
extern float EinstellChartWert;
// Line 55: interval of the main window's feed-request timer in ms, start value 1000.
extern int16_t HaplTimerMs;
// Lines 65-74, elements 1..10; line 75.
extern std::array<std::string, 11> SprachBefehle;
extern int16_t DialogeSprechen;
// Lines 78-84.
extern int16_t FixFarben, OhneKursmarker, VerteilenLuecken, DododeruOhneChartpar, ImportAltTicker;
extern int16_t VollchartFaktor1, VollchartFaktor2;
// Line 87.
extern int16_t TCPSignalServerAn;
// Lines 91-105.
extern int32_t AusfallSekunden;     // start value 10
extern int16_t InfoModus;           // 0..2
extern std::array<int16_t, 3> PopupSichtbar;  // elements 1..2
extern int16_t MitternachtMinuten;  // start value 5
extern int16_t AlarmMinimiert, MarkttiefeEmpfangen, DDEServerAn, DDETickerArt, ListenScrollbar;
extern int16_t KursausfallAlarm;
extern float AusfallVonStunde, AusfallBisStunde;
extern int16_t Atomzeit, OhneImportFrage;
// Lines 106-111 and 158, 160-163: the timed picture export.
extern std::string CaptureZielordner;
extern int16_t CaptureIntervall, CaptureAlleAufEinmal;
extern double CaptureAuswahl;
extern int16_t CaptureFormate, CaptureSetFocus;
extern int16_t CaptureTimerAktiv, CaptureImmerOben, CaptureFensterSperre, CaptureUhrzeit;
extern std::string CaptureSperrFenster;
// Lines 112, 134-147.
extern int16_t DauerFadenkreuz;
extern int16_t Wertanzeige, KeineSkalenSchattierung, SkalaTausch, FiboKurse;
extern int16_t AusfallNeustart, NeustartSekunden, OhneSchatten, FadenkreuzSchwarz;
extern float CandleVolBreite;       // "Candlestick+Vol: Breitenfaktor"
extern int32_t CandleVolMaxVolume;  // "Candlestick+Vol: Max.Volume:"
extern int16_t BidAskStattLast, MultiRefresh;
// Lines 148-165.
extern std::string TransPfad;       // folder of trans.dll, with a trailing "/" when set
extern float AlarmVonStunde, AlarmBisStunde;
extern int16_t TCPKurseSichtbar;
extern std::array<int16_t, 2> VudiTimerAn;  // lines 152 and 164
extern int32_t LetzteUmstellung, InstrumentUmstellung;
extern int16_t TradeModulTimerAn;
extern int16_t LueckenFuellen;
extern int16_t RasterStopNichtAnpassen;

// ---- settings of the settings dialog that system.dat does not carry: they hold for the run
// (the screen setups keep some of them)
extern int16_t AltesFadenkreuz;          // "'Altes Fadenkreuz' statt Popupmenü im Chart"
extern int16_t InfofensterArt;           // bit 1 the older info panel, bit 2 info window 2
extern int16_t LinienNichtFangen;        // "Linien NICHT automatisch einfangen"
extern std::array<int16_t, 11> FiboAus;  // 1 = Fibonacci ratio 1..10 not selected
extern int16_t AnzeigeCharttyp, ChartheaderAusfuehrlich, NeuerChartAnordnen;
extern int16_t SystemTimeLag;            // seconds
extern int16_t KurslinealAus, KurslinealNurLabel;
extern int16_t SystemSignaleDicke, SignaleLSDicke;  // 1 = the marks are drawn (with L/S)
extern int16_t LinienPosition;           // 0 "Rechts", 1 "Mitte", 2 "Links"
extern int16_t TurboCharts, LinienStricheln, SkalenAnMarkierung;
extern int16_t Fangbreite;               // pixels 0..100, start value 20
extern int16_t LaufbandTimer, LaufbandPixel;
extern int16_t FesteSkalenfarbe, WaagerechteLinienStil, SchwarzWeissDruck, KeineScroller;
extern int16_t PivotLinienDicke;         // line style code -6..6
extern int16_t PunktFigurRsiPeriode;     // columns, 0 = off
extern float OszillatorNiveau, PunktFigurProfilFaktor;
extern int16_t ListenBlinkModus;         // 0 all columns, 1 columns 1..3, 2 and more none
extern int32_t MinutenimportNachAusfall; // minutes, start value 10
extern int16_t AutotickexportImmer;
extern float WSTimerMs;                  // Dododeru real-time timer, start value 1000
extern int16_t Soundprotokoll;
extern int16_t LinienZahlen, LinienSteigung, PivotWertanzeige;
// Feed watch and housekeeping (the main window's timers read them).
extern int16_t KursausfallDaueralarm;    // "Kursausfall Daueralarm"
extern int16_t DauerKursalarm;           // "Dauer-Kursalarm"
extern int16_t AtomzeitIntervall;        // minutes between two time synchronisations (60)
extern int16_t SpeicherKompakt;          // "Speicher Kompaktieren"
// "Bid/Ask-Ticks-> TREVALON": tick exports carry bid and ask.
extern int16_t BidAskTicksExport;
// "SMem": the bar loader takes only what an external stock folder provides.
extern int16_t SMemAn;

// Values the file keeps without meaning to this program; written back as read.
struct SystemDatReserven {
    int16_t z22 = 2;
    int16_t z76 = 0;
    int16_t z77 = 0;
    std::string z88;
    int32_t z138 = 0;
    int16_t z139 = 0;
    int16_t z155 = 0;
};
extern SystemDatReserven SystemDatReserve;

// Every setting declared here back to its start value (tests).
void ResetSettings();

}  // namespace tix
