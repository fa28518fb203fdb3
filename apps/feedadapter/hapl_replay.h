// The replay of recorded b.i.s blocks (bis2.dat): each line becomes the caption of the DDE data
// label, so it takes the same road into the block intake as live DDE data.
#pragma once
#include "apps/feedadapter/bis_dde_link.h"
#include "core/runtime/number_guard.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
}

namespace hapl {

inline constexpr const char* kReplayDatei = "bis2.dat";
// What the replay's two fields can hold: Timer3's interval in ms, the lines of a burst.
inline constexpr core::Zahlbereich kReplayIntervall{0, 2147483647.0, true};
inline constexpr core::Zahlbereich kSchubZeilen{-2147483648.0, 2147483647.0, true};

class BlockReplay {
public:
    BlockReplay(DdeLabel& blhapl, Protokoll& prot);
    ~BlockReplay();

    // ---- the controls ----
    std::string command13 = "&Demo: bis2.dat";
    std::string text2 = "50";  // lines per burst of the continuous replay
    bool check5 = false;       // continuous replay
    void command13Click();
    // Timer3's interval in ms from the typed text; false when the guard refuses it, the
    // interval in force staying.
    bool text1Geaendert(const std::string& text);
    // The lines of a burst: text2 when the guard takes it, else the count in force.
    int32_t zeilenJeSchub();
    void timer3Tick();
    bool timer3An() const { return timer3_.isActive(); }
    int timer3Intervall() const { return timer3_.interval(); }
    bool dateiOffen() const { return datei_ != nullptr; }

    // Lines for List2 ("ZG:" and the replay's time).
    std::function<void(const std::string&)> liste2;
    // Called when the replay stopped by itself (end of the file), so the caption is redrawn.
    std::function<void()> beiEnde;
    // Waits until the tick count passed the interval since the line was set (tests replace it).
    std::function<void(uint32_t seit, uint32_t ms)> warten;

private:
    int32_t schub_ = 50;
    void starten();
    void stoppen();
    // The next line to hand over; false at the end of the file.
    bool naechsteZeile(std::string& zeile);

    DdeLabel& blhapl_;
    Protokoll& prot_;
    std::unique_ptr<core::Lesebericht> datei_;
    uint32_t startzeit_ = 0;
    bool imTick_ = false;
    QTimer timer3_;
};

}  // namespace hapl
