// The editor of the twelve user formulas of the active chart window ("Formel 1".."Formel 12"),
// beside the formula list QVUSER.DAT that all securities share: lines are copied from the list
// into a formula line and back; "&OK" writes the lines into the chart window and the list into
// the file. The chart takes the formulas at its next drawing.
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>

#include "core/form_placement.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

// Set to 1 by "&OK"; the chart settings dialog reloads its copy of the list and clears it.
extern int16_t UserFormelnGeaendert;
// The line 1..12 that last had the focus (0 until one has).
extern int16_t FormelAktiv;

class user : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit user(QWidget* parent = nullptr);
    void Initskin() override;

    std::array<QLineEdit*, 13> Text1{};  // formulas 1..12
    std::array<QLineEdit*, 13> Text2{};  // titles 1..12
    std::array<QLabel*, 13> Label3{};    // the ">" marker of the current line
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Hilfe"
    QPushButton* Command2 = nullptr;  // ">> aus Liste in Formel"
    QPushButton* Command3 = nullptr;  // "<< aus Formel in Liste"
    QPushButton* Command4 = nullptr;  // "&Zeile aus Formelliste löschen"
    QPushButton* Command5 = nullptr;  // "&OK"
    QPushButton* Command6 = nullptr;  // "&Abbruch"

    void FormelFokus(int i);
    void TitelFokus(int i);
    void AusListe();
    void InListe();
    void ZeileLoeschen();
    // False (and a notice) when a line or list entry holds a double quote, which the file
    // cannot keep; else everything is written and the window closes.
    bool Uebernehmen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int16_t fenster_ = 0;
};

// Opens the editor for the active chart window; without one the notice asks to choose one.
void ZeigeUserFormeln();

}  // namespace tix
