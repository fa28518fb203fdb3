// The profit-curve export of a line indicator window: the curve as a text file, as an ASCII
// quote file and a layout file for the import, and the preset of the security that takes it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

namespace tix {
struct VorgabeSatz;
}

namespace vudi {

// "VUDI_GV.TXT": ticker, day DDMMYY, running sum, result.
std::vector<std::string> GvTextZeilen(const std::vector<GVSatz>& gv, const std::string& ticker);
// "VUDI_GV.ASC": three header lines, then name;DDMMYYhhmmss;080100;sum;result.
std::vector<std::string> GvAscZeilen(const std::vector<GVSatz>& gv, const std::string& name);
// "VUDI.AST": name;030102;hhmmss of the day number read as seconds;sum; 1; 0; 0.
std::vector<std::string> GvAstZeilen(const std::vector<GVSatz>& gv, const std::string& name);
// The preset of the new security (the one entry of kombi.dat).
tix::VorgabeSatz ExportVorgabe(const std::string& name);

// What the export does outside these files; an empty step is left out.
struct ExportSchritte {
    // The security whose folder name equals the name, 0 when none.
    std::function<int16_t(const std::string& name)> FindeWertpapier;
    std::function<int16_t()> Anzahl;
    std::function<void(int16_t wp)> KurseLoeschen;
    std::function<void(const std::string& name)> ErzeugeWP;
    std::function<bool(const std::string& text)> Frage;  // true for "&Ja"
    std::function<void(const std::string& datei)> Importiere;      // the ASCII import
    std::function<void(const std::string& datei)> LayoutImport;    // the layout-driven import
    std::function<void(int16_t wp)> ChartZeigen;
    std::function<void(const std::string& text)> Meldung;
};

// "Export": false when nothing was exported (bad name, refused, no new security).
bool GvExport(const std::vector<GVSatz>& gv, const std::string& name, ExportSchritte& s);

}  // namespace vudi
