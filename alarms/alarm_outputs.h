// Where alarms leave the program: the sound device, outside programs (SMS sender, fax set-up,
// pattern editor), the speech engine, the printer and the order form's signal channel. Each
// is a small interface the program sets at start; null leaves that output out. The alarm
// settings that only these outputs read live here as well.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Wave files and the system beep. Playing is asynchronous; a missing file or device is no error.
class KlangAusgabe {
public:
    virtual ~KlangAusgabe() = default;
    virtual void Wave(const std::string& datei) = 0;
    virtual void Piep() = 0;
};

// Outside programs, started with an argument list (never through a shell) in a working folder.
// warten: returns when the program has ended, processing events meanwhile. False when it could
// not be started.
class ProgrammStarter {
public:
    virtual ~ProgrammStarter() = default;
    virtual bool Starten(const std::string& programm, const std::vector<std::string>& argumente,
                         const std::string& ordner, bool warten) = 0;
};

// The speech engine: Verbinden links it (false when it cannot speak), Sagen starts one text
// asynchronously, Stop ends the current output.
class SprachAusgabe {
public:
    virtual ~SprachAusgabe() = default;
    virtual bool Verbinden() = 0;
    virtual void Sagen(const std::string& text) = 0;
    virtual void Stop() = 0;
};

// Lines printed on the default printer as one page.
class AlarmDrucker {
public:
    virtual ~AlarmDrucker() = default;
    virtual void Drucken(const std::vector<std::string>& zeilen) = 0;
};

// A trade signal as the alarms hand it to the order form's channel.
struct AlarmSignal {
    uint8_t SignalQuelle = 0;
    uint8_t SignalQuellNr = 0;
    int16_t SignalWP = 0;
    std::string SignalZiel;
    std::string Signaltext;
    int16_t SignalErlaubnis = 0;
};

namespace alarm_ausgaben {
extern KlangAusgabe* Klang;
extern ProgrammStarter* Starter;
extern SprachAusgabe* Sprache;
extern AlarmDrucker* Drucker;
}  // namespace alarm_ausgaben

namespace alarm_hooks {
// The order form: its active switch (OrderModulAktiv), whether it was opened (the signal is
// handed over only then), and the hand-over into Trader.process_glsv1.
extern std::function<bool()> OrderModulAktiv;
extern std::function<bool()> OrderModulGeladen;
extern std::function<void(const AlarmSignal& signal)> SignalUebergeben;
// True while all chart windows are being closed: alarms are dropped.
extern std::function<bool()> ChartsSchliessenAktiv;
// Switches the repeating alarm window's timer on (loading it hidden when needed).
extern std::function<void()> DaueralarmTimerEin;
// Lays out chart window n again and starts its timer (the print request is carried out there).
extern std::function<void(int16_t n, int16_t modus)> sizepos_anwenden;
// The date-time of bar j of a tick chart (the bar field block's two halves); 0 without a price.
extern std::function<double(int16_t chart, int32_t j)> TickBalkenZeit;
// Switches off the trading system (":") or the point & figure alarm ("_") of chart window n.
extern std::function<void(int16_t n, char quelle)> ChartAlarmAus;
}  // namespace alarm_hooks

// Settings of the alarms (the settings dialog and system.dat keep them).
extern int16_t WaveAlarm;               // "WAVE-Alarm (Soundkarte)", start value 1
extern int16_t AlarmfensterUnsichtbar;  // "Alarmfenster zunächst unsichtbar"
extern int16_t AlarmprotokollAn;        // "&Alarmprotokoll führen 'ALARMPRO.TXT'"
// Print requests per chart window 0..30 (-3: print after a trading-system alarm).
extern int16_t ChartDruckAuftrag[31];

// Outputs and hooks emptied, settings back to their start values (tests).
void ResetAlarmAusgaben();

}  // namespace tix
