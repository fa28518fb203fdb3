// Real time of a wave stop window: the window's start on its range, the choice of a setting,
// entering, stepping and leaving real time (the step timer and the work scheduler run the same
// step), the new-signal test, the alarm with its repetition and hour window, the order signals
// under the window's auto-trading setting, the day stop and the buttons "!!", "!GLATT", "&AUTO".
// The order side and the sounds are reached through hooks (empty = the step is left out).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orders/engine/signal_channel.h"

namespace tix {

class Dododeru;

// What the window reads of its auto-trading setting (DododeruAuto of its number).
struct DododeruAutoWerte {
    int32_t AbSignal = 0;       // "Signale handeln ab:"
    int32_t BisSignal = 30000;  // "Signale handeln bis:"
    int16_t Tagesstopp = 0;     // "Autostop bei Tagesgewinn / Tagesverlust"
    std::string TradeID;
};

// The order routing as the window uses it.
struct DododeruOrderWeg {
    std::function<bool()> OrderModulGeladen;           // empty = not loaded
    std::function<int16_t(int16_t fenster)> Signalmodus;  // 0 AUS .. 3 TEST; empty = Signalmodus[2][n]
    std::function<DododeruAutoWerte(int16_t fenster)> AutoSatz;  // empty = the defaults above
    std::function<void(int16_t fenster, int32_t zaehler)> Signalzaehler;  // counter back into the setting
    // Hands the filled signal to the channel (Signal := s, Trader.process_glsv1).
    std::function<void(const Signalsatz& s)> Senden;
    std::function<void(const std::string&)> Protokolliere;  // Trader.Protokolliere
    std::function<void(int32_t modul)> Autoclose;            // Trader.Autoclose
    std::function<void(int16_t fenster)> AutoBearbeiten;     // the auto-trading form, modal
    std::function<void(int16_t fenster)> Wechsel;            // Trader.DodoDeruWechsel at close
};

class DododeruEchtzeit {
public:
    explicit DododeruEchtzeit(Dododeru& fenster);

    DododeruOrderWeg Order;
    // Sound file (SpieleKlang), SMS text (SmsSenden); empty = left out.
    std::function<void(const std::string& datei)> Klang;
    std::function<void(const std::string& text)> Sms;
    // Tick count at which the quote intake took its latest start time; empty = the developer
    // log line "WS Seit Kurs:" is left out.
    std::function<uint32_t()> KursEingangZeit;
    // Timer2 on/off with its interval (ms); empty = only Timer2An.
    std::function<void(bool an, int32_t ms)> Timer2;
    // A notice the user closes (empty = Hinweis); inside a step notices are always modeless.
    std::function<void(const std::string&)> Meldung;
    // Lays the window out again after a frame switch; empty = none.
    std::function<void()> Layout;

    // ---- state and controls
    int16_t MaxSignale = 30;
    std::string Text6 = "30";
    int32_t TickZeigerAlt = 0;
    float RTStartkurs = 0;
    int16_t RTStartStatus = 0;
    int16_t LadeSperre = 0;
    int16_t AlarmAktiv = 1;  // "&Alarm aktiv"
    double AlarmZeit = 0;
    int16_t TagesStoppScharf = 0, TagesStoppGesendet = 0;
    int32_t HandelsmodulNr = 0;
    bool Timer2An = false, Frame2Sichtbar = false, Command7Aktiv = true;
    std::string Command12;  // caption of "&Stop ALARM"
    std::string Label10;
    std::string Signalbuchstabe;  // the order kind last sent
    std::vector<std::string> Combo5;
    std::string Fenstertitel;
    float SignalPreis = 0;  // price of the last signal of the run
    bool NeuesSignal = false;

    // ---- handlers
    void Start();                       // TimerStart: the range of SystemBereich, system file, first run
    void Combo4Waehlen(const std::string& text);
    void RealtimeKlick();               // "&-> Realtime"
    void StartKlick();                  // "&Start"
    void realtime(int16_t kopie, int16_t n);
    void Work();                        // one step (Timer2 and the work scheduler)
    void ZurueckKlick();                // "-> zurück zur Optimierung"
    void SetzeText6(const std::string& t);
    void alarm();
    void alarmaktivieren();
    void SendenKlick();                 // "!!"
    void GlattKlick();                  // "!GLATT"
    void AutoKlick();                   // "&AUTO"
    void Schliessen();                  // the closing steps of the order side and timers

    // The order kind for the run's letter and the counter (empty = nothing is sent) and the
    // reason logged when nothing is sent.
    static std::string Auftragsart(const std::string& buchstabe, int32_t zaehler, const DododeruAutoWerte& a,
                                   std::string* grund = nullptr);
    // "O=<kind>;L=<price>;Q=WS<n>".
    static std::string Signaltext(const std::string& art, float kurs, int16_t fenster);

private:
    void neuesSignalTesten();
    void alarmTeil();
    void tagesstoppTeil();
    void sende(const std::string& art);
    int16_t modus() const;
    DododeruAutoWerte autoSatz() const;
    bool modulGeladen() const { return Order.OrderModulGeladen && Order.OrderModulGeladen(); }
    void heutigeTicks(bool nurVon);
    Dododeru& w_;
    bool imSchritt_ = false;
    void melde(const std::string& text);
};

}  // namespace tix
