// The records of the quote files (bar, tick and bid/ask records), the ring state of the bar
// files and the per-security tables of quote storage, with the names of the files they live in.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/tick_satz.h"

namespace tix {

inline constexpr std::size_t kKursSatzBytes = 48;
inline constexpr std::size_t kKursBlockBytes = 9600;  // 200 bars
inline constexpr std::size_t kTickSatzBytes = formats::kTickSatzBytes;
inline constexpr std::size_t kBidAskSatzBytes = 16;
inline constexpr std::size_t kTickBlockBytes = 1600;  // 100 ticks

// One bar. A combination security keeps its three legs' groups in the same twelve places.
struct KursSatz {
    float Last = 0, IntVol = 0, High = 0, Low = 0, Bid = 0, Ask = 0, Open = 0;
    float G1 = 0, G2 = 0, G3 = 0, G4 = 0, G5 = 0;

    // Field i (0..11) in stored order; the combination names use the same places.
    float& Feld(int i);
    float Feld(int i) const;
    bool leer() const;
};

// The tick ring's record is the one of the tester's tick files (formats/tick_satz.h).
using formats::TickSatz;

struct BidAskSatz {
    float Bid = 0;
    float Ask = 0;
    double Datum = 0;
};

void PackKursSatz(const KursSatz& k, std::span<uint8_t> out);  // 48 bytes
KursSatz UnpackKursSatz(std::span<const uint8_t> in);
using formats::PackTickSatz;    // 16 bytes
using formats::UnpackTickSatz;
void PackBidAskSatz(const BidAskSatz& b, std::span<uint8_t> out);  // 16 bytes
BidAskSatz UnpackBidAskSatz(std::span<const uint8_t> in);

// Sets all twelve fields of a bar to 0.
void KursSatz_leeren(KursSatz& satz);

// The ring state of one bar file.
struct IntervallSatz {
    int32_t Kapazitaet = 0;     // slots = records of the file
    int32_t Zeiger = 0;         // physical record of the oldest slot
    double Basis = 0;           // oldest trading day + session start; 0 = ring not set up
    double Checkpoint = 0;      // trading day of the last daily roll
    int16_t BasisWochentag = 0; // weekday of Basis, 1 = Sunday
    float IntervallMinuten = 0; // bar length
    int16_t BarsJeTag = 0;      // bars per trading day
};

// Physical record of relative slot r (1 = oldest) and back.
int32_t PhysischerSatz(int32_t relativ, int32_t kapazitaet, int32_t zeiger);
int32_t RelativerSlot(int32_t physisch, int32_t kapazitaet, int32_t zeiger);

// One average of the five volume-weighted tick moving averages of a security.
struct GDSatz {
    int16_t Menge = 0;   // base of the volume amount; 0 = off
    int32_t Ticks = 0;   // tick records in the window
    int32_t Start = 0;   // ring record of the window's oldest tick
    float Volumen = 0;
    float Umsatz = 0;
    int16_t Faktor = 0;  // multiplier of Menge: 1, 10 or 1000
};

struct GDWertSatz {
    float Schluss = 0;  // value stored with the last closed bar
    float Aktuell = 0;
};

// Index [interval 1..3][security], [average 1..5][security], [0..5][security].
extern std::array<std::vector<IntervallSatz>, 4> IntervallTabelle;
extern std::array<std::vector<double>, 4> NaechsteZeit;
extern std::array<std::vector<GDSatz>, 6> GDTabelle;
extern std::array<std::vector<GDWertSatz>, 6> GDWerte;

// The quote files of a security.
std::string KursDateiName(int16_t wp, int16_t intervall);  // <folder>/kursN.rel
std::string TickDateiName(int16_t wp);                     // <folder>/trades.re2
std::string BidAskDateiName(int16_t wp);                   // <folder>/trades.bi2

// A tick date-time handed through two float series: its low and high four bytes, bit for bit.
void DatumInHaelften(double datum, float& tief, float& hoch);
double DatumAusHaelften(float tief, float hoch);

void DimensioniereKurstabellen(int16_t bound);
void ResetKurstabellen();

}  // namespace tix
