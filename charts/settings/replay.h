// The chart replay "Simulation": plays a chart window's history back bar by bar on its own
// record (the view fields and the hold-back ReplayVerdeckt); up to four replay windows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

namespace simulation_hooks {
extern std::function<void(int16_t n)> Zeichnen;  // redraw of chart window n
extern std::function<void(int16_t n)> Andocken;  // place the replay window above chart window n
extern std::function<void()> Sync1;              // align synchronisation group 1
}  // namespace simulation_hooks

extern int16_t SimulationOffen;  // replay windows loaded

struct SimulationLogik {
    int16_t mynr = 1;
    int16_t SimLaeuft = 0, SimPause = 0, SimZurueck = 0;
    std::array<int32_t, 31> LetzterTickZeiger{};
    int16_t Combo1 = 0;  // list position; chart window Combo1 + 1
    std::string Text1 = "1000", Text2 = "10", Label1;
    bool Check1 = false;
    // What the form shows.
    bool TimerAn = false, PauseAn = false, StepAn = false, BackAn = false, Gruen = false;
    int32_t Intervall = 0;  // ms; 0 = the timer stays off
    std::string Command1 = "&Start", Command3 = "&Pause";

    void Laden(int16_t aktChart);
    void Command1_Click();  // start / stop
    void Tick();
    void Command3_Click();  // pause / resume
    void Command5_Click();  // one bar back while paused
    void Text1_Change();
    void Entladen();
    // Dragging the light sideways: the press remembers x, the release gives how far the window
    // moves (0 without a press).
    void Picture1_MouseDown(int32_t x);
    int32_t Picture1_MouseUp(int32_t x);
    bool Zieht = false;
    int32_t ZiehAnfang = 0;
    int16_t Fenster() const { return static_cast<int16_t>(Combo1 + 1); }
};

// The timer interval of a text: below 1 (or no number) 0 = off, above 65535 cut to 65535.
int32_t SimIntervall(const std::string& text);
// The step of a text: a negative one counts as 0.
int32_t SimSchritt(const std::string& text);

void RegistriereSimulation();

}  // namespace tix
