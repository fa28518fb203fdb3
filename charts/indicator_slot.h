// The indicator slot record: how one of the twenty series of a chart window is drawn and, for
// the indicator slots 13..20, which indicator is computed from which source with which
// parameters. Stored as 116 bytes (little-endian, packed); the table holds slots 1..20 of the
// windows 0..30 (window 0 is the template).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tix {

struct IndikatorSatz {
    static constexpr std::size_t kGroesse = 116;

    int16_t Darstellung = 0;  // display style 0..24; 0 = off
    int16_t Position = 0;     // pane 0..9
    int16_t Dicke = 0;
    int16_t IndTyp = 0;       // indicator type 0..98
    int16_t Quelle1 = 0;      // 1 Last .. 7 Ask, 8..12 Vol.GD1..5
    int16_t Quelle2 = 0;
    float GlaettEinheiten = 0;  // period of the smoothing before the indicator
    float Param1 = 0;
    float Param2 = 0;
    float Param3 = 0;
    float GlaettTyp = 0;        // 1 linear, 2 exponentiell, 3 arithmetisch
    int16_t UmkehrEinheiten = 0;
    float Kaestchen = 0;
    float Marke1 = 0;
    float Marke2 = 0;
    float Signallinie = 0;
    float Versatz = 0;
    int32_t Farbe = 0;
    std::array<float, 13> Zusatzwerte{};  // elements 1..12; 5 = PrognoseSlot
    int16_t Teilfenster = 0;
    std::string Kurztext;                 // 8 characters on disk

    void Lies(std::span<const uint8_t> bytes);
    void Schreib(std::span<uint8_t> bytes) const;
};

inline constexpr int kIndikatorSlots = 20;
// Indikatoren[window 0..30][slot 0..20]; slot 0 is not used.
extern std::array<std::array<IndikatorSatz, kIndikatorSlots + 1>, 31> Indikatoren;

void ResetIndikatoren();

}  // namespace tix
