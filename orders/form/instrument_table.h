// The broker instruments of the order form: Ibstocks.dat (one instrument a line, twelve
// comma-separated fields), the contract switch file ibswitch.inf with its template kelvaron.inf,
// the lookup of a security by its maker-feed ticker, and the editor of the frame
// "IB-Wertpapiere". The table is orders/engine's Instrumente; a record marked for deletion stays
// in it for the run and is left out of the file.
#pragma once
#include "orders/form/line_list.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The warning call the table's procedures report through.
using Warnung = std::function<void(const std::string&)>;

void ReadIBStocks();
void SaveIBStocks(const Warnung& warning);
// Applies a contract switch file (asks the user once per file).
void UpdateIBStocks(const std::string& datei, const Warnung& warning);
// The first security whose maker-feed ticker equals the text (trimmed, any case); 0 when none.
int32_t suchelorid(const std::string& text);
// "unbelegt", then every instrument's ID in table order.
void FillIbStocks(ListControl& liste);
// The built-in smallest price step of "Symbol SecType".
float StandardSchrittweite(const std::string& schluessel);
// One line of Ibstocks.dat.
std::string IbStocksZeile(int32_t nr);

// The editor of the frame "IB-Wertpapiere".
class InstrumentEditor {
public:
    explicit InstrumentEditor(Warnung warning) : warning_(std::move(warning)) {}

    ZeilenListe Combo2;
    int Combo2Index = -1;
    // Text7(0) "ID beliebig", (1) "TWS-Symbol", (2) "Strike", (3) "Expiry", (4) "Right",
    // (5) "SecType", (6) "Exchange", (7) "Currency", (8) "Lor-ID", (9) "Lor-Nr", (10) "Schrittweite".
    std::string Text7[11];
    int16_t Check3 = 0;          // "löschen"
    bool Bearbeiten = false;     // fields and "übernehmen" enabled, list disabled
    int32_t LorNrFarbe = 12632256;
    // The view shows the state anew.
    std::function<void()> Anzeigen;

    void FillIbStocks();
    void Combo2_Click(int n);
    void Command27_Click();  // "EDIT"
    void Command14_Click();  // "NEU"
    void Command15_Click();  // "übernehmen"
    void Command28_Click();  // "ex"
    // A field loses the focus: its decimal commas become points.
    void Text7_LostFocus(int i);

private:
    void zeige(int n);
    void melde();
    Warnung warning_;
};

}  // namespace tix
