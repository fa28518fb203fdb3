// The optimisation record of the wave stop windows: one parameter combination with the day
// results of the first five trades ("waves") summed over the days, plain and with profit taking.
// 208 bytes on disk, little-endian, packed; the four files that hold it are shared by all five
// windows and opened by name in the program's current folder.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tix {

struct WaOptiWelle {
    float Summe = 0;     // sum of the wave's day results (points)
    int16_t GewTage = 0; // days whose result was above the winning-day threshold
    float Hoch = 0;      // highest Summe after any day
    float Drawdown = 0;  // largest distance of Summe below Hoch after any day
};

struct WaOptiSatz {
    static constexpr std::size_t kGroesse = 208;
    std::array<float, 17> Werte{};
    // Waves 1..5; element 0 is unused and never stored.
    std::array<WaOptiWelle, 6> Normal{}, Gewinnmitnahme{};

    static WaOptiSatz Lies(std::span<const uint8_t> b);
    void Schreib(std::span<uint8_t> b) const;
    // One day's run of this combination: values taken over, the five wave results added in.
    // Normal counts its drawdown only once its sum has been above 0, profit taking from the start.
    void Aktualisiere(const std::array<float, 17>& werte, const std::array<float, 6>& normal,
                      const std::array<float, 6>& gewinnmitnahme, float gewinntagAb);
};

// Names of the four files: coarse slot n (0..9), coarse filtered, fine, fine filtered.
std::string WaOptiGrobDatei(int n);
inline constexpr const char* kWaOpti1 = "WaOpti1.dat";
inline constexpr const char* kWaOpti2 = "WAOpti2.dat";
inline constexpr const char* kWaOpti3 = "WaOpti3.dat";

}  // namespace tix
