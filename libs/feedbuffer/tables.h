// The library's tables: quote records, key texts, tickers, flag words and the snapshot area.
// One instance per process, built at load.
#pragma once
#include "formats/puffer_satz.h"
#include "libs/feedbuffer/qvx3_32.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qvx3 {

using Schluessel = std::array<uint8_t, kSchluesselGroesse>;

struct Tabellen {
    std::array<formats::PufferSatz, kMaxWertpapiere + 1> Kurstabelle{};
    std::array<Schluessel, kMaxWertpapiere + 1> Schluesseltabelle{};  // entry 0 = search slot
    std::array<std::array<uint8_t, 10>, kMaxWertpapiere + 1> Tickertabelle{};
    std::array<int16_t, kMerkerAnzahl> Merker{};
    // Five slots per security 1..SchnappschussAnzahl, security s slot k at (s-1)*5 + k-1.
    std::vector<formats::PufferSatz> Schnappschussbereich;
    int32_t SchnappschussBytes = 0;
    int SchnappschussAnzahl = 0;
    int16_t Schnappschussmodus = 0;
    int32_t Trefferzaehler = -1;
    int32_t Gesehenzaehler = -1;
    int16_t Analysezaehler = 0;
    int16_t Analysemodus = 0;
};

Tabellen& T();

// Quote records zero (low 999999), keys empty, counters -1.
void Zuruecksetzen(Tabellen& t);
// Stores the number of securities (bounded to 0..1000) and renews the snapshot area.
void SetzeAnzahl(Tabellen& t, int16_t n, int16_t modus);
// Security number of the key (0 = not found); the key is copied into the search slot first.
int16_t Suchen(Tabellen& t, const Schluessel& key);
// Snapshot slot k of security s, or nullptr outside the area.
formats::PufferSatz* Schnappschuss(Tabellen& t, int s, int k);

inline bool GueltigerIndex(int n) { return n >= 0 && n <= kMaxWertpapiere; }

}  // namespace qvx3
