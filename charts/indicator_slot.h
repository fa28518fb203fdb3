// One indicator slot of a chart window (IndikatorSatz): what is drawn, where and how, and for
// the indicator slots 13..20 which indicator with which parameters. Its disk image is 116
// bytes, little-endian, packed. The table Indikatoren holds slots 1..20 of windows 0..30.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tix {

inline constexpr std::size_t kIndikatorSatzBytes = 116;

struct IndikatorSatz {
    int16_t Darstellung = 0;  // display style, 0 = slot off
    int16_t Position = 0;     // pane 0..9
    int16_t Dicke = 0;
    int16_t IndTyp = 0;       // indicator type 0..98
    int16_t Quelle1 = 0;
    int16_t Quelle2 = 0;
    float GlaettEinheiten = 0;
    float Param1 = 0;
    float Param2 = 0;
    float Param3 = 0;
    float GlaettTyp = 0;
    int16_t UmkehrEinheiten = 0;
    float Kaestchen = 0;      // box size of Point&Figure and Renko
    float Marke1 = 0;
    float Marke2 = 0;
    float Signallinie = 0;
    float Versatz = 0;
    int32_t Farbe = 0;
    std::array<float, 13> Zusatzwerte{};  // 1..12; 5 is the forecast slot (run time)
    int16_t Teilfenster = 0;  // run time: 100 + pane of the last paint
    std::string Kurztext;     // fixed 8, padded with blanks

    bool operator==(const IndikatorSatz&) const = default;
};

inline constexpr int kPrognoseSlotElement = 5;

void PackIndikatorSatz(const IndikatorSatz& s, std::span<uint8_t> out);  // 116 bytes
IndikatorSatz UnpackIndikatorSatz(std::span<const uint8_t> in);

// [window 0..30][slot 1..20]; slot 0 unused.
extern std::array<std::array<IndikatorSatz, 21>, 31> Indikatoren;

void ResetIndikatoren();

}  // namespace tix
