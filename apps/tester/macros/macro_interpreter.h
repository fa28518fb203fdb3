// The tester's macro language: a macro file (`MakroDatei`) of one command a line, upper-cased,
// comments after "'" removed. The interpreter runs the top-level commands itself and hands an
// OPTIMIERUNG block to the optimiser window, which reads the block's lines through the same
// line reader (NaechsteMakrozeile, TeileListe) and the block forms of KURSELADEN and SYSTEMLADEN.
#pragma once
#include <string>
#include <vector>

namespace trev {

struct TesterModel;
struct Nachbarn;
class MainformLogik;

class Makrointerpreter {
public:
    Makrointerpreter(TesterModel& m, MainformLogik& hauptfenster, Nachbarn& n);

    // Runs the file to its end; an empty path asks with the file dialog. A second start while a
    // macro runs is refused with a protocol line.
    void FuehreMakroAus(const std::string& pfad);
    // The next line split into command and argument text; false when no line is left.
    bool NaechsteMakrozeile(std::string& befehl, std::string& argumente);
    // Splits at commas into MakroArgumente 1..10 (slots beyond the last keep their values).
    void TeileListe(const std::string& argumente);
    void StoppeMakro();
    // The menu's "&Abbrechen".
    void Abbrechen();

    // The block forms, for the optimiser window; true when the block ends.
    bool BlockKurseLaden();
    bool BlockSystemLaden();
    // ZEIGLISTE: opens an existing result file of the tester's folder in the text editor.
    void ZeigListe(const std::string& datei);

    // The lines of a macro file as the interpreter stores them.
    static std::vector<std::string> LiesMakrozeilen(const std::string& pfad);

private:
    // Runs one top-level command; false when the macro ends with it.
    bool fuehreAus(const std::string& befehl, const std::string& argumente);
    bool kursauswahl(bool block);
    bool systemauswahl(bool block);
    void einstellZeile();
    void ende(const std::string& pfad);

    TesterModel& m_;
    MainformLogik& haupt_;
    Nachbarn& n_;
    bool beendet_ = false;
};

}  // namespace trev
