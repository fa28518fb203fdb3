// The feed adapter this program started: its process is remembered at the start, so that it
// ends with the program on every road out (the menu, a signal, the close request of a second
// start), also while it is still coming up and has no window yet.
#pragma once
#include "core/runtime/process_signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::winmsg {
class Bus;
}

namespace tix {

// A program this program started, remembered by its process and its file: a process id is given
// again once the program has ended, and only the started program may be ended later.
class GestartetesProgramm {
public:
    // pid 0 (or this process): nothing was started.
    void merken(int32_t pid, const std::string& programm);
    // The process id while that process still runs the started program; else 0 (and forgotten).
    int32_t pid();
    // The started process by id and start time while pid() names it (signals go to it alone).
    core::ProzessMarke marke();
    void vergessen();

private:
    int32_t pid_ = 0;
    core::ProzessMarke marke_;
    std::string programm_;  // the started file, resolved
};

// Remembers the adapter process the program has just started (pid 0: none was started).
void MerkeGestartetenAdapter(int32_t pid, const std::string& programm);
// The remembered adapter's process id while that process still runs the started program; 0
// when none was started, it has ended, or its id now belongs to another program.
int32_t GestarteterAdapter();

// Ends the started adapter: waits up to fensterWartenMs for its window to come up and sends it
// WM_QVSHUTDOWN (it saves and ends), then ends a process that is still there with SIGTERM and
// at last SIGKILL. Forgets the adapter. False when it could not be ended.
bool GestartetenAdapterBeenden(platform::winmsg::Bus& bus, int fensterWartenMs);
// The live processes of this user that run the program file with the folder as their current
// folder (both resolved), this process never among them: also an adapter that a killed run left
// before its window came up, or whose start hangs, which no search of the bus finds.
std::vector<int32_t> ProzesseImOrdner(const std::string& programm, const std::string& ordner);
// Ends every adapter of the program file still running in the folder as GestartetenAdapterBeenden
// does (asked first when it has a window, then by signal); false when one could not be ended.
bool AdapterImOrdnerBeenden(platform::winmsg::Bus& bus, const std::string& programm, const std::string& ordner);
// The last resort when the program ends at once: SIGTERM to the started adapter, no waiting.
void GestartetenAdapterAbbrechen();

// Forgets the adapter (tests).
void ResetGestartetenAdapter();

}  // namespace tix
