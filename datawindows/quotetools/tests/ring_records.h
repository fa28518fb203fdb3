// Single records of the bar and tick rings, written and read straight in the files, for the
// tests of the tools that rewrite whole rings.
#pragma once
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"

namespace vxtest {

inline void SchreibeBar(int16_t wp, int32_t r, const tix::KursSatz& k)
{
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
    std::vector<uint8_t> b(tix::kKursSatzBytes);
    tix::PackKursSatz(k, b);
    f.write(r, b);
}

inline tix::KursSatz LiesBar(int16_t wp, int32_t r)
{
    core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
    return tix::UnpackKursSatz(f.read(r));
}

inline void SchreibeTick(const std::string& pfad, int32_t r, float a, float b, double t)
{
    core::RecordFile f(pfad, tix::kTickSatzBytes);
    std::vector<uint8_t> rec(16);
    std::memcpy(rec.data(), &a, 4);
    std::memcpy(rec.data() + 4, &b, 4);
    std::memcpy(rec.data() + 8, &t, 8);
    f.write(r, rec);
}

inline std::tuple<float, float, double> LiesTick(const std::string& pfad, int32_t r)
{
    core::RecordFile f(pfad, tix::kTickSatzBytes, core::RecordFile::Mode::Read);
    const auto rec = f.read(r);
    float a, b;
    double t;
    std::memcpy(&a, rec.data(), 4);
    std::memcpy(&b, rec.data() + 4, 4);
    std::memcpy(&t, rec.data() + 8, 8);
    return {a, b, t};
}

}  // namespace vxtest
