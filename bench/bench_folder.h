// The test fixture's program folder and securities for the benchmarks, set up and removed
// around one benchmark run, and a bar ring of 100 320 one-minute bars shared by the benches
// that read or export one.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/testing/quote_folder_test.h"

namespace bench_folder {

class Ordner : public vxtest::QuoteFolderTest {
public:
    Ordner() { SetUp(); }
    ~Ordner() override { TearDown(); }
    int16_t neu(const std::string& name, const vxtest::Geometrie& g) { return NeuesWertpapier(name, g); }
    std::string pfad(const std::string& name) const { return folder() + name; }

private:
    void TestBody() override {}
};

// One security whose interval 1 holds 100 320 one-minute bars (209 days of 480 minutes), all set.
inline int16_t BarRing(Ordner& o)
{
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 209;
    const int16_t wp = o.neu("BARS", g);
    const int32_t cap = tix::IntervallTabelle[1][static_cast<size_t>(wp)].Kapazitaet;
    std::string bytes(static_cast<size_t>(cap) * tix::kKursSatzBytes, '\0');
    for (int32_t i = 0; i < cap; ++i) {
        tix::KursSatz k;
        k.Last = 100.0f + static_cast<float>(i % 500) * 0.01f;
        k.High = k.Last + 0.5f;
        k.Low = k.Last - 0.5f;
        k.Open = k.Last - 0.1f;
        k.IntVol = 1000;
        k.Bid = k.Last - 0.01f;
        k.Ask = k.Last + 0.01f;
        k.G1 = k.G2 = k.G3 = k.G4 = k.G5 = k.Last;
        tix::PackKursSatz(k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + static_cast<size_t>(i) * tix::kKursSatzBytes, tix::kKursSatzBytes));
    }
    core::fs::ReplaceFile(tix::KursDateiName(wp, 1), bytes);
    return wp;
}

}  // namespace bench_folder
