// The settings dialog Einstell: shows the program-wide settings it edits (those of system.dat and
// those the run keeps) and takes them back with their range clamps; it also sets the client or
// server mode (qvserver.dat, and suchpfad.dat for a client). The rules are in EinstellLaden /
// EinstellTake (no display needed); the dialog only moves texts and ticks between its controls
// and EinstellWerte. Most fields are described once in EinstellFelder.
#pragma once
#include "core/form_placement.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tix {

// The dialog's controls as values: numbers as the text fields hold them.
struct EinstellWerte {
    std::string Sicherungsintervall;  // minutes, 1..300
    std::string HaplTimer;            // ms, 50..20000
    std::string AusfallSekunden;      // at least 1
    std::string MitternachtMinuten;   // 5..1200
    std::string Vollchart1;           // at least 1
    std::string Vollchart2;           // at least 1
    std::string CandleBreite;         // at least 1
    bool LogAufDisk = false;          // "Tix32.LOG -> Disk"
    bool Fehlerprotokoll = false;     // "Erweitertes Fehlerprotokoll"
    bool Markttiefe = false;          // "Markttiefe empfangen"
    bool FehlerAbfangen = true;       // "Fehler abfangen"
    int16_t Position = 0;             // 0 "Mitte", 1 "Links", 2 "Rechts"
    // Every field of EinstellFelder by its name: "1" or "0" for a check box, the entry's
    // position for a list, the text for a number or text field.
    std::map<std::string, std::string> Feld;
    // Fibonacci ratios 1..10 ticked in the list (the others are FiboAus).
    std::array<bool, 11> FiboGewaehlt{};
    // 0 "Normal", 1 "Server", 2 "Client", and the server's folder for a client.
    int16_t Servermodus = 0;
    std::string Serverpfad;
};

// One field of the dialog: its name, caption and tab, the setting behind it and its rule.
enum class EinstellArt { Haken, Zahl, Liste, Text };
struct EinstellFeld {
    const char* name = "";
    const char* text = "";
    const char* seite = "";
    EinstellArt art = EinstellArt::Haken;
    std::variant<int16_t*, int32_t*, float*, std::string*> ziel;
    double lo = 0, hi = 0;    // Zahl: the clamp, in the setting's unit
    double faktor = 1;        // Zahl: the field shows the setting times this
    int16_t an = 1;           // Haken: the value of a ticked box (1 or -1)
    double stattNull = 0;     // Zahl: a 0 taken becomes this (when not 0)
    std::vector<std::string> eintraege;  // Liste
    bool ordner = false;      // Text: a folder, kept with a trailing "/"
};
const std::vector<EinstellFeld>& EinstellFelder();

// What the dialog reaches of later subsystems (empty = not there).
namespace einstell_hooks {
// Loads screen setup i (0..9) as its button does (modus 0).
extern std::function<void(int16_t setup, int16_t modus)> Klicksetup;
// Processes the contract switch file again.
extern std::function<void()> kontrakt_umstellen;
// Shows or hides chart window n's older info panel, and its info window 2 (P1).
extern std::function<void(int16_t fenster, bool an)> InfoPanelZeigen;
extern std::function<void(int16_t fenster, bool an)> P1Zeigen;
}  // namespace einstell_hooks

// The controls' values from the settings in memory (form load).
EinstellWerte EinstellLaden();
// Takes the values back into the settings, clamped; the feed-request timer gets its new
// interval at once, the log file is started or stopped, the client or server mode is written,
// and the chart windows follow a changed InfofensterArt. A number field its setting cannot hold
// keeps the old value and is named in one notice; false then.
bool EinstellTake(const EinstellWerte& w);
// Every chart window that shows a security shows its older info panel by bit 1 of
// InfofensterArt and info window 2 by bit 2.
void InfofensterAnAus();

class Einstell : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Einstell(QWidget* parent = nullptr);

    QTabWidget* Seiten = nullptr;
    QLineEdit* T_Sicherung = nullptr;
    QLineEdit* T_HaplTimer = nullptr;
    QLineEdit* T_Ausfall = nullptr;
    QLineEdit* T_Mitternacht = nullptr;
    QLineEdit* T_Vollchart1 = nullptr;
    QLineEdit* T_Vollchart2 = nullptr;
    QLineEdit* T_CandleBreite = nullptr;
    QCheckBox* C_LogDisk = nullptr;
    QCheckBox* C_Fehlerprotokoll = nullptr;
    QCheckBox* C_Markttiefe = nullptr;
    QCheckBox* C_FehlerAbfangen = nullptr;
    QComboBox* Combo_Position = nullptr;
    QListWidget* List_Fibo = nullptr;
    QComboBox* Combo_Servermodus = nullptr;
    QLineEdit* T_Serverpfad = nullptr;
    QPushButton* Command1 = nullptr;  // "&Übernehmen"
    QPushButton* Command4 = nullptr;  // "in allen Setups ändern"
    QPushButton* Command5 = nullptr;  // "Autom.Kontrakt Update Datum Reset"

    // The control of a field of EinstellFelder (QCheckBox, QLineEdit or QComboBox).
    QWidget* Feld(const std::string& name) const;

    void Form_Load();
    // "&OK": takes the values and closes.
    void take();
    // "&Übernehmen": takes the values; the dialog stays open.
    void Uebernehmen();
    // "in allen Setups ändern": takes the values, then loads every other setup in turn with
    // the dialog's InfofensterArt, and the current one last.
    void Command4_Click();
    // "Autom.Kontrakt Update Datum Reset".
    void Command5_Click();

private:
    EinstellWerte werte() const;
    void seitenHoehe();
    std::map<std::string, QWidget*> felder_;
};

void ResetEinstellHooks();

}  // namespace tix
