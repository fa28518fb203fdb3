// The range dialog "Bereichswahl": a period (hours, days or ticks), a day and an offset back,
// which chart_auf_datum then turns into the chart's range. It remembers its list choice and its
// typed period between openings.
#pragma once
#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace tix {

class Bereichswahl : public QDialog {
    Q_OBJECT
public:
    explicit Bereichswahl(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
};

// The period text of a list entry: days positive, hours as hundredths, ticks negative.
std::string BereichswahlWert(const std::string& eintrag);

namespace bereichswahl_hooks {
// Opens the chart settings dialog for the active chart (its timer).
extern std::function<void()> c_einstell_Timer1;
}

void ResetBereichswahl();

}  // namespace tix
