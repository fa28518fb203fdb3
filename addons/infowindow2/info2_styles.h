// The 16 styles of the second info window that all chart windows share: which fields it shows
// below its button row, in which font and colours, and the style file I2_styles3.dat.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

struct Info2Feld {
    int16_t Gezeigt = 0;     // 0 not drawn
    int16_t Inhalt = 0;      // content kind 1..12
    int16_t Stellen = 0;     // 0 the whole number, else characters kept from the right
    int16_t Nachkomma = 0;
    std::string Schrift;
    int16_t Groesse = 0;     // points; also the field's height
    int32_t Hintergrund = 0; // end colour of the field's gradient
    int32_t Textfarbe = 0;
    int16_t Ausrichtung = 0; // 0 left, 1 right, else centred
    int32_t Oben = 0, Unten = 0;  // pixel rows, computed
    std::string Vortext;     // drawn left-aligned beside the value
};

struct Info2Stil {
    int32_t Hoehe = 0;
    int32_t Breite = 0;
    std::array<Info2Feld, 11> Felder;  // 1..10
};

extern std::array<Info2Stil, 16> Info2Stile;

inline constexpr const char* kI2Stildatei = "I2_styles3.dat";

void Loadstyles(const std::string& pfad);
// Empty path: I2_styles3.dat. Errors are ignored.
void Savestyles(const std::string& pfad);
void info2_stil_vorgabe(int16_t n);
void info2_stil_layout(int16_t n);

}  // namespace tix
