// The neural-net input editor's rules: the input choices, the 6-character entries and their
// list lines, and filling from and taking into the working copy NeuroEinstellung.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/small_settings_files.h"

namespace research {

extern tix::NeuroSatz NeuroEinstellung;

const std::vector<std::string>& NeuroEingabeWahl();  // Combo1
const std::vector<std::string>& NeuroNormierung();   // Combo2

// The list lines one "&>" adds for the choice, normalisation index and lag text.
std::vector<std::string> NeuroZeilen(int wahl, int normierung, const std::string& lag);

// The window's values.
struct NeuroEditStand {
  std::string Text1, Text2, Text4, Text5;
  std::vector<std::string> List1;
  int Combo1 = 0, Combo2 = 0;
  bool Option1 = true;
};
void NeuroInit(const tix::NeuroSatz& satz, NeuroEditStand& st);
void NeuroTake(const NeuroEditStand& st, tix::NeuroSatz& satz);
// Leaving the name fields: ".net" / ".dat" when the name holds no "."; the lag keeps 3 characters
// (true when it was cut, for the beep).
std::string MitEndung(const std::string& name, const std::string& endung);
bool LagKuerzen(std::string& lag);

}  // namespace research
