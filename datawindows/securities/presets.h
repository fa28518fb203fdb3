// Filling the security dialog from elsewhere: preset files (aktien2.dat, optiedit.dat written by
// the option editor, the one-entry kombi.dat of the combination and line-indicator windows, or
// any file the user picks), the Tenfore instrument tree, the SatQuote search, and the chart
// settings of a futures contract's predecessor. The rules work on NeuDateiLogik; the form only
// forwards its buttons (InstalliereVorgaben).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datawindows/securities/neu_datei_logic.h"

class QWidget;

namespace core {
class Lesebericht;
}

namespace tix {

class ListControl;
struct NeuDateiErweiterung;

// Left by the SatQuote search form: the ticker picked (a future with the prefix "F:") and the
// instrument's list record (its first 40 characters are the description).
extern std::string SatQuoteAuswahl;
extern std::string SatQuoteName;
// Shows the SatQuote search form modally over the dialog; set by the feed subsystem. While it
// is empty nothing is picked.
extern std::function<void(QWidget* ueber)> ZeigeSatSuch;

// The Tenfore instrument chosen last: key code as 8 hexadecimal digits and what the field
// database tells about it.
struct TenforeInstrument {
    std::string keycode;
    std::string name;
    std::string boerse;
    std::string iso;
    std::string symbol;
};
extern TenforeInstrument TenforeAuswahl;

// Takes a feed-ticker text (bis "=" tenfore "/" type "~" satquote "§" own "ß" trans) apart
// into the preset; kombi: the file read is kombi.dat (its presets get "XX:KOMBI" as own-feed
// ticker when the text holds none). A price type no 16-bit field can hold stays 0 and is
// counted by the file's reader when one is given.
void ZerlegeFeedTicker(const std::string& text, bool kombi, VorgabeSatz& v, core::Lesebericht* bericht = nullptr);
// The presets of a preset file, index 1..n (0 unused); an empty vector when the file does not
// exist. A preset's folder is kept only as a bare name (empty when the file names a
// path outside the data folder).
std::vector<VorgabeSatz> LiesVorgaben(const std::string& datei);
// Writes presets 1..n in the file's format, one value a line.
void SchreibVorgabedatei(const std::string& datei, const std::vector<VorgabeSatz>& vorgaben);
// The list entry of a preset: description, a blank, ticker.
std::string VorgabeEintrag(const VorgabeSatz& v);
// Reads the file into Combo2(liste) and the dialog's preset table; a missing file changes
// nothing (false).
bool LiesVorgabedatei(NeuDateiLogik& d, const std::string& datei, int16_t liste);

// The file dialog "Aktiendatei laden" over the current folder; "" when cancelled.
std::string AktiendateiWaehlen(const std::string& filter);
// Double click on "Auswahl:": a chosen preset file goes into Combo2(0).
void Label13_DblClick(NeuDateiLogik& d);
// "&Datei..." (0): a chosen file into Combo2(1); "&Optionen ..." (1): the option editor and the
// batch add of its presets.
void Command7_Click(NeuDateiLogik& d, int16_t index);
// "&Datenbank absuchen...": the instrument search of the feed; List1 shows the chosen
// Tenfore instrument.
void Command9_Click(NeuDateiLogik& d, ListControl& list1, QWidget* ueber);
// "&<<<": the chosen instrument into the fields.
void Command10_Click(NeuDateiLogik& d);

// The previous contract's month code: "/F03" -> "/F12", "/F06" -> "/F03", ... others stay.
std::string VorigerKontraktCode(const std::string& code);
// Before a new security T is created in folder F: offers the chart settings of the previous
// contract and shows its GD start values; returns that security's number, 0 when none.
int16_t VorigerKontrakt(NeuDateiLogik& d, const std::string& ticker, const std::string& ordner);

// Puts the preset, vendor and previous-contract handlers into the dialog's extension table.
void InstalliereVorgaben(NeuDateiErweiterung& e);

void ResetVorgaben();

}  // namespace tix
