// The auto-trading settings of the five Dododeru windows: which of a window's signals are traded,
// under which TradeID, the daily autostop and the signal counter; their block in wavest1.dat; and
// the logic of the settings window "Dododeru Auto-Einstellung" (WaveAutoEdit).
//
// A Dododeru window reads TradeID, AbSignal, BisSignal and Autostop of DododeruAuto[its number]
// and writes Signalzaehler at each signal: a signal below AbSignal or above BisSignal + 1 is not
// sent, signal BisSignal + 1 closes the position, the others reverse it. Its "&AUTO" buttons call
// ZeigeWaveAutoEdit (windows/wave_auto_edit.h); the hooks below let this side reach the windows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

struct DododeruAutoSatz {
    int16_t Reserve1 = 0;      // carried by wavest1.dat only
    int16_t AbSignal = 1;      // first signal traded, 1..5 ("Signale handeln ab:")
    int16_t Autostop = 0;      // 0/1 "Autostop bei Tagesgewinn / Tagesverlust"
    std::string Reserve2;      // carried by wavest1.dat only
    std::string TradeID;       // the TradeID the window's signals carry
    int16_t Signalzaehler = 0;  // the window's current signal number; not stored
    int16_t BisSignal = 30;    // last signal traded with a reversal; 30000 = all signals
};

// Windows 1..5 (element 0 unused), alive for the whole run; until wavest1.dat is read each holds
// what an empty file would give (from signal 1, TradeID "WAVE<n>", to signal 30).
extern std::array<DododeruAutoSatz, 6> DododeruAuto;
// The Dododeru window whose "&AUTO" button opened the settings window.
extern int16_t WaveAutoNr;
// The placement of the Dododeru windows as wavest1.dat holds them (twips: Top, Left, Width,
// Height), kept for the windows that are not loaded.
extern std::array<std::array<int32_t, 4>, 6> WavestPlatz;

namespace wave_auto_hooks {
// True while Dododeru window n (1..5) is loaded.
extern std::function<bool(int16_t n)> DododeruOffen;
// Gives both "&AUTO" buttons of window n a caption and a back colour (Windows RGB value).
extern std::function<void(int16_t n, const std::string& caption, int32_t farbe)> AutoKnoepfe;
// A loaded window's placement now (Top, Left in whole twips; Width, Height as it last stored
// them), and placing a loaded window at a placement read from the file.
extern std::function<std::array<int32_t, 4>(int16_t n)> PlatzLesen;
extern std::function<void(int16_t n, const std::array<int32_t, 4>& platz)> PlatzSetzen;
}  // namespace wave_auto_hooks

// wavest1.dat in the program folder: five placement blocks of 10 lines, then five auto blocks of
// 7 lines. Every setup shares the one file; the setup index is not used.
void SchreibWavestFenster(int16_t setup);
void LiesWavestFenster(int16_t setup);

// The settings window's controls as values, and its steps.
class WaveAutoEditLogik {
public:
    int16_t Fensternr = 0;      // window being edited, 0 before the first selection
    int16_t Anzeigesperre = 0;  // 1 while the lists are being filled
    int16_t Geladen = 0;        // 1 once opening is complete
    int Combo1 = -1, Combo2 = 0, Combo3 = 0;  // list positions
    std::string Text1;          // TradeID
    std::string Text3;          // signal counter
    bool Check2 = false;        // Autostop
    std::string Modus = "AUS";  // the mode button's caption
    int32_t ModusFarbe = 0;

    static std::string Combo1Text(int pos);  // "Dododeru 1" .. "Dododeru 5"
    static std::string Combo2Text(int pos);  // "1.Signal" .. "5.Signal"
    static std::string Combo3Text(int pos);  // "1.Signal" .. "20.Signal", "Alle Signale"
    static constexpr int kCombo3Anzahl = 21;

    // Opening for window n (WaveAutoNr).
    void Laden(int16_t n);
    // Choosing window position pos in Combo1: the previous one is stored, the new one shown.
    void Combo1Wahl(int pos);
    // Choosing in Combo2 or Combo3: the notice the window shows ("" when none is due).
    std::string ComboWahl(int combo2, int combo3);
    // The mode button: one step, written to the window's Signalmodus element.
    void ModusKlick();
    // Stores the controls into the record of Fensternr.
    void sichern();
    // "Fertig": the "&AUTO" buttons of every open Dododeru window follow its mode.
    void Fertig();
};

}  // namespace tix
