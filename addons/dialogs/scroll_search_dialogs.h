// Two small modal dialogs: "Schrittweite einstellen" sets how far a chart scrolls per step and
// the fast-scroll factor; "Wertpapier Suche" picks one security (not an external one).
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_placement.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tix {

// The step from the combo text: a number of intervals (negative) with direkt, else a percentage;
// 0 or no number gives 50; a value beyond 16 bits is clamped.
int16_t scroll_schritt_aus(const std::string& text, bool direkt);
// The multiplier text; below 1 the field shows "5".
bool scroll_multiplikator_ungueltig(const std::string& text);
int16_t scroll_multiplikator_aus(const std::string& text);

class EditScrollSteps : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit EditScrollSteps(QWidget* parent = nullptr);
    void Initskin() override;

    QRadioButton* Option1 = nullptr;  // "Prozent des dargestellten Zeitraums"
    QRadioButton* Option2 = nullptr;  // "Direkteingabe der Anzahl Intervalle"
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
};

// Modal and centred; the chart's scroll buttons and info window 2 open it.
void ZeigeEditScrollSteps();

// The chosen security (0 = none or cancelled).
extern int16_t WPSucheNr;

class WPSuche : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit WPSuche(QWidget* parent = nullptr);
    void Initskin() override;

    // Preselected when the dialog loads and chosen when it closes; kept between uses.
    static int16_t WPNr;

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "&Abbruch"

    void Command1_Click();
    void Command2_Click();
};

// Modal and centred; the number chosen (also in WPSucheNr).
int16_t ZeigeWPSuche();

}  // namespace tix
