/*
 * Defines the hook variables, which start as empty std::function objects; calling one before other
 * code has assigned it throws std::bad_function_call, so callers test it first.
 */
#include "exchange/history_hooks.h"

namespace tix {

namespace lorhis_hooks {
std::function<void(const std::string&)> TickDateiImport;
std::function<void()> ImportSchliessen;
std::function<void(const std::string&)> MinutenImport;
std::function<void(int32_t, const std::string&, const std::string&, float, const std::string&,
                   const std::vector<formats::TickSatz>&, bool, int16_t)>
    ExportAusTicks;
std::function<int16_t(int16_t)> DododeruWertpapier;
}  // namespace lorhis_hooks

}  // namespace tix
