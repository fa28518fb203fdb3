// The one road for signals to other processes. A signal goes only to one process named by an id
// above 0 (kill(2) with 0 or a negative id reaches a whole process group, the test runner and the
// shell that started it included), and only while that id still names the process meant: an id
// is given again once its process has been reaped, so a process is named by its id and its start
// time. Every signal of the suite, its tools and its tests goes through here.
#pragma once
#include <cstdint>
#include <string>

class QProcess;

namespace core {

// Whether a process with this id exists: a zombie counts, and so does a process of another user
// (`fremd`), which this one may not signal. No id up to 0 names one process.
enum class ProzessDa { nein, ja, fremd };
ProzessDa ProzessVorhanden(int64_t pid);

// True while the process is there (of any user) and more than a zombie waiting to be reaped.
bool ProzessLebt(int64_t pid);

// When the process started, in clock ticks since the machine's start (/proc/<pid>/stat); 0 when
// there is no such process. Of two processes the one with the smaller count started first.
int64_t ProzessStartzeit(int64_t pid);

// A process named by its id and its start time.
struct ProzessMarke {
    int64_t pid = 0;
    int64_t startzeit = 0;
    // True while the id still names this process and it is more than a zombie.
    bool laeuft() const;
};
// The process that runs under the id now; an empty mark (pid 0) when there is none.
ProzessMarke ProzessMarkieren(int64_t pid);

// What became of a signal: sent, or not sent since the process had ended already (also when
// its id names another process by now, or never named one).
enum class SignalFolge { gesendet, beendet };

// Sends the signal to the marked process while it is still the one marked and not a zombie.
SignalFolge SignalAn(const ProzessMarke& prozess, int signal);

// For an id just read from a source that names the process now (the bus, a listing of /proc):
// the process under that id is marked and signalled at once.
SignalFolge SignalAnId(int64_t pid, int signal);

// Sends the signal to a child started through QProcess while QProcess holds it as running with
// an id above 0 and it is not a zombie. A child that has ended is collected (its exitCode() and
// output then tell how it ended) and nothing is sent.
SignalFolge SignalAnKind(QProcess& kind, int signal);

// How a child ended, for a test's failure or a tool's error: its name, its exit code or the
// signal that ended it, and the output it left unread.
std::string KindEndeText(QProcess& kind, const std::string& name);

// Sends the signal to this process itself (a test of what a signal does to the program).
void SignalAnMich(int signal);

}  // namespace core
