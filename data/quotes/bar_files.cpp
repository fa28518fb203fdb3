#include "data/quotes/bar_files.h"

#include <array>

#include "charts/chart_record.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"

namespace tix {

void lies_kurs(int16_t wp, int16_t intervall, int32_t satznr, KursSatz& bar)
{
    core::RecordFile datei(KursDateiName(wp, intervall), kKursSatzBytes, core::RecordFile::Mode::Read);
    std::array<uint8_t, kKursSatzBytes> puffer{};
    datei.read(satznr, puffer);
    bar = UnpackKursSatz(puffer);
}

void lies_kurs_chart(int16_t fenster, int16_t intervall, int32_t satznr, KursSatz& bar)
{
    if (fenster < 0 || fenster > kChartFensterMax) core::raiseError(core::err::Index);
    lies_kurs(ChartFenster[static_cast<std::size_t>(fenster)].WP, intervall, satznr, bar);
}

}  // namespace tix
