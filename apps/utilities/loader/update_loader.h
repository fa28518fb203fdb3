// The update loader's run: finds and checks the update script qvloader.dat, closes the main
// program through the bus and carries out the script item by item, with its log qvloader.log.
// No widgets: the window shows what the run reports through `LoaderAnzeige`.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace util {

// What the window shows of the run.
struct LoaderAnzeige {
    std::function<void(const std::string&)> phase;   // the upper line
    std::function<void(const std::string&)> status;  // the lower line
    std::function<void(double)> fortschritt;          // share of the current copy, 0..1
    // Waits the seconds while the window stays live; empty: tix::Warte.
    std::function<void(float)> pause;
    // A message box with an OK button; empty: tix::Hinweis.
    std::function<void(const std::string&)> meldung;
};

class Updatelader {
public:
    // The folder (with or without "/") the script, its checksum and every path of it lie in.
    Updatelader(std::string ordner, LoaderAnzeige anzeige);

    // The whole run; its result says how it ended.
    enum class Ende { Fertig, Beendet, KeinUpdate, NichtGeprueft, Abgelehnt, HauptprogrammLaeuft };
    Ende Lauf();

    // How long the run waits for the main program to close, in milliseconds.
    uint32_t warteMs = 200000;

    // The script's items: an item ends at "," or the line's end, blanks around it are dropped,
    // an item in double quotes may hold commas.
    static std::vector<std::string> Eintraege(const std::string& text);
    // The program's exit code for how the run ended: 0 when it ended in order, a folder without
    // an update included; 1 when an update lay there and was not carried out.
    static int Beendigungscode(Ende ende);
    // "" when the script's bytes match the checksum file beside it, else why not.
    std::string Pruefung(const std::string& skript) const;
    // Carries out one item (echo, command and its log lines); false after QUIT.
    bool Ausfuehren(const std::string& eintrag);
    // The path of a script path inside the folder; nullopt when it would lead out of it.
    std::optional<std::string> Pfad(const std::string& text) const;

    // Opens a new, empty log (the run does this before the first item).
    void LogOeffnen();
    void LogSchliessen() { logOffen_ = false; }

private:
    void ll(const std::string& text);
    void log(const std::string& text);
    void fehler(const std::string& text);
    bool exist(const std::string& pfad) const;
    void copyfile(const std::string& quelle, const std::string& ziel);
    void warte(float sekunden);
    void melde(const std::string& text);
    void starte(const std::string& befehl);
    // The script command KILL: deletes the files of the update folder that match the pattern.
    void loesche(const std::string& muster);

    std::string ordner_;
    LoaderAnzeige anzeige_;
    bool logOffen_ = false;
};

}  // namespace util
