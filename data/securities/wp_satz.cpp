/*
 * Holds the securities table and keeps it and the other per-security tables at one size. Growing
 * and emptying have one function each, which first handles the tables known here by direct calls
 * and then runs the steps registered through MeldeWPTabelle. Growing can move the records, so
 * references into the tables must be fetched anew afterwards.
 */
#include "data/securities/wp_satz.h"

#include "core/runtime/large_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

namespace {
// The list lives inside the function so that it is built on first use; registrations made during
// static initialisation then work whatever the order of the source files.
std::vector<WPTabellenSchritt>& WPTabellenSchritte()
{
    static std::vector<WPTabellenSchritt> schritte;
    return schritte;
}
}  // namespace

bool MeldeWPTabelle(WPTabellenSchritt schritt)
{
    WPTabellenSchritte().push_back(schritt);
    return true;
}

std::vector<WPSatz> WPTabelle(1);
int16_t WPAnzahl[2] = {0, 0};
std::vector<std::string> WPOrdner(1);
std::vector<std::string> WPTicker(1);

// The limit is the table's size, so reserve slots beyond WPAnzahl[0] count as well.
bool WPImTabelle(int16_t wp) { return wp >= 1 && static_cast<size_t>(wp) < WPTabelle.size(); }

std::string OrdnerVonWP(int16_t wp)
{
    if (wp < 0 || static_cast<size_t>(wp) >= WPOrdner.size()) return {};
    return WPOrdner[static_cast<size_t>(wp)];
}

void DimensioniereWPTabellen(int16_t bound)
{
    const size_t n = static_cast<size_t>(bound < 0 ? 0 : bound) + 1;
    // Several megabytes for a few thousand securities, touched once at start.
    core::ReserveLargeTable(WPTabelle, n);
    WPTabelle.resize(n);
    WPOrdner.resize(n);
    WPTicker.resize(n);
    WPAnzahl[1] = bound;
    DimensioniereKurstabellen(bound);
    DimensioniereKurszeilen(bound);
    DimensioniereLimits(bound);
    DimensioniereDoppelWP(bound);
    DimensioniereSpreads(bound);
    for (const auto& s : WPTabellenSchritte())
        if (s.dimensioniere) s.dimensioniere(bound);
}

void ResetWertpapiere()
{
    WPTabelle.assign(1, WPSatz{});
    WPOrdner.assign(1, std::string{});
    WPTicker.assign(1, std::string{});
    WPAnzahl[0] = WPAnzahl[1] = 0;
    ResetKurstabellen();
    ResetKurszeilen();
    ResetZonen();
    ResetLimits();
    ResetSecurityLists();
    ResetCombinationsFile();
    for (const auto& s : WPTabellenSchritte())
        if (s.leere) s.leere();
}

}  // namespace tix
