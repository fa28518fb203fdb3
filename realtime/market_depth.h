// Market-depth intake: the 172-byte depth records of the feed adapter go into a ring per
// depth security, into the day's depth file and to the open depth windows.
#pragma once
#include "formats/mtiefe_satz.h"
#include "intake/intake_globals.h"  // MTAnzahl

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace tix {

// Takes the depth record of HaplKopie.
void mt_empfang();
void mt_datei(int16_t& s);
// Rebuilds the depth list from the feed-index tables.
void mt_liste();

// Records kept per depth number.
inline constexpr int32_t kMTRingGroesse = 100;
// WPSatz::Optionen bits: the security receives depth; every depth record goes to its file.
inline constexpr int32_t kOptionMarkttiefe = 4;
inline constexpr int32_t kOptionMTExport = 512;

// MTAnzahl (intake_globals.h): depth numbers in use. Per security its depth number (0 = none;
// sized by mt_liste to the securities table); per depth number 1..MTAnzahl its security and the
// ring position of its newest record (0 = none yet); the ring [depth number][position 0..100].
extern std::vector<int16_t> MTNr;
extern std::vector<int16_t> MTWPNr;
extern std::vector<int32_t> MTZeiger;
extern std::vector<std::vector<formats::MTiefeSatz>> MTRing;
// The record being handled.
extern formats::MTiefeSatz MTAktuell;
// The depth number of security s, 0 also outside the table.
int16_t MTNrVon(int16_t s);

// The market-depth windows, slots 1..5: the window object of each slot (kept for the run once
// created), slots used so far, the depth number each shows (0 = closed or nothing) and its
// layout 0..2 (stored by the screen setups).
inline constexpr int16_t kMTFensterMax = 5;
extern std::array<QWidget*, kMTFensterMax + 1> MTFenster;
extern int16_t MTFensterAnzahl;
extern std::array<int16_t, kMTFensterMax + 1> MTFensterNr;
extern std::array<int16_t, kMTFensterMax + 1> MTLayout;

// The depth window redraws slot w from the ring; set by the depth window, empty = none yet.
namespace mt_hooks {
extern std::function<void(int16_t w)> zeig;
}  // namespace mt_hooks

// Back to the start (tests).
void ResetMarkttiefe();

}  // namespace tix
