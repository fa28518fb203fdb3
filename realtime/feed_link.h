// The main window's side of the feed adapter: the message hook and window procedure, the feed
// start per feed kind, finding or starting qvhapl32, the ticker lists it reads, and the
// data-server messages and remote commands that come through it.
#pragma once
#include "core/program_globals.h"
#include "intake/intake_globals.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace platform::winmsg {
struct CopyData;
}

namespace tix {

// ---- the hook on the main window

// The main window's handle on the bus; the main window sets it when it has registered.
void SetzeHauptfensterHandle(uint32_t handle);

// -1 while the main window's handler is replaced by haupt_wndproc (not in the "XX" mode).
extern int16_t Gehookt;
// Not 0: every message that reaches haupt_wndproc is logged.
extern int16_t LookWindowproc;
// OrderModulGeoeffnet (core/program_globals.h) gates the remote commands 1292..1294.

void hook_setzen();
void hook_loesen();

// The main window's message handler. kopie is the block of a WM_COPYDATA (msg 74), nullptr
// for every other message.
int32_t haupt_wndproc(uint32_t hwnd, uint32_t msg, int32_t wParam, int32_t lParam,
                      const platform::winmsg::CopyData* kopie = nullptr);
// Gives the form the input focus; errors are ignored.
void fokus_setzen(QWidget* form);

// ---- feed start and the feed adapter

// Feed start steps and the adapter start; they act through AbrufBereit and HaplFenster.
void winbis_start();
void setze_abrufbereit();
void Check_Tenfore();
void starte_hapl();
// Sends the market-depth wish (1290 or 1291) to the feed adapter.
void md_schalten();

// The setting: the folder of the b.i.s DDE data server program wbserver.exe ("" = not set).
extern std::string WinbisServerOrdner;
// The command line starte_hapl starts the feed adapter with (program file and feed word) for
// the current feed kind; "" when the feed kind starts none.
std::string HaplBefehl(const std::string& programm);
// Where the feed adapter program is: the program folder, else beside the running executable;
// "" when it is in neither.
std::string HaplProgramm();

// ---- ticker lists

// Rebuilds the feed-index tables and writes the ticker list of the current feed kind.
void schreib_tickerlisten();

// ---- data-server messages and remote commands

// Kind 5 (a message for the user) and kind 10 (a remote command) from the feed adapter.
void nachricht_zeigen(const KopieBlock& block);
void fernbefehl(const KopieBlock& block);

// Texts for the data server: queued (RMTimer sends them) or sent at once.
void nachricht_vormerken(const std::string& text);
void nachricht_senden(const std::string& text);
bool win_version();
// One run of the main window's RMTimer: sends the newest queued text; false when the queue was
// empty and the timer is to switch itself off.
bool RMTimerSchritt();

// Queue of texts for the data server (entries 1..10, the newest is sent first).
extern std::array<std::string, 11> MeldungsStapel;
extern int16_t MeldungsZahl;
// Not 0: nothing is queued.
extern int16_t KeineRueckmeldungen;
// The last received message as the message window's label shows it.
extern std::string LetzteMeldung;

// What the feed link reaches of windows that come later (empty = not there, nothing happens).
namespace feed_hooks {
// The message window Messages1: shown modeless (its form for fokus_setzen), a line added to its
// list (text, time and date, kind), its label's caption.
extern std::function<QWidget*()> Messages1Zeigen;
extern std::function<void(const std::string& text, const std::string& zeit, int16_t art)> Messages1AddMessage;
extern std::function<void(const std::string& text)> Messages1Label4;
// The alarm sound n (1..6) for a security (0 = none).
extern std::function<void(int16_t s, int16_t klang)> AlarmKlang;
// The order form's "TWS &Disconnect", "TWS &Conn." and "Conn. QVTRANS".
extern std::function<void()> TraderDisconnect;
extern std::function<void()> TraderConnect;
extern std::function<void()> TraderQvtrans;
// Switches the main window's RMTimer on.
extern std::function<void()> RMTimerEin;
}  // namespace feed_hooks

// Back to the start values, hooks emptied, hook removed (tests).
void ResetFeedLink();

}  // namespace tix
