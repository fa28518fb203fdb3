// TEMPORARY link stubs until the owner's code lands; the owner deletes this file.
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_files.h"
namespace tix {
namespace { [[noreturn]] static void stubs_series_pending() { core::raiseError(5); } }
void lies_kurs(int16_t, int16_t, int32_t, KursSatz&) { stubs_series_pending(); }
void lies_kurs_chart(int16_t, int16_t, int32_t, KursSatz&) { stubs_series_pending(); }
}
