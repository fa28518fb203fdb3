// The demo quote server: without any feed it moves the prices of the securities on a timer and
// stores them in the buffer library as a feed would, so the usual request flow delivers them.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "formats/puffer_satz.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hapl {

// The buffer-library exports the demo writes through (indexes unchecked by the caller).
class DemoPuffer {
public:
    virtual ~DemoPuffer() = default;
    virtual void putpuffer(const formats::PufferSatz& satz, int16_t k) = 0;
    virtual void setpufferblock(const formats::PufferSatz& satz, int16_t k, int16_t slot) = 0;
    virtual void putflag(int16_t wert, int16_t n) = 0;
};

// The library opened by name, the same instance the adapter uses in this process.
std::unique_ptr<DemoPuffer> LadeDemoPuffer();

inline constexpr const char* kDemoDatei = "qvdemo.dat";
// The demo's two typed fields take whole numbers; their fractions are cut off.
inline constexpr core::Zahlbereich kDemoZahl{-2147483648.0, 2147483647.0};

class DemoServer {
public:
    DemoServer(Adapter& adapter, Protokoll& prot, DemoPuffer& puffer);

    // ---- state of the form's controls ----
    std::string command1 = "&Start";
    std::string text1 = "1000";  // timer interval, ms
    std::string text2 = "5";     // snapshots per tick
    bool aktiv = false;          // Check2 "AKTIV"
    int16_t Trendmodus = 0;      // 0 normal, 1 fallend, 2 steigend
    int16_t ZufallsFolge = 0;
    int16_t DemoLaeuft = 0;
    bool geladen = false;
    std::vector<formats::PufferSatz> Demopuffer;  // 1..n, 0 unused
    std::vector<float> Demoschritt;
    // The values of the last tick as printed, one line each: kept as numbers, the window makes
    // the text only when it paints.
    struct Zeile {
        float letzter = 0;
        float volumen = 0;
    };
    std::vector<Zeile> picture1;

    // ---- what the window plugs in ----
    std::function<double()> zufall;              // [0, 1); a seeded generator by default
    std::function<void(int32_t)> timerStarten;   // interval in ms
    std::function<void()> timerStoppen;
    std::function<bool()> fensterNormal;         // neither minimised nor maximised

    void laden();          // form load: start at once
    void startStop();      // "&Start" / "STOP"
    void manuell();        // stops a running timer
    void intervallGeaendert(const std::string& text);
    void einlesen();       // reads qvdemo.dat into the records; the file stays
    void tick();           // Timer1, followed by the hand-over
    bool entladen();       // replaces qvdemo.dat by the prices reached; true when the demo was loaded

    int16_t anzahl() const { return int16_t(Demopuffer.empty() ? 0 : Demopuffer.size() - 1); }
    // Runs one step; an error goes to the protocol list and the caller goes on.
    void schritt(const std::function<void()>& fn);

    // The interval and the snapshots per tick in force: a text the guard refuses leaves them.
    int32_t intervall() const;
    int32_t jeTick();

private:
    // The prices and steps of a qvdemo.dat text into the records and the library.
    void uebernehmen(const std::string& bytes);

    Adapter& adapter_;
    Protokoll& prot_;
    DemoPuffer& puffer_;
    // qvdemo.dat as the demo read or wrote it last: a file with other bytes is a new one that
    // the operator put there. The file itself stays until its replacement is complete.
    core::fs::KeptReads datei_;
    std::string eigeneBytes_;
    mutable int32_t intervall_ = 1000;
    int32_t jeTick_ = 5;
};

}  // namespace hapl
