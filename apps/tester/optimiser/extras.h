// The extras of the optimiser ("Optimierung Extras"): the best lines of the current result list
// with a heading and a remark, written to a text file anew or appended, so runs collect in one file.
#pragma once
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

class OptiExtras {
public:
    // The load: the file name from the quote-file box (ABCD.X60 -> ABCD.D60), the largest N shown.
    OptiExtras(const TesterModel& m, const std::vector<std::string>& liste);

    // Writes heading, remark and the first N result lines; false (and Label1 says so) when the
    // file could not be written.
    bool Schreiben(bool anhaengen);
    // The heading line: system, quote file and the evaluated period DDMMYY-DDMMYY.
    std::string Kopfzeile() const;
    // The file named in Dateiname; a name without folder lies in the working (current) folder.
    std::string Pfad() const;

    std::string Dateiname;  // Text1
    std::string Anzahl;     // Text2
    std::string Anmerkung;  // Text3
    std::string Label1;

private:
    const TesterModel& m_;
    const std::vector<std::string>& liste_;
};

}  // namespace trev
