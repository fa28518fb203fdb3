// The modal zone dialog "Zeitzonen einteilen": adds and deletes dated session zones of one
// security in the working copy Zonen. The rules are ZonenEditor's; the form shows its state.
#pragma once
#include <QDialog>

#include "datawindows/zones/zone_editor.h"
#include "core/form_placement.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

class Zones : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit Zones(QWidget* parent = nullptr);
    ~Zones() override;

    ZonenEditor logik;

    QFrame* Frame1 = nullptr;
    QLabel* Label4 = nullptr;   // "Neue Zone"
    QLabel* Label1 = nullptr;   // "ab Datum TTMMJJ"
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;   // "Startzeit [Std]"
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;   // "Dauert [Std]"
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;  // "Neue Zone hinzufügen"
    QLabel* Label5 = nullptr;   // "Bestehende Zonen:"
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr;  // "Zone löschen"
    QPushButton* Command2 = nullptr;  // "&OK"
    QPushButton* Command3 = nullptr;  // "&X"

    void Initskin() override;
    void InitCursor() override;
    // Pre-fills the new-zone fields from newzones.dat.
    void CheckNewZones();
    // Makes the dialog visible and refills List1 from Zonen.
    void ZeigZonen();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void feldAnzeigen();
    void feldLesen();
    void listeFuellen();
    bool laedt_ = true;
};

// Shows the zone dialog modally and centred over the active form; ZonenGeaendert tells the
// caller whether the edits in Zonen are to be applied.
void ZeigeZonenDialog();

}  // namespace tix
