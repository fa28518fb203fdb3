// The CSV and daily file conversion: turns quote text files of other sources into the
// program's ASCII quote files or tick files, each handed to the Import window at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The entries of the file-type list, index 0..5.
const std::vector<std::string>& CsvDateitypen();

// The b.i.s daily line filter: commas inside double quotes become points, quotes go.
std::string BisNachQv(const std::string& zeile);

// The files of a file field: one existing file is that file; otherwise a ";" list (the
// dialog's form); a list without ";" is a folder followed by blank-separated names.
std::vector<std::string> CsvDateiliste(const std::string& text);

// What the window gives the conversion; empty hooks are left out.
struct CsvDienste {
    std::function<std::string(const std::string& vorgabe)> tickerFragen;  // empty answer on cancel
    std::function<void(const std::string&)> fortschritt;                  // Label2 every 100 lines
    std::function<void(const std::string&)> fehler;                       // the format-error box
    std::function<void(const std::string& datei)> importieren;            // Import.Text1 + Command2
};

class CsvUmwandler {
public:
    explicit CsvUmwandler(CsvDienste d) : d_(std::move(d)) {}
    // One run over the file field; the files are converted and imported in list order.
    void Umwandeln(const std::string& dateiliste, int16_t dateityp, double zeitoffset, bool abfragen);
    // One file; the output path when it was written completely, empty otherwise.
    std::string csvinqv(const std::string& pfad, const std::string& stamm, const std::string& name,
                        const std::string& intervall, int16_t offset, bool abfragen, int16_t dateityp);

private:
    CsvDienste d_;
    std::string letzterGefragt_;
    std::string ticker_;
};

}  // namespace tix
