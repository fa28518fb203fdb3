// The dialog "Pivotlinien gewichtet": how the weighted pivot lines are computed and shown, run
// for the active chart's security or for every security. Its choices are program-wide settings
// kept with the screen setup.
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include "core/form_placement.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tix {

extern int16_t PivotUmfang, PivotGewichtung, PivotDarstellung, PivotFuellung, PivotTageAnzeige, PivotTageWert;
extern std::array<std::string, 7> PivotFaktoren;  // 1..6 as typed

// Factors read in turn until the first 0; X is the number read.
int16_t PivotFaktorenLesen(const std::array<std::string, 6>& texte, std::array<float, 7>& faktoren);

class PivotEdit : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit PivotEdit(QWidget* parent = nullptr);
    void Initskin() override;

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLineEdit*, 6> Text3{};
    QLineEdit* WLText1[2]{};
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Combo2_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void speichern();
    // The hours last taken (no setting keeps them): what a refused hour shows again.
    std::array<float, 2> stundenInKraft_{0, 0};
};

void ZeigePivotEdit();

}  // namespace tix
