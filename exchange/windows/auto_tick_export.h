// The automatic tick export: one run writes the day's ticks of every chosen security into a
// tick file of its own and the 1-minute day file, each put in place by the replace step.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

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
};

class AutoTickExportLauf {
public:
    explicit AutoTickExportLauf(AtexDienste d) : d_(std::move(d)) {}
    std::string zielpfad;
    uint8_t zeitraum = 0;
    bool tagesdatei = true;  // Check2
    bool exportLaeuft = false;
    bool exportAbbruch = false;
    // One run: bit 0x1 of was the tick files, bit 0x2 the day file.
    void Export(int16_t was, double zeit);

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

// Which securities take part (bit 0x01 of their flags): left open until the securities master
// keeps the flags; empty = none chosen.
extern std::function<bool(int32_t wp)> AtexGewaehltHook;
// The run's hooks bound to the tick and bar export engines and the securities table.
AtexDienste EchteAtexDienste();

}  // namespace tix
