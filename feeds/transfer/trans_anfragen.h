// The requests of the b.i.s transfer link: master data of a security on slot 0 (BTR request),
// ticks or interval bars on slot 2 (data request). Each request is a record of a table whose
// index is its number, sent as one block: a 12-byte header and the request text.
#pragma once
#include "feeds/transfer/trans_boersen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct TransAnfrageSatz {
    std::string Anfrageart = "21";
    std::string Boersennummer;
    std::string Kennung;
    std::string Zusatz1 = "1";
    std::string Zusatz2 = "-1";
    std::string Zusatz3 = "0";
    std::string Zusatz4 = "0";
    TransSymbolSatz Wertpapier;
    int32_t AnfrageNr = 0;
    uint8_t Beantwortet = 0;
    uint8_t Fehlgeschlagen = 0;
};

struct TransDatenAnfrageSatz {
    std::string Boerse, Nummer, Monat, Strike;
    std::string Von = "0", Bis = "-1";
    int32_t AnfrageNr = 0;
    int16_t Aktiv = 0;
    std::string Datei;
    std::string Symbol;
    int16_t Loeschen = 0;
    std::string LetztesDatum;
    int32_t LetzteMenge = 0;
    uint8_t Fertig = 0;
    uint8_t Fehler = 0;
    uint8_t Importieren = 0;
    std::string Art = "1";
    std::string Intervall = "0";
    int32_t Tickanzahl = 0;
    std::string Bereiche;
    int32_t ErsterSatz = 0;
    int32_t LetzterSatz = 0;
    int16_t ListenBoerse = 0;
    int16_t ListenWert = 0;
};

// Elements 1..count (element 0 unused); records live for the whole run.
extern std::vector<TransAnfrageSatz> TransAnfragen;
extern int32_t TransAnfragenAnzahl;
extern std::vector<TransDatenAnfrageSatz> TransDatenAnfragen;
extern int32_t TransDatenAnzahl;
// Slot numbers of the link (btrans.ini may change them): the connection slot, which replies are
// read from, and the slot of data requests.
extern int16_t TransSlot;
extern int16_t TransDatenSlot;
// The second value of the data slot: 1 while the import of one security sends its requests.
extern int16_t TransDatenSlotImport;

inline constexpr int16_t kTransDataIdBtr = 51;
inline constexpr int16_t kTransDataIdDaten = 19;
inline constexpr int32_t kTransKopf = 12;

// Fill colour of the main window's lamp of the transfer link: blue while data requests are
// outstanding, green when the last one is complete; the main window shows it through the hook.
extern int32_t TransShapeFarbe;
namespace trans_hooks {
extern std::function<void(int32_t farbe)> TransShape;
}
void SetzeTransShape(int32_t farbe);

// Header (slot, reserved, request number, data id) and the text's ANSI codes.
std::vector<uint8_t> Trans_MachBlock(int16_t slot, int32_t reserviert, int32_t nummer, int16_t dataId,
                                     const std::string& text);
std::string Trans_BtrText(const TransAnfrageSatz& a);
std::string Trans_DatenText(const TransDatenAnfrageSatz& d);
int32_t XTrans_init(int32_t slot, int32_t modus);
void Trans_ProcessBTRRequest(int32_t index);
void Trans_ProcessDatenRequest(int32_t index, int16_t behalten);
int32_t Trans_SucheAnfrage(int32_t nummer);
int32_t Trans_SucheDatenAnfrage(int32_t nummer);
// A new record at the end of its table; its number is its index.
int32_t Trans_NeueAnfrage();
int32_t Trans_NeueDatenAnfrage();

// Empties the tables and the job buffer (tests).
void ResetTransLink();

}  // namespace tix
