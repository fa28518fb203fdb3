// The working state of the order form: the trade modules, the orders sent to the broker, the
// executions reported back and the broker instruments, each a 1-based table whose element 0 is
// never a valid entry. Records are never moved or removed while the form is open, so an index
// held in another record stays valid. Tick stamps are milliseconds of core::clock::TickCount64
// (0 = not set); prices are f32 in the instrument's units, contracts signed (+ long, - short).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// One step of a variant's action sequence.
struct Aktion {
    int16_t Typ = 0;        // 0 market, 1 limit at the signal price +/- Punkte, 2 no action
    float Zeitlimit = 0;    // seconds the action's order may work
    float Punkte = 0;       // limit offset in points
    float Unbelegt = 0;     // only saved and loaded
};

// One of the four variants A..D of a module.
struct Variante {
    std::string Anmerkung;
    int16_t MaxKonLong = 0;
    int16_t MaxKonShort = 0;
    std::array<Aktion, 4> Aktionen{};  // 1..3
    int16_t AutoStop = 0;   // bit 1 profit target, bit 2 stop loss after a fill
    float SL1 = 0;          // stop-loss distance in points
    float GM1 = 0;          // profit-target distance in points
    int16_t ASKon = 0;      // contracts of the stop loss, 0 = as filled
    int16_t AGKon = 0;      // contracts of the profit target, 0 = as filled
    int16_t SL2 = 0;        // seconds after the first fill, 0 = no limit
    int16_t GM2 = 0;        // when SL2 runs out: not 0 close at market, 0 cancel
};

// One trade module.
struct HandelsmodulSatz {
    int16_t Geaendert = 0;
    int16_t Aktiv = 0;
    float Tvon = 8;
    float Tbis = 20;
    float AutoC = 20;
    std::string TradeID;
    std::string ID;
    int32_t IDRef = 0;
    int16_t TMax = 0;
    std::array<Variante, 5> Varianten{};  // 1..4
    int16_t Status = 0;     // 0 none, 1 placed, 2 submitted, 3 filled, 4 to cancel, 5 cancelled
    int16_t TNr = 0;
    int16_t IstKon = 0;
    int16_t SollKon = 0;
    int64_t LastOrderTime = 0;
    std::string LZeit;
    int16_t Action = 0;
    std::string IstOrder;
    std::string NextOrder;
    int32_t OrdNr = 0;
    int16_t ActionCancelFlag = 0;
    std::string Bemerkung;
    int16_t Invertieren = 0;
    std::array<std::string, 11> Zusatz{};
    std::string VariantenAblauf = "ABCD";
    uint8_t IstVariante = 0;
    uint8_t SollVariante = 0;
    int64_t ErsteFillZeit = 0;
    int16_t OKTyp = 0;
    uint8_t AutocloseErfolgt = 0;
    int32_t OrderKon = 0;
    std::string FAProfil;
};

// One order.
struct OrderSatz {
    int16_t Geaendert = 0;
    std::string BuySell;
    int32_t Quantity = 0;
    std::string OTyp;
    float LmtPrice = 0;
    float AuxPrice = 0;
    std::string TIF;
    uint8_t Typ = 0;        // 2 main, 3 child, 5 to-do copy of a child's sister
    int32_t OrderID = 0;    // change it only through SetzeOrderID (the id lookup follows it)
    std::string PermID;
    int16_t HMNr = 0;
    int32_t MainNr = 0;
    int32_t ChildCt = 0;
    int32_t SisNr = 0;
    int16_t WPRefNr = 0;
    int32_t Filled = 0;
    int32_t Rem = 0;
    float Price = 0;
    float AvgPrice = 0;
    int16_t Status = 0;     // 0 made, 1 placed, 2 submitted, 3 filled, 4 to cancel, 5 cancelled
    std::string Time;
    int32_t ToDo = 0;
    std::string Txt1;
    std::string Txt2;
    int16_t Erledigt = 0;
    int64_t ToCclTime = 0;
    float SignalPreis = 0;
    std::string Gesendet;
    uint8_t Test = 0;
    std::string FAProfil;
    // 1 once an order message for it went out on the link; an order the broker never received
    // may have its cancel given up.
    uint8_t Verschickt = 0;
};

// One execution.
struct ExecutionSatz {
    int16_t Geaendert = 0;
    int32_t OrderNr = 0;
    int32_t OrderID = 0;
    std::string PermID;
    int32_t Filled = 0;
    float Price = 0;
    int32_t WPRef = 0;
    std::string Time;
    std::string OrderPermID;
};

// One broker instrument. A record marked Loeschen stays in the table for the whole run.
struct InstrumentSatz {
    std::string ID;
    std::string Symbol;
    std::string SecType;
    std::string Expiry;
    float Strike = 0;
    std::string Right;
    std::string Exchange;
    std::string Currency;
    std::string LorID;
    int32_t LorNr = 0;
    int16_t Reserve = 0;
    int16_t Loeschen = 0;
    float Schrittweite = 0;
};

// An instrument of the simulation server's list; the execution grid shows its name.
struct PelmoraInstrumentSatz {
    std::string Name;
    std::string Feld2;
    std::string Feld3;
};

// The tables; element 0 of each exists and stays empty.
extern std::vector<HandelsmodulSatz> Handelsmodule;
extern int32_t HandelsmodulAnzahl;
extern std::vector<OrderSatz> Orders;
extern int32_t OrderZahl;
extern int32_t OrderMax;
extern std::vector<ExecutionSatz> Executions;
extern int32_t ExecutionZahl;
extern int32_t ExecutionMax;
extern std::vector<InstrumentSatz> Instrumente;
extern int32_t InstrumentZahl;
extern int32_t InstrumentMax;
extern std::vector<PelmoraInstrumentSatz> PelmoraInstrumente;
extern int32_t PelmoraInstrumentZahl;

// The last broker order id handed out; never goes down while the program runs.
extern int32_t NaechsteOrderID;

// Flags of the order form: "KELVARON AKTIV", the simulation mode, the grids' refresh flags.
extern int16_t OrderModulAktiv;
extern int16_t PelmoraModus;
extern int16_t ModulGridNeu;
extern int16_t OrderGridNeu;
extern int16_t ExecGridNeu;

// Makes n empty modules 1..n (the table of a load).
void DimensioniereHandelsmodule(int32_t n);
// Empties Orders to its element 0, as the order form's load does (NaechsteOrderID stays).
void LeereOrders();
// Sets the order id of order n; the id lookup of SucheOrderIdSchnell follows it.
void SetzeOrderID(int32_t n, int32_t id);
// Index of the lowest order 1..OrderZahl with that id, 0 when none.
int32_t SucheOrderIdSchnell(int32_t id);
// Copies order quelle into order ziel (the id lookup follows).
void KopiereOrder(int32_t ziel, int32_t quelle);
// Every table and flag back to the start values (tests).
void ResetOrderTables();

// The status colours of module and order rows (Windows order: red + 256 green + 65536 blue).
int32_t StatusFarbe(int16_t status);

}  // namespace tix
