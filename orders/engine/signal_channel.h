// The signal channel's state: the pending signal that every producer fills before it calls
// Trader::process_glsv1, the channel's copies, the queue of signals waiting for the user's
// answer, the producers' signal modes and the opened position trade modules.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct Signalsatz {
    uint8_t SignalQuelle = 0;   // 1 chart, 2 Dododeru, 3 trigger pad, 4 VUDI, 5 position trade module
    uint8_t SignalQuellNr = 0;  // instance of the producer
    int16_t SignalWP = 0;       // the producer's security
    std::string SignalZiel;     // "TM" + n: position trade module n; else a module's TradeID
    float Reserve1 = 0;
    std::string Signaltext;
    std::array<std::string, 3> Reserve2{};
    int16_t Reserve3 = 0;
    int16_t SignalErlaubnis = 0;  // permission bit: 1 trigger/trade module, 2 line, 4 system, 8 Dododeru, 16 VUDI
};

// Signal modes of the producers.
inline constexpr int16_t kModusAus = 0;
inline constexpr int16_t kModusMan = 1;
inline constexpr int16_t kModusAuto = 2;
inline constexpr int16_t kModusTest = 3;

// The pending signal, the channel's working copy and the copy for a position trade module.
extern Signalsatz Signal;
extern Signalsatz SignalKopie;
extern Signalsatz TradeModulSignal;
// Signals waiting for the question window, 1..SignalQueueAnzahl (capacity SignalQueueMax).
extern std::vector<Signalsatz> SignalQueue;
extern int16_t SignalQueueAnzahl;
extern int16_t SignalQueueMax;
// Signal mode by producer kind 0..5 and instance 0..50.
extern int16_t Signalmodus[6][51];
// 1 once position trade module window n (0..50) was opened from the menu; never cleared.
extern int16_t TradeModulGeoeffnet[51];
// The number of the trade module window being opened from the menu or the timer.
extern int16_t TradeModulIndex;

// The source name of a permission bit in the channel's messages ("" for other values).
std::string SignalQuellName(int16_t erlaubnis);

void ResetSignalChannel();

}  // namespace tix
