// Test data of the line indicator tests: three days of minute bars of a wave on a fixture
// security and a manual line file with the same lines every day.
#pragma once
#include <array>
#include <cmath>
#include <string>

#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "systems/vudi/vudi_linien.h"

namespace vudi_test {

inline vxtest::Geometrie MinutenGeometrie()
{
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 5;
    return g;
}

// Minute bars 09:00..17:00 on the three days from montag; a wave of amplitude 12 around 100.
inline void SchreibeWelle(int16_t wp, double montag)
{
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
    std::array<uint8_t, tix::kKursSatzBytes> b{};
    for (int d = 0; d < 3; ++d)
        for (int m = 0; m < 480; ++m) {
            tix::KursSatz k;
            k.Last = 100.0f + 12.0f * static_cast<float>(std::sin(m / 40.0 + d));
            k.High = k.Last + 0.5f;
            k.Low = k.Last - 0.5f;
            tix::PackKursSatz(k, b);
            f.write(tix::SucheBar(montag + d + (540.0 + m + 0.5) / 1440.0, 1, wp), b);
        }
}

// The text of a line file with P 100, S1 90, S2 80, R1 110, R2 120 on five days from montag.
inline std::string LinienText(double montag)
{
    std::string lin;
    for (int d = 0; d < 5; ++d) {
        vudi::PLLinienSatz s;
        s.Tag = static_cast<int32_t>(montag) + d;
        s.Werte = {0, 100, 90, 80, 110, 120};
        lin += vudi::LinienZeile(s) + "\r\n";
    }
    return lin;
}

}  // namespace vudi_test
