// The run of the column-mapped ASCII import: reads a foreign text file by its layout into a
// tick file (sections per ticker) and a minute file, and names the files it wrote for the
// Import window.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Set by the line indicators before they open the window: convert AsciiAutoDatei at load.
extern int16_t AsciiAutoImport;
extern std::string AsciiAutoDatei;

struct AsciiImportAuftrag {
    std::string quelle, tickdatei, minutendatei, layout;
    std::string intervalle = "1/5/15";
    float startStunde = 8;
    bool minuten = true, ticks = true;
    std::string festerTicker;  // empty: the ticker of each record
};

struct AsciiImportLauf {
    std::vector<std::string> abschnitte;  // List1: "<name> ab <date> bis <date>"
    std::string zaehler;                  // Label1
    int32_t saetze = 0;                   // records of the tick file, section and name records too
    std::string uebergabe;                // the written files for Import.Text1, ";"-joined; empty: none
};

// zaehler is called every 1000 records with Label1's text (lets the window run).
AsciiImportLauf FuehreAsciiImportAus(const AsciiImportAuftrag& auftrag,
                                     const std::function<void(const std::string&)>& zaehler = {});

// The file names that follow a source name: the text up to its first "." plus "qvt" / "asc";
// false when the name holds no ".".
bool AsciiZielnamen(const std::string& quelle, std::string& tickdatei, std::string& minutendatei);
// The fixed ticker of a Combo2 line: trimmed, up to its first blank.
std::string FesterTickerAus(const std::string& zeile);
// The layout for an automatic source: the extension after its first "." plus ".ASI".
std::string AutoLayoutName(const std::string& quelle);

}  // namespace tix
