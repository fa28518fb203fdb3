// The main window's time synchronisation: a time server is asked over TCP port 37 (RFC 868, a
// four-byte answer) or answers with a daytime line whose fifth word begins with "MET". An answer
// moves only the program's clock offset; the computer's clock is never set. The answer is judged
// when the server closes the connection. No server is built in (ZeitServer, ZeitServerListe: the
// settings dialog); with none configured a request ends as a failed connection does.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/server_settings.h"

class QObject;

namespace tix {

// The text of the last answer (for a four-byte answer the local time text).
extern std::string Zeitantwort;
// The port asked (37; tests ask a loopback server elsewhere).
extern uint16_t ZeitPort;

// The status lamp of the time service (true green, false red); empty = no lamp.
namespace zeit_hooks {
extern std::function<void(bool gruen)> Lampe;
}

// Start and end of summer time in year j: 01:00 UTC of the last Sundays of March and October.
double SommerzeitBeginn(int jahr);
double SommerzeitEnde(int jahr);

// A four-byte answer: the local date-time, and the time text (hour:minute:second without zeros).
double AtomZeit(const std::string& antwort, std::string& zeittext);

struct ZeitAuswertung {
    bool zeitAntwort = false;  // the answer was one of the two time answers
    bool korrigiert = false;
    double korrekturSekunden = 0;  // the offset moved by this much
    std::string ergebnis;          // the result text
};
// Judges one whole answer at local date-time jetzt and, for a time answer of today, moves the
// clock offset. Sets Zeitantwort.
ZeitAuswertung ZeitAntwortAuswerten(const std::string& antwort, double jetzt);
// The answer arrived (the server closed): developer log, lamp, judgement, the box for a menu
// request; ZeitAnzeigen is cleared.
void ZeitAntwortVerarbeiten(const std::string& antwort);
// The socket failed: the lamp goes red, the next server of the list is asked next time.
void ZeitFehler();
// The host the next request asks ("" = none configured).
std::string ZeitHost();

// Starts one request (MainForm.GetAtomZeit); the socket lives under the given owner.
void GetAtomZeit(QObject* besitzer = nullptr);

void ResetTimeSync();

}  // namespace tix
