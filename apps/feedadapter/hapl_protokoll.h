// The feed adapter's protocol list, the trace of the request flow and its small common
// routines (program start, Tenfore code table, busy pause).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hapl {

// The time of day as hh:mm:ss.
std::string Zeittext();

class Protokoll {
public:
    static constexpr std::size_t kMaxZeilen = 32000;  // the list starts again empty beyond this

    // Adds a line to the protocol list (the info window shows it, its last line selected).
    void zeile(const std::string& text);
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    void leeren() { zeilen_.clear(); }
    // Called after each new line (the info window's list).
    std::function<void(const std::string&)> beiZeile;

    // Collects a trace mark while tracing is on; every 101st mark flushes one line.
    void trace(std::string_view mark);
    bool traceAn = false;
    std::string tracetext;
    int tracezahl = 0;
    // Where a flushed trace line goes while the trace file is open; empty = none.
    std::function<void(const std::string&)> tracedatei;

private:
    std::vector<std::string> zeilen_;
};

// Position (from 1) of the last occurrence of part in text; 0 when none or part is longer.
int letzte_position(std::string_view text, std::string_view part);

// Busy pause until the millisecond counter steps once; a negative count returns at once.
void warte_tick(int32_t ms);

// Starts outside programs from their own folder; a missing program is reported once per
// command line until another one goes missing.
class Programmstarter {
public:
    // Shows a notice to the operator (the program's message box).
    std::function<void(const std::string&)> meldung;
    // Starts the program with its arguments in its folder; the process id or 0.
    std::function<int64_t(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder)>
        starten;

    // The command line's first word is the program; the rest are its arguments (no shell).
    int64_t programm_starten(const std::string& kommandozeile);
    std::string zuletztFehlend;
};

// The Tenfore code table of qvtfc.dat: pairs (code, number).
struct TfcTabelle {
    std::vector<std::pair<int32_t, int32_t>> eintraege;
    // 0 read, 1 file missing (in the current folder).
    int tfc_tabelle_lesen(Protokoll& prot);
    // Fills numbers for the tickers (index 1..n); 1 when a code is not in the table.
    int tfc_zuordnen(const std::vector<std::string>& tfcText, std::vector<int16_t>& tfcNummer) const;
};

}  // namespace hapl
