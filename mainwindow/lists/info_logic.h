// What the security info window shows of a security and what it stores back, without a display:
// the window's fields as texts and switches, the filling from the master record and the
// quote storage, and the take-over into the record with its copies to sister securities.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

extern const std::array<const char*, 13> WPInfoSchalterNamen;
extern const std::array<const char*, 3> WPInfoKurstypen;

struct WPInfoFelder {
    std::string rahmen;  // "&Wertpapier #" and the number
    std::array<bool, 13> schalter{};
    int16_t kurstyp = 0;
    std::string kursmultiplikator;
    std::string lorbane, bisTrans, nickname, bezeichnung, ticker, bisTicker, tenforeTicker, satQuote, tenforeAlias;
    bool openStattMedian = false;
    std::string kursumrechnung;
    bool bidAskMerken = false;
    std::string ordner, intervalle, tage, tickpuffer, uhrzeit;
    std::vector<std::string> sonstiges;
    std::string zonenLabel;
    bool zonenKnopf = false;
    std::vector<std::string> tradeIds;
    int32_t farbe = 0;
};

// The change marks of the window.
struct WPInfoMarken {
    bool geaendert = false;
    bool kurstypGeaendert = false;
    bool flagsGeaendert = false;
    bool mtGeaendert = false;
};

// The window's trade-ID sources beyond the chart records (empty = none): the trade ID of chart
// window n, and the items of the Dododeru and VUDI windows for security s.
namespace wpinfo_hooks {
extern std::function<std::string(int16_t n)> ChartTradeId;
extern std::function<std::vector<std::string>(int16_t s)> WeitereTradeIds;
// Docks and shows the small graph of security s beside the window (befehl 1), or redraws it (2).
extern std::function<void(int16_t s, int16_t befehl)> XGraph;
// The security the small graph shows; 0 while it is closed.
extern std::function<int16_t()> XGraphNr;
}  // namespace wpinfo_hooks

// Every field for security s; a step that fails leaves its field empty and logs the error.
WPInfoFelder WPInfoFuellen(int16_t s);
// The text "Kursumrechnung" takes after an edit: a value above 2 becomes "0".
std::string KursumrechnungText(const std::string& eingabe);
// Stores the fields into security s, writes its record, refreshes its rows and applies the marks
// (which are cleared): the price type to the others with the same Tenfore ticker, switches 16 and
// 64 to the sister securities, the depth list.
void WPInfoUebernehmen(int16_t s, const WPInfoFelder& f, WPInfoMarken& marken);
// "Bid/Ask mit Ticks merken" clicked: stored at once; switched on, trades.bi2 is created filled
// with zeros when it is missing.
void BidAskSofort(int16_t s, bool an);
// The new colour of security s, stored at once, and the open list windows repainted.
void WPFarbeSetzen(int16_t s, int32_t farbe);
// The sisters' switch copy of core's EigenschaftAlle over the securities table.
int32_t EigenschaftAlleWP(int32_t maske, int16_t s);

void ResetInfoLogic();

}  // namespace tix
