// A trade module's settings file TModul<n>.ini, the previous-day check that restores yesterday's
// position, and the signal mode button's cycle.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tix {

class TradeModulEngine;

// The saved state of the file (the module's Vortag).
struct TradeModulVortag {
    double zeit = 0;
    float einstand = 0, stop = 0, ziel = 0, schwelle = 0;
    int16_t position = 0, schwelleErreicht = 0;
};

// Everything the file holds besides the engine's own fields.
struct TradeModulFensterwerte {
    std::string modus = "AUS";  // mode button caption
    int32_t links = 0, oben = 0;
};

std::string TModulDatei(const std::string& ordner, int16_t nr);

// Writes the file of the module with the time of saving.
void SaveInit(const TradeModulEngine& m, const TradeModulFensterwerte& w, const std::string& datei, double jetzt);
// Reads the file into the module (parameters, boxes, security by its ticker) and the window
// values; the saved state, or nullopt when the file does not exist. findeTicker gives the
// security number whose 14-character ticker field equals the text, 0 when none.
std::optional<TradeModulVortag> LoadInit(TradeModulEngine& m, TradeModulFensterwerte& w, const std::string& datei,
                                         const std::function<int16_t(const std::string&)>& findeTicker);

// Saved at most one calendar day ago, or on a Friday and now a Monday.
bool VortagAktuell(double gespeichert, double jetzt);

enum class VortagErgebnis { Nichts, ZuAlt, Wiederhergestellt };
// The previous-day check: a recent state is taken over (with its log line); an old one leaves the
// module as it is. The caller shows the notice for ZuAlt and runs "-> Init Kelvaron" after a
// restore.
VortagErgebnis VortagPruefen(TradeModulEngine& m, const TradeModulVortag& v, double jetzt);

// The mode button: the caption after a click, its back colour (Windows RGB value) and the mode.
struct ModusSchritt {
    std::string caption;
    int32_t farbe = 0;
    int16_t modus = 0;
};
ModusSchritt NaechsterModus(const std::string& caption);
int32_t ModusFarbe(const std::string& caption);
int16_t ModusNummer(const std::string& caption);

}  // namespace tix
