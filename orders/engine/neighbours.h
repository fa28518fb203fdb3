// What the order engine needs of the windows and subsystems around it, as small interfaces:
// the bridge link, the order form's protocol and displays, the module marks on the charts, the
// order marks in the drawing-object table, and the position trade modules with the question
// window. The order form implements them; the tests use recording stand-ins.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// The TCP link to the order bridge (or the simulation server).
class TraderLink {
public:
    virtual ~TraderLink() = default;
    // Sends one command framed; NoProt 1 suppresses the protocol line. False when the frame did
    // not go out (not connected, not logged on); the link has written its warnings then.
    virtual bool TWS_senden(const std::string& text, int16_t NoProt) = 0;
    // The socket is connected.
    virtual bool Verbunden() const = 0;
    // 64-bit tick stamps of the last send and of the last received data.
    virtual int64_t ZeitLetztesSenden() const = 0;
    virtual int64_t ZeitLetzteDaten() const = 0;
};

// The order form's protocol: warning shows the text in the warning line and writes it to the
// protocol, l2add writes the protocol only.
class TraderProtokoll {
public:
    virtual ~TraderProtokoll() = default;
    virtual void warning(const std::string& text) = 0;
    virtual void l2add(const std::string& text) = 0;
    // The daily protocol file changes its name at a new day (a file left open is closed).
    virtual void NeuerProtokollTag(const std::string& dateiname) = 0;
};

// The module details of the module frame: Label2(0..3), Label3(0..3), Label1(0..3).
struct ModulInfo {
    std::string Label2[4];
    std::string Label3[4];
    std::string Label1[4];
};

// The order form's own displays that the engine writes.
class TraderAnzeige {
public:
    virtual ~TraderAnzeige() = default;
    virtual void Slist1Add(const std::string& zeile) = 0;  // "Liste der Signale an TWS"
    virtual void SList2Add(const std::string& zeile) = 0;  // "Liste der Rückmeldungen vonTWS"
    virtual void Label5(const std::string& text) = 0;      // the last order id handed out
    virtual void LZeit(const std::string& text) = 0;       // the clock label
    // Link lamp i (0 connection, 1 send, 2 receive) in a Windows colour value.
    virtual void Lampe(int16_t i, int32_t farbe) = 0;
    // "TWS &Conn." and "TWS &Disconnect" enabled or not.
    virtual void VerbindungsKnoepfe(bool an) = 0;
    virtual void ZeigeModulInfo(const ModulInfo& info) = 0;
};

// The trade modules' marks on chart, VUDI and Dododeru windows.
class ModulMarken {
public:
    virtual ~ModulMarken() = default;
    // Paints module m's state and position into every open window with its trade id.
    virtual void ZeigModulStatus(int32_t m) = 0;
    // Every loaded chart window forgets its module (HModulNr 0, mark labels 0 wide).
    virtual void ChartModulMarkenLoesen() = 0;
    // The mode button of producer kind art (1 chart, 3 trigger pad), window k, shows "AUS".
    virtual void ModusKnopfAus(int16_t art, int16_t k) = 0;
};

// An order mark: a drawing object of type 19.
struct OrderMarke {
    int16_t Typ = 19;
    double Zeit1 = 0;       // date-time, or a tick position when tick-anchored
    float Kurs1 = 0;
    double Zeit2 = 0;
    float Kurs2 = 0;
    std::string Text;
    std::string Schluessel; // the security's key; "-" = deleted
    int16_t TickAnker = 0;  // 1 = anchored in the tick chart
    int32_t OrderNr = 0;    // the order the mark belongs to
};

// The drawing-object table as far as order marks use it, and the security data they need.
class ChartMarken {
public:
    virtual ~ChartMarken() = default;
    virtual int32_t GeAnzahl() const = 0;                    // objects 1..GeAnzahl
    virtual const std::string& Schluessel(int32_t i) const = 0;
    virtual int32_t OrderNr(int32_t i) const = 0;
    virtual int16_t TickAnker(int32_t i) const = 0;
    virtual double Zeit1(int32_t i) const = 0;
    virtual void AlsGeloeschtMarkieren(int32_t i) = 0;       // key "-"
    virtual void Ge_add(const OrderMarke& marke) = 0;
    // Security lorNr: its key (name field, trailing blanks removed), its tick ring pointer and
    // its last price from the live quote row.
    virtual std::string WertpapierSchluessel(int32_t lorNr) const = 0;
    virtual int32_t TickZeiger(int32_t lorNr) const = 0;
    virtual float LetzterKurs(int32_t lorNr) const = 0;
};

// The position trade modules and the signal question window.
class PositionsModule {
public:
    virtual ~PositionsModule() = default;
    // Creates trade module window n when missing and hands it TradeModulSignal.
    virtual void Process_GlSv3(int16_t n) = 0;
    // Starts the question window's timer (creating the window) for the queued signals.
    virtual void FrageTimerEin() = 0;
    // The main order made from signaltext was refused (by the broker, or never taken by the
    // link) before anything of it filled: a trade module that sent the signal takes its position
    // back and says why.
    virtual void OrderAbgelehnt(const std::string& signaltext, const std::string& grund) = 0;
};

// The neighbours of one order engine; a missing one does nothing, except the order marks,
// which then go into the program's drawing-object table.
struct TraderNachbarn {
    TraderLink* link = nullptr;
    TraderProtokoll* protokoll = nullptr;
    TraderAnzeige* anzeige = nullptr;
    ModulMarken* modulMarken = nullptr;
    ChartMarken* chartMarken = nullptr;
    PositionsModule* positionsModule = nullptr;
};

}  // namespace tix
