// The VUDI timer: at a start hour it opens the order module, arms it, opens the chosen line
// indicator windows, starts their real time and sets their signal mode to AUTO; at an end hour
// it closes them. Two instances, each with its own 63-line settings file. Automatic trading is
// never switched on by a check unless the user confirmed it in this program run.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vudi {

// What the sequences do outside the timer; an empty action is a step left out.
struct VudiTimerAktionen {
    std::function<void()> OrderModulOeffnen;       // the order module in bridge mode
    std::function<void()> OrderModulAktivieren;    // "KELVARON AKTIV" ticked, then connect
    std::function<void(int16_t n)> FensterOeffnen;
    std::function<void(int16_t n)> RealtimeModus;
    std::function<bool(int16_t n)> RealtimeLaeuft;
    std::function<void(int16_t n)> RealtimeKnopf;  // start / stop real time
    std::function<void(int16_t n)> AutoSetzen;      // signal mode AUTO
    std::function<void()> Nebeneinander;
    std::function<void(int16_t n)> FensterSchliessen;
    // The yes/no question without time-out; true for "&Ja".
    std::function<bool(const std::string& text)> Frage;
};

class VudiTimer {
public:
    explicit VudiTimer(int16_t instanz);

    int16_t Instanz() const { return instanz_; }
    std::string Titel() const;      // "VUDI Timer 1" / "VUDI Timer 2"
    std::string IniDatei() const;   // "VudiTimer2.ini" / "VudiTimer22.ini"

    // The controls' values.
    std::string StartText = "9", EndeText = "20";
    std::array<int16_t, 50> Fenster{};
    std::array<int16_t, 7> Schritte{};
    int16_t ImmerStarten = 0;
    float Links = 0, Oben = 0;

    int16_t Check1() const { return check1_; }
    int16_t Check2() const { return check2_; }
    bool Timer1An() const { return timer1_; }
    bool Timer2An() const { return timer2_; }

    // A change of "Timerstart ab:" / "Vudi Close ab:"; vomBenutzer when the user ticked it.
    void SetzeCheck1(int16_t v, bool vomBenutzer);
    void SetzeCheck2(int16_t v);
    void Timer_Reset();

    // "Ablauf Start" (the user's own start) and "VUDI schliessen".
    void AblaufStart(VudiTimerAktionen& a);
    void Schliessen(VudiTimerAktionen& a);

    // The two checks with the time of day as a fraction of a day; true when they fired.
    bool StartPruefen(VudiTimerAktionen& a, double jetzt);
    bool EndePruefen(VudiTimerAktionen& a, double jetzt);

    // The settings file; Laden returns false when it is missing (defaults stay) and arms the
    // checks as a change of their boxes does, not as the user's own tick.
    bool LoadInit(const std::string& ordner = "");
    bool SaveInit(const std::string& ordner = "") const;

    bool Bestaetigt() const { return bestaetigt_; }

private:
    void sequenz(VudiTimerAktionen& a, bool autoErlaubt);
    int16_t instanz_;
    int16_t check1_ = 0, check2_ = 0;
    bool timer1_ = false, timer2_ = false;
    float vorStart_ = 0, vorEnde_ = 0;
    bool laeuft_ = false;
    bool bestaetigt_ = false;
};

// The two instances (created on first use) and their open flags.
VudiTimer& VudiTimerFenster(int16_t k);
extern std::array<int16_t, 2> VudiTimerOffen;

}  // namespace vudi
