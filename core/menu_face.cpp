#include "core/menu_face.h"

namespace tix {

namespace {
MenueZustand* mfZustand = nullptr;
}  // namespace

void SetzeMenueZustand(MenueZustand* zustand) { mfZustand = zustand; }
MenueZustand* Menues() { return mfZustand; }

int16_t AlarmVorneSperre = 0;
int16_t SignallisteAn = 0;
int16_t ProtokollSichtbar = 0;
int16_t AbrufwegModus = 0;
int16_t AtomzeitMelden = 0;
std::array<int16_t, 1> Info2Modus{};
int16_t PopupAufUserfenster = 0;
int16_t PopupEinstellArt = 0;
std::vector<int16_t> PopupZeichenBefehle(1, 0);
std::vector<int16_t> PopupIndikatoren(1, 0);
int16_t ChartAnzeigeWahl = 0;
int16_t DododeruFenster = 1, DadezerudiFenster = 1;
int16_t NeuesVudiFenster = 0;
int16_t LinienSystemOffen[51] = {};
int16_t MTFensterZahl = 0;
int16_t DatumsachsenStopp = 0;
int16_t FensterProzLog = 0;
int16_t ChartProtokollAn = 0;
int16_t AktIndikator = 0;
int16_t EinstellVomPopup = 0;
int16_t ChartEinstellGeladen = 0;
int16_t PrognoseChart = 0, PrognoseWP = 0, PrognoseIntervall = 0, PrognoseModus = 0, PrognoseArt = 0;
int32_t PrognoseVonTick = 0, PrognoseBisTick = 0;
float PrognoseStartkurs = 0;
std::string BenchmarkCodeHash;

namespace menue_hooks {
std::function<bool(const std::string&, int16_t)> Klick;
std::function<int32_t()> GeAnzahl;
std::function<std::string(int32_t)> GeSchluessel;
std::function<void()> Ge_packen;
std::function<bool(int16_t)> DododeruGeladen;
std::function<bool(int16_t)> ChartGeladen;
std::function<bool()> ChartAnzeigenPopup;
std::function<void()> SofortBeenden;
std::function<void(const std::string&)> KlangUndWarten;
std::function<bool()> Druckereinrichtung;
std::function<bool()> Druckdialog;
}  // namespace menue_hooks

}  // namespace tix
