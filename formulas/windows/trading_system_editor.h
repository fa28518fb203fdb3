// The editor of the trading-system files in the program folder ("Handelssysteme Bearbeiten"):
// the header lines, the twelve formulas, the four entry and exit conditions, the chart kinds
// and the short name. A save rewrites those 21 lines and keeps the stop settings after them;
// every chart window that runs the saved file loads it again.
#pragma once
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "core/form_placement.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tix {

class HSBearbeiten : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit HSBearbeiten(QWidget* parent = nullptr);
    void Initskin() override;

    QComboBox* Combo1 = nullptr;              // the files
    std::array<QLineEdit*, 17> Text1{};       // 1..12 formulas, 13..16 the conditions
    QLineEdit* Text2 = nullptr;               // "Opt.Parameter"
    QLineEdit* Text3 = nullptr;               // "Header:"
    QLineEdit* Text4 = nullptr;               // "&Bemerkung:"
    QLineEdit* Text5 = nullptr;               // chart kinds
    QLineEdit* Text6 = nullptr;               // "&Kurzname"
    QPushButton* Command1 = nullptr;          // "&OK"
    QPushButton* Command2 = nullptr;          // "&Speichern unter.."
    QPushButton* Command3 = nullptr;          // "&Hilfe"
    QPushButton* Command4 = nullptr;          // "&Abbruch"

    // The file shown ("" until one is chosen).
    std::string SystemdateiAktuell;

    // Saves the shown file and reloads the chart windows that run it.
    void Speichern();
    void SpeichernUnter();
    void Ok();

private:
    void dateiGewaehlt(int index);
    void lesen();
    std::vector<std::string> rest_;  // the shown file's lines after the short name
    bool lesbar_ = false;  // the shown file was read (or has been written since)
    bool laedt_ = true;
};

// Opens the editor centred over the main window.
void ZeigeHandelssystemEditor();

}  // namespace tix
