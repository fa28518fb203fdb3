// The combination form "Einstellung der Spreads und Kombinationen": choose or create a combination security, its
// legs and factors, and rebuild its history. A thin form over kombi_logik and kombi_historie.
#pragma once
#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tix {

struct KombiFelder;

class Spread final : public QDialog {
    Q_OBJECT
public:
    explicit Spread(QWidget* parent = nullptr);
    int16_t KombiNr = 0;
    int16_t Fuellt = 0;
    int16_t Gewarnt = 0;
    int16_t Hinzugefuegt = 0;  // securities were added while the form was open
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QGroupBox* Frame2 = nullptr;  // "&Multiplikatoren": the factors and the kinds that preset them
    QRadioButton* Option1[3] = {};
    QPushButton *Command1 = nullptr, *Command4 = nullptr;
    QPushButton* Command5[2] = {};
    QLabel* Picture1 = nullptr;

    void Laden();
    void Auswahl();
    // Checks the kind ("Spread 1-2", "Multi 1 * 2", "Divi 1 / 2") the factor fields stand for.
    void ArtZeigen();
    void spread_merken();
    void spread_geaendert();
    void Historie();
    void Neu(int16_t index);
    // The legs, name and factors as the form shows them.
    KombiFelder Felder() const;

protected:
    void reject() override;
};

}  // namespace tix
