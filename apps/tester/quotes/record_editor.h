// The logic of the quote record editor `kursedit`: pages of 20 bars of the loaded file, the
// correction of one bar (into the model and its record of the file), the search for impossible
// prices and the removal of a range of records from the file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

class Kurseditor {
public:
    explicit Kurseditor(TesterModel& m);

    int32_t ErsteZeile = 1, LetzteZeile = 0;
    int32_t Seitenzeilen = 20, Seitenschritt = 20;
    int16_t Geaendert = 0;
    int32_t BearbeiteterSatz = 0;
    // The boxes: Text2 (date/time) and Text3(1..12).
    std::string Zeitbox;
    std::array<std::string, 13> Wertboxen;
    std::string VonText, BisText = "";  // Text5 "von #", Text6 "bis #"

    std::string SatzZeile(int32_t i) const;
    std::vector<std::string> ZeigeSeite();
    // Command1(k): I<, <<, <, >, >>, >I.
    void Blaettern(int k);
    // Text4 left: the first bar shown.
    void ErsteZeileSetzen(const std::string& text);
    // List1 click on line index of the page: stores a pending change, then shows that bar.
    void Waehle(int zeile);
    void SchreibKurssatz(int32_t i);
    // The first bar with a close, high or low below 0, above 9999999 or no number; 0 when none.
    int32_t SucheFehlerhafteSaetze();
    // Removes records von..bis (bars) from the file through a temporary file; false when refused.
    bool EntferneSaetze();

private:
    void speichereBoxen();
    TesterModel& m_;
};

}  // namespace trev
