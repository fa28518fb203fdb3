// The security dialog driven without the user: the remote change of session times of a list
// of securities (fernmodus 1, Timer2), the add from the one-entry preset file kombi.dat
// (fernmodus 2, Timer1), and b.i.s Trans drops (master-data requests, then add and history
// request through Command13). The rules work on NeuDateiLogik; the callers' side of the
// protocol is at the end.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datawindows/securities/neu_datei_logic.h"

namespace tix {

class NeuDatei;
struct NeuDateiErweiterung;

// Result codes of UmstellListe.
namespace umstellung {
inline constexpr int16_t OK = 0;
inline constexpr int16_t Unauffindbar = 1;
inline constexpr int16_t IntervalleFalsch = 2;
inline constexpr int16_t KeineAenderung = 3;
}  // namespace umstellung

// Adapts bar lengths i[1..3] from a session of l0 to one of l1 minutes: a length that divides
// l1 stays; otherwise the bars per day stay when l1 divides into as many whole bars. Returns
// the number of lengths that fit neither way (those stay as they were).
int16_t PasseIntervalleAn(float l0, float l1, float i[4]);

// Preset add: reads VorgabeDateiname into Combo2(1) and, unless VorgabePruefen is set, adds
// its first preset. schliessen closes the dialog at the end.
void VorgabeAbarbeiten(NeuDateiLogik& d, const std::function<void()>& schliessen);
// Remote change: works through UmstellListe with gf_wpc_startzeit and gf_wpc_stunden and
// stores a result code per entry; then closes the dialog.
void UmstellungAbarbeiten(NeuDateiLogik& d, const std::function<void()>& schliessen);
// Master-data requests for the dropped lines (CR LF separated); each arrived security is put
// into the fields and, with "1 Click Sofort", added at once (command13).
void TransAbarbeiten(NeuDateiLogik& d, const std::string& text, const std::function<void()>& command13);
// "Hinzufügen" of the Trans frame: adds (Command1) and requests the history of the new
// security. False when nothing was added or changed.
bool TransHinzufuegen(NeuDateiLogik& d);
// A text dropped onto Label24.
void Label24_Drop(NeuDateiLogik& d, const std::string& text, const std::function<void()>& command13);
// Splits a link text "application|topic!item" (no other effect; nothing calls it).
void FillTrans(const std::string& link, std::string& topic, std::vector<std::string>& teile);
int16_t F_TransHapl(std::string& topic);

// Puts the remote and Trans handlers into the dialog's extension table.
void InstalliereFernbedienung(NeuDateiErweiterung& e);
// All extensions of the dialog: presets and vendor look-ups, zone buttons, remote operation
// (the program calls it once at start).
void InstalliereNeuDateiErweiterungen();

// ---- the callers' side

// The session-time changer: changes every listed security (-1 = skip) to the new session and
// returns the list with the result codes (index 1..n as given).
std::vector<int16_t> SitzungszeitenUmstellen(const std::vector<int16_t>& liste, float startStunden, float stunden);
// The combination and line-indicator windows: writes kombi.dat with the one preset and shows
// the dialog in preset-add mode (pruefen not 0 leaves the add to the user).
void KombiVorgabeAnlegen(const VorgabeSatz& v, int16_t pruefen);
// The main window's drop of b.i.s securities; returns the number of the newest security after
// the run (0 when the text held no "=" and nothing was opened).
int16_t TransDropHauptfenster(const std::string& text);

}  // namespace tix
