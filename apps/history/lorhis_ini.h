// qvlorhis.ini in the current folder, one value a line: address, command port, data port, then
// the client's password or the server's password hash, then the folder the server serves.
// Nothing is built in: without the file the client has no password and the server admits nobody.
#pragma once
#include <cstdint>
#include <string>

namespace lorhis {

inline constexpr const char* kIniDatei = "qvlorhis.ini";

struct LorhisIni {
    std::string adresse = "127.0.0.1";
    uint16_t befehlsPort = 6000;
    uint16_t datenPort = 6001;
    // Line 4: the client's password, or the server's "pbkdf2-sha256$..." hash.
    std::string geheimnis;
    // Line 5, the server's folder with a trailing "/"; empty = the current folder.
    std::string ordner;
    // Why line 4 is not used ("qvlorhis.ini ist für andere Benutzer lesbar (chmod 600
    // qvlorhis.ini)"): others may reach the file. Empty when the secret is the owner's alone.
    std::string geheimnisMangel;
    // The secret to use: empty while geheimnisMangel says others may reach it.
    const std::string& GeheimnisZuNutzen() const;
};

// Reads the file; missing lines or values that are no port keep their defaults.
LorhisIni LiesLorhisIni(const std::string& pfad = kIniDatei);
// Writes the file (owner-only), replacing it through a temporary file.
void SchreibLorhisIni(const LorhisIni& ini, const std::string& pfad = kIniDatei);

}  // namespace lorhis
