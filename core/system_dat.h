// The settings file system.dat: 165 lines in a fixed order, one value a line, written whole by
// SchreibSystemDat and read whole by the start-up loader through LiesSystemDat. Numbers are in
// the plain invariant form; texts that may hold commas are quoted; stored paths use "\".
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tix {

inline constexpr int kSystemDatZeilen = 165;
// The longest system.dat can be: each of its lines at its longest form.
std::size_t SystemDatGrenze();

// Hooks of subsystems that come later; each defaults to doing nothing. The last prices are
// saved through the hook hooks::schreib_merkkurs of program_exit.h.
// The other files saved with the settings, one step per owner, written in this order after
// system.dat; makro.dat is the core's own. A failing step does not keep the next from running.
namespace folgedatei {
inline constexpr int Bildschirm = 0;  // the screen setup
inline constexpr int Makros = 1;      // makro.dat
inline constexpr int Messages = 2;    // messages2.dat
inline constexpr int Grafik = 3;      // grafik.dat
inline constexpr int Vudi = 4;        // Vudi.dat
inline constexpr int Styles = 5;
inline constexpr int Sms = 6;
inline constexpr int Druckerfont = 7;
inline constexpr int Anzahl = 8;
}  // namespace folgedatei
extern std::array<std::function<void()>, folgedatei::Anzahl> SystemDatFolgedateien;
// Gives the feed-request timer its new interval in ms (the main window's HaplTimer).
extern std::function<void(int16_t ms)> HaplTimerSetzen;
// The b.i.s installation folder from the settings store; empty when none.
extern std::function<std::string()> BisPfad;

// Writes system.dat from memory (replacing the old file through a temporary one), then the
// follow-up files, and last the last prices unless the time of day is within 0:03.
void SchreibSystemDat();

struct SystemDatErgebnis {
    bool vorhanden = false;  // false: no system.dat, nothing was read
    int16_t bisZeile = 0;    // the last line taken (a line that cannot be read keeps its value)
};

// Reads system.dat from the program folder into the settings; the command line decides the
// setup number and the automatic start. Values of lines not reached keep what they held.
SystemDatErgebnis LiesSystemDat(std::string_view kommandozeile);

// The hooks back to doing nothing (tests).
void ResetSystemDatHooks();

}  // namespace tix
