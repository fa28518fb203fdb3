// The bars in progress taken up again from what the rings hold: after a restart (orderly or
// killed) the bar of the running period must hold the ticks already stored for it, never the
// values of an earlier period.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

// What a run knew of the bars in progress of one security when it last wrote them down: the
// ring slot of its newest tick then and that tick's time, and per interval 1..3 the bar's end,
// prices and volume (end 0: no bar noted). A start joins it with the ticks stored after it.
struct BalkenStand {
    int32_t tickSatz = 0;
    double tickZeit = 0;
    struct Balken {
        double ende = 0;
        float open = 0, hoch = 0, tief = 0, schluss = 0;
        double volumen = 0;
        bool mitVolumen = false;  // a tick of the bar carried a volume from the feed
        // The time of the tick that gave the open, 0 when not known: a run with the clock set
        // back may store older ticks of the span, the oldest of which is the open.
        double openZeit = 0;
    };
    std::array<Balken, 4> balken{};
    // The file the note came from, named when the note is refused.
    std::string datei;
};

// Whether a note holds only values a bar can hold: numbers in range, low <= open, close <= high,
// no negative volume, a ring slot only with a tick time. Whether its newest tick is the ring's
// (a time later or earlier than stored) the resumption checks against the ring, since a clock
// set back between runs leaves a true note newer than the file's write time. grund says what
// is wrong, in German.
bool PruefeBalkenStand(const BalkenStand& s, std::string& grund);
// A note of wp that is not joined because it is damaged: the bars are made of their ticks, and
// MeldeVerworfeneBalkenStaende names its file. wp 0: the file as a whole, grund says what is wrong.
void VerwirfBalkenStand(int16_t wp, const std::string& datei, const std::string& grund);
// Names each file whose notes were refused since the last call, once, with the count and the
// first reason.
void MeldeVerworfeneBalkenStaende();

// The noted states the retrieval start found; BalkenAusRingen takes a security's and drops it.
void MerkeBalkenStand(int16_t wp, const BalkenStand& stand);
// The noted state of wp waiting for BalkenAusRingen, null when none.
const BalkenStand* GemerkterBalkenStand(int16_t wp);
// A note of bars of later spans than those in progress at the last BalkenAusRingen (the clock set
// back since the note), kept for those spans: the state file writes it beside the bars' state,
// and hands it back at the next start (MerkeGehaltenenBalkenStand), whose BalkenAusRingen joins
// its bars once their spans are in progress or over, or keeps them again. Null when none.
const BalkenStand* GehaltenerBalkenStand(int16_t wp);
void MerkeGehaltenenBalkenStand(int16_t wp, const BalkenStand& stand);
void VergissBalkenStaende();
// The time of the tick in ring slot satz of wp when the last BalkenAusRingen read it as the
// newest and no tick was written since, 0 otherwise: the start's note of the bars then needs
// no second read of the ring.
double GelesenerNeuesterTick(int16_t wp, int32_t satz);

// A tick stamped at t belongs to the bar of the span (von, ende]: after its start, up to and
// including its end, as the minute check closes a bar only after its end. Ends computed in
// other ways differ by rounding (well under a microsecond), which must not move a tick stamped
// on an end, as the intake stamps a tick that comes after the end of a bar still open.
inline constexpr double kBalkenRundung = 1e-10;
inline bool TickImBalken(double t, double von, double ende)
{
    return t > von + kBalkenRundung && t <= ende + kBalkenRundung;
}

// Takes up the bars in progress of the three intervals of wp: a bar its noted state
// (MerkeBalkenStand) holds is that state joined with the ticks stored after it, a noted bar
// that has ended is closed so into its slot, and any other bar is made of the ticks stored for
// its period and the bar its ring slot holds: open, high and low; high 0 and low 999999 when
// the rings hold nothing for it. The start volume takes in the bars' volumes, and a live row
// without a last price gets the newest tick's. Errors reach the caller.
void BalkenAusRingen(int16_t wp);

// The bar the minute check has just begun in interval k of wp, when the rings held ticks after its
// end at the start (the clock set back since): a run before closed it, so it goes on from the bar
// its slot holds, volume included, and the ticks of this run are added by their time.
void BalkenAusSlotFortsetzen(int16_t k, int16_t wp);

// True when the date-time zeit lies in the bar that is in progress now in interval k of wp.
bool ImLaufendenBalken(double zeit, int16_t k, int16_t wp);

// The time after which the ticks of the bar ending at ende begin: a tick belongs to the bar when
// it lies after this time and not after ende. The day's first bar takes the ticks since midnight.
double BalkenBeginn(int16_t k, int16_t wp, double ende);

}  // namespace tix
