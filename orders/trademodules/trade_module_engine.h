// The position trade module's engine: one virtual position (none, long, short) with entry, stop,
// target and threshold on one security, its three stop systems, the signal intake for "TM<n>",
// the manual orders and the price step. Plain logic; the window TradeModul1 sits on top of it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The window's inputs the engine reads each time it uses them.
struct TradeModulParameter {
    // Stop distance, profit distance, threshold distance, parameter 2, start hour, end hour.
    std::array<std::string, 6> WLText2{"5", "10", "0", "0", "8", "22"};
    std::string TradeIdAusgang = "DAXF";
    bool Drehen = false;      // "Positionen drehen"
    bool Overnight = false;   // stored only
    bool NurRouten = false;   // "Nur Routen"
    int16_t Stopsystem = 0;   // 0 fixed, 1 trailing, 2 trailing up to the entry
    int16_t GewinnAn = 0;     // "Gewinnmit."
    int16_t TrailAn = 0;      // "Trailingstop"
    double wert(int i) const;
};

inline constexpr const char* kStopsysteme[3] = {"Fix-Stop/Gewinnmitnahme", "Trailingstop/Gewinnmitnahme",
                                                 "Trailingstop bis Einstand/Gewinnmitnahme"};

// The position an order kind means: 1, -1 or 0.
int16_t PositionVon(const std::string& kind);

class TradeModulEngine {
public:
    explicit TradeModulEngine(int16_t nr);

    int16_t Nr;
    int16_t WPNr = 0;
    int32_t Balken = 100;
    int32_t TickZeiger = 0;
    float Einstand = 0, Stop = 0, Ziel = 0, Kurs = 0, Schwelle = 0;
    std::string LetzteOrder;
    int16_t SchwelleErreicht = 0;
    int16_t Position = 0;
    uint32_t LetzterKlick = 0;
    bool klickGesehen = false;
    std::string KursBox;        // the last-price box as shown
    std::string WertpapierBox;  // the security box
    std::string GewinnLabel;    // the profit label's appendix
    TradeModulParameter p;
    // The ticks read by the last price step (oldest first), for the chart.
    std::vector<float> ticks;

    // ---- neighbours (empty: the step is left out)
    // The newest n tick prices of the security, oldest first.
    std::function<std::vector<float>(int16_t wp, int32_t n)> LiesTicks;
    // The security's 14-character ticker field.
    std::function<std::string(int16_t wp)> Ticker;
    // The security's tick write pointer.
    std::function<int32_t(int16_t wp)> TickSchreibzeiger;
    // True while the order form is loaded; the default asks the order form's switches.
    std::function<bool()> OrderModulGeladen;
    // Hands the pending Signal to the order form; the default calls Trader.process_glsv1.
    std::function<void()> Senden;
    std::function<void(const std::string&)> Log;
    std::function<void(const std::string& text, int32_t ms)> HinweisZeit;
    std::function<void()> Darstellung;
    // The box texts changed (entry, position, stop, threshold).
    std::function<void()> Anzeigen;

    void InitSystem(float preis, const std::string& kind);
    void Machwas(const std::string& kind);
    void Manuell(const std::string& kind);
    void Process_GlSv3();
    void Update();
    // The 200-ms timer's step: runs Update when the tick pointer moved.
    void Takt();
    bool ImZeitfenster() const;
    // The signal text the module sends for a kind at a price text.
    std::string Signaltext(const std::string& kind, const std::string& preis) const;
    // The order form refused the main order made from signaltext before anything of it filled:
    // when it is the module's last signal, the module goes back to its state before that signal
    // and says so. False when the signal was not its last one.
    bool Abgelehnt(const std::string& signaltext, const std::string& grund);

private:
    // What a sent signal changed, kept until the next one.
    struct Stand {
        float Einstand = 0, Stop = 0, Ziel = 0, Schwelle = 0;
        int16_t SchwelleErreicht = 0, Position = 0;
        std::string LetzteOrder;
    };
    void merke(const std::string& letzteOrder);
    Stand vorSignal_;
    std::string gesendet_;  // the text of the last signal sent, "" when none is pending
    int32_t abgelehnt_ = 0; // signals refused so far
    void update(bool nochmal);
    void fuelleSignal(const std::string& kind, const std::string& preis);
    bool geladen() const;
    void senden();
    void log(const std::string& t) const;
};

namespace trademodul_hooks {
// The security search window "Wertpapier Suche", modal: the number chosen, 0 when cancelled;
// empty = no search window, the module's security button stays disabled.
extern std::function<int16_t()> WertpapierSuche;
}  // namespace trademodul_hooks

// The security box after a search: "<number>=<ticker in 14 characters>", empty for none.
std::string WertpapierBoxText(int16_t wp);

}  // namespace tix
