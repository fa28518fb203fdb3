// The module editor "Handelsmodul bearbeiten", shown modally by the module table editor: the
// controls of HMEditLogik (module part, variant tabs A..D, templates, übernehmen/abbrechen).
// Closing by the window frame leaves EditModul unchanged and runs no check.
#pragma once
#include "orders/form/module_editor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace tix {

class TraderLogik;

class HMEdit : public QDialog {
    Q_OBJECT
public:
    explicit HMEdit(TraderLogik* trader, QWidget* parent = nullptr);
    ~HMEdit() override;

    HMEditLogik logik;

    void Laden();
    // Controls from the logic, and back.
    void zeigen();
    void nimm();

    QCheckBox* Check1 = nullptr;
    QLineEdit* Text16 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text15 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLineEdit* Text21 = nullptr;
    QLineEdit* Text17 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* l_wp[10] = {};
    QCheckBox* CheckOK[5] = {};
    QTabBar* SSTab1 = nullptr;
    QLineEdit* Text4[2] = {};
    QComboBox* Combo3[3] = {};
    QLineEdit* Text5[3] = {};
    QLineEdit* Text6[3] = {};
    QLineEdit* Text7[3] = {};
    QCheckBox* Check2 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text19 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLineEdit* Text20 = nullptr;
    QLineEdit* Text18 = nullptr;
    QCheckBox* Check5 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QPushButton* Command4[5] = {};
    QLineEdit* Text8 = nullptr;
    QComboBox* Combo4 = nullptr;

private:
    void schliessen(int index);
    bool zeigt_ = false;
};

}  // namespace tix
