// The price conversion "Kurse Umrechnen": the stored prices of a security over a time range
// multiplied by a factor, or replaced by factor / price, optionally only within a catch range;
// every conversion is kept in qvumrech.dat and can be undone from there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct GDFortschritt;

struct Umrechnungsart {
    float faktor = 1;
    bool einsdurch = false;
    float unten = 0, oben = 0;  // catch range; active when oben > unten
    bool fangen(float p) const { return !(oben > unten) || (p >= unten && p <= oben); }
    float wert(float x) const;
};

// Freezes a security (kind 0) while its rings are rewritten, so the intake adds no quotes to
// them meanwhile; its kind comes back at the end of the scope.
class WPEingefroren {
public:
    explicit WPEingefroren(int16_t wp);
    ~WPEingefroren();
    WPEingefroren(const WPEingefroren&) = delete;
    WPEingefroren& operator=(const WPEingefroren&) = delete;

private:
    int16_t wp_;
    int16_t art_ = 0;
};

// 1 / x as a 32-bit float, 0 for 0.
float ed(float x);

// One bar ring from the bar of zeit1 to the bar of zeit2 (a date-only end stops at the day's
// last bar); returns the number of bars changed. The file is replaced whole when one changed.
// bild (may be null) shows the progress: a red bar every 200 bars, cleared at the end.
int32_t umrechnung(double zeit1, double zeit2, int16_t wp, int16_t intervall, const Umrechnungsart& u,
                   const GDFortschritt* bild = nullptr);
// The tick ring and, with bid/ask kept, the bid/ask ring; returns the number of ticks changed.
// bild (may be null) shows the progress through each ring in twenty steps.
int32_t umrechnungtrades(double zeit1, double zeit2, int16_t wp, const Umrechnungsart& u,
                         const GDFortschritt* bild = nullptr);

class KursKorrekturLogik {
public:
    std::vector<std::string> historie;  // List3
    std::string status;                 // Label5
    const GDFortschritt* Bild = nullptr;  // Picture1; null = no progress display
    std::string datei() const;          // qvumrech.dat of the program folder
    void sl3() const;
    void ll3();
    // Converts one security; false (and nothing changed) for factor 0 or 1. jetzt bounds a
    // date-only end.
    bool um(int16_t wp, const std::string& start, const std::string& ende, const std::string& faktorText,
            bool mitHistorie, bool einsdurch, float unten, float oben, double jetzt);
    // "&Umrechnen" for the securities, each frozen for its run.
    void Umrechnen(const std::vector<int16_t>& wps, const std::string& start, const std::string& ende,
                   const std::string& faktorText, bool einsdurch, float unten, float oben, double jetzt);
    // Undoes the history entries (indices into historie, any order) and removes them.
    void Rueckgaengig(std::vector<int> auswahl, double jetzt);
};

}  // namespace tix
