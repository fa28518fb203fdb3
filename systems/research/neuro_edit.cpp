#include "systems/research/neuro_edit.h"

#include <cmath>

#include "core/runtime/number_text.h"

namespace research {

tix::NeuroSatz NeuroEinstellung;

const std::vector<std::string>& NeuroEingabeWahl() {
  static const std::vector<std::string> w = [] {
    std::vector<std::string> v = {"  Open/High/Low/Close", "C Close", "O Open",   "H High",
                                  "L Low",                 "V Volumen", "B Bid",  "A Ask"};
    for (int n = 1; n <= 5; ++n) v.push_back("G" + std::to_string(n) + " Vol.GD" + std::to_string(n));
    for (int n = 1; n <= 5; ++n) v.push_back("I" + std::to_string(n) + " Indikator " + std::to_string(n));
    v.push_back("Z " + core::Str(int16_t{0}));
    return v;
  }();
  return w;
}

const std::vector<std::string>& NeuroNormierung() {
  static const std::vector<std::string> n = {"0 normal", "1 normiert auf Close"};
  return n;
}

std::vector<std::string> NeuroZeilen(int wahl, int normierung, const std::string& lag) {
  const auto& w = NeuroEingabeWahl();
  const auto& n = NeuroNormierung();
  if (wahl < 0 || wahl >= static_cast<int>(w.size())) return {};
  if (normierung < 0 || normierung >= static_cast<int>(n.size())) normierung = 0;
  const std::string g = ("   " + lag).substr(("   " + lag).size() - 3);
  const std::string d = n[normierung].substr(0, 1);
  const std::string lesbar = n[normierung].substr(1);
  std::vector<std::string> zeilen;
  if (wahl == 0) {
    for (const char* code : {"O ", "H ", "L ", "C "}) zeilen.push_back(code + d + g + " " + w[0].substr(2) + lesbar);
  } else {
    zeilen.push_back(w[wahl].substr(0, 2) + d + g + w[wahl].substr(2) + lesbar);
  }
  return zeilen;
}

void NeuroInit(const tix::NeuroSatz& satz, NeuroEditStand& st) {
  st.List1.clear();
  st.Text1 = satz.NeuroText1;
  st.Text2 = satz.NeuroText2;
  const std::string& liste = satz.NeuroText3;
  const auto& w = NeuroEingabeWahl();
  for (size_t a = 0; a < liste.size(); a += 6) {
    const std::string gruppe = liste.substr(a, 6);
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i].substr(0, 2) == gruppe.substr(0, 2)) {
        st.Combo1 = static_cast<int>(i);
        break;
      }
    if (gruppe.size() >= 3) {
      const int d = gruppe[2] - '0';
      if (d >= 0 && d < static_cast<int>(NeuroNormierung().size())) st.Combo2 = d;
    }
    st.Text5 = gruppe.size() > 3 ? gruppe.substr(3) : "";
    for (const std::string& z : NeuroZeilen(st.Combo1, st.Combo2, st.Text5)) st.List1.push_back(z);
  }
  st.Option1 = satz.NeuroWahl != 0;
  st.Text4 = core::Str(satz.NeuroZahl);
}

void NeuroTake(const NeuroEditStand& st, tix::NeuroSatz& satz) {
  satz.NeuroText1 = st.Text1;
  satz.NeuroText2 = st.Text2;
  satz.NeuroText3.clear();
  for (const std::string& z : st.List1) satz.NeuroText3 += z.substr(0, 6);
  satz.NeuroWahl = st.Option1 ? 1 : 0;
  satz.NeuroZahl = static_cast<int16_t>(std::clamp<int32_t>(core::CLng(core::Val(st.Text4)), -32768, 32767));
}

std::string MitEndung(const std::string& name, const std::string& endung) {
  return name.find('.') == std::string::npos ? name + endung : name;
}

bool LagKuerzen(std::string& lag) {
  if (lag.size() <= 3) return false;
  lag = lag.substr(0, 3);
  return true;
}

}  // namespace research
