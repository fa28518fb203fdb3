// The demo quote server: replays day tick files, invents clock prices or a random walk, and
// hands the quotes run by run to the intake's per-security routines and one line per run to the
// quote servers. Its clock and test tools live here too. The window Demoserver shows the fields;
// this class holds the rules, so that a test drives them without a screen.
#pragma once
#include "formats/puffer_satz.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
}

namespace tix {

class ListControl;

// Where the demo server's quotes go; the defaults are the intake and the quote servers. Tests
// put recorders in.
struct DemoZiele {
    std::function<void(std::span<formats::PufferSatz> lauf, int16_t n, int16_t s)> Mehrere;
    std::function<void(formats::PufferSatz& satz, int16_t s)> Einzeln;
    std::function<void(const formats::PufferSatz& satz, int16_t s, int16_t ziel)> Weiterreichen;
    // MainForm.Timer3_Timer after every clock step.
    std::function<void()> Minutenpruefung;
    // Deleting today's ticks redraws every chart.
    std::function<void()> ChartsAuffrischen;
    // The tick editor for the current chart's security (no day file exists yet).
    std::function<void()> Tickeditor;
};
DemoZiele StandardDemoZiele();

class DemoServer {
public:
    explicit DemoServer(DemoZiele ziele = StandardDemoZiele());
    ~DemoServer();

    // ---- the controls' values (texts as typed; none of them is stored)
    int WPListe = 0;                  // Combo1: list position, security = position + 1
    std::string Startkurs = "1000";   // Text1
    int Kursrichtung = 2;             // Combo2: list position, drift = position - 2
    std::string KurseJeLauf = "1";    // Text4
    std::string OffsetVon = "1", OffsetBis = "1";  // Text5, Text6
    bool MitDatei = true;             // Check5 " Datei:"
    std::vector<std::string> Dateien; // Combo4, full paths
    int DateiWahl = -1;               // Combo4's chosen entry
    std::string Intervall = "1000";   // Text2 "Timer [msec]"
    bool Pause = false;               // Check1
    // Tools
    std::string EinzelKurs = "100", EinzelVolumen = "0";  // Text9, Text11
    std::string SpeedAnzahl = "10000";                   // Text10
    bool SpeedDoEvents = false;                          // Check4
    int AnbieterWahl = 4;                                // Combo3 ("KRZW")

    // ---- the form's state
    int16_t DemoAktiv = 0;
    bool DateiOffen() const;
    int16_t DemoWP = 0;
    float DemoKurs = 0;
    int32_t DemoVolumen = 0;
    int16_t DemoRichtung = 0;
    int32_t DemoStart = 0;
    int32_t DemoZaehler = 0;
    int16_t ZeitSetzen = -1;          // Check6, on
    int16_t UhrKurse = 0;             // Check7
    int16_t TicksAutoLoeschen = -1;   // Check8, on
    int32_t TausendZaehler = 0;
    uint32_t TausendStart = 0;
    std::string Beschriftung = "Daten AN";  // Command1
    uint32_t LetzterDurchlaufMs = 0;        // Label5
    std::string KurseText;                  // LKurse

    // The window's displays follow these; all may be empty.
    std::function<void(bool laeuft)> ZustandGeaendert;  // Frame0 green / Rahmenfarbe, caption
    std::function<void(bool aktiv)> DurchlaufAnzeige;   // Shape1 green while a pass runs
    std::function<void()> Anzeigen;                     // Label5, LKurse

    // Combo1 changed: DemoWP follows and the security's day files are listed (the last chosen).
    void WPGewaehlt(int position);
    // "<- &Alle": every .tsv file of the current folder.
    void AlleDateien();
    std::string GewaehlteDatei() const;

    // Command1: start or stop.
    void StartStop();
    void Stoppen();
    // Timer1: one pass, or in the continuous mode passes until the feed stops or the interval
    // changes. Passes never nest.
    void Timer1();
    // The interval Timer1 runs at (Text2 read as a number), 0 = no passes.
    int32_t TimerIntervall() const;
    bool TimerAn() const { return timerAn_; }

    // Command7 (and START): today's ticks of the chosen security are removed from its ring.
    void HeutigeTicksLoeschen();

    // ---- clock and test tools
    void NaechsteMinuteSetzen();          // Command3 and Timer2
    void StundeSetzen(int stunde);        // Command11: 7, 8, 9, 17, 18, 19
    void EineStundeWeiter();              // Command12 "+1 H"
    void KursSenden();                    // Command10
    void Speedtest();                     // Command6
    void AnbieterAktivieren();            // Command2: Datenquelle = Combo3's position
    // Command5 after the question: the intake's tick-writing timing into the list.
    void Zeittest(const std::string& jeBlock, const std::string& von, const std::string& bis, ListControl& liste);
    std::string ZeittestFrage(const std::string& von, const std::string& bis) const;

    // The uniform draws in [0, 1) from a fixed start seed.
    float Rnd();
    // One quote into the record (file line, clock price or random walk); false when the replay
    // file ended with it.
    bool KursMachen(formats::PufferSatz& satz);

private:
    void durchlauf();
    void dateiSchliessen();
    std::optional<std::string> naechste();
    void uhrSetzen(int stunde, int minute, int sekunde);
    void weiterreichen(const formats::PufferSatz& satz, int16_t s);

    DemoZiele z_;
    std::minstd_rand zufall_{12345};
    std::unique_ptr<core::Lesebericht> datei_;
    std::optional<std::string> naechsteZeile_;
    std::vector<formats::PufferSatz> lauf_;
    bool timerAn_ = false;
    bool imDurchlauf_ = false;
};

// The day file of a security: its folder, "_", DDMMYY and ".tsv".
std::string DemoDateiName(int16_t wp, double tag);
// The bid/ask divisor of a replayed quote's price band.
float DemoSpreadTeiler(float kurs);
// The numbers read from the start of a text field (0 when there is none), rounded for counts.
int32_t DemoZahl(const std::string& text);

}  // namespace tix
