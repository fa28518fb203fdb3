// The quote vendors' own tools the security dialog reaches out to: the Tenfore instrument tree
// and field database, the option editor that writes option presets, and the b.i.s Trans link
// (master-data and history requests). None of them exists on this platform; the stand-in
// answers "not available" and the callers show their own notices. Tests (and a later real
// link) install another implementation through SetzeVendorDienste.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::vendor {

// The instrument a key-tree pick returned.
struct KeyTreeErgebnis {
    bool verfuegbar = false;  // false: the key tree could not be called at all
    uint32_t keycode = 0;
    int16_t rc = 0;           // the tree's return code
};

// What the field database tells about a key code.
struct InstrumentSatz {
    std::string name;
    std::string boerse;  // exchange code
    std::string iso;
    std::string symbol;
};

// One master-data request of the b.i.s Trans link.
struct TransAnfrageSatz {
    std::string name;
    std::string transSymbol;   // the b.i.s Trans symbol
    std::string eigenSymbol;   // symbol the own-feed ticker is built from
    int16_t eigenNummer = 0;   // number appended to it (0 = none)
    int16_t art = 0;           // 5 = currency
    float startStunden = 0;
    float dauerStunden = 0;
    float devisenFaktor = 0;   // default multiplier of a currency
    bool stammdatenDa = false;
};

class VendorDienste {
public:
    virtual ~VendorDienste() = default;
    // Tenfore instrument tree (modal pick).
    virtual KeyTreeErgebnis KeyTreeSelect();
    // Fills the instrument from the field database; false when it cannot be asked.
    virtual bool KeycodeText(uint32_t keycode, InstrumentSatz& satz);
    // Runs the option editor and waits until it ends; false when it could not be started.
    virtual bool OptionEditorAusfuehren();
    // Requests the master data of one dropped line and waits for the answer; returns the
    // request number (0 = no request could be made) and the job number of the data request.
    virtual int32_t TransAnfordern(const std::string& zeile, int32_t& auftrag);
    // The record of request r; null when there is none.
    virtual const TransAnfrageSatz* TransAnfrage(int32_t r);
    // Requests (or, while TransPuffern is set, buffers) the history of request r: minutes 0 =
    // ticks, anzahl = ticks or days. False when the link is not available.
    virtual bool TransHistoryAusStamm(int32_t r, int32_t a, int32_t minuten, int32_t anzahl, int32_t b);
    // Sends the buffered history jobs.
    virtual void ArbeiteAuftraege();
    // A line of the b.i.s Trans protocol window (levels 1..4; others do nothing).
    virtual void TransProt(int16_t stufe, const std::string& text, int32_t farbe);
    // Asks the Tenfore workstation client whether it answers (its client library's probe);
    // false when the client library cannot be called at all, else its answer (0 = silent).
    virtual bool TenforeAbfrage(int16_t& antwort);
};

// The services in use (the stand-in until another is set).
VendorDienste& Dienste();
// Installs an implementation; null brings the stand-in back.
void SetzeVendorDienste(std::unique_ptr<VendorDienste> dienste);

// Flags of the Trans link shared with the security dialog: the protocol window's abort request
// and the buffering of history requests during a drop.
extern int16_t TransAbbruch;
extern int16_t TransPuffern;

// The b.i.s Trans name helpers.
// The symbol without its first ":".
std::string ohne_doppelpunkt(const std::string& symbol);
// The first "000" becomes "00" and the two-digit number is appended when given (not 0).
std::string trans_symbol(const std::string& symbol, int16_t nummer);
// A file or folder name from the symbol without its first ":": the name itself, else with a
// counter 1..1000, the first that exists does not report taken; empty when all are taken.
std::string freier_dateiname(const std::string& symbol, const std::function<bool(const std::string&)>& existiert);

void ResetVendor();

}  // namespace platform::vendor
