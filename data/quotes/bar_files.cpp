#include "data/quotes/bar_files.h"

#include <algorithm>
#include <array>

#include "core/runtime/error_step.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/ring_pass.h"

namespace tix {

void lies_kurs(int16_t wp, int16_t intervall, int32_t satznr, KursSatz& bar)
{
    if (DurchgangsKurs(wp, intervall, satznr, bar)) return;
    core::RecordFile datei(KursDateiName(wp, intervall), kKursSatzBytes, core::RecordFile::Mode::Read);
    std::array<uint8_t, kKursSatzBytes> puffer{};
    datei.read(satznr, puffer);
    bar = UnpackKursSatz(puffer);
}

KursLeser::KursLeser(const std::string& datei, int32_t kapazitaet, int32_t bedarf)
    : f_(datei, kKursSatzBytes, core::RecordFile::Mode::Read), cap_(kapazitaet), rest_(std::max(bedarf, 0))
{
}

std::span<const uint8_t> KursLeser::satz(int32_t s)
{
    if (imPuffer(s))
        return std::span<const uint8_t>(puffer_).subspan(static_cast<std::size_t>(s - von_) * kKursSatzBytes, kKursSatzBytes);
    anzahl_ = 0;
    int32_t n = s >= 1 && s <= cap_ ? std::min(kRunSaetze, cap_ - s + 1) : 1;
    if (rest_ > 0) {
        n = std::min(n, rest_);
        rest_ -= n;
    }
    puffer_.resize(static_cast<std::size_t>(n) * kKursSatzBytes);
    if (n > 1 && core::IgnoreErrors([&] { f_.readRun(s, puffer_); }) == 0) {
        von_ = s;
        anzahl_ = n;
    } else {
        f_.read(s, std::span<uint8_t>(puffer_).first(kKursSatzBytes));
    }
    return std::span<const uint8_t>(puffer_).first(kKursSatzBytes);
}

}  // namespace tix
