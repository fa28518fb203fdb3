// The TCP quote server's users and access: the user file LorServer.uid (names, any case), the
// owner-only file LorServer.pw (line 1 the listening address, empty = 127.0.0.1; line 2 the
// PBKDF2 hash of the server's password), the password carried in a login text as
// "name:password", and the entries of "Ticker aus:".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

inline constexpr const char* ServerBenutzerDatei = "LorServer.uid";
inline constexpr const char* ServerZugangDatei = "LorServer.pw";
inline constexpr const char* ServerStandardAdresse = "127.0.0.1";
// "PW Signale:": kept for the running program only, never stored; the signal port reads it not.
extern std::string TCPSignalPasswort;
// Names written into a new user file; empty unless the operator fills it.
extern std::vector<std::string> ServerStartBenutzer;

// The ten entries of "Ticker aus:" (index = TCPTickerArt).
const std::vector<std::string>& TickerArtNamen();

struct ServerZugang {
    std::string adresse;  // empty = 127.0.0.1
    std::string hash;     // empty = no password set: nobody is admitted
    // Why the hash is not used ("LorServer.pw ist für andere Benutzer lesbar (chmod 600
    // LorServer.pw)"); empty while the file is its owner's alone.
    std::string mangel{};
    // The hash a login is checked against: empty while mangel says others may reach the file.
    const std::string& HashZuNutzen() const;
};
ServerZugang LiesServerZugang();
// Replaces LorServer.pw, readable by its owner only.
void SchreibServerZugang(const ServerZugang& z);
// The address the ports listen on.
std::string ServerAdresse(const ServerZugang& z);

// Takes the password out of a login text: the text between the first ":" and the next "/"
// (or the end) goes, together with the ":"; the rest is the login as the server reads it.
std::string PasswortHerausnehmen(const std::string& text, std::string& passwort);

}  // namespace tix
