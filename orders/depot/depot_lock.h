// The depot lock: the password file zentdep.def (a salted PBKDF2 hash, mode 0600; files of the
// earlier complemented-byte form are still read) and the logic of the password window zentpass.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

extern int16_t DepotPasswortOk;      // 1 accepted, -1 wrong, 0 at start
extern int16_t NeuesDepotPasswort;   // -1 while the window takes a new password

// What zentdep.def holds: nothing, an empty password, a hash line, or an earlier plain form.
struct DepotPasswortDatei {
    bool vorhanden = false;
    std::string hash;      // "PBKDF2-SHA256$..." of the stored form
    std::string klartext;  // the earlier form complemented back
    // Why no password can match the file (emptied, its hash line cut, junk), in German; empty
    // when it holds a password. A damaged file keeps the depots locked: it never opens them.
    std::string schaden;
    bool leer() const { return hash.empty() && klartext.empty() && schaden.empty(); }
    bool passt(const std::string& eingabe) const;
};

std::string DepotPasswortPfad();
DepotPasswortDatei LiesDepotPasswort();
// Writes the stored form; the empty password too is a line of its own, so that an emptied file
// is told from it.
void SchreibDepotPasswort(const std::string& passwort);
// With the lock on, before the password window: true when zentdep.def is damaged. The notice
// comes at every try (the depots stay locked, and it says how a new password is set: the file
// removed, the next opening asks for one); the file is copied aside once a run.
bool DepotSperreBeschaedigt();
// The stored form's line for a password (Windows-1252 bytes hashed).
std::string DepotPasswortHash(const std::string& passwort);

// The password window without its controls.
class ZentpassLogik {
public:
    std::function<std::string(const std::string& prompt, const std::string& titel)> Eingabe;
    std::function<void(const std::string&)> Hinweis;
    std::function<void()> Piep;
    std::string Caption;
    std::string Getippt;

    // The 500 ms step after opening.
    void Start();
    // A character key (8 backspace, 13 enter; zeichen the key's text in UTF-8, else code's
    // character); true when the window is to close.
    bool Taste(int code, const std::string& zeichen = {});
    // A key released: the picture text ("*" per character); true when the window is to close.
    bool TasteLos();
    std::string Sterne() const { return std::string(Getippt.size(), '*'); }
    // Whatever closes the window.
    void Schliessen();
    // True after Start when the password file is damaged: no entry opens a depot, and the file
    // stays as it is.
    bool Gesperrt() const { return !gespeichert_.schaden.empty(); }

private:
    DepotPasswortDatei gespeichert_;
};

}  // namespace tix
