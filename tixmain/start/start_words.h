// The choices the start-up makes from the command line and the marker files of the program
// folder: the feed kind, demo mode and the error switches (the settings file reader takes the
// screen setup and the automatic start from the line). Plain rules, so that the table of cases can be tested without a start.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// Feed kinds of `Datenquelle`.
namespace feed {
inline constexpr int16_t Bis = 0;
inline constexpr int16_t Tenfore = 1;
inline constexpr int16_t SatQuote = 2;
inline constexpr int16_t Eigen = 4;  // the maker's data server
inline constexpr int16_t BisTrans = 5;
}  // namespace feed

struct FeedWahl {
    int16_t datenquelle = feed::Bis;
    bool satquoteDemo = false;  // qvsatdemo.dat: the notice "Satquote Demo!" is due
};

// The feed kind from the marker files (`exists` tests a file of the program folder), the
// answer to "Soll BIS(JA) oder INTERN(NEIN) gestartet werden?" when lorodertrans.dat exists
// (`bisJa` is asked only then) and the feed words of the command line; a later rule overrides
// an earlier one.
FeedWahl WaehleDatenquelle(const std::string& kommandozeile, const std::function<bool(const std::string&)>& exists,
                           const std::function<bool()>& bisJa);

// Word tests of the command line.
bool HatDemo(const std::string& kommandozeile);        // DEMO, upper case, anywhere
bool HatXX(const std::string& kommandozeile);          // XX, upper case, anywhere
bool HatHaplProt(const std::string& kommandozeile);    // HAPLPROT, any case, anywhere
bool IstNoError(const std::string& kommandozeile);     // the whole line NOERROR or MAXERROR
bool IstMaxError(const std::string& kommandozeile);    // the whole line MAXERROR

}  // namespace tix
