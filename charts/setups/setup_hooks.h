// What the screen setups need of windows and subsystems they do not own. Each hook is set at
// start by its owner (the registration of this folder sets the ones on the main window and the
// chart windows); an empty hook leaves its step out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

struct Fensterlage;

namespace bildschirm_hooks {
// The list windows: which 0 = Kursfenster, 1 = Userfenster.
// True while the window is loaded and initialised.
extern std::function<bool(int16_t which)> ListenfensterOffen;
// Takes its placement and column widths into the record (listenplatz_merken with mode 0).
extern std::function<void(int16_t which, Fensterlage& platz)> listenplatz_merken;
// Its window state 0/1/2 and its width in twips now.
extern std::function<int16_t(int16_t which)> ListenfensterZustand;
extern std::function<int32_t(int16_t which)> ListenfensterBreite;
// Gives it a window state (arrangement recall).
extern std::function<void(int16_t which, int16_t zustand)> ListenfensterZustandSetzen;
// Places it at its record (form_platzieren).
extern std::function<void(int16_t which)> ListenfensterPlatzieren;
// Places it at its record and refills it (form_platzieren, then userfenster_neu with force 1).
extern std::function<void(int16_t which)> ListenfensterZeigen;
// The reader closes a loaded quote list window when the setup has it open.
extern std::function<void()> KursfensterSchliessen;

// The main window: its placement in twips (false when there is none) and state 0/1/2.
extern std::function<bool(int32_t& links, int32_t& oben, int32_t& innenBreite, int32_t& hoehe, int16_t& zustand)>
    HauptfensterLage;
// platzierung_setzen on the main window, then shown.
extern std::function<void(int32_t links, int32_t oben, int32_t breite, int32_t hoehe, int16_t zustand)>
    HauptfensterPlatzieren;
// A minimised main window back to normal.
extern std::function<void()> HauptfensterNormal;
// Screen height in twips (0 = unknown: no limit).
extern std::function<int32_t()> BildschirmHoehe;

// Chart window n's placement from its form into its record (chartplatz_merken).
extern std::function<void(int16_t n)> chartplatz_merken;
// Arrangement recall: window n in normal state at its record, laid out, given its state.
extern std::function<void(int16_t n, int16_t zustand)> chart_platz_anwenden;

// The order form: chart signal sources off, and the trade-module status shown again.
extern std::function<void()> TraderSetupWechsel;
extern std::function<void()> TraderRequestModulStats;

// Window settings files of the Dododeru and volume-analysis windows, per setup index.
extern std::function<void(int16_t setup)> SchreibVanaly;
extern std::function<void(int16_t setup)> SchreibWavestFenster;
extern std::function<void(int16_t setup)> LiesVanaly;
extern std::function<void(int16_t setup)> LiesWavestFenster;
// The main window's skin command and the layout of its toolbars and ticker tape.
extern std::function<void(int16_t skin)> SkinAnwenden;
extern std::function<void()> SetzeLaufband;
}  // namespace bildschirm_hooks

void ResetBildschirmHooks();

}  // namespace tix
