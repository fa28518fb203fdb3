// The five volume-weighted tick moving averages of every security.
#pragma once
#include <cstdint>
#include <functional>

class QLabel;

namespace core {
class RecordFile;
}

namespace tix {

struct KursSatz;

void gd_leeren(int16_t gd, int16_t wp);
// datei: the security's trades.re2 opened with 1600-byte records.
void gd_init(core::RecordFile& datei, int16_t gd, int16_t wp, QLabel* anzeige);
// wp 0 = every security; each one's averages and bars in progress read its rings in one pass,
// with vorher (when set) called first in that pass and nachher last.
void alle_gd_init(int16_t wp, int16_t gd, const std::function<void(int16_t)>& vorher = {},
                  const std::function<void(int16_t)>& nachher = {});
void GDupdate(int16_t wp);
// The five averages of wp now into G1..G5 of a bar being closed.
void BalkenMitGD(int16_t wp, KursSatz& bar);

void ResetTickAverages();

}  // namespace tix
