// Price-limit alarms: the tick road tests every quote against the security's target and stop
// price (LimitTabelle); a crossing opens the target window alarm1 or the stop window alarm2,
// which sound, send one SMS per direction and, with "Dauer-Kursalarm", repeat every 3 s.
// LimitFenster is the logic of one such window; the Qt window only shows its state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

extern int16_t ZielAlarmWP, StopAlarmWP;
extern float ZielAlarmKurs, StopAlarmKurs;

// The state and steps of alarm1 (art 1) or alarm2 (art 2).
class LimitFenster {
public:
    explicit LimitFenster(int16_t art) : art_(art) {}

    int16_t art() const { return art_; }
    bool geladen = false;
    bool sichtbar = false;
    bool minimiert = false;
    bool alarmAktiv = true;      // Check1
    bool timerAn = false;
    int32_t timerMs = 1;
    int32_t zaehler = 0;
    std::string caption;
    std::string label1;
    std::string text1, text2;    // the limits as shown
    std::string tag;

    void Laden();
    void Entladen();
    // The timer tick: shows, sounds, sends the SMS, stops the repetition when asked.
    void Tick();
    // A new alarm: the first tick at once (10 ms), then every 3 s.
    void Alarm();
    // "Alarm aktiv" clicked.
    void AktivKlick(bool an);
    // A limit typed and taken (field left or Enter): stored, the repetition stops.
    void ZielGesetzt(const std::string& text);
    void StopGesetzt(const std::string& text);
    // The current price while it lies between the limits.
    void KursZeigen(const std::string& text);

    int16_t wp() const;

private:
    int16_t art_;
};

LimitFenster& Alarm1();
LimitFenster& Alarm2();

namespace limit_hooks {
// The Qt window shows the state of window art (1 or 2) again; FensterZeigen brings it up.
extern std::function<void(int16_t art)> Aktualisieren;
extern std::function<void(int16_t art)> FensterZeigen;
}  // namespace limit_hooks

// The test of one quote (tick road).
void KurslimitPruefen(int16_t wp, float preis);
// art 1 target, 2 stop.
void KurslimitAlarm(int16_t wp, float preis, int16_t art);

// The editor "Alarm einstellen": its selection, limits and switch.
class AlarmEinstellLogik {
public:
    int16_t gewaehlt = 0;  // security, 0 = none
    bool check = false;
    std::string text1, text2, text3;
    // Loading: the security of the active chart, else the first.
    void Laden(int16_t vorwahl);
    // A line of the security list chosen (wp = line index + 1), also used by "OK".
    void Waehlen(int16_t wp);
    void Text1Verlassen();
    void Text2Verlassen();
    void CheckKlick(bool an);
};

void ResetKurslimits();

}  // namespace tix
