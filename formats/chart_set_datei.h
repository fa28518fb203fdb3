// The chart settings file (n.SET, <base>.SE<interval>, DEFAULT.SET): records of 116 bytes;
// records 1..17, 19, 21, 22 are indicator slots 1..20 (their 116-byte images, kept as bytes
// here), 18 the window record, 20 the name record, 23 the volume-analysis record. A complete
// file is 2610 bytes (record 23 has 58). Files of the older format have 58-byte records and are
// converted in place before they are read. Beside each file lies its user-formula file.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace core {
class Lesebericht;
}

namespace formats {

inline constexpr std::size_t kChartSetSatz = 116;
inline constexpr std::size_t kChartSetAltSatz = 58;
inline constexpr int64_t kChartSetAltGrenze = 1277;  // shorter files are of the older format
inline constexpr int64_t kChartSetLaenge = 22 * 116 + 58;

using ChartSetBild = std::array<uint8_t, kChartSetSatz>;

// Record 18. The integer fields that the file keeps as floats are rounded by the reader.
struct SetFensterSatz {
    std::string SystemDateiname;  // 12 characters as stored
    float SichtBalken = 0;
    float Marke = 0;              // 999 = the three values after it are valid
    float FreiRechts = 0;
    float SichtBalkenVorgabe = 0;
    float FreiRechtsVorgabe = 0;
    float Vorlauf = 0;
    float Verdichtung = 0;
    int16_t SystemAktiv = 0;
    int16_t SystemAlarmtyp = 0;
    int16_t SystemZeitversatz = 0;
    int16_t InfofensterInvers = 0;  // bitwise complement of the info-picture flag
    std::string SystemText;         // 6
    std::string SystemName;         // 4, written, not read back
};
inline constexpr float kSetMarke = 999.0f;

// Record 20 (58 bytes used).
struct SetNameSatz {
    std::string Name;                // 20
    std::string Palette;             // 8 as stored
    bool PaletteUnbeschrieben = false;  // the palette field is 8 NUL bytes (never written)
};

// Record 23 (58 bytes used).
struct SetVolumenSatz {
    float Wert1 = 0;
    int32_t Wert2 = 0;
    int32_t Wert3 = 0;
    int32_t Wert4 = 0;
    int16_t Aktiviert = 0;
    int16_t Wahl = 0;
    float Wert5 = 0;
    int16_t Logarithmisch = 0;
    float Wert6 = 0;
    std::string TID;  // 12 as stored
};

// The record that holds indicator slot 1..20.
int SlotSatzNummer(int slot);

// A file as read: its length after a conversion and its records (zeros past the end).
struct ChartSetGelesen {
    int64_t Laenge = 0;
    bool Umgewandelt = false;
    std::array<ChartSetBild, 24> Saetze{};  // records 1..23
    const ChartSetBild& Satz(int nummer) const { return Saetze[static_cast<std::size_t>(nummer)]; }
};

// Reads the file, converting a file of the older format once. nullopt when it is missing or
// cannot be read (fehler then holds the runtime's error text).
std::optional<ChartSetGelesen> LiesChartSetDatei(const std::string& pfad, std::string* fehler = nullptr);

// Why the file read is no chart settings file (junk, another kind of file), or empty when it can
// be one: its text fields hold control characters, its numbers are not finite or beyond any
// setting, its indicator types beyond the table, or the file is shorter than the older format's
// 22 records even after its conversion.
std::string ChartSetUnmoeglich(const ChartSetGelesen& g);

SetFensterSatz LiesSetFenster(std::span<const uint8_t> satz);
SetNameSatz LiesSetName(std::span<const uint8_t> satz);
SetVolumenSatz LiesSetVolumen(std::span<const uint8_t> satz);
void SchreibSetFenster(const SetFensterSatz& s, std::span<uint8_t> satz);
void SchreibSetName(const SetNameSatz& s, std::span<uint8_t> satz);
void SchreibSetVolumen(const SetVolumenSatz& s, std::span<uint8_t> satz);

// A whole file for writing.
struct ChartSetInhalt {
    std::array<ChartSetBild, 21> Slots{};  // 1..20
    SetFensterSatz Fenster;
    SetNameSatz Name;
    SetVolumenSatz Volumen;
};
std::string ChartSetBytes(const ChartSetInhalt& inhalt);
// Writes the 2610 bytes to a temporary file renamed over the old one; raises a RuntimeError.
void SchreibChartSetDatei(const std::string& pfad, const ChartSetInhalt& inhalt);

// Converts a file of 58-byte records into 116-byte records in place (new bytes are zeros);
// raises a RuntimeError when it cannot be read or written.
void setdatei_umwandeln(const std::string& pfad);

// The user-formula file beside a settings file: 12.SET gives 12.UST, DAX.SE1 DAX.US1.
std::string ChartFormelDateiName(const std::string& pfad);
// 12 pairs of name and text; a missing file gives 12 empty pairs.
struct ChartFormeln {
    std::array<std::string, 13> Name;  // 1..12
    std::array<std::string, 13> Text;
};
// Twelve quoted names and twelve quoted formulas, each of a text field's longest form, one a
// line: the most the file can hold.
inline constexpr std::size_t kChartFormelBytes = 24 * (32767 + 4);
ChartFormeln LiesChartFormelDatei(const std::string& pfad);
// The same through the caller's account of the file (ChartFormelDateiName, kChartFormelBytes),
// which names what it could not take: a name or formula with control characters keeps its default.
ChartFormeln LiesChartFormelDatei(core::Lesebericht& l);
void SchreibChartFormelDatei(const std::string& pfad, const ChartFormeln& formeln);

}  // namespace formats
