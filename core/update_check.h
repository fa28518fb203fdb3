// The update check at start (the update info file qvupdate.inf: line 1 the version, line 2 the
// length of qvupdate.exe, line 3 its SHA-256 as hex), the download of the update program and
// its start at exit, and the user-data folders. A downloaded update program is started only
// when its SHA-256 equals line 3 and the user agreed; otherwise it is deleted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tix {

// The length of the update program from line 2 of the info file.
extern int32_t UpdateLaenge;
// The running program's version.
extern int16_t VersionMajor;
extern int16_t VersionMinor;
extern int16_t VersionRevision;

// The main window's command "&Update per Internet laden" (it downloads with UpdateHerunterladen).
extern std::function<void()> InternetUpdateDirekt;
// The notice of the check; Hinweis, waiting for the user, by default (tests replace it).
extern std::function<void(const std::string&)> UpdateHinweis;

// major.minor.revision → major × 1000000 + minor × 1000 + revision; 0 without a ".".
double VersionsZahl(const std::string& text);
// Reads the info file, logs the versions and, when it announces a newer one that is not yet
// downloaded, tells the user and offers the download. A short file raises the runtime error.
void UpdatePruefen(const std::string& pfad);
// Creates "Userdata" and "Userdata/Vudi" in the current folder; existing ones are passed over.
void LegeUserdataAn();

// The SHA-256 (lower-case hex) the info file announces; nullopt without a third line.
std::optional<std::string> UpdatePruefsumme(const std::string& infoDatei = "qvupdate.inf");
// True when the program's SHA-256 equals the announced one; otherwise the program is deleted
// and a log line says why.
bool UpdateEcht(const std::string& programm = "qvupdate.exe", const std::string& infoDatei = "qvupdate.inf");
// At exit: when qvupdate.exe is there and genuine, asks "Soll das Update nun installiert
// werden ?" and on Ja starts it.
void UpdateBeimEnde();

// How a download runs: its time limit, whether only web addresses are taken, a limit on the
// answer's size (0 = none) and a test polled while it waits that aborts it.
struct HoleArt {
    int timeoutMs = 30000;
    bool nurWeb = false;
    std::size_t maxBytes = 0;
    std::function<bool()> abbrechen;
};
// Fetches the address (http is tried as https first; file addresses as they are) without a
// cache, reading it in pieces of 2048 bytes while events are processed; nullopt on failure,
// time-out, abort or an answer beyond maxBytes. The program's one downloader.
std::optional<std::string> HoleDatei(const std::string& adresse, const HoleArt& art);
std::optional<std::string> HoleDatei(const std::string& adresse, int timeoutMs);
// Downloads the update program into qvupdate.exe (replacing it only when complete) and checks
// it; false when the download failed or the program was not genuine.
bool UpdateHerunterladen(const std::string& adresse, int timeoutMs = 600000);

void ResetUpdateCheck();

}  // namespace tix
