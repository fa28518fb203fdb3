// Which wave file an alarm plays: a special assignment per security and alarm kind from
// alarm2.dat, else qv<kind>.WAV of the program folder; the three-second gap between two sounds
// and the beep pattern when wave output is off. Kinds: 1 target, 2 stop, 3 line, 4 moving
// average, 5 continuous, 6 trading system (index = chart window), 7 Dododeru, 8 VUDI.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct KlangSatz {
    std::string Name;       // the security's ticker; "" = deleted
    int16_t Art = 0;        // alarm kind 1..8
    std::string Datei;      // wave file, relative to the program folder
    int16_t Intervall = 0;  // kind 6 only: 0 all intervals, 1..3 the chart's interval
};

// Entries 1..KlangKapazitaet (element 0 unused), 1..KlangAnzahl in use.
extern std::vector<KlangSatz> KlangTabelle;
extern int16_t KlangAnzahl;
extern int16_t KlangKapazitaet;
// Seconds since midnight at the start of the last sound played.
extern double LetzterKlang;

// The text of an alarm kind as the sound assignment window lists it ("3 Linienalarm").
std::string KlangArtText(int16_t art);

// The sound of an alarm (index: the security, for kind 6 the chart window).
void AlarmKlang(int16_t art, int16_t index);
// The file chosen for kind and security/chart (the default qv<n>.WAV when none matches).
std::string KlangDateiFuer(int16_t art, int16_t index);
// Plays the file unless the gap forbids it; dauer only selects the log text; force ignores the gap.
void SpieleKlang(const std::string& datei, int16_t dauer, int16_t force);
// One wave file through the sound output, errors swallowed.
void MciBefehl(const std::string& datei);
// Three groups of three beeps, 0.1 s apart.
void Piepen();

// alarm2.dat of the program folder: a count line, then four lines per assignment.
void LoadAlarmTabelle();
void SchreibAlarmTabelle();
// Appends an assignment, growing the capacity by 10 when needed.
void KlangAnhaengen(const KlangSatz& satz);

// Empty table of capacity 10, no sound played yet (tests).
void ResetAlarmKlaenge();

}  // namespace tix
