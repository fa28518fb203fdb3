// The set-up program's installation: checks that the main program is not running, copies the
// indicator library into the programs' library folder and keeps the log qvinit.log. The library
// is taken from the set-up folder, else from where the installed programs load it. No widgets: the window shows what it reports through `EinrichtungAnzeige`.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace util {

struct EinrichtungAnzeige {
    std::function<void(const std::string&)> status;   // the status line (also the exchange list)
    std::function<void(const std::string&)> meldung;  // a message box with OK; empty: tix::Hinweis
    std::function<void(float)> pause;                 // empty: tix::Warte
};

class Einrichtung {
public:
    // programm: the program file's path (its name sets the exchange mode); quelle: the set-up
    // folder; bibliotheken: the folder the programs load their libraries from.
    Einrichtung(const std::string& programm, std::string quelle, std::string bibliotheken, EinrichtungAnzeige anzeige);

    const std::string& Programmname() const { return name_; }
    bool Austausch() const { return austausch_; }

    // The start: logs the program name and looks for the main program; true when it runs (the
    // installation then waits for the button).
    bool Start();
    // The installation; writes qvinit.log into the set-up folder. True on success.
    bool Installiere();

    const std::vector<std::string>& Log() const { return log_; }
    int16_t erfolg = 0;
    // The places the library is looked for, in order: the set-up folder, then the programs' own
    // search for it (their environment folder, ../lib beside the executable, the executable's).
    std::vector<std::string> fundorte;

private:
    void ll(const std::string& text);
    void melde(const std::string& text);
    void fehler(const std::string& schritt, const std::string& text);
    void kopiere(const std::string& quelle, const std::string& datei, const std::string& schritt);

    std::string name_;
    bool austausch_ = false;
    std::string quelle_;
    std::string bibliotheken_;
    EinrichtungAnzeige anzeige_;
    std::vector<std::string> log_;
};

}  // namespace util
