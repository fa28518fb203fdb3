#include "mainwindow/kept_files.h"

#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace tix {

namespace {

// Kinds of file the program and the suite write for themselves.
constexpr const char* kfEndungen[] = {"dat", "rel", "re2", "bi2", "bid", "da3", "log", "prt", "ini", "sik",
                                      "err", "inf", "tok", "pw",  "ip",  "ned", "qss", "exe", "so",  "dll"};
// Text files of the program folder that the program itself reads or writes, and the suite's programs.
constexpr const char* kfNamen[] = {"faxtext.txt", "proto1.txt", "protokol.txt", "qvdaten.txt", "chart.txt",
                                   "tixmain",     "qvhapl32",   "trev32",       "qvtrans",     "qvlorhis",
                                   "qvinit",      "tolvik32",   "qvloader",     "vx_demofolder"};
// A folder holding one of these is a security folder, loaded or not.
constexpr const char* kfWertpapierDateien[] = {"stamm33.dat", "stamm32.dat", "kurs1.rel", "trades.re2", "extern.dat"};

std::string kfKlein(const std::string& pfad) { return core::Cp1252Lower(pfad); }

// The folder as an absolute lower-case path with links followed and no trailing "/".
std::string kfOrdner(const std::string& ordner)
{
    return kfKlein(core::RealPath(ordner));
}

bool kfInnerhalb(const std::string& pfad, const std::string& ordner)
{
    return !ordner.empty() && pfad.size() > ordner.size() + 1 && pfad.compare(0, ordner.size(), ordner) == 0 &&
           pfad[ordner.size()] == '/';
}

template <std::size_t N>
bool kfEiner(const char* const (&liste)[N], const std::string& wert)
{
    return std::any_of(std::begin(liste), std::end(liste), [&](const char* e) { return wert == e; });
}

}  // namespace

bool IstProgrammdatei(const std::string& pfad)
{
    const std::string ziel = kfKlein(pfad);
    const std::filesystem::path p(ziel);
    const std::string ordner = p.parent_path().string();
    const std::string name = p.filename().string();

    const std::string programm = kfOrdner(Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad);
    std::vector<std::string> datenOrdner{programm};
    for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<std::size_t>(wp) < WPOrdner.size(); ++wp) {
        const std::string wpOrdner = kfOrdner(WPOrdner[static_cast<std::size_t>(wp)]);
        if (kfInnerhalb(ziel, wpOrdner)) return true;
        if (!wpOrdner.empty()) datenOrdner.push_back(std::filesystem::path(wpOrdner).parent_path().string());
    }
    if (kfInnerhalb(ziel, programm + "/userdata")) return true;
    for (const char* datei : kfWertpapierDateien)
        if (core::fs::IsFile(p.parent_path().string() + "/" + datei)) return true;

    if (std::find(datenOrdner.begin(), datenOrdner.end(), ordner) == datenOrdner.end()) return false;
    const auto punkt = name.rfind('.');
    const std::string endung = punkt == std::string::npos ? std::string() : name.substr(punkt + 1);
    return kfEiner(kfNamen, name) || kfEiner(kfEndungen, endung);
}

}  // namespace tix
