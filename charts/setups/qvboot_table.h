// The line table of the screen setup files: one entry a line, in file order, each with its
// form, its target and what the reader does besides storing. Writer and reader walk the same
// table, so they cannot drift apart.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace core {
class Lesebericht;
class TextReader;
class TextWriter;
}  // namespace core

namespace tix {

enum class QvForm : uint8_t {
    N,       // whole number, blank behind
    F,       // float, blank behind
    K,       // short form
    T,       // bare text
    Q,       // quoted text
    Null,    // a constant (konstante), written in form N, read and dropped
    Marke,   // a fixed line (marke); reading stops when the line is another
    Schritt  // no line: a step of writer (schreibSchritt) or reader (leseSchritt)
};

using QvZiel = std::variant<std::monostate, int16_t*, int32_t*, float*, std::string*>;

// What a line does besides storing its value. Only a few lines of the 22,153 have any, so
// they sit apart from the line: the whole table stays small enough to be built at every start.
struct QvAktionen {
    std::function<void()> vor;          // reader: before the line
    std::function<void()> nach;         // reader: after the value is stored
    std::function<bool()> nurWenn;      // reader: store only when true
    std::function<bool()> da;           // reader: the line is in the file only when true
    std::function<std::string()> schreib;  // writer: the line's text in place of the target's
    std::function<void()> schreibSchritt;
    std::function<void()> leseSchritt;
};

struct QvZeile {
    QvZiel ziel;
    const char* marke = "";
    int32_t konstante = 0;
    int16_t laenge = 0;         // fixed text length, 0 = free
    // A float the settings dialog limits (an indicator's parameters, as a typed one): a value
    // beyond it is damage. 0 = any float.
    double grenze = 0;
    QvForm form = QvForm::N;
    std::unique_ptr<QvAktionen> aktionen;  // null: the line only stores its value

    // The line's actions, made when the first one is set.
    QvAktionen& mit()
    {
        if (!aktionen) aktionen = std::make_unique<QvAktionen>();
        return *aktionen;
    }
};

// Reading state that actions share.
struct QvLesen {
    int16_t modus = 0;
    int16_t externZaehler = 0;
    bool zweiterTeil = false;  // after the binding: any error ends the reading silently
    // The lines read so far, and the first line that could not be read (0 = none) with its error.
    std::size_t zeilen = 0;
    std::size_t fehlerZeile = 0;
    std::string fehlerText;
};

// The table of the current form for setup AktSetup; lesen is the reader's state (the writer
// passes one too, unused).
std::vector<QvZeile> QvbootTabelle(QvLesen& lesen);

// The longest file a table can give: each line at its longest form (a fixed text at its length).
std::size_t QvTabelleGrenze(const std::vector<QvZeile>& t);

// The table of the old form (qvboot.dat, qvboot<n>.dat): at most ten windows, ordered by field.
std::vector<QvZeile> QvbootAltTabelle(QvLesen& lesen);

// The line of an entry as the writer writes it.
std::string QvZeileText(const QvZeile& z);
// Stores the line's value into the entry's target; raises a run-time error (13 for a text where
// a number belongs, 6 for a number too large) and leaves the target unchanged.
void QvZeileLesen(const QvZeile& z, const std::string& zeile);

// Reads the table from the account's reader; errors before the binding are logged with prefix
// and the reading stops at the end of the file or a foreign marker line; after the binding any
// error stops it. Every line that cannot be read (a foreign marker, control characters, a
// value its field cannot hold) goes to the account and keeps its target's value. Returns false
// when reading stopped early.
bool QvTabelleLesen(const std::vector<QvZeile>& t, core::Lesebericht& l, QvLesen& lesen, const std::string& prefix);
// Names a setup file whose account holds damage, once a run, and keeps it aside before the
// next save replaces it.
void QvbootBeschaedigtMelden(const core::Lesebericht& l);

// Steps both readers share: an event-log line (only while logging to disk), the palette names
// and files of windows 1..bis, and the window files and y-ranges read after the setup file.
void SetupEreignis(const std::string& text);
void SetupPalettenBenennen(int16_t bis);
// A setup without a file (a fresh folder): the palette files are written and every window's
// palette is loaded all the same, so a chart never starts with a colour table of zeros.
void SetupPalettenOhneDatei();
void SetupNachLesen();

}  // namespace tix
