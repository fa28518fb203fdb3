/*
 * Turns the kernel's running counters into a load percentage by comparing each reading with the
 * one before, and smooths it over two sliding windows. Value() takes a sample through probe(),
 * adds it to both windows and returns the mean of the short one, while valueL() only averages the
 * long one. The last totals are shared state, so each call of Value() starts a new interval for
 * the next. FreierSpeicher() uses none of this state.
 */
#include "platform/cpuload/cpu_load.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

namespace platform {

namespace {

std::optional<std::string> clDatei(const char* pfad)
{
    std::ifstream in(pfad);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int32_t clMittel(const std::deque<int32_t>& d)
{
    if (d.empty()) return 0;
    const long long summe = std::accumulate(d.begin(), d.end(), 0LL);
    // Adding half the divisor rounds to the nearest whole number: samples 0 and 25 give (25 + 1) /
    // 2 = 13.
    return static_cast<int32_t>((summe + static_cast<long long>(d.size()) / 2) / static_cast<long long>(d.size()));
}

void clDazu(std::deque<int32_t>& d, int32_t v, int max)
{
    d.push_back(v);
    while (static_cast<int>(d.size()) > max) d.pop_front();
}

}  // namespace

clsCPULoad::clsCPULoad(int stackSize, int langSize, std::function<std::optional<std::string>()> lesen)
    : stackSize_(std::max(1, stackSize)), langSize_(std::max(1, langSize)), lesen_(std::move(lesen))
{
    if (!lesen_) lesen_ = [] { return clDatei("/proc/stat"); };
}

void clsCPULoad::SetStackSize(int n)
{
    stackSize_ = std::max(1, n);
    while (static_cast<int>(kurz_.size()) > stackSize_) kurz_.pop_front();
}

// The share of busy time since the previous sample: the first line "cpu user nice system idle
// iowait ..." sums all processors; idle and iowait count as not busy.
int32_t clsCPULoad::probe()
{
    const auto text = lesen_();
    // The old totals stay in place, so the next readable sample covers the whole time since the
    // last readable one.
    if (!text) return 0;
    std::istringstream in(text->substr(0, text->find('\n')));
    std::string name;
    in >> name;
    if (name != "cpu") return 0;
    unsigned long long gesamt = 0, leer = 0, v = 0;
    for (int i = 1; in >> v; ++i) {
        // guest and guest_nice (fields 9 and 10) are already counted in user and nice.
        if (i >= 9) break;
        gesamt += v;
        if (i == 4 || i == 5) leer += v;
    }
    int32_t prozent = 0;
    if (alt_ && gesamt > altGesamt_) {
        const unsigned long long dg = gesamt - altGesamt_;
        // These counters are unsigned, so a fallen idle sum would wrap to a huge difference; it
        // counts as no idle time instead.
        const unsigned long long dl = leer >= altLeer_ ? leer - altLeer_ : 0;
        // With dg = 100 and dl = 20 this gives (80 * 100 + 50) / 100 = 80.
        prozent = static_cast<int32_t>(dl >= dg ? 0 : ((dg - dl) * 100 + dg / 2) / dg);
    }
    altGesamt_ = gesamt;
    altLeer_ = leer;
    alt_ = true;
    return std::clamp<int32_t>(prozent, 0, 100);
}

int32_t clsCPULoad::Value()
{
    const int32_t p = probe();
    clDazu(kurz_, p, stackSize_);
    clDazu(lang_, p, langSize_);
    return clMittel(kurz_);
}

int32_t clsCPULoad::valueL() const { return clMittel(lang_); }

int64_t FreierSpeicher(const std::function<std::optional<std::string>()>& lesen)
{
    const auto text = lesen ? lesen() : clDatei("/proc/meminfo");
    if (!text) return 0;
    std::istringstream in(*text);
    std::string name;
    long long kb = 0;
    std::string einheit;
    while (in >> name >> kb) {
        std::getline(in, einheit);
        if (name == "MemAvailable:") return kb * 1024;
    }
    return 0;
}

}  // namespace platform
