// The trade module timer's logic: the start and close hours, the two sequences (order form
// opened, armed and connected, the chosen modules opened and started; the chosen modules
// closed) and TradeModulTimer.ini.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class TradeModulTimerLogik {
public:
    std::string startStunde = "9", closeStunde = "20";
    bool startScharf = false, closeScharf = false;  // Check1, Check2
    std::array<bool, 50> module{};                   // module boxes 1..50
    // "TradeModul Fenster öffnen", "Sofort AUTO Aktiv", "STARTZentick", "AUTO", "Kelvaron starten",
    // "Kelvaron aktivieren", "Fenster nebeneinander".
    std::array<bool, 7> optionen{};
    int32_t links = 0, oben = 0;
    float StartZuletzt = 0, EndeZuletzt = 0;
    // The timers run (the window's two 10-s timers follow these).
    bool timer1 = false, timer2 = false;

    // ---- the sequences' steps (empty: left out)
    std::function<void()> OrderformOeffnen;      // m2_00_Click with 0
    std::function<void()> OrderformAktivieren;   // its "KELVARON AKTIV" ticked and Command3_Click
    std::function<void(int16_t n)> ModulOeffnen;  // m2_0031_Click with n
    std::function<void(int16_t n)> ModulAktiv;    // the module's "AKTIV" box ticked
    std::function<void(int16_t n)> ModulSchliessen;
    std::function<void()> Nebeneinander;          // m_f0_Click with 2

    void ArmStart(bool an);
    void ArmClose(bool an);
    void Timer_Reset();
    // The 10-s checks at the given time (a date value).
    void Timer1_Timer(double jetzt);
    void Timer2_Timer(double jetzt);
    void AblaufStart();
    void TMSchliessen();

    void LoadInit(const std::string& datei, double jetzt);
    void SaveInit(const std::string& datei) const;
};

}  // namespace tix
