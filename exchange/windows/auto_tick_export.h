// The automatic tick export: one run writes the day's ticks of every chosen security into a
// tick file of its own and the 1-minute day file, each put in place by the replace step.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace tix {

// The replace step: renames tmp over ziel in one step, so a reader sees the old or the new
// file. fehler is empty on success, else the message; a missing tmp removes the old target.
void ErsetzeDurchTmp(const std::string& tmp, const std::string& ziel, std::string& fehler);

// Folder ticker of the timed export: trimmed, one leading "*" removed.
std::string AtexOrdnerTicker(const std::string& ticker);
// Folder ticker of the tick history: without its first character, trimmed.
std::string AtexHistoryTicker(const std::string& ticker);
// yyyymmdd of a date value.
std::string AtexTagesname(double zeit);
// Timer ticks of 10 s between two runs.
inline int32_t AtexTakte(uint8_t intervall) { return int32_t(intervall) + 1; }

// The engines and the securities, given by the window; empty hooks are left out.
struct AtexDienste {
    std::function<int32_t()> anzahl;                        // number of securities
    std::function<bool(int32_t)> gewaehlt;                  // bit 0x01 of WPFlags
    std::function<std::string(int32_t)> ticker;             // 14-character own-feed ticker
    // Writes the ticks of the range; false when there were none.
    std::function<bool(const std::string& datei, double von, double bis, int32_t wp)> tickExport;
    // Writes (neu) or appends the 1-minute block of the security.
    std::function<void(const std::string& datei, double von, double bis, int32_t wp, bool neu)> kursExport;
    std::function<void(const std::string&)> log;            // List1
    std::function<void(const std::string&)> protokoll;      // Padd2
    std::function<void()> rot;                              // Frame0 turns red
    // Tick history: the time in the ring slot after the newest tick (0 while the ring has not
    // wrapped), and the time of the first tick at or after a time (0 = none).
    std::function<double(int32_t wp)> ersterTick;
    std::function<double(int32_t wp, double ab)> tickAb;
    std::function<void()> ereignisse;                       // lets window events through
};

// The days of the ASC history: today + 0.99999 and the n days before, Saturdays and Sundays left out.
std::vector<double> AtexAscHistorieTage(double heute, int32_t n);
// The days of the tick history from the day of t up to the day of jetzt; a Saturday jumps to Monday.
std::vector<int32_t> AtexTickHistorieTage(double t, double jetzt);

class AutoTickExportLauf {
public:
    explicit AutoTickExportLauf(AtexDienste d) : d_(std::move(d)) {}
    std::string zielpfad;
    uint8_t zeitraum = 0;
    bool tagesdatei = true;  // Check2
    bool exportLaeuft = false;
    bool exportAbbruch = false;
    bool historyAbbruch = false;
    bool nurNeue = true;  // Check1
    // One run: bit 0x1 of was the tick files, bit 0x2 the day file.
    void Export(int16_t was, double zeit);
    // The tick history of the securities, one file a day, written straight into place.
    void History(const std::vector<int32_t>& wps, double jetzt);

private:
    void log(const std::string& s) const
    {
        if (d_.log) d_.log(s);
    }
    AtexDienste d_;
};

}  // namespace tix

namespace tix {

// The settings of the automatic export window, stored in ATEx.ini one value a line.
struct AtexEinstellungen {
    uint8_t intervall = 0, typ = 0, zeitraum = 0;
    std::string zielpfad;
    int16_t miniIntervall = 0;
    bool miniWas[5]{};
    std::string miniTage[5]{"3", "20", "500", "2000", "2000"};
    std::string miniZiel;  // empty: the folder DATEN of the program folder
    bool autoTick = false, autoMini = false;
};

// Reads as far as the file goes (an older file holds five lines); false when it is missing.
bool LiesAtex(const std::string& datei, AtexEinstellungen& e);
void SchreibeAtex(const std::string& datei, const AtexEinstellungen& e);
// The target path with its final separator; every level of it is created.
std::string AtexZielAnlegen(const std::string& pfad);

}  // namespace tix

namespace tix {

// The option bits of a security (its WPFlags) that choose it for the automatic exports.
inline constexpr int32_t kAtexGewaehlt = 0x01;
inline constexpr int32_t kMiniAbo[3] = {0x80, 0x100, 0x1000};
class Fortschrittsbild;
// The run's hooks bound to the tick and bar export engines and the securities table; the engines
// draw into bild and show their status in status (either may be null).
AtexDienste EchteAtexDienste(Fortschrittsbild* bild = nullptr, QLabel* status = nullptr);

// The choice lists of the window: every security with an own-feed ticker, as " n name folder",
// into ein when the bit is set, else into aus.
void AtexListenFuellen(int32_t bit, std::vector<std::string>& aus, std::vector<std::string>& ein);
// Sets or clears the bit of the security named at the start of a list entry.
void AtexBitSetzen(const std::string& eintrag, int32_t bit, bool an);

}  // namespace tix
