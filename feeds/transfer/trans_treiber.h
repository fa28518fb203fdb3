// The driver of the b.i.s transfer link: opens it at start, turns the wish for a security's
// master data, ticks or bars into requests, waits on the event loop for the replies the reader
// decodes, buffers history jobs while a batch of securities is created, derives a new
// security's session from one day of 15-minute data, and answers the security dialog's
// requests through the vendor services.
#pragma once
#include "feeds/transfer/trans_boersen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct TransAuftragSatz {
    int32_t Stamm = 0;
    int32_t Daten = 0;
    int32_t Minuten = 0;
    int32_t Anzahl = 0;
    int32_t Endtag = 0;
};
// Jobs 1..TransAuftragAnzahl (element 0 unused); the array is not shrunk.
extern std::vector<TransAuftragSatz> TransAuftraege;
extern int16_t TransAuftragAnzahl;

void TransInitExit();
void Trans_StammRequest(const TransSymbolSatz& wp, int32_t& nummer);
void Trans_Anfordern(const std::string& text, int32_t& s, int32_t& d);
void Trans_HistoryAusStamm(int32_t s, int32_t& d, int32_t m, int32_t n, int32_t e);
void ArbeiteAuftraege();
// The label's caption shows the progress (empty = none).
void Trans_ImportWP(int16_t wp, int32_t ticks, int32_t tage1, int32_t tage2, int32_t tage3,
                    const std::function<void(const std::string&)>& fortschritt, int32_t endtag);
void Trans_Machstunden(const std::string& datei, float& start, float& laenge, float& kurs);
// The exchange list of the driver (compared as texts; 403..423 in character order).
bool Trans_ListenBoerse(int32_t hapl);

// The security dialog reaches the link through the vendor services: installs them, and sets
// the hook of the b.i.s folder.
void RegistriereTransLink();

}  // namespace tix
