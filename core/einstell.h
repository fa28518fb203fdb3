// The settings dialog Einstell: shows the settings of system.dat that it edits and takes them
// back with their range clamps. The rules are in EinstellLaden / EinstellTake (no display
// needed); the dialog only moves texts and ticks between its controls and EinstellWerte.
#pragma once
#include "core/form_placement.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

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
};

// The controls' values from the settings in memory (form load).
EinstellWerte EinstellLaden();
// Takes the values back into the settings, clamped; the feed-request timer gets its new
// interval at once and the log file is started or stopped.
void EinstellTake(const EinstellWerte& w);

class Einstell : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Einstell(QWidget* parent = nullptr);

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

    void Form_Load();
    // "&OK": takes the values and closes.
    void take();

private:
    EinstellWerte werte() const;
};

}  // namespace tix
