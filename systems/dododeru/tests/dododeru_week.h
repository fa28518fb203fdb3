// The tick week the wave stop tests share: Monday to Friday (or fewer days) the same eight
// ticks from 10:01, one a minute, nothing on the weekend.
#pragma once
#include <cstdint>

#include "data/quotes/tick_ring.h"

namespace tix::dododeru_test {

inline void Tickwoche(int16_t wp, double montag, int tage = 5)
{
    const float k[] = {100, 101, 103, 102, 100.5f, 99, 101, 104};
    for (int tag = 0; tag < tage; ++tag)
        for (int i = 0; i < 8; ++i) {
            TickSatz t;
            t.Kurs = k[i], t.Volumen = 1, t.Datum = montag + tag + 10.0 / 24.0 + (i + 1) / 1440.0;
            schreib_trade2(wp, t);
        }
}

}  // namespace tix::dododeru_test
