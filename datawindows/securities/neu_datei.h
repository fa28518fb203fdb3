// The security dialog NeuDatei ("Wertpapier hinzufügen/ändern"): adds a security to the data
// folder or changes one. The form is thin: its controls carry the old control names, their
// values live in NeuDateiLogik (neu_datei_logic.h), which holds every rule. Other forms set the
// public members and the protocol globals, show the form modally and read the results.
#pragma once
#include "core/form_placement.h"
#include "datawindows/securities/neu_datei_logic.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tix {

class NeuDatei;

// Handlers that the zone, preset, vendor and remote parts of the dialog install; each is
// called with the form. While one is empty its control does nothing (Command13 then runs
// Command1_Click, Timer1/Timer2 do nothing).
struct NeuDateiErweiterung {
    std::function<void(NeuDatei&, int16_t index)> Command11_Click;  // zone buttons
    std::function<void(NeuDatei&)> Command12_Click;                 // zone view "?"
    std::function<void(NeuDatei&)> Command13_Click;                 // add and request history
    std::function<void(NeuDatei&, int16_t index)> Command7_Click;   // "&Datei..." / "&Optionen ..."
    std::function<void(NeuDatei&)> Command9_Click;                  // instrument search
    std::function<void(NeuDatei&)> Command10_Click;                 // "&<<<"
    std::function<void(NeuDatei&)> Label13_DblClick;                // preset file dialog
    std::function<void(NeuDatei&)> Timer1_Timer;                    // preset add
    std::function<void(NeuDatei&)> Timer2_Timer;                    // remote change of sessions
    std::function<void(NeuDatei&, const std::string& text)> Label24_Drop;  // Trans drop
    // Preset reader and previous contract, handed to the logic when the form is made.
    std::function<void(NeuDatei&, const std::string& datei, int16_t liste)> LiesVorgabedatei;
    std::function<void(NeuDatei&, const std::string& ticker, const std::string& ordner)> VorigerKontrakt;
};
NeuDateiErweiterung& NeuDateiHandler();

class NeuDatei : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit NeuDatei(QWidget* parent = nullptr);
    ~NeuDatei() override;

    NeuDateiLogik logik;

    // Public members as the callers know them (they are the logic's values).
    std::optional<int16_t>& fernmodus;
    float& gf_wpc_startzeit;
    float& gf_wpc_stunden;
    int16_t& gf_wpc_ok;

    // ---- controls
    std::array<QLineEdit*, kFeldAnzahl> felder{};
    QLineEdit* feld(Feld f) const { return felder[static_cast<size_t>(f)]; }
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    std::array<QComboBox*, 2> Combo2{};
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check40 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    std::array<QCheckBox*, 7> Check4{};
    QPushButton* Command1 = nullptr;   // "Hinzufügen"
    QPushButton* Command2 = nullptr;   // "Vom Startwert aus berechnen"
    QPushButton* Command3 = nullptr;   // "&X"
    QPushButton* Command4 = nullptr;   // "Nach Vorgabedatei belegen"
    QPushButton* Command5 = nullptr;   // "Vorschau"
    QPushButton* Command6 = nullptr;   // "&Vorschlag Langzeit"
    std::array<QPushButton*, 2> Command7{};
    QPushButton* Command8 = nullptr;   // "&?"
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    std::array<QPushButton*, 2> Command11{};  // "Zeitzonen bearbeiten", "Ändern !"
    QPushButton* Command12 = nullptr;  // "?"
    QPushButton* Command13 = nullptr;  // "Hinzufügen"
    QPushButton* Command14 = nullptr;  // "Tage/Intervalle merken"
    QPushButton* Command15 = nullptr;  // "mehr >>"
    QLabel* root = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* rechtsBereich = nullptr;  // Frame2, Frame3, Frame4, FrameTrans: shown by "mehr >>"
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* FrameTrans = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // ---- operations other forms call
    void Form_Load();  // runs once, at the first show at the latest
    void Initskin() override;
    void LoadNeudateiVorgaben();
    void SaveNeudateiVorgaben();
    void LeereTickerFelder();
    static int16_t SucheMinutenIntervall(int16_t t, int16_t a) { return NeuDateiLogik::SucheMinutenIntervall(t, a); }
    void Command1_Click();
    void Command3_Click();
    void Command11_Click(int16_t index);
    void Command13_Click();
    int rename(const std::string& alt, const std::string& neu, int16_t& flag) { return logik.rename(alt, neu, flag); }
    // The user types into a field (its change rule runs) / leaves it.
    void Eingabe(Feld f, const std::string& text);
    void Verlassen(Feld f);
    // Selects entry index of Combo2(i) and applies it (as a click on the list).
    void Waehle(int16_t i, int16_t index);

    // Controls from the values and back.
    void Anzeigen();
    void Uebernehmen();

    bool geladen() const { return geladen_; }
    bool entladen() const { return entladen_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void bauen();
    void verbinden();
    void entladen_schritt();
    bool geladen_ = false;
    bool entladen_ = false;
    int sperre_ = 0;  // control signals ignored while values are written
};

}  // namespace tix
