// A figure timed beside its reference in one benchmark: each iteration runs the project, then the
// reference (A, B, A, B ...), and the counters give the medians of both sides' iteration times,
// the ratio of the medians (project / reference) and the reference's own name for the table.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench_pairs {

class Wechsel {
public:
    // Runs a and then b once, timing each; returns a's time in seconds for manual timing.
    template <typename A, typename B>
    double Runde(A&& a, B&& b)
    {
        using Uhr = std::chrono::steady_clock;
        const auto t0 = Uhr::now();
        a();
        const auto t1 = Uhr::now();
        b();
        const auto t2 = Uhr::now();
        projekt_.push_back(std::chrono::duration<double>(t1 - t0).count());
        referenz_.push_back(std::chrono::duration<double>(t2 - t1).count());
        return projekt_.back();
    }
    // Counters projekt_<einheit>, referenz_<einheit> and verhaeltnis; factor turns seconds into
    // the unit (1e3 for ms, 1e6 for µs).
    void Melden(benchmark::State& state, const std::string& einheit, double faktor) const
    {
        const double p = Median(projekt_), r = Median(referenz_);
        state.counters["projekt_" + einheit] = p * faktor;
        state.counters["referenz_" + einheit] = r * faktor;
        state.counters["verhaeltnis"] = r > 0 ? p / r : 0;
    }

private:
    static double Median(std::vector<double> v)
    {
        if (v.empty()) return 0;
        const auto mitte = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mitte, v.end());
        return *mitte;
    }
    std::vector<double> projekt_, referenz_;
};

}  // namespace bench_pairs
