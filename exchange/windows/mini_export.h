// The mini export: per subscribed security the last ticks, the bars of the last days (once a
// day) and of today in a folder of its own, and one securities list per subscription.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace tix {

struct MiniDienste {
    std::function<int32_t()> anzahl;
    std::function<int32_t(int32_t)> flags;            // WPFlags
    std::function<std::string(int32_t)> ticker;       // 14-character own-feed ticker as stored
    std::function<std::string(int32_t)> name;         // 20-character name as stored
    std::function<std::string(int32_t)> ordner;       // WPOrdner
    // Start of the last n ticks: the time in the ring slot n before the newest (0 = empty slot).
    std::function<double(int32_t wp, int32_t n)> tickStart;
    // Writes the ticks of the range as 16-byte records; false when there were none.
    std::function<bool(const std::string& datei, double von, double bis, int32_t wp)> tickExport;
    // Creates the file with the bars of interval k in the range.
    std::function<void(const std::string& datei, double von, double bis, int32_t wp, int16_t k)> kursExport;
    // Last, open, high, low, volume of the live quote row, then the three interval lengths.
    std::function<std::array<float, 8>(int32_t)> stamm;
    std::function<void(const std::string&)> log;        // List1
    std::function<void(const std::string&)> protokoll;  // Padd2
    std::function<void()> rot;                          // Frame0 turns red
    std::function<void(const std::string&)> hinweis;    // closes itself after 5 s
    std::function<uint32_t()> millisekunden;            // tick count for the run's duration
};

// DDMMYY of a date value.
std::string MiniYmd(double zeit);
// Start of the multi-day history of n days before today: two days further back when the range
// reaches over the last weekend.
double MiniHistorieVon(double heute, int32_t n);

class MiniExportLauf {
public:
    MiniExportLauf(MiniDienste d, bool& exportLaeuft) : d_(std::move(d)), laeuft_(exportLaeuft) {}
    std::string ziel;                                    // Text4
    std::array<bool, 5> was{};                           // Check3(0..4)
    std::array<std::string, 5> tage{"3", "20", "500", "2000", "2000"};  // Text3(0..4)
    // Day of the last run that wrote the history, and whether its notice was shown; both live
    // as long as the program, not the window.
    static int32_t historieDatum;
    static bool historieGemeldet;
    void Lauf(double jetzt);

private:
    void log(const std::string& s) const
    {
        if (d_.log) d_.log(s);
    }
    void fehler(const std::string& s) const;
    // The bar engine writes base.tmp, the replace step puts it in place as base.asc; the
    // replace step's message, empty on success.
    std::string balken(const std::string& basis, double von, double bis, int32_t wp, int16_t k) const;
    void stammDateien(const std::string& z) const;
    MiniDienste d_;
    bool& laeuft_;
};

class Fortschrittsbild;
// The run's hooks bound to the engines, the securities table and the live quote rows; the engines
// draw into bild and show their status in status (either may be null).
MiniDienste EchteMiniDienste(Fortschrittsbild* bild = nullptr, QLabel* status = nullptr);

}  // namespace tix
