// How the rest of the program reaches the order form and its trigger pads without linking the
// windows: the engine instance the signal producers call, the menu entries' steps, and hooks the
// order form sets when it registers at start (empty = not there, nothing happens). The
// position trade modules and the question window set their two hooks when they land.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class Trader;

// The order form's engine (Trader.process_glsv1 and the other public members); null until the
// order form was opened once. Producers call it only while OrderModulGeoeffnet is set.
Trader* TraderInstanz();
void SetzeTraderInstanz(Trader* trader);

// 1 from the load of the opened order form until its unload.
extern int16_t TraderGeladen;
// Trigger pads 1..10: 1 while pad n is loaded.
extern int16_t TriggerOffen[11];

// The menu entries "&Kelvaron" (index 0, the bridge) and "&Kelvaron Simulation" (index 1):
// PelmoraModus, OrderModulGeoeffnet := 1, the order form shown and brought to the front.
void OrderformOeffnen(int16_t index);
// Unloads every open trigger pad whose chart choice is chart window n (a chart window unloads).
void SchliesseTrigger(int16_t n);

namespace orderform_calls {
// Shows the order form (loads it when needed).
extern std::function<void()> TraderZeigen;
// Pad n: created when missing and shown with chart choice entry (chart window eintrag + 1; -1
// none); given the focus; its chart choice entry (-1 when not loaded); unloaded.
extern std::function<void(int16_t n, int16_t eintrag)> TriggerZeigen;
extern std::function<void(int16_t n)> TriggerFokus;
extern std::function<int16_t(int16_t n)> TriggerChartEintrag;
extern std::function<void(int16_t n)> TriggerEntladen;
// The main window's "&Trigger": opens the next free pad for the active chart or focuses one.
extern std::function<void()> TriggerMenue;
// The order-log evaluation window shown ("Auswertungsfenster").
extern std::function<void()> AuswertungZeigen;
// The position trade module window n takes TradeModulSignal; the question window's timer.
extern std::function<void(int16_t n)> Process_GlSv3;
extern std::function<void()> FrageTimerEin;
// A main order made from the signal text was refused before anything of it filled (reason).
extern std::function<void(const std::string& signaltext, const std::string& grund)> OrderAbgelehnt;
// A line in the order form's signal list "Slist1"; the form's "KELVARON AKTIV" ticked and its
// workstation connect run (the trade module timer's start).
extern std::function<void(const std::string&)> Slist1Add;
extern std::function<void()> KelvaronAktivieren;
}  // namespace orderform_calls

// Hooks emptied, instance forgotten, pads closed (tests).
void ResetOrderFormCalls();

}  // namespace tix
