/*
 * Holds the column catalogue of the list windows and the two column orders that index into it. An
 * order is a run of two-digit numbers, and SpaltenKatalog turns such a number into header,
 * alignment and width. The orders, SpaltenZahl and ListenSpaltenGesetzt are shared globals, which
 * ResetListColumns puts back together.
 */
#include "charts/quote_list_columns.h"

#include "core/number_texts.h"
#include "core/runtime/number_text.h"

namespace tix {

// Read in pairs: 01 Ticker, 05 Last, 06 +-, up to 12 AskVol. ResetListColumns repeats these
// literals, so a new default must go into both places.
std::array<std::string, 2> ListenSpalten = {"010506070809101112", "010506070809101112"};
int16_t SpaltenZahl = 0;
std::array<int16_t, 2> ListenSpaltenGesetzt{};

namespace {

// The position is the column number, so an entry inserted in the middle would shift the meaning of
// orders already set. Entry 0 only fills the place.
constexpr ListenSpalte lcKatalog[45] = {
    {"", false, 0, false},          {"Ticker", false, 13, false},  {"Name", false, 21, false},
    {"Ticker2", false, 18, false},  {"Ordner", false, 13, false},  {"Last", true, 10, true},
    {"+-", true, 10, true},         {"=Vol", true, 9, true},       {"GVol", true, 9, true},
    {"Bid", true, 9, true},         {"BidVol", true, 9, true},     {"Ask", true, 9, true},
    {"AskVol", true, 9, true},      {" Intervalle", true, 14, false}, {"+-%", true, 10, true},
    {"Nr", true, 4, true},          {"Ticks", true, 7, true},      {"Tenfore", false, 10, false},
    {"Alias", false, 10, false},    {"UpDown", false, 0, false},   {"+-Summe", true, 4, false},
    {"SatQuote", false, 10, false}, {"Lorbane", false, 10, false}, {"Open", true, 10, true},
    {"High", true, 10, true},       {"Low", true, 10, true},       {"MFlags", true, 10, true},
    {"MFlag1", true, 10, true},     {"MFlag2", true, 10, true},    {"MFlag3", true, 10, true},
    {"MFlag4", true, 10, true},     {"MFlag5", true, 10, true},    {"MFlag6", true, 10, true},
    {"MFlag7", true, 10, true},     {"MFlag8", true, 10, true},    {"MFlag9", true, 10, true},
    {"DPtr", true, 10, true},       {"Zonen", true, 10, true},     {"Zeit", true, 10, true},
    {"BTrans", true, 10, true},     {"-", true, 10, true},         {"-", true, 10, true},
    {"-", true, 10, true},          {"-", true, 10, true},         {"-", true, 10, true},
};

}  // namespace

const ListenSpalte* SpaltenKatalog(int16_t c) { return c >= 1 && c <= 44 ? &lcKatalog[c] : nullptr; }

std::string trend_zaehler(const std::string& marken)
{
    int32_t n = 0;
    // Other characters count as nothing: "++-+" gives 2 and the text "+2".
    for (char ch : marken) n += ch == '+' ? 1 : ch == '-' ? -1 : 0;
    return n > 0 ? "+" + IStr(static_cast<int16_t>(n)) : core::Str(n);
}

void ResetListColumns()
{
    ListenSpalten = {"010506070809101112", "010506070809101112"};
    SpaltenZahl = 0;
    ListenSpaltenGesetzt = {};
}

}  // namespace tix
