// The master record of a security in memory and the per-security tables beside it. Index 0 of
// every per-security table exists and stays empty; securities are numbered 1..WPAnzahl[0], the
// tables reach to WPAnzahl[1] (the count plus a reserve for securities added while running).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/zones/zone_table.h"

namespace tix {

// Kind word WPSatz::Art.
namespace wpart {
inline constexpr int16_t Entfernt = -1;  // removed while running
inline constexpr int16_t Extern = -3;    // external security of a stock folder, no ring files
inline constexpr int16_t Eingefroren = 0;
inline constexpr int16_t Normal = 1;
inline constexpr int16_t Kombination = 2;
}  // namespace wpart

// Text fields hold UTF-8; the stored record pads them to their byte widths.
struct WPSatz {
    // The fields every quote of the intake reads come first, so that a quote touches one or two
    // cache lines of the record (the whole record is over 2 kB; a thousand do not stay cached).
    int16_t Art = 0;
    int16_t Boersenplatz = 0;
    int16_t Kursumrechnung = 0;
    int16_t BidAskMerken = 0;  // not 0 = trades.bi2 is kept
    int16_t TenforeKurstyp = 0;
    int16_t SpracheModus = 0;
    int16_t GDAus = 0;         // not 0 = no tick moving averages for this security
    int16_t VolumenAbgleich = 0;  // run time only
    int32_t TickKapazitaet = 0;
    int32_t TickZeiger = 0;    // record of the newest tick, 0 = none yet
    int32_t Optionen = 0;
    float Kursmultiplikator = 0;
    float TagesVolumen = 0;
    std::string BisTicker;     // text(18)
    std::string Nickname;      // text(13)
    std::string Bezeichnung;   // text(20)
    int16_t StartMinuten = 0;  // session start, minutes after midnight
    int16_t DauerMinuten = 0;  // session length in minutes
    int16_t Bein1 = 0;
    int16_t Bein2 = 0;
    std::string Ticker;        // text(24)
    int16_t OpenStattMedian = 0;
    int16_t Bein3 = 0;
    float Vortagsclose = 0;    // run time only
    float LetzterKurs = 0;     // run time only
    std::string Namenskuerzel; // text(6)
    int16_t SmsKursinfo = 0;
    int32_t SmsAlarmArten = 0;
    int32_t Farbe = 0;
    std::string TenforeTicker; // text(8)
    std::string TenforeAlias;  // text(8)
    int16_t KreisFaktor = 0;
    int32_t SkalaVon = 0;
    int32_t SkalaBis = 0;
    int16_t SpracheVorlage = 0;
    float SpracheKurs = 0;     // run time only
    std::string SatQuoteTicker;  // text(21)
    std::string LorbaneTicker;   // text(14)
    int32_t TagesendeMerker = 0;  // run time only
    ZonenTabelle Zeitzonen;
    std::string BisTransTicker;  // text(20)
    std::string MtDateiname;     // run time only
    int32_t MtSatzNr = 0;        // run time only
    int32_t NachzueglerSatz = 0; // run time only: newest tick already taken by the day-end correction
};

extern std::vector<WPSatz> WPTabelle;
extern int16_t WPAnzahl[2];
extern std::vector<std::string> WPOrdner;  // folder of each security, no trailing separator
extern std::vector<std::string> WPTicker;

// True when the number names a record of the securities table (1 up to its last); every other
// number (0, negative, past the table's end) names no security and finds nothing.
bool WPImTabelle(int16_t wp);

// The security's folder as stored in WPOrdner; no check of the number.
std::string OrdnerVonWP(int16_t wp);

// Dimensions every per-security table of the program to 0..bound, keeping existing entries.
void DimensioniereWPTabellen(int16_t bound);

// Empties the securities table and every per-security table (tests, a new start).
void ResetWertpapiere();

// Tables of the rooms above storage that grow and empty with the securities table: each room
// registers its steps once, when its table is defined; they run in the order registered.
struct WPTabellenSchritt {
    void (*dimensioniere)(int16_t bound) = nullptr;  // may be null
    void (*leere)() = nullptr;                       // may be null
};
bool MeldeWPTabelle(WPTabellenSchritt schritt);

}  // namespace tix
