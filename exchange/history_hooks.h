// The steps a history download hands its results to: the import window and the import and
// export engines fill them at start; the download calls them.
#pragma once
#include "formats/tick_satz.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// What the download hands on to the import window and the tick export; empty = not there.
namespace lorhis_hooks {
// Import.Text1 = file, Import.Ombrix set, Import.Command2_Click.
extern std::function<void(const std::string& datei)> TickDateiImport;
// Import.Ombrix cleared and Import closed.
extern std::function<void()> ImportSchliessen;
// minutenimport of one downloaded day file.
extern std::function<void(const std::string& datei)> MinutenImport;
// ExportAusTicks: the n ticks (entries 1..n) as bars of each interval of the list into the
// file; appended when anhaengen.
extern std::function<void(int32_t n, const std::string& name, const std::string& intervalle, float sitzungsStart,
                          const std::string& datei, const std::vector<formats::TickSatz>& ticks, bool anhaengen,
                          int16_t wp)>
    ExportAusTicks;
// The security of wave stop window n (1..5) while it is open, else 0: a tick download of that
// security would overwrite the ring the window trades on.
extern std::function<int16_t(int16_t n)> DododeruWertpapier;
}  // namespace lorhis_hooks

}  // namespace tix
