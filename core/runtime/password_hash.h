// Passwords that a program only checks are stored as a PBKDF2 hash, never in the clear:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The check compares in constant time.
#pragma once
#include <string>
#include <string_view>

namespace core {

inline constexpr int kPasswortIterationen = 100000;

// A new hash of the password with a random 16-byte salt.
std::string PasswortHash(std::string_view passwort, int iterationen = kPasswortIterationen);
// True when the password matches the stored hash; false for an empty or malformed hash.
bool PasswortPruefen(std::string_view passwort, std::string_view gespeichert);
// True when the text has the form of a stored hash, so that some password can match it.
bool PasswortHashLesbar(std::string_view gespeichert);

}  // namespace core
