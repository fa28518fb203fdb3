// The program's three running protocols (tick protocol, program log, load statistics) and the
// log file Tix32.Log. Padd2 is the log call of the whole program: it never fails towards its
// caller under the default error switches and never asks the user anything. The lists live
// here; the protocol window only shows them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tix {

// Log state; all fields zero or empty at start.
struct ProtSatz {
    int32_t Zeilen1 = 0;         // lines of the tick protocol since its last clear
    int32_t Zeit1 = 0;           // tick count of the latest Padd call
    int32_t Rollzeit1 = 0;       // tick count of the latest scroll of the tick protocol
    std::string LetzterText;     // latest text that reached the program log list
    int32_t Wiederholungen = 0;  // how often that text came again in a row
    int32_t Zeilen2 = 0;         // lines of the program log since its last clear
    int32_t Rollzeit2 = 0;       // tick count of the latest scroll of the program log
    int32_t Zeit2 = 0;           // tick count of the latest Padd2 call that reached the list
    std::string LetzterDisktext;   // latest text Padd2 handled with the file log on
    std::string LetzterDisktext3;  // latest text Padd3 handled with the file log on
};
extern ProtSatz ProtZustand;

// Switches (non-zero = on).
extern int16_t ProtokollAn;  // lines go into the protocol window's lists
extern int16_t LogAufDisk;   // lines also go to the log file
extern int16_t LogAktiv;     // long operations also log their progress captions
extern int16_t TickprotAn;   // tick protocol wanted (tested by Padd's callers)

// One list of the protocol window. A view registers as observer to mirror it; the list raises
// error 380 for a line index that does not exist, as the list control did.
class ProtListe {
public:
    struct Beobachter {
        virtual ~Beobachter() = default;
        virtual void added(int index) = 0;
        virtual void changed(int index) = 0;
        virtual void cleared() = 0;
        virtual void selected(int index) = 0;
    };

    int count() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& line(int index) const;
    int selectedIndex() const { return selected_; }

    void add(std::string text);
    void set(int index, std::string text);
    void clear();
    void select(int index);
    void setBeobachter(Beobachter* b) { beobachter_ = b; }

private:
    std::vector<std::string> lines_;
    int selected_ = -1;
    Beobachter* beobachter_ = nullptr;
};

// List k of the protocol window: 1 tick protocol, 2 program log, 3 load statistics.
ProtListe& ProtokollListe(int k);

void Padd(std::string_view text);
void Padd2(std::string_view text);
void Padd3(std::string_view text);
void ProtLetzte();

// Text that came from outside (a DDE command, a file name a client gave) as a log line takes
// it: cut on a character boundary after kAussenTextMax bytes and marked " ... (gekürzt)", each
// control character shown as "?", so no sender breaks the line or writes lines of its own.
inline constexpr std::size_t kAussenTextMax = 256;
std::string AussenText(std::string_view text);

// The log sink: starts appending to "Tix32.Log" in the program folder, or stops.
void LogStarten();
void LogStoppen();
bool LogLaeuft();
// Writes a line into the log file as it stands (the start-up's stage labels).
void LogDirekt(std::string_view line);

// Saves list k (0 tick protocol, 1 program log, 2 load statistics) to "proto<k>.txt" in the
// program folder and returns that file's path.
std::string MachProtlist(int k);

// Start state: empty lists, zero state, switches off, sink stopped (tests).
void ResetProtokoll();

}  // namespace tix
