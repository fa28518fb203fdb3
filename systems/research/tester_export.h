// The export of a security's bars and ticks into the tester's quote files (ID.X<n>, ID.TIC,
// ID.T<n>, ID.BIC, ID.B<n>) with their optional text copies ID.A...
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace research {

struct TesterExportAuftrag {
  double von = 0, bis = 0;
  std::string vonText, bisText;  // DDMMYYhhmmss
  int16_t wp = 0;
  int16_t intervall = 1;         // 1..3 for bars
  std::string id;
  bool anhaengen = false;
  int16_t ticks = 0;             // 0 bars, 1..999 ticks per record
  bool textKopie = false;
};

struct TesterExportAnzeige {
  std::function<void(const std::string&)> dateiLabel;
  std::function<void(const std::string&)> fortschritt;
  std::function<void()> ereignisse;
};

// The data file's name: bars by the interval's minutes, ticks by the count; "" for a tick count
// of 1000 or more (no name rule: refused).
std::string TesterDateiName(const std::string& id, float intervallMinuten, int16_t ticks, bool bidAsk);
// The text copy's name (".A" in place of ".T" or ".B").
std::string TesterTextName(const std::string& datei);
// Whether a tick export of the security writes the bid/ask kind.
bool MitBidAsk(int16_t wp);
// One export; returns the result text ("p1=0 - kein Export", the two positions ...).
std::string SchreibeTesterDatei(const TesterExportAuftrag& a, const TesterExportAnzeige& anzeige = {});

}  // namespace research
