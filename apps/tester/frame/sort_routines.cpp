/*
 * Two entry points to the shared tix::Sortiere, which sorts the caller's key and index tables in
 * place. The plain one sets its variant switches and lets errors out; the protected one first pads
 * the keys, then catches a runtime error, reports it and runs again on the same tables.
 */
#include "apps/tester/frame/sort_routines.h"

#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/sorting.h"

namespace trev {

void Sortiere(int32_t von, int32_t bis, std::vector<std::string>& keys, int16_t art, int16_t mitIndex,
              std::vector<int32_t>& index)
{
    tix::SortVarianten v;
    v.zahlenAlsDouble = true;
    v.fehlerWeitergeben = true;
    tix::Sortiere(von, bis, keys, art, mitIndex, index, v);
}

void SortiereGeschuetzt(int32_t von, int32_t bis, std::vector<std::string>& keys, int16_t art, int16_t mitIndex,
                        std::vector<int32_t>& index)
{
    // Stops at the table's end if bis lies beyond it; a negative von pads nothing.
    for (int32_t i = von; i <= bis && i >= 0 && static_cast<std::size_t>(i) < keys.size(); ++i)
        keys[static_cast<std::size_t>(i)] = Auffuellen(keys[static_cast<std::size_t>(i)], 100);
    tix::SortVarianten v;
    v.zahlenAlsDouble = true;
    // The retry below depends on the error coming out of the sort.
    v.fehlerWeitergeben = true;
    v.gleicheNichtTauschen = art == 3;
    for (int versuch = 1;; ++versuch) {
        try {
            tix::Sortiere(von, bis, keys, art, mitIndex, index, v);
            return;
        } catch (const core::RuntimeError&) {
            // Runs 1 to 3 report their number; the fourth reports 0 and returns normally, with the
            // tables as that run left them.
            if (versuch >= 4) {
                Meldung("Sort-Problem 0");
                return;
            }
            Meldung("SORT-Problem " + core::Str(static_cast<int16_t>(versuch)));
        }
    }
}

}  // namespace trev
